#pragma once
// An ability pickup of the level (kind ability_pickup): grants the named
// ability when the player takes it. Until the player's code, it is a cyan
// ring that is never taken, so it stays active.

#include <string>

#include "game/player/Powerup.h"
#include "game/world/Entity.h"

class AbilityPickup : public Entity {
public:
    AbilityPickup(GameWorld* world, Vec2 position, std::string ability);

    EntityKind typeId() const override { return kKindAbilityPickup; }
    int32_t    renderLayers() const override { return kPowerupRenderLayer; }
    bool       isFrozen() const override { return true; }
    bool       affectedByGravity() const override { return false; }
    void       render(SpriteBatch& batch) override;
    // Not taken yet (states 1 to 3 of the pickup).
    bool       isActive() const { return state >= 1 && state <= 3; }

    std::string ability;
    int32_t     state = 1;
};
