/*
 * Stores one value or animated track per track name and works them all out for a given t. The
 * setters build a track value and pass it to set, which also marks the name as present; setting a
 * name again replaces what it had.
 */
#include "game/fx/FxParticle.h"

FxParticle::FxParticle(float startOffset, float duration_) : start(startOffset), duration(duration_) {}

void FxParticle::set(FxTrackName name, const FxTrackValue& value)
{
    // The name is used as an index without a check, so it must be below kFxTrackCount.
    tracks_[int(name)] = value;
    present_[int(name)] = true;
}

void FxParticle::setFloat(FxTrackName name, float value)
{
    FxTrackValue fixed;
    fixed.from = FxValue::ofFloat(value);
    set(name, fixed);
}

void FxParticle::setFloatTrack(FxTrackName name, float from, float delta, const FxTrack& track)
{
    FxTrackValue animated;
    // Marks the value as animated; the fixed setters leave this flag at its default.
    animated.constant = 0;
    animated.from = FxValue::ofFloat(from);
    animated.delta = FxValue::ofFloat(delta);
    animated.track = track;
    set(name, animated);
}

void FxParticle::setVec2(FxTrackName name, Vec2 value)
{
    FxTrackValue fixed;
    fixed.from = FxValue::ofVec2(value);
    set(name, fixed);
}

void FxParticle::setVec2Track(FxTrackName name, Vec2 from, Vec2 delta, const FxTrack& track)
{
    FxTrackValue animated;
    animated.constant = 0;
    animated.from = FxValue::ofVec2(from);
    animated.delta = FxValue::ofVec2(delta);
    animated.track = track;
    set(name, animated);
}

void FxParticle::setColour(FxTrackName name, Colour colour)
{
    FxTrackValue fixed;
    fixed.from = FxValue::ofColour(colour);
    set(name, fixed);
}

void FxParticle::evaluate(float t, FxValues& out) const
{
    // Every slot of out is written, absent ones with a default value, so the caller can reuse one
    // FxValues without old values showing through.
    for (int i = 0; i < kFxTrackCount; ++i) {
        out.present[i] = present_[i];
        out.values[i] = present_[i] ? tracks_[i].valueAt(t) : FxValue();
    }
}
