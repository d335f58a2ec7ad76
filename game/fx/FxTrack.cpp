/*
 * Computes animated values in two steps: a track maps the particle's t to a weight, and the value
 * adds that share of its change to its start. Floats, vectors and colours all travel in the same
 * four-float record, so one loop serves the three kinds.
 */
#include "game/fx/FxTrack.h"

#include <algorithm>

#include "engine/core/MathUtil.h"

FxTrack FxTrack::eased(EasingFunction easing, float start, float end)
{
    FxTrack track;
    track.start = start;
    track.end = end;
    // evaluateTrack calls the easing without a check, so null becomes linear here.
    track.easing = easing ? easing : easeLinear;
    return track;
}

FxTrack FxTrack::pulsed(float attack, float hold, float release, float start, float end)
{
    FxTrack track = linear(start, end);
    track.pulse = true;
    track.attack = attack;
    track.hold = hold;
    track.release = release;
    return track;
}

float evaluateTrack(const FxTrack& track, float t)
{
    // For a window of 0.2 to 0.6, t 0.4 gives a progress of 0.5.
    const float u = inverseLerp(t, track.start, track.end);
    if (track.pulse) return fadeEnvelopeSine(u, track.attack, track.hold, track.release);
    return track.easing(u);
}

FxValue FxValue::ofFloat(float f)
{
    FxValue value;
    value.kind = FxValueKind::Float;
    value.v[0] = f;
    return value;
}

FxValue FxValue::ofVec2(Vec2 p)
{
    FxValue value;
    value.kind = FxValueKind::Vec2;
    value.v[0] = p.x;
    value.v[1] = p.y;
    return value;
}

FxValue FxValue::ofColour(Colour c)
{
    const ColourFloats f = Colour::toFloats(c);
    FxValue            value;
    value.kind = FxValueKind::Colour;
    value.v[0] = f.r;
    value.v[1] = f.g;
    value.v[2] = f.b;
    value.v[3] = f.a;
    return value;
}

Colour FxValue::asColour() const
{
    auto byte = [](float fraction) { return uint8_t(std::clamp(fraction * 255.0f, 0.0f, 255.0f)); };
    return {byte(v[0]), byte(v[1]), byte(v[2]), byte(v[3])};
}

FxValue FxTrackValue::valueAt(float t) const
{
    if (constant) return from;
    const float w = evaluateTrack(track, t);
    FxValue     value = from;
    // The result keeps the start value's kind; the delta's kind is not looked at.
    for (int i = 0; i < 4; ++i) value.v[i] = from.v[i] + w * delta.v[i];
    return value;
}
