#pragma once
// The base of every enemy kind and of the boss. An enemy's behaviour is a
// queue of EnemyActions (EnemyAction.h): the front action runs one frame per
// update until it is done, then the next starts in the same update; when the
// queue runs empty the kind chooses the next actions (chooseNextActions).
// Kinds differ only in what they queue and in how they run their own actions
// (updateAction, which hands every other action to the generic handler here).
// Tuning comes from the enemy table (EnemyParams.h), perception from the
// owned Agent (Agent.h). Every count is in frames of 1/60 s.
//
// Source files: Enemy.cpp (construction, the queue, cooldowns, the update,
// queries, activation), EnemyFlight.cpp (steering through the navigation
// graph), EnemyActions.cpp (the generic actions, spawning and
// the patrol planner), EnemyDamage.cpp (armour, hits, stuns, the kill, touch
// damage, the hit push), EnemyDrawing.cpp (render passes, tints and squash,
// the alert icons, the health bar).
//
// The world reads groupId, the three level settings, the weight class, the
// action state and the threat; the level factory makes kinds through the
// create...Enemy factories at the end of this file.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/enemies/Agent.h"
#include "game/enemies/EnemyAction.h"
#include "game/enemies/EnemyParams.h"
#include "game/world/ComponentDelegates.h"
#include "game/world/Entity.h"

struct DamageInfo;
struct DamageResult;
namespace skel {
class Bone;
}

// One of the enemy's boxes, relative to its position.
struct EnemyBox {
    Rect rect;
    bool attack = false;
    bool body = false;
    bool guard = false;
};

// Armour modes.
inline constexpr int32_t kArmourNone = 0;
inline constexpr int32_t kArmourSpecial = 1; // only hit classes 4 to 6 of attacks get through
inline constexpr int32_t kArmourShot = 2;    // everything but shots gets through

