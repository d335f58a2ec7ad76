/*
 * Decides what the boss does next and when the fight moves on a phase. Damage that reaches a
 * threshold only sets phaseChangePending; chooseNextActions later queues the summon, raises the
 * phase and drops the old patterns. Otherwise it takes the front pattern of a list and lets
 * runPatternStep queue that pattern's actions, one step per choice, for updateAction to play.
 * Steps are worked out from where the boss stands and faces when they are queued, so a step that
 * builds on an earlier one has to wait for its own choice.
 */
#include "game/enemies/BossEnemy.h"
#include "game/enemies/BossRig.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/player/Laserbeam.h"
#include "game/player/Player.h"
#include "game/player/PowerupDropper.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/IWorld.h"

// One row per bossIndex: hit points, then the fractions of them at which a phase ends. The
// fractions must fall from left to right, because filterDamage searches the thresholds from the
// last one back. Boss 0 changes at 168 and 84 of its 280.
const BossInfo kBossInfo[4] = {
    {280, {0.6f, 0.3f}},
    {360, {0.7f, 0.3f}},
    {440, {0.66f, 0.33f}},
    {400, {0.66f, 0.33f}},
};

namespace {


constexpr int32_t kIntroIdleFrames = 90;
constexpr int32_t kPhaseIdleFrames = 90;
constexpr int32_t kPhaseHoldCombo = 120;
constexpr float   kWrongFacingCost = 80.0f;
constexpr float   kPointSideMargin = 40.0f;
constexpr float   kPointFloorLift = 80.0f;

const AnimDef kIdle("idle", true);
const AnimDef kWalking("walking", true);
const AnimDef kTurn("turn", false);

AnimDef once(const char* name) { return AnimDef(name, false); }

int32_t clampedIndex(int32_t index)
{
    if (index >= 0 && index < 4) return index;
    logError("Boss: \"bossIndex\" %d is not 0 to 3; using %d", index, std::clamp(index, 0, 3));
    return std::clamp(index, 0, 3);
}

} // namespace

// Each element goes to a random place among those already there, both ends included. Duplicates
// survive and the old entries keep their order among themselves; on an empty target the result is
// a shuffle of source.
void insertEachAtRandom(std::vector<int32_t>& target, const std::vector<int32_t>& source)
{
    for (int32_t e : source) {
        const size_t n = target.size();
        const size_t at = n == 0 ? 0 : size_t(randomRaw()) % (n + 1);
        target.insert(target.begin() + std::ptrdiff_t(at), e);
    }
}

// ---------------------------------------------------------------------------
// Construction and the update

BossEnemy::BossEnemy(IWorld* world, Vec2 position, int32_t index)
    : Enemy(world, position, kKindBoss,
            [&] {
                // The base class is built before bossIndex exists, so the hit points are looked up
                // with the raw parameter, clamped here. The member is then clamped without logging
                // a second time.
                EnemyParams p = loadEnemyParams(kKindBoss);
                p.hp = kBossInfo[clampedIndex(index)].hp;
                return p;
            }()),
      bossIndex(std::clamp(index, 0, 3))
{
    setSkeleton(kBossRigName);
    if (skeleton) {
        skeleton->setMix(kIdle, kWalking, 0.25f, true);
        skeleton->setMix(kTurn, kWalking, 0.25f, true);
        skeleton->setSkin(kBossSkins[bossIndex]);
    }
    boxes.clear();
    boxes.push_back({Rect::centredOn(Vec2(0.0f, 30.0f), width, height - 60.0f), true, true, false});
    // The order matters: boxes 1 to 6 are head, lower arms, hands and spine, and update() finds
    // each one's bone by the same index. Only their sizes last; the centres are replaced there.
    for (float size : {60.0f, 50.0f, 50.0f, 40.0f, 40.0f})
        boxes.push_back({Rect::centredOn(Vec2(), size, size), true, true, false});
    boxes.push_back({Rect::centredOn(Vec2(), 120.0f, 160.0f), true, true, false});

    // In single precision on purpose: 360 x 0.7 gives 252, not 251.
    const HitpointsComponent* hp = hitpoints();
    const float               maxHp = float(hp ? hp->maxHp : kBossInfo[bossIndex].hp);
    for (float f : kBossInfo[bossIndex].phaseFractions) {
        const float threshold = maxHp * f;
        phaseThresholds.push_back(int32_t(threshold));
    }
}

