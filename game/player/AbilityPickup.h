#pragma once
// An ability of the player lying in a level (kind ability_pickup, property
// "ability"): a floating icon over turning rays. Touched, the player strikes
// its pickup pose, the icon hops up, and 42 steps later the ability is stored
// for good in the save data and the ability view opens over the game; the
// icon then shrinks away. A pickup whose ability is already stored is gone
// from the level start (a taken "super" leaves a super_max powerup instead).
// The level script waits on it while it is active.

#include <cstdint>
#include <string>

#include "game/world/Entity.h"

class AbilityPickup : public Entity {
public:
    static constexpr int32_t kGone = 0;
    static constexpr int32_t kWaiting = 1;
    static constexpr int32_t kTaken = 2;     // rising while the player poses
    static constexpr int32_t kVanishing = 3;
    // The player's box takes the pickup once it reaches this square (world
    // units) around its centre.
    static constexpr float kTouchSquare = 10.0f;

    // Box 60 x 60, waiting.
    AbilityPickup(IWorld* world, Vec2 position, std::string ability);

    EntityKind typeId() const override { return kKindAbilityPickup; }
    void       update(float dt) override;
    void       render(SpriteBatch& batch) override;
    void       onLevelStart() override;
    int32_t    renderLayers() const override;
    bool       isFrozen() const override { return true; }
    bool       affectedByGravity() const override { return false; }

    // Not gone yet (waiting, taken or vanishing).
    bool isActive() const { return state >= kWaiting && state <= kVanishing; }

    std::string ability;
    std::string icon;  // "ability_" + ability, or "ability_placeholder" when the atlases lack it
    int32_t     state = kWaiting;
    int32_t     frame = 0; // steps since the state began
};
