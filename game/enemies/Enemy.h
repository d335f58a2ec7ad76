#pragma once
// The base of every enemy kind and of the boss, as the world sees it: tuning
// from the enemy table, hit points, a hit box that touches the player and can be
// hit by the player and projectiles, activation when the enemy's box is inside
// the stage, and the action state the hit model and the waves read.
//
// Stand-in behaviour until the enemy kinds arrive (every kind is this enemy with
// its own kind id and tuning): it waits out its spawn delay and spawns, then
// patrols (stands, walks, turns at walls and ledges), deals its touch damage to
// the player, dies at 0 hit points and is removed once its death has played.
// Every kind wears the skeleton "grunt" in its world's skin, stretched to its box.

#include <cstdint>
#include <string>
#include <vector>

#include "game/enemies/EnemyParams.h"
#include "game/world/ComponentDelegates.h"
#include "game/world/Entity.h"

struct DamageInfo;
namespace skel {
class Bone;
}

// Enemy action states.
inline constexpr int32_t kEnemyInactive = 0;
inline constexpr int32_t kEnemySpawning = 1;
inline constexpr int32_t kEnemyIdle = 2;
inline constexpr int32_t kEnemyAttack = 3;
inline constexpr int32_t kEnemyStunned = 4;
inline constexpr int32_t kEnemyDying = 5;

class Enemy : public Entity,
              public ActivationDelegate,
              public HitboxDelegate,
              public HitpointsDelegate,
              public TargetableDelegate {
public:
    // The box, hit points and flying from the params; the components in the
    // order activation (3, 0), hit points, targetable, hit box (4 / 36, priority 2).
    Enemy(GameWorld* world, Vec2 position, EntityKind kind, const EnemyParams& params);
    ~Enemy() override;

    // Entity
    EntityKind typeId() const override { return kind_; }
    void       update(float dt) override;
    // By weight class and whether the enemy attacks (the boss first, light ones last).
    int32_t    renderLayers() const override;
    // Boss 1, a flying enemy 9, else 11.
    int32_t    solidMask() const override;
    bool       isStandingOn(const Solid& solid) const override;
    bool       affectedByGravity() const override { return !params_.flying; }
    bool       isOffscreen() const override;
    bool       countsForCombo() const override { return true; }

    // ActivationDelegate: the first activation puts the enemy into play.
    void onActivated() override;
    Rect activationRect() override { return collisionBox(); }
    // HitboxDelegate: touch damage to the player.
    void onHit(Entity& target, const std::vector<HitBox>& boxes) override;
    // HitpointsDelegate: dying is the enemy's own business, not the component's.
    void onDamaged(Entity* source, const DamageInfo& info, const DamageResult& result, int amount) override;
    bool canTakeDamage(Entity* source, const DamageInfo& info, int amount) override;
    void onKilled(Entity&) override {}
    // TargetableDelegate
    bool targetClass() override { return isActiveState(); }

    // Unless flying, onto the floor below (the enemy's own activation hook).
    virtual void enterPlay();

    // Waits the delay (frames), then plays the spawn; the boss spawns at once.
    void    startSpawn(int32_t delayFrames);
    int32_t currentActionState() const { return state_; }
    bool    isActiveState() const;
    bool    isAlive() const { return !isRemoved() && state_ != kEnemyDying; }
    float   threat() const { return threatOfWeight(params_.weight); }
    // The threat scaled by the hit points left; the full threat without hit
    // points (or with a maximum of 0, which would otherwise keep a wave open).
    float   remainingThreat() const;
    // The impact kind this enemy takes of a hit, by its weight and current state.
    int32_t filterImpact(const DamageInfo& info, int32_t kind) const;

    // A skeleton bone in world units (the y flip and rotation are not applied).
    Vec2 boneWorldPosition(const std::string& boneName);
    Vec2 boneToWorld(const skel::Bone* bone) const;

    const EnemyParams& params() const { return params_; }
    int32_t            facing() const { return facing_; }

    int32_t     groupId = 0; // the wave or enemy set that spawned it; 0 none
    std::string enemySet;
    bool        activateWithSpawnAction = false;
    bool        addArmourSpecial = false;

private:
    void setState(int32_t state);
    void updatePatrol(float dt);
    // Nothing to stand on just ahead of the front foot.
    bool ledgeAhead() const;
    void publishBoxes();

    EntityKind  kind_;
    EnemyParams params_;
    int32_t     state_ = kEnemyInactive;
    int32_t     stateFrames_ = 0;     // steps in the current state
    int32_t     spawnDelay_ = -1;     // steps left before the spawn; -1 when none is waiting
    int32_t     facing_ = 1;          // -1 left, +1 right
    bool        walking_ = false;
    int32_t     standFrames_ = 0;     // steps left standing
    float       walkLeft_ = 0.0f;     // world units left to walk
};

// The factories of the level files and spawners: each makes an enemy of its
// kind at the position; the caller owns it.
Enemy* createGruntEnemy(GameWorld* world, Vec2 position);
Enemy* createBigGruntEnemy(GameWorld* world, Vec2 position);
Enemy* createBlasterEnemy(GameWorld* world, Vec2 position);
Enemy* createFlamethrowerEnemy(GameWorld* world, Vec2 position);
Enemy* createDashDroneEnemy(GameWorld* world, Vec2 position);
Enemy* createFollowDroneEnemy(GameWorld* world, Vec2 position, bool tutorial);
Enemy* createTankEnemy(GameWorld* world, Vec2 position);
Enemy* createRocketEnemy(GameWorld* world, Vec2 position, Vec2 direction);
Enemy* createBlasterDroneEnemy(GameWorld* world, Vec2 position);
Enemy* createRollyEnemy(GameWorld* world, Vec2 position);
Enemy* createSmasherEnemy(GameWorld* world, Vec2 position);
Enemy* createMoonwalkerEnemy(GameWorld* world, Vec2 position);
Enemy* createDrillerEnemy(GameWorld* world, Vec2 position);
Enemy* createChargerEnemy(GameWorld* world, Vec2 position);
Enemy* createPokeyEnemy(GameWorld* world, Vec2 position);
Enemy* createTurretheadEnemy(GameWorld* world, Vec2 position);
Enemy* createDasherEnemy(GameWorld* world, Vec2 position);
Enemy* createHBeamEnemy(GameWorld* world, Vec2 position);
Enemy* createBossEnemy(GameWorld* world, Vec2 position, int32_t bossIndex);