void BossEnemy::update(float dt)
{
    static const char* const kBoneOfBox[7] = {nullptr, "Head", "L_Arm_Lower", "R_Arm_Lower", "L_Hand", "R_Hand",
                                              "Spine1"};
    const EnemyAction* action = currentAction();
    // Track 1 carries the flamethrower's second animation, which that action loops but does not
    // stop itself. Without this line it would play on through the recovery.
    if (skeleton && (!action || !isAction(*action, EnemyActionBossFlamethrower::kName))) skeleton->clearTrack(1);
    for (size_t i = 1; i < boxes.size() && i < 7; ++i) {
        const Vec2 centre = boneWorldPosition(kBoneOfBox[i]) - position;
        boxes[i].rect = Rect::centredOn(centre, boxes[i].rect.w, boxes[i].rect.h);
    }
    showHpBar(999);
    Enemy::update(dt);
}

// The place given to the constructor is dropped: the boss enters at the right-hand point, one unit
// up, looking left. This comes before the base call, so that Enemy::enterPlay already finds it
// there.
void BossEnemy::enterPlay()
{
    position = arenaPoint(2).position - Vec2(0.0f, 1.0f);
    setFacing(-1);
    Enemy::enterPlay();
}

std::unique_ptr<EnemyAction> BossEnemy::makeKillAction() { return std::make_unique<EnemyActionBossKill>(); }

float BossEnemy::musicProgression() const
{
    if (phase == 0) return 0.5f;
    if (size_t(phase) == kBossInfo[bossIndex].phaseFractions.size()) return 1.0f;
    return 0.75f;
}

// Points 1 and 2 are the sides, 5 and 6 lie half-way to the centre, and all four look inward. The
// centre has two entries, 3 and 4, so that nearestArenaPoint can pick the one that matches the
// facing and save a turn. On a stage from 0 to 1280 with a boss 120 wide, the sides are at 100 and
// 1180 and the points between at 370 and 910.
ArenaPoint BossEnemy::arenaPoint(int32_t id) const
{
    const Rect  r = world ? world->stageRect() : Rect();
    const float half = width * 0.5f + kPointSideMargin;
    const float y = r.y + r.h - kPointFloorLift - height * 0.5f;
    const float centre = r.x + r.w * 0.5f;
    switch (id) {
    case 1: return {1, Vec2(r.x + half, y), 1};
    case 2: return {2, Vec2(r.x + r.w - half, y), -1};
    case 3: return {3, Vec2(centre, y), -1};
    case 4: return {4, Vec2(centre, y), 1};
    case 5: return {5, Vec2((r.x + half + centre) * 0.5f, y), 1};
    case 6: return {6, Vec2((r.x + r.w - half + centre) * 0.5f, y), -1};
    default: return {};
    }
}

// One beam serves charge and attack and is made on first need. If the reference no longer leads to
// a Laserbeam, a new one takes its place. The caller must have checked world.
Laserbeam* BossEnemy::laserbeam()
{
    if (laserbeamRef.set)
        if (auto* beam = dynamic_cast<Laserbeam*>(laserbeamRef.get())) return beam;
    auto* beam = new Laserbeam(world, *this, 120.0f, 90, 60, false);
    world->entities().add(beam);
    laserbeamRef = EntityRef::to(beam);
    return beam;
}

Vec2 BossEnemy::vfxOriginAhead() { return boneWorldPosition("VFX_origin") - position + Vec2(float(facing()) * 20.0f, 0); }

Vec2 BossEnemy::vfxOriginBelow() { return boneWorldPosition("VFX_origin") - position + Vec2(0.0f, 20.0f); }

// ---------------------------------------------------------------------------
// Damage and phases

void BossEnemy::onDamaged(Entity* source, const DamageInfo& info, const DamageResult& result, int amount)
{
    if (world) world->powerupDropper().onBossDamaged(*this, amount);
    Enemy::onDamaged(source, info, result, amount);
}

