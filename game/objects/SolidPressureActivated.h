#pragma once
// Solids that react to the player's feet. Stepped on by the player, one goes
// from idle to triggered; after its delay it changes (a dissolving platform
// vanishes, spikes extend) for its hold time, then goes back to idle. The
// cycle runs on whether or not the player stays. Both are one-way platforms.
//
// SolidDisolvingPlatform: trembles 36 steps, hidden (colliding with nothing)
// for 90. SolidSpikes: always 40 high; extend 60 steps after the step, stay
// 45, hurt a player standing on them 1 point per step (the player's own
// invincibility limits the hits) and bounce each enemy on them once per
// extension without damage.

#include <cstdint>
#include <vector>

#include "engine/audio/SoundDef.h"
#include "game/world/Solid.h"

class SolidPressureActivated : public Solid {
public:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kTriggered = 1;
    static constexpr int32_t kChanged = 2;

    // The pressure cycle, with the sound of each state entered.
    void update(float dt) override;
    bool isOneWay() const override { return true; }
    int32_t blockingSides() const override { return 1; }
    int32_t slopeKind() const override { return kSlopeFlat; }

    // The player stands on it, not rising.
    virtual bool    isPressed() const;
    virtual int32_t delayFrames() const = 0;
    virtual int32_t holdFrames() const = 0;

    int32_t state = kIdle;
    int32_t frame = 0; // steps in the state

protected:
    SolidPressureActivated(IWorld* world, Rect rect, const SoundDef& triggered, const SoundDef& changed,
                           const SoundDef& back);
    void enter(int32_t newState);

    const SoundDef& triggeredSound_;
    const SoundDef& changedSound_;
    const SoundDef& backSound_;
};

class SolidDisolvingPlatform : public SolidPressureActivated {
public:
    SolidDisolvingPlatform(IWorld* world, Rect rect);
    static SolidDisolvingPlatform* create(IWorld* world, Rect rect);

    SolidKind typeId() const override { return kSolidDisolvingPlatform; }
    // Hidden: nothing collides with it.
    int32_t   collisionLayer() const override { return state == kChanged ? 0 : kLayerOneWay; }
    // Pass 4: one tile per 40 units, blinking while it trembles.
    void      render(SpriteBatch& batch, int32_t pass) override;
    int32_t   delayFrames() const override { return 36; }
    int32_t   holdFrames() const override { return 90; }

    // The tile sprite of tile i of n in the current state.
    std::string tileName(int32_t i, int32_t n) const;
};

class SolidSpikes : public SolidPressureActivated {
public:
    static constexpr float   kHeight = 40.0f; // whatever the level says
    static constexpr int32_t kFullExtension = 12;

    SolidSpikes(IWorld* world, Rect rect);
    static SolidSpikes* create(IWorld* world, Rect rect);

    SolidKind typeId() const override { return kSolidSpikes; }
    void      update(float dt) override;
    int32_t   collisionLayer() const override { return kLayerOneWay; }
    // Pass 3: the glow while idle or triggered; pass 4: bases and spikes.
    void      render(SpriteBatch& batch, int32_t pass) override;
    int32_t   delayFrames() const override { return 60; }
    int32_t   holdFrames() const override { return 45; }

    // The drawn spike height as a share of 40 units.
    float       spikeScale() const;
    // Red while extended and on every other 5-step beat while triggered.
    bool        showsRed() const;
    const char* spikeSprite() const;

    int32_t              extension = 0;  // 0..12
    int32_t              fxFrame = 0;
    std::vector<int64_t> hitIds;          // enemies bounced during this extension
};
