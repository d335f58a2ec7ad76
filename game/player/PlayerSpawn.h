#pragma once
// The marker of where the player starts a stage: the world puts the player on
// the spawn inside the starting stage. Frozen and never drawn.

#include "game/player/Player.h"
#include "game/world/Entity.h"

class PlayerSpawn : public Entity {
public:
    PlayerSpawn(IWorld* world, Vec2 position) : Entity(world, position, kPlayerWidth, kPlayerHeight) {}

    EntityKind typeId() const override { return kKindPlayerSpawn; }
    int32_t    renderLayers() const override { return 0; }
    bool       isFrozen() const override { return true; }
};
