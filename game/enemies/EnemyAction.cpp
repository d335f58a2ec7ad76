/*
 * Fills in each action at the moment it is made: its state, animation, sound and timing. Most
 * constructors store what they are given, while a stun draws its random lengths first, then takes
 * a table row by impact kind, and last derives its path and kill frame from both. A kill takes its
 * animation from a counter shared by all enemies of a kind. Running the actions frame by frame is
 * left to Enemy, which reads these fields and changes some of them as it goes.
 */
#include "game/enemies/EnemyAction.h"

#include <array>

#include "engine/core/Random.h"
#include "game/tables/AnimDefs.h"
#include "game/tables/SoundDefs.h"

namespace {

// The random lengths of a stun, drawn per hit, in frames (randomInt's upper
// bound is exclusive); the rows below pick from them.
enum StunLength : int32_t { kLenA, kLenB, kLenC, kLenD, kLenE, kLenG, kLenZero, kLenFive };

// One hit's random values. lengths is indexed by StunLength, so its size has to follow the number
// of enumerators.
struct StunDraws {
    int32_t lengths[8];
    float   l; // 0.85 .. 1.15: the path's length factor
    float   h; // by weight class
};

// How each impact kind stuns: the "stun" parameter of the hit sound, the
// path's and the hold's lengths, no gravity until the end, easing out.
struct StunRow {
    int32_t    soundGroup;
    StunLength knock;
    StunLength hold;
    bool       floats;
    bool       easeOut;
};

// The impact kind is the index, so the rows must stay in the order of the kinds.
constexpr StunRow kStunRows[] = {
    {0, kLenD, kLenZero, false, false}, // none: taken as basic
    {2, kLenD, kLenG, true, false},     // launcher
    {2, kLenD, kLenZero, false, false}, // slam
    {4, kLenA, kLenB, true, false},     // wallBounce
    {4, kLenB, kLenC, true, false},     // floorBounce
    {3, kLenD, kLenB, true, true},      // forward
    {3, kLenE, kLenD, true, false},     // blast
    {1, kLenB, kLenE, true, false},     // hop
    {1, kLenB, kLenE, true, false},     // hopBack
    {3, kLenD, kLenD, true, false},     // hop2
    {0, kLenD, kLenZero, false, false}, // basic
    {0, kLenD, kLenZero, false, false}, // basicBack
    {0, kLenB, kLenFive, true, true},   // basicAir
};
// Catches a kind added without a row; it checks the count, not the order.
static_assert(std::size(kStunRows) == size_t(impactKindCount));

// Scales just two paths: the drop of a slam and the sideways push of a forward hit. Heavier
// classes draw smaller factors, and an unknown class gets a plain 1.
float weightStunFactor(int32_t weight)
{
    switch (weight) {
        case kWeightLight: return randomRange(0.8f, 1.3f);
        case kWeightMedium: return randomRange(0.8f, 1.0f);
        case kWeightHeavy:
        case kWeightBoss: return randomRange(0.6f, 0.8f);
        default: return 1.0f;
    }
}

} // namespace

const char* enemyActionStateName(int32_t state)
{
    // The position in the array is the state's value, so this order must match the kEnemy
    // constants.
    static constexpr const char* kNames[] = {"Inactive", "Spawning", "Idle", "Attack", "Stunned", "Dying"};
    return state >= 0 && state < int32_t(std::size(kNames)) ? kNames[state] : "";
}

EnemyAction::EnemyAction(int32_t state, AnimDef anim, const SoundDef* sound)
    : state(state), anim(std::move(anim)), sound(sound)
{
}

EnemyActionSpawn::EnemyActionSpawn(int32_t frames, int32_t delay) : frames(frames), delay(delay)
{
    state = kEnemySpawning;
    // Stays hidden until Enemy::updateSpawn switches the draw mode back to normal.
    drawMode = DrawMode::hidden();
}

EnemyActionIdle::EnemyActionIdle(int32_t frames, int32_t state, AnimDef anim, const SoundDef* sound)
    : EnemyAction(state, std::move(anim), sound), frames(frames)
{
}

EnemyActionWalk::EnemyActionWalk(float distance, float speed)
    : EnemyAction(kEnemyIdle, enemyAnim(EnemyAnim::Walking)), distance(distance), speed(speed)
{
}

EnemyActionWalkBack::EnemyActionWalkBack(float distance, float speed)
    : EnemyAction(kEnemyIdle, enemyAnim(EnemyAnim::WalkingBack)), distance(distance), speed(speed)
{
}

EnemyActionTurn::EnemyActionTurn() : EnemyAction(kEnemyIdle, enemyAnim(EnemyAnim::Turn)) {}