// Returns true just for the hit that breaks the guard. Until chooseNextActions has dealt with the
// pending change, further hits return false and cannot start another.
bool BossEnemy::filterDamage(const DamageInfo& info, const DamageResult&, int amount)
{
    if (phaseChangePending) return false;
    const HitpointsComponent* hp = hitpoints();
    if (!hp) return false;
    // The damage is already off; taking it off again is how the guard breaks
    // one hit early.
    const int32_t left = hp->hp - amount;
    // The number of thresholds reached. For boss 0 a hit of 10 that leaves 178 gives 168 here,
    // which meets the first threshold: count is 1 and phase 0 is over. A hit that passes both
    // gives 2, but the phase still rises by one, and a later hit brings the next change.
    int32_t       count = 0;
    for (int32_t i = int32_t(phaseThresholds.size()) - 1; i >= 0; --i) {
        if (left <= phaseThresholds[size_t(i)]) {
            count = i + 1;
            break;
        }
    }
    if (phase >= count) return false;
    playSound(sndBossArmourBreak);
    if (world) {
        world->shake().add(info.impact.push, {2.0f, 1.0f});
        world->requestHitPause({30, 2});
    }
    phaseChangePending = true;
    return true;
}

// ---------------------------------------------------------------------------
// The chooser

void BossEnemy::chooseNextActions()
{
    if (introPending) {
        pushNew<EnemyActionBossRoar>();
        pushNew<EnemyActionIdle>(kIntroIdleFrames, kEnemyIdle, kIdle);
        introPending = false;
        return;
    }
    if (phaseChangePending) {
        // Built before the phase is raised, so the name carries the phase that ends: boss 0
        // leaving its first phase runs boss0_phase0.
        const std::string block = "boss" + std::to_string(bossIndex) + "_phase" + std::to_string(phase);
        pushNew<EnemyActionBossSummon>(block);
        pushNew<EnemyActionIdle>(kPhaseIdleFrames, kEnemyIdle, AnimDef::initEmpty());
        if (world)
            if (Player* player = world->player()) player->holdCombo(kPhaseHoldCombo);
        // The old list goes, along with any pattern half done, and patternsDoneInPhase at 0 makes
        // the next list the opening one of the new phase.
        phase += 1;
        phaseChangePending = false;
        patterns.clear();
        patternsDoneInPhase = 0;
        patternStep = 0;
        return;
    }
    if (patterns.empty()) buildPatternSequence(patternsDoneInPhase == 0);
    // A list whose last step queued nothing leaves the list empty with the
    // queue still empty: build the next one and go on (twice at most, so a
    // phase without patterns cannot spin).
    int32_t builds = 0;
    while (!currentAction()) {
        if (patterns.empty()) {
            if (++builds > 2) break;
            buildPatternSequence(patternsDoneInPhase == 0);
            if (patterns.empty()) break;
        }
        // One step per choice: once a step has queued something the loop ends, and the next step
        // waits for a later choice, when position and facing can be read as they then are.
        const bool finished = runPatternStep(patterns.front(), patternStep);
        patternStep += 1;
        if (finished) {
            patterns.erase(patterns.begin());
            patternsDoneInPhase += 1;
            patternStep = 0;
        }
    }
}

// Volleys from alternating sides. The long form flies back to the side it began on; the short one
// stops at the far side, and whatever follows starts from there.
void BossEnemy::appendAirLine()
{
    if (randomBool())
        patterns.insert(patterns.end(), {BossAction_BulletHellInAirLine, BossAction_FlyToOtherSide,
                                         BossAction_BulletHellInAirLine, BossAction_FlyToOtherSide});
    else
        patterns.insert(patterns.end(),
                        {BossAction_BulletHellInAirLine, BossAction_FlyToOtherSide, BossAction_BulletHellInAirLine});
}

void BossEnemy::movePatternToFront(int32_t id)
{
    auto it = std::find(patterns.begin(), patterns.end(), id);
    if (it == patterns.end()) return;
    patterns.erase(it);
    patterns.insert(patterns.begin(), id);
}

