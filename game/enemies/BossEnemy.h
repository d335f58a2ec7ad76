#pragma once
// The boss of the four boss levels. One class serves all four: the boss index
// (0 to 3) picks the skin, the hit points, the two phase thresholds and the
// attack patterns. The fight opens with a roar and runs in three phases; a hit
// that takes the boss past a threshold breaks its guard, and the next time its
// queue runs empty it summons reinforcements through the level script and
// moves on to the next phase's patterns.
//
// A pattern is a script of one to four steps, each queueing a few actions; the
// chooser runs the front pattern's steps until one of them has queued
// something, and builds the phase's next (partly shuffled) list when the old
// one is used up. Seven boxes (a fixed body box and six on bones) hurt the
// player while an action with attack boxes runs in the Attack state.
//
// Source files: BossEnemy.cpp (construction, the update, damage and phases,
// the patterns and the queueing), BossActions.cpp (the boss's own actions,
// its volleys and the bullet rain).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SoundDef.h"
#include "game/enemies/Enemy.h"
#include "game/tables/SoundDefs.h"
#include "game/world/EntityList.h"

class Laserbeam;
struct BulletDef;

struct BossInfo {
    int32_t            hp;
    std::vector<float> phaseFractions; // of the maximum, highest first
};
extern const BossInfo kBossInfo[4];

// A standing place of the boss; id 0 is no point.
struct ArenaPoint {
    int32_t id = 0;
    Vec2    position;
    int32_t facing = 0;
};

// The pattern ids (15, 21 and 22 are unused).
enum BossAction : int32_t {
    BossAction_Dash = 0,
    BossAction_DoubleDash = 1,
    BossAction_Smash = 2,
    BossAction_Smash2 = 3,
    BossAction_BulletHellSide = 4,
    BossAction_BulletHellInAirRing = 5,
    BossAction_BulletHellLine = 6,
    BossAction_BulletHellInAirLine = 7,
    BossAction_StompToCenterAndBulletHell = 8,
    BossAction_StompToCenterAndBulletHellOnce = 9,
    BossAction_StompToSideAndBulletHell = 10,
    BossAction_StompToPlayer = 11,
    BossAction_StompToPlayer3 = 12,
    BossAction_SmashStompSmash = 13,
    BossAction_BulletRain = 14,
    BossAction_Liftoff = 16,
    BossAction_LiftoffSide = 17,
    BossAction_FlyToOtherSide = 18,
    BossAction_FlyToClosestSide = 19,
    BossAction_FlyToCenter = 20,
    BossAction_Flamethrower = 23,
    BossAction_Laserbeam = 24,
};

// The boss's sounds, and the two it shares with the flamethrower kind.
inline const SoundDef sndBossArmourBreak{"enemy/boss/armour_break", kSoundPriorityCommon};
inline const SoundDef sndBossBulletHellAttack{"enemy/boss/bullethell_attack", kSoundPriorityCommon};
inline const SoundDef sndBossBulletHellCharge{"enemy/boss/bullethell_charge", kSoundPriorityCommon};
inline const SoundDef sndBossBulletRain{"enemy/boss/bulletrain", kSoundPriorityCommon};
inline const SoundDef sndBossDashAttack{"enemy/boss/dash_attack", kSoundPriorityCommon};
inline const SoundDef sndBossDashCharge{"enemy/boss/dash_charge", kSoundPriorityCommon};
inline const SoundDef sndBossFly{"enemy/boss/fly", kSoundPriorityCommon};
inline const SoundDef sndBossKill{"enemy/boss/kill", kSoundPriorityCommon};
inline const SoundDef sndBossLiftoff{"enemy/boss/liftoff", kSoundPriorityCommon};
inline const SoundDef sndBossRoar{"enemy/boss/roar", kSoundPriorityCommon};
inline const SoundDef sndBossSmashCharge{"enemy/boss/smash_charge", kSoundPriorityCommon};
inline const SoundDef sndBossStompAttack{"enemy/boss/stomp_attack", kSoundPriorityCommon};
inline const SoundDef sndBossStompCharge{"enemy/boss/stomp_charge", kSoundPriorityCommon};
inline const SoundDef sndBossSummon{"enemy/boss/summon", kSoundPriorityCommon};
inline const SoundDef sndBossFlameAttack{"enemy/flamethrower/attack", kSoundPriorityCommon};
inline const SoundDef sndBossFlameCharge{"enemy/flamethrower/charge", kSoundPriorityCommon};

// ---- the boss's actions (BossActions.cpp)

class EnemyActionBossRoar : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBossRoar)
    EnemyActionBossRoar();
};

// Covers a short signed x offset in 20 frames, hopping when hop is set.
class EnemyActionBossHover : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBossHover)
    EnemyActionBossHover(float offset, bool hop, bool backwards);
    float offset;
};

// Flies forwards at a constant speed: at least 20 frames, 0.12 a unit.
class EnemyActionBossFly : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBossFly)
    explicit EnemyActionBossFly(float distance);
    float   distance;
    int32_t frames;
};

class EnemyActionBossAirTurn : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBossAirTurn)
    EnemyActionBossAirTurn();
};

// Runs forwards until the move before touches a side (a wall or the stage's edge).
class EnemyActionBossDash : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBossDash)
    EnemyActionBossDash();
    int64_t dashSound = 0;
};

// A 71-frame leap to the target x, gravity off, boxes hurting throughout.
class EnemyActionBossStomp : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBossStomp)
    explicit EnemyActionBossStomp(float targetX);
    float distance = 0.0f;
    float targetX;
};