EnemyActionJump::EnemyActionJump(float height, int32_t startupFrames, int32_t jumpFrames)
    : EnemyAction(kEnemyIdle, enemyAnim(EnemyAnim::Jump)), height(height), startupFrames(startupFrames),
      jumpFrames(jumpFrames)
{
}

EnemyActionFallThru::EnemyActionFallThru() : EnemyAction(kEnemyIdle, enemyAnim(EnemyAnim::Fallthru)) {}

EnemyActionLand::EnemyActionLand() : EnemyAction(kEnemyIdle, enemyAnim(EnemyAnim::Land)) {}

EnemyActionStun::EnemyActionStun(const HitImpact& hit, int32_t weight, bool killed)
    : EnemyAction(killed ? kEnemyDying : kEnemyStunned, enemyAnim(EnemyAnim::StunBasic)), impact(hit)
{
    invulnerable = weight == kWeightBoss;
    // Every length is drawn whatever the kind; the row then picks two of them.
    StunDraws r{};
    r.lengths[kLenA] = randomInt(4, 8);
    r.lengths[kLenB] = randomInt(8, 12);
    r.lengths[kLenC] = randomInt(12, 18);
    r.lengths[kLenD] = randomInt(18, 24);
    r.lengths[kLenE] = randomInt(22, 28);
    r.lengths[kLenG] = randomInt(24, 32);
    r.lengths[kLenZero] = 0;
    r.lengths[kLenFive] = 5;
    r.l = 1.0f + random01() * 0.15f * float(randomSign());
    r.h = weightStunFactor(weight);

    // Kinds outside the table stun as basic.
    const int32_t  kind = hit.kind > impactNone && hit.kind < impactKindCount ? hit.kind : impactBasic;
    // Row 0 is not read, as impactNone has become impactBasic by now; it keeps the later rows at
    // their index.
    const StunRow& row = kStunRows[kind];
    // A launcher, for example, gets 18 to 23 frames of path and then 24 to 31 of hold.
    knockFrames = r.lengths[row.knock];
    holdFrames = r.lengths[row.hold];
    floats = row.floats;
    easeOut = row.easeOut;
    // Indexed by soundGroup, so the table's groups must stay within 0 to 4.
    const SoundDef* const hitSounds[] = {&sndEnemyHit0, &sndEnemyHit1, &sndEnemyHit2, &sndEnemyHit3, &sndEnemyHit4};
    sound = hitSounds[row.soundGroup];

    // The path (y grows downward: a negative y lifts the enemy).
    const float s = float(hit.sign);
    const float l = r.l;
    switch (kind) {
        // With sign 1 and l at 1.1 this is 44 units sideways and 120 up; the height is not varied.
        case impactLauncher: launch = {s * 40.0f * l, -120.0f}; break;
        // A positive y drives the enemy down: at h = 0.7 by 168 units.
        case impactSlam: launch = {s * 40.0f * l, 240.0f * r.h}; break;
        case impactWallBounce: launch = {s * 20.0f * l, -8.0f * l}; break;
        case impactFloorBounce: launch = {s * 20.0f * l, -48.0f * l}; break;
        case impactForward: launch = {s * 240.0f * r.h, -48.0f * l}; break;
        // Follows the push vector on both axes rather than just the left or right sign.
        case impactBlast: launch = hit.push * (240.0f * l); break;
        case impactHop: launch = {s * 40.0f * l, -20.0f * l}; break;
        case impactHopBack: launch = {-s * 40.0f * l, -20.0f * l}; break;
        case impactHop2: launch = {s * 60.0f * l, -40.0f * randomRange(2.4f, 2.8f)}; break;
        case impactBasicBack: launch = {-s * 30.0f * l, 0.0f}; break;
        case impactBasicAir: launch = hit.push * (10.0f * l); break;
        default: launch = {s * 30.0f * l, 0.0f}; break; // basic
    }
    // Falls inside the path, before any hold: with 20 knock frames, somewhere from frame 12 to 18.
    killFrame = int32_t(randomRange(0.6f, 0.9f) * float(knockFrames));
}

int32_t nextDeathAnimIndex(EntityKind kind)
{
    static std::array<int32_t, 64> deaths{};
    // The upper half of the kind picks the counter, so kinds that differ in the lower half alone
    // share one. An index of 64 or more falls back to slot 0.
    const uint64_t index = uint64_t(kind) >> 32;
    int32_t&       count = deaths[index < deaths.size() ? index : 0];
    // Uses the count from before the increment, which gives 0, 1, 0, 1.
    return (count++) & 1;
}

EnemyActionKill::EnemyActionKill(EntityKind kind) : speed(randomRange(0.8f, 1.2f))
{
    state = kEnemyDying;
    gravity = false;
    // Making the action advances the alternation, even if it is never run.
    anim = enemyDeathAnim(nextDeathAnimIndex(kind));
    anim.speed = speed;
}
