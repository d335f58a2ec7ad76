#pragma once
// Pickups of the level until the player's code gives them their effects: a
// powerup of one of seven kinds (a green diamond) and an ability pickup (a
// cyan ring). Both stand still and are never taken yet.

#include <cstdint>
#include <string>

#include "game/world/Entity.h"

inline constexpr int32_t kPickupRenderLayer = 0x4;

class Powerup : public Entity {
public:
    // kind 0..6 (powerupKindFromName).
    Powerup(GameWorld* world, Vec2 position, int32_t kind);

    EntityKind typeId() const override { return kKindPowerup; }
    int32_t    renderLayers() const override { return kPickupRenderLayer; }
    bool       isFrozen() const override { return true; }
    bool       affectedByGravity() const override { return false; }
    void       render(SpriteBatch& batch) override;

    int32_t kind = 0;
};

// "special" 0, "special_big" 1, "special_max" 2, "super" 3, "super_big" 4,
// "super_max" 5, "health_up" 6; any other name 0.
int32_t powerupKindFromName(const std::string& name);