// Adds one round of patterns for this boss and phase. firstTime lets a phase open with a fixed
// attack, or with a lift-off that later rounds leave out.
void BossEnemy::buildPatternSequence(bool firstTime)
{
    const auto airPhase = [&] {
        // The opening round ends at a side without landing, and later rounds rely on that: they
        // begin with volleys from the air and have no lift-off of their own.
        if (firstTime) {
            patterns.insert(patterns.end(), {BossAction_Liftoff, BossAction_FlyToCenter, BossAction_BulletHellInAirRing,
                                             BossAction_FlyToClosestSide});
        } else {
            appendAirLine();
            patterns.insert(patterns.end(),
                            {BossAction_FlyToCenter, BossAction_BulletHellInAirRing, BossAction_FlyToClosestSide});
        }
    };
    // A phase past the last adds nothing (nor reads as the next boss's phase 0).
    if (phase < 0 || phase > 2) return;
    // Three cases to a boss: boss 2 in phase 1 is 2 x 3 + 1 = 7.
    switch (bossIndex * 3 + phase) {
    case 0: // boss 0
        insertEachAtRandom(patterns, {BossAction_Dash, BossAction_Dash, BossAction_Smash});
        if (firstTime) movePatternToFront(BossAction_Dash);
        break;
    case 1: insertEachAtRandom(patterns, {BossAction_Dash, BossAction_Smash, BossAction_BulletHellSide}); break;
    case 2:
        if (firstTime)
            patterns.push_back(BossAction_StompToCenterAndBulletHellOnce);
        else
            insertEachAtRandom(patterns,
                               {BossAction_DoubleDash, BossAction_BulletHellSide, BossAction_Smash, BossAction_Smash});
        break;
    case 3: // boss 1
        if (firstTime) patterns.push_back(BossAction_LiftoffSide);
        appendAirLine();
        break;
    case 4:
        if (firstTime)
            patterns.push_back(BossAction_StompToPlayer3);
        else
            insertEachAtRandom(patterns,
                               {BossAction_Smash, BossAction_Dash, BossAction_Dash, BossAction_BulletHellLine});
        break;
    case 5: airPhase(); break;
    case 6: // boss 2
        insertEachAtRandom(patterns,
                           {BossAction_Flamethrower, BossAction_StompToPlayer, BossAction_StompToSideAndBulletHell});
        if (firstTime) movePatternToFront(BossAction_Flamethrower);
        break;
    case 7:
    case 8:
        if (firstTime)
            patterns.push_back(BossAction_BulletRain);
        else
            insertEachAtRandom(patterns, {BossAction_Flamethrower, BossAction_StompToPlayer,
                                          phase == 1 ? BossAction_StompToCenterAndBulletHell
                                                     : BossAction_SmashStompSmash});
        break;
    case 9: { // boss 3
        const int32_t x = randomBool() ? BossAction_Dash : BossAction_DoubleDash;
        const int32_t y = randomBool() ? BossAction_Smash : BossAction_Smash2;
        insertEachAtRandom(patterns, {BossAction_Laserbeam, x, y});
        if (firstTime) movePatternToFront(BossAction_Laserbeam);
        break;
    }
    case 10: airPhase(); break;
    case 11:
        insertEachAtRandom(patterns, {BossAction_StompToPlayer, BossAction_SmashStompSmash,
                                      BossAction_StompToCenterAndBulletHell, BossAction_Laserbeam});
        break;
    default: break;
    }
}

