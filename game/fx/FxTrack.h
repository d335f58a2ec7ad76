#pragma once
// The timing curve and the animated values of particles. Every animated value
// is one segment: a start value, a change, and one FxTrack that says over which
// part of the particle's normalised life (t 0..1) the change happens and with
// which curve. A particle keeps one FxTrackValue per track name in a fixed
// table (no map, no allocation) and evaluates them into an FxValues record on
// the stack each time it is drawn.

#include <cstdint>
#include <iterator>

#include "engine/core/Colour.h"
#include "engine/core/Vec2.h"
#include "game/fx/FxEasing.h"

struct FxTrack {
    float          start = 0.0f; // t at which the change begins
    float          end = 1.0f;   // t at which it is complete
    EasingFunction easing = easeLinear;
    bool           pulse = false; // weight is the envelope below, not the easing
    float          attack = 0.0f, hold = 0.0f, release = 0.0f; // in units of the local progress

    static FxTrack eased(EasingFunction easing, float start, float end);
    static FxTrack linear(float start, float end) { return eased(easeLinear, start, end); }
    static FxTrack pulsed(float attack, float hold, float release, float start = 0.0f, float end = 1.0f);
};

// The weight of a track at t: the easing of the local progress (easing(0)
// before the window, easing(1) after it), or for a pulse the sine envelope,
// which is 0 at both ends of the window and outside it.
float evaluateTrack(const FxTrack& track, float t);

enum class FxValueKind : int32_t { Float = 0, Vec2 = 1, Colour = 2 };

// A tagged value: a float uses v[0], a Vec2 v[0..1], a colour r, g, b, a as
// fractions 0..1.
struct FxValue {
    FxValueKind kind = FxValueKind::Float;
    float       v[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    static FxValue ofFloat(float f);
    static FxValue ofVec2(Vec2 p);
    static FxValue ofColour(Colour c);

    float  asFloat() const { return v[0]; }
    Vec2   asVec2() const { return {v[0], v[1]}; }
    // Each fraction times 255, truncated (and kept within a byte).
    Colour asColour() const;
};

// One named value of a particle: fixed, or from + weight(t) x delta.
struct FxTrackValue {
    int32_t constant = 1; // 1 fixed, 0 animated
    FxValue from;
    FxValue delta;
    FxTrack track;

    FxValue valueAt(float t) const;
};

// The names under which a particle keeps its values.
enum class FxTrackName : int32_t { Position = 0, Angle, Scale, ScaleX, ScaleY, Colour, Alpha, Animate, Count };
inline constexpr int kFxTrackCount = int(FxTrackName::Count);
inline constexpr const char* kFxTrackNames[] = {"position", "angle", "scale", "scale_x", "scale_y",
                                                "colour",   "alpha", "animate"};
static_assert(std::size(kFxTrackNames) == size_t(FxTrackName::Count), "one name per track");

// The tracks of one particle evaluated at one t. A name the particle lacks
// reads as a zero value.
struct FxValues {
    FxValue values[kFxTrackCount];
    bool    present[kFxTrackCount] = {};

    bool           has(FxTrackName name) const { return present[int(name)]; }
    const FxValue& operator[](FxTrackName name) const { return values[int(name)]; }
};
