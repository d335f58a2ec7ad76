#pragma once
// A streak of light: a capsule from a back point to a front point, two solid
// triangles with a half-disc cap at each end. Its two ends run out from the
// root along its direction on their own curves (head first, tail after), so a
// spark shoots out, stays whole a moment and shrinks into its front point.

#include "engine/render/RenderTypes.h"
#include "game/fx/FxParticle.h"

class FxSpark : public FxParticle {
public:
    // cap: the half-disc drawn at both ends, the upper half of a round region
    // (see sparkCapRegion).
    FxSpark(const TextureRegion& cap, Vec2 root, float direction, float length, float width, float delay,
            float life);

    void setTracks(const FxTrack& head, const FxTrack& tail);
    void setSpeed(float unitsPerSecond) { speed = unitsPerSecond; }
    void setColours(Colour from, Colour to);

    // Ignores the track values: a spark is shaped by its own curves.
    void draw(SpriteBatch& batch, const FxValues& values, float t) override;

    TextureRegion cap;
    Vec2          root;
    float         direction; // radians
    float         length;    // world units
    float         width;     // world units
    FxTrack       head;      // how far the front end has run out, as a fraction of length
    FxTrack       tail;      // how far the back end has
    float         speed = 0.0f; // world units per second, along the direction
    Colour        colourFrom = colourWhite;
    Colour        colourTo = colourWhite;
};

// The upper half of a 64 x 64 round region: the caps of every spark.
TextureRegion sparkCapRegion(const TextureRegion& circle);
