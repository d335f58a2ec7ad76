#pragma once
// Trap blocks: wall entities that own a solid of their own. The entity makes
// its SolidTrapBlock when the level starts and appends it to the world's solid
// list (the world owns it; the wall keeps a plain pointer). Hits reach the
// wall but never cost hit points: the kinds count them themselves. While its
// solid is down the wall cannot be hit.
//
// DashWall breaks when the player dashes into it (IWorld::dashBreakWalls)
// and stands again two seconds later once nothing movable is near;
// DestroyWall falls to eight quick shots and stays down.

#include <cstdint>

#include "engine/core/Colour.h"
#include "game/world/ComponentDelegates.h"
#include "game/world/Entity.h"
#include "game/world/Solid.h"

// The solid of a trap block (kind 7, never in level files): blocks on every
// side on layer 1 (or 8, which the boss's mask lacks) while standing, nothing
// when down.
class SolidTrapBlock : public Solid {
public:
    SolidTrapBlock(IWorld* world, Rect rect) : Solid(world, rect) {}

    SolidKind typeId() const override { return kSolidTrapBlock; }
    int32_t   blockingSides() const override { return standing ? Solid::blockingSides() : 0; }
    int32_t   collisionLayer() const override { return layer8 ? kLayerTrapBlock : Solid::collisionLayer(); }
    int32_t   slopeKind() const override { return kSlopeFlat; }
    bool      isOneWay() const override { return false; }

    bool standing = true;
    bool layer8 = false;
};

class TrapBlock : public Entity, public HitboxDelegate, public HitpointsDelegate {
public:
    ~TrapBlock() override = default;

    // ---- Entity
    // Makes the solid over the box ("solid_trap_block_" + the entity's id).
    void    onLevelStart() override;
    // The common step: the attacker mask follows the solid, the hit scan, then
    // the entity step. Kinds run their own part first.
    void    update(float dt) override;
    int32_t renderLayers() const override { return 2; }
    bool    isFrozen() const override { return true; }
    bool    affectedByGravity() const override { return false; }

    // ---- HitboxDelegate, HitpointsDelegate: hits land but cost nothing.
    void onHit(Entity&, const std::vector<HitBox>&) override {}
    bool canTakeDamage(Entity*, const DamageInfo&, int) override { return true; }
    bool damageApplies(Entity*, const DamageInfo&, int) override { return false; }

    bool isStanding() const { return solid && solid->standing; }

    SolidTrapBlock* solid = nullptr; // owned by the world's solid list
    Colour          colour = Colour::grey(128, 255);

protected:
    TrapBlock(IWorld* world, Vec2 position, float width, float height);
};