class Enemy : public Entity,
              public ActivationDelegate,
              public HitboxDelegate,
              public HitpointsDelegate,
              public TargetableDelegate {
public:
    // The box and hit points from the params; the components in the order
    // activation (3, 0), hit points, targetable, hit box (4 / 36, priority 2);
    // one attack-and-body box of the entity's size; the agent.
    Enemy(IWorld* world, Vec2 position, EntityKind kind, const EnemyParams& params);
    // Clears the queue (stopping the queued actions' sounds).
    ~Enemy() override;

    // ---- Entity
    EntityKind typeId() const override { return kind_; }
    void       update(float dt) override;
    // The render pass by weight class and whether the enemy attacks.
    int32_t    renderLayers() const override { return drawLayer(); }
    void       renderInLayer(SpriteBatch& batch, int32_t pass) override { drawAlert(batch, pass); }
    void       drawHudOverlay(SpriteBatch& batch) override { drawHpBar(batch); }
    // Boss 1, a flying enemy 9, else 11.
    int32_t    solidMask() const override;
    bool       isStandingOn(const Solid& solid) const override;
    // Never for a flier; else the current action's gravity (true with an empty queue).
    bool       affectedByGravity() const override;
    // The entity's test only in the states Idle, Attack and Stunned.
    bool       isOffscreen() const override;
    bool       countsForCombo() const override { return true; }
    // "enemy_spawn_land" and the kinds' attack events shake the screen.
    void       onSpriteEvent(const std::string& name, const SpriteEvent& event) override;

    // ---- delegates
    // Spawns (activateWithSpawnAction) or enters play, then runs one update of 1/60 s.
    void onActivated() override;
    Rect activationRect() override { return collisionBox(); }
    // Touch damage to the player.
    void onHit(Entity& target, const std::vector<HitBox>& boxes) override;
    void onDamaged(Entity* source, const DamageInfo& info, const DamageResult& result, int amount) override;
    void onDamageRefused(Entity*, const DamageInfo&) override {}
    bool canTakeDamage(Entity* source, const DamageInfo& info, int amount) override;
    bool damageApplies(Entity*, const DamageInfo&, int) override { return true; }
    // Death is the kill action's business, not the component's.
    void onKilled(Entity&) override {}
    bool targetClass() override { return isActiveState(); }
    bool pushedByImpacts() const override { return isActiveState(); }

    // ---- what kinds override
    // Called with an empty queue; must push at least one action (an empty
    // queue afterwards gets a short idle and one log line per kind).
    virtual void         chooseNextActions() {}
    // Runs one frame of the action; true when it is done. Kinds run their
    // own actions and hand the rest here; an unknown action never ends.
    virtual bool         updateAction(EnemyAction& action, int32_t frame, float dt);
    // The direction a cone of view points along; (0, 0) covers every direction.
    virtual Vec2         viewDirection() const { return {}; }
    // Placing the enemy in play (activation or its spawn's frame 0): unless
    // flying, onto the ground; special armour when the level asks for it.
    virtual void         enterPlay();
    virtual std::unique_ptr<EnemyAction> makeKillAction();
    // True when a hit must not be filtered (the boss's phase changes).
    virtual bool         filterDamage(const DamageInfo& info, const DamageResult& result, int amount);

    // ---- the queue
    void         pushAction(std::unique_ptr<EnemyAction> action);
    // Directly behind the current action (appended to an empty queue).
    void         insertActionAfterCurrent(std::unique_ptr<EnemyAction> action);
    template <class T, class... Args>
    T*           pushNew(Args&&... args)
    {
        auto action = std::make_unique<T>(std::forward<Args>(args)...);
        T*   raw = action.get();
        pushAction(std::move(action));
        return raw;
    }
    EnemyAction* currentAction() const { return actions_.empty() ? nullptr : actions_.front().get(); }
    int32_t      currentActionState() const { return actions_.empty() ? kEnemyInactive : actions_.front()->state; }
    const std::vector<std::unique_ptr<EnemyAction>>& actions() const { return actions_; }
    int32_t      actionFrame() const { return actionFrame_; }
    // Front to back: stops each action's sound and deletes it.
    void         clearActions();
    bool         isActiveState() const;
    // Not removed and not dying (the stage-clear test).
    bool         isAlive() const { return !isRemoved() && currentActionState() != kEnemyDying; }
    bool         isDying() const { return isRemoved() || currentActionState() == kEnemyDying; }

    // ---- cooldowns, by name, in frames (each update lowers them by 1 first)
    // A new name gets frames; an existing one the larger of both.
    void    setCooldown(const std::string& name, int32_t frames);
    // A new name gets frames whatever the cap; an existing one adds, up to cap when cap > 0.
    void    addCooldown(const std::string& name, int32_t frames, int32_t cap);
    // Absent or exactly 0; never creates an entry.
    bool    cooldownReady(const std::string& name) const;
    int32_t cooldown(const std::string& name) const;

    // ---- the generic actions (EnemyActions.cpp)
    // Clears the queue and pushes the spawn (the boss spawns without delay).
    void startSpawn(int32_t delayFrames);
    // 5 to 19 frames of idle.
    void pushShortIdle();
    void pushJump();
    // One patrol step from a perception.
    void planPatrol(const Perception& p);

    // ---- flight through the world's navigation graph (EnemyFlight.cpp), each
    // a unit vector from the enemy. Where the graph finds no cell (the goal in
    // the enemy's own cell, no path, a level without fly zones) they head
    // straight for the goal point itself; with no goal at all they keep
    // viewDirection(), the way the enemy already flies.
    // Toward the cell whose path distance from the target is nearest
    // pathDistance: a close enemy backs off. Without a target, a random
    // neighbour cell.
    Vec2        navDirectionTo(const Entity* target, float pathDistance);
    // Toward the next cell on the way to the perceived player; without one, a
    // random neighbour cell.
    Vec2        navDirectionToward(const Perception& p);
    // Up to four tries of a 120-unit ray within 45 degrees of straight up: the
    // first clear one is followed along the graph; four blocked ones give a
    // random neighbour cell.
    Vec2        randomFlyDirection();
    // Turns current toward goal by rate (in vector length per second) along an
    // arc rather than through the middle; goal itself when the step would pass it.
    static Vec2 steerDirection(Vec2 current, Vec2 goal, float rate, float dt);
    // The unit vector to a point; viewDirection() when the enemy is on it.
    Vec2        directionTo(Vec2 point) const;
    // To a random point of a random neighbour cell; viewDirection() without cells.
    Vec2        randomNeighbourDirection();

    // ---- queries
    int32_t            facing() const { return facing_; }
    void               setFacing(int32_t facing) { facing_ = facing; }
    // -1 when the player is to the left, else +1; a random side without a player.
    int32_t            sideOfPlayer() const;
    // Unit vector to the player; a random direction without one.
    Vec2               directionToPlayer() const;
    // False for null; true when the entity is on the side the enemy faces (0 never).
    bool               isFacing(const Entity* entity) const;
    // A ray 100 units down hits a solid of the enemy's mask.
    bool               groundBelow() const;
    void               showHpBar(int32_t frames);
    float              threat() const { return threatOfWeight(params_.weight); }
    // The threat scaled by the hit points left; the full threat without hit
    // points (or with a maximum of 0, which would otherwise keep a wave open).
    float              remainingThreat() const;
    bool               canBePulled() const;
    // The player's speed factor walking against this enemy.
    float              playerPushFactor() const;
    // The impact kind this enemy takes of a hit, by its weight and current state.
    int32_t            filterImpact(const DamageInfo& info, int32_t kind) const;
    // This enemy's weight is not below the other's, and the other is Idle or Attack.
    bool               canChainInto(const Enemy& other) const;
    // A skeleton bone in world units (the y flip and rotation are not applied);
    // a bone the rig lacks gives the position, one log line per kind and bone.
    Vec2               boneWorldPosition(const std::string& boneName);
    Vec2               boneToWorld(const skel::Bone* bone) const;
    const EnemyParams& params() const { return params_; }
    int32_t            weight() const { return params_.weight; }
    Agent&             agent() { return *agent_; }
    const Agent&       agent() const { return *agent_; }

    // ---- drawing (EnemyDrawing.cpp)
    int32_t drawLayer() const;
    // The alert icons over the head in pass 0x10000; whether it drew.
    bool    drawAlert(SpriteBatch& batch, int32_t pass);
    // The health bar, in screen space.
    void    drawHpBar(SpriteBatch& batch);

    // ---- level settings and the world's bookkeeping
    int32_t     groupId = 0; // the wave or enemy set that spawned it; 0 none
    std::string enemySet;
    bool        activateWithSpawnAction = false;
    bool        addArmourSpecial = false;

    // ---- state the kinds and the drawing read
    std::vector<EnemyBox> boxes;       // relative to the position
    bool                  mirrorBoxes = false;
    int32_t               armourMode = kArmourNone;
    bool                  armourUp = true;
    int32_t               armourRechargeFrames = 0;
    bool                  pushActive = false;
    Vec2                  push;
    int32_t               pushFrame = 0;
    int32_t               flashFrames = 0;
    int32_t               squashFrames = 0;
    int32_t               hpBarFrames = 0;
    bool                  alertActive = false;
    int32_t               alertFrames = 0;
    int32_t               alertTailFrames = 0;
    skel::Bone*           warningBone = nullptr;
    bool                  warningBoneLooked = false;

protected:
    // The generic handler's parts (EnemyActions.cpp, EnemyDamage.cpp).
    bool updateSpawn(EnemyActionSpawn& action, int32_t frame);
    bool updateJump(EnemyActionJump& action, int32_t frame);
    bool updateFallThru(EnemyActionFallThru& action, int32_t frame);
    bool updateLand(int32_t frame);
    bool updateStun(EnemyActionStun& action, int32_t frame);
    bool updateKill(EnemyActionKill& action, int32_t frame);
    // The kind's turn, jump, fall-through and land sounds.
    const SoundDef& kindSound(int32_t which) const;

private:
    using Cooldown = std::pair<std::string, int32_t>; // name, frames

    Cooldown*       findCooldown(const std::string& name);
    const Cooldown* findCooldown(const std::string& name) const;
    void runQueue(float dt);
    void publishBoxes();
    void updateArmour();
    void updateHitPush();
    void updateAlert(int32_t stateBefore);
    void updateLook();
    // Chained stuns into the enemies the knocked one flies into.
    void chainInto(const EnemyActionStun& stun);

    EntityKind                                kind_;
    EnemyParams                               params_;
    int32_t                                   facing_ = 0;
    std::unique_ptr<Agent>                    agent_;
    std::vector<std::unique_ptr<EnemyAction>> actions_;
    int32_t                                   actionFrame_ = 0;
    // A few names each: a short list (a map would allocate a node for every new name).
    std::vector<Cooldown>                     cooldowns_;
};