// Raises a row of large spikes, one every 10 frames (10 quick, else 16).
class EnemyActionBossSmash : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBossSmash)
    explicit EnemyActionBossSmash(bool quick);
    Vec2 spikeOrigin;
    bool quick;
};

class EnemyActionBossLiftoff : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBossLiftoff)
    EnemyActionBossLiftoff();
};

// Short flames for 30 frames, then long ones while it walks the distance and
// for holdFrames more.
class EnemyActionBossFlamethrower : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBossFlamethrower)
    EnemyActionBossFlamethrower(float distance, int32_t holdFrames);
    float   distance;
    int32_t holdFrames;
};

class EnemyActionBossLaserbeamCharge : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBossLaserbeamCharge)
    EnemyActionBossLaserbeamCharge();
};

class EnemyActionBossLaserbeamAttack : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBossLaserbeamAttack)
    EnemyActionBossLaserbeamAttack();
};

// Starts the level script's block of that name on frame 50.
class EnemyActionBossSummon : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBossSummon)
    explicit EnemyActionBossSummon(std::string block);
    std::string block;
};

// Six explosions, then the boss is gone on frame 100.
class EnemyActionBossKill : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBossKill)
    EnemyActionBossKill();
};

class EnemyActionBossBulletHellCharge : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBossBulletHellCharge)
    explicit EnemyActionBossBulletHellCharge(bool inAir);
};

// count volleys of a kind, on frames 0, interval, 2 x interval ...
class EnemyActionBossBulletHell : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBossBulletHell)
    EnemyActionBossBulletHell(Vec2 direction, int32_t kind, int32_t count, int32_t interval, bool inAir, bool ring);
    int32_t volleysFired = 0;
    Vec2    direction;
    int32_t kind;
    int32_t count;
    int32_t interval;
    bool    inAir;
    bool    ring;
};

// Twelve evenly spaced columns per wave, shuffled; a bullet every 20 frames.
class EnemyActionBossBulletRain : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBossBulletRain)
    explicit EnemyActionBossBulletRain(int32_t waves);
    int32_t           waves;
    std::vector<Vec2> drops;
};

// Units per second of the dash on a frame: 691.2 at first, 360 from frame 72.
float bossDashSpeed(int32_t frame);

// Inserts each element of source in turn at a random place of target.
void insertEachAtRandom(std::vector<int32_t>& target, const std::vector<int32_t>& source);

class BossEnemy : public Enemy {
public:
    // An index outside 0 to 3 is logged and clamped.
    BossEnemy(IWorld* world, Vec2 position, int32_t bossIndex);

    void update(float dt) override;
    void chooseNextActions() override;
    bool updateAction(EnemyAction& action, int32_t frame, float dt) override;
    // At the right side point, one unit up, facing left.
    void enterPlay() override;
    std::unique_ptr<EnemyAction> makeKillAction() override;
    // True for the hit that starts a phase change.
    bool filterDamage(const DamageInfo& info, const DamageResult& result, int amount) override;
    void onDamaged(Entity* source, const DamageInfo& info, const DamageResult& result, int amount) override;

    // 0.5 in the first phase, 1 in the last, else 0.75.
    float      musicProgression() const;
    ArenaPoint arenaPoint(int32_t id) const;
    // The boss's beam, made and added to the world when it has none.
    Laserbeam* laserbeam();
    Vec2       vfxOriginAhead();
    Vec2       vfxOriginBelow();

    // ---- patterns
    void       buildPatternSequence(bool firstTime);
    bool       runPatternStep(int32_t pattern, int32_t step);
    void       appendAirLine();
    void       movePatternToFront(int32_t id);
    // The cheapest of the points to reach (80 more for the other facing); the first of equals.
    ArenaPoint nearestArenaPoint(const std::vector<int32_t>& ids, int32_t facing) const;
    ArenaPoint nearestArenaPointTo(const std::vector<int32_t>& ids, const Entity& entity) const;
    void       queueTurn();
    void       queueMoveTo(float x, int32_t targetFacing);
    void       queueFlyTo(float x, int32_t targetFacing);
    void       queueDash(bool moveFirst, bool quick);
    void       queueSmash(bool moveFirst, bool quick);
    void       queueStompTo(float x, bool quick);
    void       queueStompToCentre(bool quick);
    void       queueStompToPlayer(bool quick);
    void       queueLiftoffSide();
    void       queueLaserbeam();
    void       queueBulletRain(int32_t waves);
    void       queueFlamethrower(float distance, int32_t holdFrames);
    void       queueBulletHellVolley(const std::vector<int32_t>& ids, int32_t kind, int32_t count, int32_t interval,
                                     bool inAir, bool ring);
    void       fireBulletPattern(Vec2 direction, int32_t kind, int32_t volleyIndex);
    void       fireFan(Vec2 centre, float spread, int32_t n, const BulletDef& def);

    int32_t              bossIndex;
    int32_t              phase = 0;
    std::vector<int32_t> phaseThresholds; // highest first
    bool                 phaseChangePending = false;
    bool                 introPending = true;
    EntityRef            laserbeamRef;
    std::vector<int32_t> patterns;        // front runs next
    int32_t              patternsDoneInPhase = 0;
    int32_t              patternStep = 0;

private:
    // The far one of the two side points.
    ArenaPoint otherSidePoint() const;
    void       flamethrowerPattern();
    bool       updateVolleyAction(EnemyAction& action, int32_t frame, bool& done);
};
