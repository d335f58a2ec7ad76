#pragma once
// Every projectile: a small square that flies straight at a fixed velocity,
// hurts what it touches and ends when it hits something, touches a solid or the
// stage bounds, or has flown its range. PlayerBullet and EnemyBullet derive
// from it. The shooter makes the bullet and adds it to the world's active list.
//
// A step: the hit scan (a hit may end the bullet), then the range, then the
// contact of the last move (a solid or the stage edge ends it), then the move.
// So a shot that touches a wall ends in the step after the touch.

#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/world/ComponentDelegates.h"
#include "game/world/Entity.h"
#include "game/world/HitImpact.h"

inline constexpr int32_t kPlayerShotLayer = 2048;  // render pass of the player's shots
inline constexpr int32_t kEnemyShotLayer = 32768;  // render pass of every other shot and beam

class Bullet : public Entity, public HitboxDelegate {
public:
    Bullet(IWorld* world, Vec2 position, Vec2 velocity, int32_t size, float range, int32_t damage,
           bool playerOwned);

    // ---- Entity
    EntityKind typeId() const override { return kKindBullet; }
    void       update(float dt) override;
    int32_t    renderLayers() const override { return playerOwned ? kPlayerShotLayer : kEnemyShotLayer; }
    // Ordinary solids and destroy walls; one-way platforms and rails let shots through.
    int32_t    solidMask() const override { return 9; }
    bool       affectedByGravity() const override { return false; }
    bool       isFrozen() const override { return false; }
    bool       countsForCombo() const override { return false; }

    // ---- what the kinds change
    // The bullet ends; other is the target it hit, or null.
    virtual void onImpact(Entity* other);
    // Can the player cancel it (a dash eats it, an attack destroys it)?
    virtual bool isOrdinary() const { return true; }
    // The player cancelled it (it is removed right after).
    virtual void onDestroyed() {}
    // Flames go through their targets and end only by range.
    virtual bool isFlame() const { return false; }

    // ---- HitboxDelegate
    void onHit(Entity& target, const std::vector<HitBox>& boxes) override;

    bool  isPlayerOwned() const { return playerOwned; }
    float size() const { return width; }
    // A player shot's damage comes from "shoot" with a light air hit along its
    // flight; every other shot carries no source and no impact.
    DamageInfo makeDamage() const;

    Vec2    flightVelocity; // units per second, set at creation
    float   range;          // units left to fly
    int32_t damage;         // hit points per hit; 0 hits without harm
    bool    playerOwned;
    int32_t frame = 0;      // steps lived
};