// Queues one step, counted from 0, and returns true if it was the pattern's last. Steps are kept
// apart where a later one needs the outcome of an earlier: the double dash runs to the far wall,
// then turns, then dashes back from there with no walk before it.
bool BossEnemy::runPatternStep(int32_t pattern, int32_t step)
{
    static const std::vector<int32_t> kSides = {1, 2};
    static const std::vector<int32_t> kCentre = {3, 4};
    switch (pattern) {
    case BossAction_Dash: queueDash(true, false); return true;
    case BossAction_DoubleDash:
        if (step == 0) queueDash(true, true);
        if (step == 1) queueTurn();
        if (step >= 2) queueDash(false, false);
        return step >= 2;
    case BossAction_Smash: queueSmash(true, false); return true;
    case BossAction_Smash2:
        queueSmash(step == 0, step == 0);
        return step >= 1;
    case BossAction_BulletHellSide: queueBulletHellVolley(kSides, 2, 3, 90, false, false); return true;
    case BossAction_BulletHellInAirRing: queueBulletHellVolley({}, 3, 3, 90, true, true); return true;
    case BossAction_BulletHellLine: queueBulletHellVolley(kSides, 4, 8, 20, false, false); return true;
    case BossAction_BulletHellInAirLine: queueBulletHellVolley({}, 5, 8, 20, true, false); return true;
    case BossAction_StompToCenterAndBulletHell:
        if (step == 0) queueStompToCentre(true);
        else queueBulletHellVolley(kCentre, 0, 3, 90, false, true);
        return step >= 1;
    case BossAction_StompToCenterAndBulletHellOnce:
        if (step == 0) queueStompToCentre(true);
        else queueBulletHellVolley(kCentre, 1, 1, 90, false, true);
        return step >= 1;
    case BossAction_StompToSideAndBulletHell:
        if (step == 0) queueStompTo(otherSidePoint().position.x, true);
        else queueBulletHellVolley(kSides, 2, 3, 90, false, false);
        return step >= 1;
    case BossAction_StompToPlayer: queueStompToPlayer(false); return true;
    case BossAction_StompToPlayer3:
        queueStompToPlayer(step < 2);
        return step >= 2;
    case BossAction_SmashStompSmash:
        if (step == 0) queueSmash(true, true);
        if (step == 1) queueStompTo(otherSidePoint().position.x, true);
        if (step == 2) queueTurn();
        if (step >= 3) queueSmash(false, false);
        return step >= 3;
    case BossAction_BulletRain: queueBulletRain(1); return true;
    case BossAction_Liftoff: pushNew<EnemyActionBossLiftoff>(); return true;
    case BossAction_LiftoffSide: queueLiftoffSide(); return true;
    case BossAction_FlyToOtherSide: {
        const ArenaPoint p = otherSidePoint();
        queueFlyTo(p.position.x, p.facing);
        return true;
    }
    case BossAction_FlyToClosestSide: {
        const ArenaPoint p = nearestArenaPoint(kSides, facing());
        queueFlyTo(p.position.x, p.facing);
        return true;
    }
    case BossAction_FlyToCenter: {
        const ArenaPoint p = nearestArenaPoint(kCentre, facing());
        queueFlyTo(p.position.x, p.facing);
        return true;
    }
    case BossAction_Flamethrower: flamethrowerPattern(); return true;
    case BossAction_Laserbeam: queueLaserbeam(); return true;
    default: return true; // an unknown id ends at once
    }
}

// The facing counts in the choice: a boss in the middle that looks right is taken to be at the
// left side, and so is sent to the right.
ArenaPoint BossEnemy::otherSidePoint() const
{
    return arenaPoint(nearestArenaPoint({1, 2}, facing()).id == 1 ? 2 : 1);
}

// From a side the boss walks inward, roughly to the middle, and holds for 60 frames. Nearest to
// point 5 it goes toward the player instead, with a shorter walk and hold; without a player it
// keeps its facing. span is the way from centre to side: with 540, a walk from a side is 405 to
// 675 long.
void BossEnemy::flamethrowerPattern()
{
    const float      span = arenaPoint(2).position.x - arenaPoint(4).position.x;
    const ArenaPoint p = nearestArenaPointTo({1, 5, 2}, *this);
    int32_t          direction;
    float            factor;
    int32_t          hold;
    if (p.id == 1 || p.id == 2) {
        direction = p.id == 1 ? 1 : -1;
        factor = randomRange(0.75f, 1.25f);
        hold = 60;
    } else {
        const Entity* player = world ? getPlayer(*world) : nullptr;
        direction = (!player || isFacing(player)) ? facing() : -facing();
        factor = randomRange(0.4f, 0.6f);
        hold = 30;
    }
    if (!sameSign(float(direction), float(facing()))) queueTurn();
    queueFlamethrower(factor * span, hold);
}

// The cost is the distance, plus 80 if the point wants the other facing. A boss looking left, 500
// from the left point and 560 from the right one, compares 580 with 560 and picks the right. On a
// tie the earlier id stays.
ArenaPoint BossEnemy::nearestArenaPoint(const std::vector<int32_t>& ids, int32_t facing) const
{
    ArenaPoint best;
    float      bestCost = 0.0f;
    for (int32_t id : ids) {
        const ArenaPoint p = arenaPoint(id);
        float            cost = (p.position - position).length();
        if (!sameSign(float(facing), float(p.facing))) cost += kWrongFacingCost;
        if (best.id == 0 || cost < bestCost) {
            best = p;
            bestCost = cost;
        }
    }
    return best;
}