// The enemy category's members of an entity, or null.
Enemy* asEnemy(Entity* entity);

// The factories of the level files and spawners: each makes an enemy of its
// kind at the position; the caller owns it.
Entity* createGruntEnemy(IWorld* world, Vec2 position);
Entity* createBigGruntEnemy(IWorld* world, Vec2 position);
Entity* createBlasterEnemy(IWorld* world, Vec2 position);
Entity* createFlamethrowerEnemy(IWorld* world, Vec2 position);
Entity* createDashDroneEnemy(IWorld* world, Vec2 position);
Entity* createFollowDroneEnemy(IWorld* world, Vec2 position, bool tutorial);
Entity* createTankEnemy(IWorld* world, Vec2 position);
Entity* createRocketEnemy(IWorld* world, Vec2 position, Vec2 direction);
Entity* createBlasterDroneEnemy(IWorld* world, Vec2 position);
Entity* createRollyEnemy(IWorld* world, Vec2 position);
Entity* createSmasherEnemy(IWorld* world, Vec2 position);
Entity* createMoonwalkerEnemy(IWorld* world, Vec2 position);
Entity* createDrillerEnemy(IWorld* world, Vec2 position);
Entity* createChargerEnemy(IWorld* world, Vec2 position);
Entity* createPokeyEnemy(IWorld* world, Vec2 position);
Entity* createTurretheadEnemy(IWorld* world, Vec2 position);
Entity* createDasherEnemy(IWorld* world, Vec2 position);
Entity* createHBeamEnemy(IWorld* world, Vec2 position);
Entity* createBossEnemy(IWorld* world, Vec2 position, int32_t bossIndex);
