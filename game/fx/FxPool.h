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

#include "engine/core/Colour.h"
#include "game/fx/FxParticle.h"

// The world's eight pools, in the order it keeps and updates them.
enum class FxLayer : int32_t {
    Behind = 0,      // among the scene's background layers
    Back,            // behind the main entity layers
    Fx,              // after Back
    FreezeFrameBack, // under the freeze-frame darkening; runs during hit-pause
    Over,            // in front of every entity layer
    Over2,           // after Over
    FreezeFrameOver, // after Over2; runs during hit-pause
    Hud,             // drawn by the HUD; runs during hit-pause
    Count
};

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
    // One flash where a bullet hit: the "fx_bulletHit" frames at point, scaled
    // about scale, in colour (nothing when the frames are missing).
    void spawnBulletHit(Vec2 point, float scale, Colour colour);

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