// Distance alone, whatever the facing; comparing squares gives the same order as comparing
// lengths.
ArenaPoint BossEnemy::nearestArenaPointTo(const std::vector<int32_t>& ids, const Entity& entity) const
{
    ArenaPoint best;
    float      bestCost = 0.0f;
    for (int32_t id : ids) {
        const ArenaPoint p = arenaPoint(id);
        const Vec2       d = p.position - entity.position;
        const float      cost = d.x * d.x + d.y * d.y;
        if (best.id == 0 || cost < bestCost) {
            best = p;
            bestCost = cost;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------
// Queueing

void BossEnemy::queueTurn() { pushNew<EnemyActionTurn>(); }

// Queues the way to x and the turn that leaves the boss with targetFacing. dir follows the facing
// as it will be once the queued turns have played, since facing() still gives the old one. Below 4
// the boss is shifted at once, below 80 it hovers, and from there on it walks.
void BossEnemy::queueMoveTo(float x, int32_t targetFacing)
{
    const float d = x - position.x;
    const float distance = std::fabs(d);
    int32_t     dir = facing();
    if (distance < 4.0f) {
        move(Vec2(d, 0.0f));
    } else if (distance < 80.0f) {
        // Turning first pays only if targetFacing wants that side anyway. Looking right with x 50
        // behind and targetFacing 1, the boss hops backwards and needs no turn; with targetFacing
        // -1 it turns and hops forwards.
        if (!sameSign(float(dir), d) && sameSign(float(targetFacing), d)) {
            queueTurn();
            dir = -dir;
        }
        pushNew<EnemyActionBossHover>(d, distance > 16.0f, !sameSign(float(dir), d));
    } else {
        if (!sameSign(float(dir), d)) {
            queueTurn();
            dir = -dir;
        }
        pushNew<EnemyActionWalk>(distance, params().moveSpeed);
    }
    if (!sameSign(float(dir), float(targetFacing))) pushNew<EnemyActionTurn>();
}

// Like queueMoveTo, but with air turns and no backward hover: a target 4 or more away is faced
// first and then flown to.
void BossEnemy::queueFlyTo(float x, int32_t targetFacing)
{
    const float d = x - position.x;
    const float distance = std::fabs(d);
    int32_t     dir = facing();
    if (distance < 4.0f) {
        move(Vec2(d, 0.0f));
    } else {
        if (!sameSign(float(dir), d)) {
            pushNew<EnemyActionBossAirTurn>();
            dir = -dir;
        }
        pushNew<EnemyActionBossFly>(distance);
    }
    if (!sameSign(float(dir), float(targetFacing))) pushNew<EnemyActionBossAirTurn>();
}

void BossEnemy::queueDash(bool moveFirst, bool quick)
{
    // A side point looks inward, which gives the dash the stage to cross. Without moveFirst it
    // starts from wherever the boss stands.
    if (moveFirst) {
        const ArenaPoint p = nearestArenaPoint({1, 2}, facing());
        queueMoveTo(p.position.x, p.facing);
    }
    pushNew<EnemyActionIdle>(80, kEnemyAttack, once("dash_charge"), &sndBossDashCharge);
    pushNew<EnemyActionBossDash>();
    if (quick) pushNew<EnemyActionIdle>(30, kEnemyIdle, once("dash_recovery_quick"));
    else pushNew<EnemyActionIdle>(180, kEnemyIdle, once("dash_recovery"));
}

void BossEnemy::queueSmash(bool moveFirst, bool quick)
{
    if (moveFirst) {
        const ArenaPoint p = nearestArenaPoint({1, 2}, facing());
        queueMoveTo(p.position.x, p.facing);
    }
    pushNew<EnemyActionIdle>(60, kEnemyAttack, once("smash_charge"), &sndBossSmashCharge);
    pushNew<EnemyActionBossSmash>(quick);
}

// The turn is decided from the present position and facing, so this must not be queued behind a
// move that has yet to play; the patterns give it a step of its own.
void BossEnemy::queueStompTo(float x, bool quick)
{
    if (!sameSign(float(facing()), x - position.x)) pushNew<EnemyActionTurn>();
    pushNew<EnemyActionIdle>(60, kEnemyAttack, once("stomp_charge"), &sndBossStompCharge);
    pushNew<EnemyActionBossStomp>(x);
    if (quick) pushNew<EnemyActionIdle>(40, kEnemyIdle, once("stomp_recovery_quick"));
    else pushNew<EnemyActionIdle>(180, kEnemyIdle, once("stomp_recovery"));
}

void BossEnemy::queueStompToCentre(bool quick) { queueStompTo(arenaPoint(4).position.x, quick); }

void BossEnemy::queueStompToPlayer(bool quick)
{
    std::vector<int32_t> ids = {1, 5, 3, 6, 2};
    const int32_t        here = nearestArenaPoint(ids, facing()).id;
    // The point the boss is at is taken out, so the stomp goes elsewhere even with the player
    // right beside it. The find succeeds because here was picked from these same ids. Without a
    // player, one of the other four is drawn.
    ids.erase(std::find(ids.begin(), ids.end(), here));
    const Entity*    player = world ? getPlayer(*world) : nullptr;
    const ArenaPoint target =
        player ? nearestArenaPointTo(ids, *player) : arenaPoint(ids[size_t(randomRaw()) % ids.size()]);
    queueStompTo(target.position.x, quick);
}

void BossEnemy::queueLiftoffSide()
{
    const ArenaPoint p = nearestArenaPoint({1, 2}, facing());
    queueMoveTo(p.position.x, p.facing);
    pushNew<EnemyActionIdle>(40, kEnemyIdle, once("liftoff_startup"), &sndBossLiftoff);
    pushNew<EnemyActionBossLiftoff>();
}

void BossEnemy::queueLaserbeam()
{
    const ArenaPoint p = nearestArenaPoint({1, 2}, facing());
    queueMoveTo(p.position.x, p.facing);
    pushNew<EnemyActionBossLaserbeamCharge>();
    pushNew<EnemyActionBossLaserbeamAttack>();
    pushNew<EnemyActionIdle>(60, kEnemyIdle, once("laserbeam_recovery"));
}

void BossEnemy::queueBulletRain(int32_t waves)
{
    pushNew<EnemyActionIdle>(60, kEnemyAttack, once("bulletrain_charge"), &sndBossBulletRain);
    pushNew<EnemyActionBossBulletRain>(waves);
    pushNew<EnemyActionIdle>(120, kEnemyIdle, once("bulletrain_recovery"));
}

void BossEnemy::queueFlamethrower(float distance, int32_t holdFrames)
{
    pushNew<EnemyActionIdle>(80, kEnemyAttack, once("flamethrower_charge"), &sndBossFlameCharge);
    pushNew<EnemyActionBossFlamethrower>(distance, holdFrames);
    pushNew<EnemyActionIdle>(30, kEnemyIdle, once("flamethrower_recovery"));
}

void BossEnemy::queueBulletHellVolley(const std::vector<int32_t>& ids, int32_t kind, int32_t count, int32_t interval,
                                      bool inAir, bool ring)
{
    // The shots need the facing the boss will have after the queued walk and turn, so with ids it
    // is the point's facing that counts. Without ids it fires from where it is, the way it faces.
    int32_t sign = facing();
    if (!ids.empty()) {
        const ArenaPoint p = nearestArenaPoint(ids, facing());
        queueMoveTo(p.position.x, p.facing);
        sign = p.facing;
    }
    EnemyAction* a = pushNew<EnemyActionBossBulletHellCharge>(inAir);
    EnemyAction* b = pushNew<EnemyActionBossBulletHell>(Vec2(float(sign), 0.0f), kind, count, interval, inAir, ring);
    EnemyAction* c = pushNew<EnemyActionIdle>(180, kEnemyIdle,
                                              once(inAir ? "bullethell_recovery_air" : "bullethell_recovery"));
    // All three must agree: if one of them let gravity in, the boss would sink in the middle of an
    // air volley.
    a->gravity = b->gravity = c->gravity = !inAir;
}

// The factory of the level files: the index is the level object's "bossIndex".
Entity* createBossEnemy(IWorld* world, Vec2 position, int32_t bossIndex)
{
    return new BossEnemy(world, position, bossIndex);
}
