#pragma once
// A list of particles with its own clock. The pool owns its particles: it
// starts each one at its time of addition plus its delay, deletes it at the
// first update that takes the clock past its end, and draws the living ones in
// order of addition. A pool that is not updated (the world's hit-pause) stands
// still and keeps drawing what it holds. Updating and drawing allocate nothing.
// The world owns eight; its spawns and the emitter fill them.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/fx/FxParticle.h"

class FxPool {
public:
    // Reserves room for that many particles; the capacity is no limit.
    explicit FxPool(int32_t capacity);
    FxPool(const FxPool&) = delete;
    FxPool& operator=(const FxPool&) = delete;

    // Takes the particle; its start becomes the pool time plus its delay.
    void add(std::unique_ptr<FxParticle> particle);
    void update(float dt);
    void draw(SpriteBatch& batch);

    float   time() const { return time_; }
    int32_t capacity() const { return capacity_; }
    int32_t size() const { return int32_t(particles_.size()); }
    bool    empty() const { return particles_.empty(); }
    const std::vector<std::unique_ptr<FxParticle>>& particles() const { return particles_; }

private:
    int32_t                                  capacity_;
    float                                    time_ = 0.0f;
    std::vector<std::unique_ptr<FxParticle>> particles_;
};
