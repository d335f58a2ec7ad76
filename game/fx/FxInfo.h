#pragma once
// The definition of one particle effect: how many particles, where each starts
// and ends, how it turns, grows, fades and which sprite and colour it shows.
// The emitter (spawnFx) gives the fields their meaning. The game's 26
// definitions are constants of game/fx/FxInfoTable; callers that tweak one
// copy it whole and change the copy, the constants never change.

#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"
#include "game/fx/FxTrack.h"

// Where the particles of an emission start.
enum class FxEmitMode : int32_t {
    Radial = 0,  // on a ring of `radius` around the point, along each particle's direction
    InRect = 1,  // anywhere in a given rectangle (the point is not used)
    Scatter = 2, // `offset` away from the point in a random direction
};

// A range the emitter draws a value from per particle; min = max is a fixed value.
struct FxRange {
    float min = 0.0f;
    float max = 0.0f;
};

struct FxInfo {
    // Emission
    Vec2i      count;     // {min, max}: max excluded, drawn only when they differ
    FxRange    delay;     // seconds after the emission
    FxRange    life;      // seconds
    FxEmitMode mode = FxEmitMode::Radial;
    float      spread = 0.0f; // radians: the arc of directions, centred on the emission direction
    FxRange    radius;        // world units, Radial only
    Vec2       ellipse;       // factors on the start and end offsets, Radial only
    FxRange    offset;        // world units, Scatter only
    FxRange    travel;        // world units from the start point to the end point
    // Sprite
    std::string sprite;       // a region, or the base name of a sequence
    bool        isSequence = false;
    bool        randomFrame = false; // one random frame of the sequence instead of playing it
    Vec2        origin;              // pivot as a fraction of the frame's size
    // Motion and rotation
    FxTrack positionTrack;
    bool    alignToDirection = false;
    FxRange angle; // radians
    FxRange spin;  // radians over angleTrack
    FxTrack angleTrack;
    // Scale
    FxRange scale, xScale, yScale;
    FxRange endScale, endXScale, endYScale;
    bool    additiveEndScale = false; // end = start + end values; otherwise start x end values
    FxTrack scaleTrack;
    // Colour and alpha
    std::string colour; // a palette colour, or a palette list with randomColour; empty = white
    bool        randomColour = false;
    bool        fadeAlpha = false;
    FxRange     alpha;
    FxRange     alphaEnd;
    FxTrack     alphaTrack;

    FxInfo() = default;
    FxInfo(Vec2i count, FxRange delay, FxRange life, FxEmitMode mode, float spread, FxRange radius, Vec2 ellipse,
           FxRange offset, FxRange travel, std::string sprite, bool isSequence, bool randomFrame, Vec2 origin,
           FxTrack positionTrack, bool alignToDirection, FxRange angle, FxRange spin, FxTrack angleTrack,
           FxRange scale, FxRange xScale, FxRange yScale, FxRange endScale, FxRange endXScale, FxRange endYScale,
           bool additiveEndScale, FxTrack scaleTrack, std::string colour, bool randomColour, bool fadeAlpha,
           FxRange alpha, FxRange alphaEnd, FxTrack alphaTrack);

    // Makes the effect bigger or smaller: radius, offset, travel, scale and end
    // scale times f; with an additive end scale also the per-axis factors (they
    // are sizes then, not factors). Call it on a copy.
    void scaleBy(float f);
};
