#pragma once
// The base of every particle: its timing and its named values. A particle is
// built by the emitter or a spawn, configured through the setters, then handed
// to an FxPool, which owns it from then on, ages it and draws it while its
// normalised age t is within 0..1. The values live in a fixed table of the
// track names (FxTrackName), so evaluating and drawing allocate nothing.
// Particles are made and dropped by the dozen every step, so their blocks come
// from a free list that is never given back (RecycledBlocks): once the busiest
// moment has been seen, making one touches no heap.

#include "engine/core/Colour.h"
#include "engine/core/RecycledBlocks.h"
#include "engine/core/Vec2.h"
#include "game/fx/FxTrack.h"

class SpriteBatch;

// Blocks of 64 to 1024 bytes (every particle class is 0.65 to 0.8 kB).
class FxParticle : public RecycledBlocks<FxParticle, 64, 16> {
public:
    // startOffset: seconds after the particle is added to a pool (its delay).
    FxParticle(float startOffset, float duration);
    virtual ~FxParticle() = default;
    FxParticle(const FxParticle&) = delete;
    FxParticle& operator=(const FxParticle&) = delete;

    // Draws the particle at normalised age t with its tracks evaluated at t.
    virtual void draw(SpriteBatch& batch, const FxValues& values, float t) = 0;

    // Each setter replaces an earlier value of the same name.
    void setFloat(FxTrackName name, float value);
    void setFloatTrack(FxTrackName name, float from, float delta, const FxTrack& track);
    void setVec2(FxTrackName name, Vec2 value);
    void setVec2Track(FxTrackName name, Vec2 from, Vec2 delta, const FxTrack& track);
    void setColour(FxTrackName name, Colour colour);

    bool                hasTrack(FxTrackName name) const { return present_[int(name)]; }
    const FxTrackValue& track(FxTrackName name) const { return tracks_[int(name)]; }
    // Every track the particle has, evaluated at t; the rest read as zero.
    void                evaluate(float t, FxValues& out) const;

    float start;    // seconds: the delay until added, then the pool time at which it starts
    float duration; // seconds

private:
    void set(FxTrackName name, const FxTrackValue& value);

    FxTrackValue tracks_[kFxTrackCount];
    bool         present_[kFxTrackCount] = {};
};
