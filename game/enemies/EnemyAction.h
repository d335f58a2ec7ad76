#pragma once
// What an enemy is doing: one EnemyAction at the front of its queue runs a
// frame per update until it says it is done (Enemy.h). An action carries the
// state the enemy is in while it runs, whether gravity applies, whether the
// attack boxes are live, whether the enemy can be hurt, the animation and the
// one-shot sound started on its first frame, and the draw mode.
//
// Actions are told apart by name(): every class returns exactly its own class
// name, a constant string, and kinds compare it with isAction (no allocation).
// The generic actions every kind shares are here; kinds declare their own in
// their files. The sounds an action names are constants of static lifetime
// (the shared table, a kind's table); the action only points at them.
//
// Actions are small and made all the time, so they come from a free list of
// blocks that is never given back (RecycledBlocks): a patrol allocates nothing
// once warm.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/anim/AnimDef.h"
#include "engine/core/RecycledBlocks.h"
#include "engine/core/Vec2.h"
#include "game/world/Entity.h"
#include "game/world/HitImpact.h"

struct SoundDef;

// What the enemy is doing while an action runs. An empty queue counts as Inactive.
inline constexpr int32_t kEnemyInactive = 0;
inline constexpr int32_t kEnemySpawning = 1;
inline constexpr int32_t kEnemyIdle = 2;
inline constexpr int32_t kEnemyAttack = 3;
inline constexpr int32_t kEnemyStunned = 4;
inline constexpr int32_t kEnemyDying = 5;

// "Inactive", "Spawning", "Idle", "Attack", "Stunned", "Dying"; "" for another value.
const char* enemyActionStateName(int32_t state);

// Blocks of 16 to 256 bytes come from the free list (see the file comment).
class EnemyAction : public RecycledBlocks<EnemyAction, 16, 16> {
public:
    EnemyAction() = default;
    EnemyAction(int32_t state, AnimDef anim, const SoundDef* sound = nullptr);
    virtual ~EnemyAction() = default;
    EnemyAction(const EnemyAction&) = delete;
    EnemyAction& operator=(const EnemyAction&) = delete;

    // The class name ("EnemyActionIdle"), a constant string.
    virtual const char* name() const = 0;

    int32_t         state = kEnemyIdle;
    bool            gravity = true;
    bool            attackBoxes = false;  // in the Attack state, boxes with attack set deal damage
    bool            invulnerable = false;
    AnimDef         anim;                 // none when its name is empty
    const SoundDef* sound = nullptr;      // none when null
    int64_t         soundInstance = 0;    // of that sound, stopped when the queue is cleared
    DrawMode        drawMode;
};

inline bool isAction(const EnemyAction& action, const char* name) { return std::strcmp(action.name(), name) == 0; }

// Declares name() and the kName constant of an action class.
#define QV_ENEMY_ACTION_NAME(Class)                                     \
    static constexpr const char* kName = #Class;                        \
    const char*                  name() const override { return kName; }

// Appears: hidden for delay + a kind's extra frames, then plays "spawn" (Spawning).
class EnemyActionSpawn : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionSpawn)
    EnemyActionSpawn(int32_t frames, int32_t delay);
    int32_t frames;
    int32_t delay;
};

// Waits for a number of frames in a given state (the kinds' general wait too);
// done on frame frames - 1, so 0 or fewer frames never end.
class EnemyActionIdle : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionIdle)
    EnemyActionIdle(int32_t frames, int32_t state, AnimDef anim, const SoundDef* sound = nullptr);
    int32_t frames;
};

// Walks forwards (along facing) until the distance (units) is covered.
class EnemyActionWalk : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionWalk)
    EnemyActionWalk(float distance, float speed);
    float distance;
    float speed; // units per second
};

// Walks backwards (against facing) until the distance is covered.
class EnemyActionWalkBack : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionWalkBack)
    EnemyActionWalkBack(float distance, float speed);
    float distance;
    float speed;
};

// Turns around: facing flips on the last frame.
class EnemyActionTurn : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionTurn)
    EnemyActionTurn();
};

// Winds up, rises by height over jumpFrames without gravity, then falls and lands.
class EnemyActionJump : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionJump)
    EnemyActionJump(float height, int32_t startupFrames, int32_t jumpFrames);
    float   height; // units
    int32_t startupFrames;
    int32_t jumpFrames;
};

// Drops through the one-way platform below and falls until it lands.
class EnemyActionFallThru : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionFallThru)
    EnemyActionFallThru();
};

// Lands: lasts the skeleton's "land" animation.
class EnemyActionLand : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionLand)
    EnemyActionLand();
};

// A hit's stun: a knockback path of knockFrames, then holdFrames of stun; in
// the Dying state it hands over to the kill action at killFrame.
class EnemyActionStun : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionStun)
    // The path and lengths drawn for the impact's kind and the weight class;
    // Dying when the hit killed; the boss cannot be hurt while stunned.
    EnemyActionStun(const HitImpact& impact, int32_t weight, bool killed);
    HitImpact impact;
    int32_t   knockFrames = 0;
    int32_t   holdFrames = 0;
    Vec2      launch;         // total displacement of the path, units
    bool      floats = false; // no gravity until the stun ends
    bool      easeOut = false;
    int32_t   killFrame = 0;
};

// Death: drops and the explosion on frame 0, removed after about half a second.
class EnemyActionKill : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionKill)
    // "death0" and "death1" alternate per kind over the run.
    explicit EnemyActionKill(EntityKind kind);
    float speed; // 0.8 .. 1.2: the animation's speed and the length's divisor
};

// The death animation the next kill of the kind plays: 0 or 1, alternating
// per kind from 0 over the whole run (advances the kind's count).
int32_t nextDeathAnimIndex(EntityKind kind);
