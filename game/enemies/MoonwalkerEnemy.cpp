/*
 * Runs a shielded ground enemy by queueing actions and then playing them out by frame number.
 * chooseNextActions tries turn, short idle, punch, step back, shot, escort and patrol in that
 * order, and the first that fits ends the choice. updateAction then moves, arms or fires for the
 * action at hand and returns true on its last frame. The shot leaves a reference in lastShot,
 * which update reads to hold back the next one. update also moves shieldGlow, from which
 * drawShield takes the shield's size and opacity.
 */
#include "game/enemies/MoonwalkerEnemy.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteBatch.h"
#include "game/player/BulletDef.h"
#include "game/player/EnemyBullet.h"
#include "game/tables/SoundDefs.h"
#include "game/world/HitImpact.h"
#include "game/world/IWorld.h"

namespace {

const char* const kChargeCooldown = "charge";
const char* const kShootCooldown = "shoot";
constexpr int32_t kChargeCooldownFrames = 180;
constexpr int32_t kShootCooldownFrames = 240; // also held while the last bullet flies
constexpr float   kPunchDistance = 160.0f;    // units to a reachable player
constexpr float   kStepBackDistance = 120.0f;
constexpr float   kStepBack = 40.0f;          // units
constexpr float   kEscortLeast = 40.0f;       // units: nearer companions are not walked to
constexpr float   kEscortIdleChance = 0.1f;
// The punch.
constexpr int32_t kPunchFrom = 60, kPunchTo = 80; // frames, end exclusive
// Frames 80 to 109 follow the blow with no box and no push, which leaves the enemy open for half a
// second.
constexpr int32_t kPunchFrames = 110;
constexpr Vec2    kPunchCentre{64.0f, 0.0f};      // facing right
constexpr float   kPunchWidth = 96.0f;
constexpr float   kPunchStep = 40.0f;             // units over the punch's 20 frames
constexpr float   kPushRadius = 57.6f;
constexpr float   kPushStrength = 300.0f;
// The shot.
constexpr int32_t kShotChargeFrames = 60;
constexpr int32_t kShotFrames = 60;
constexpr Vec2    kShotStart{0.0f, -40.0f};
// The shield: glow rates per second, its centre and its quarters.
constexpr float   kGlowIn = 6.0f, kGlowOut = 3.0f;
constexpr int32_t kShieldPass = 0x4000;
constexpr Vec2    kShieldCentre{0.0f, -24.0f};
constexpr float   kShieldSide = 240.0f;          // the guard boxes' square
constexpr float   kGuardInset = 32.0f;
constexpr float   kQuarterSide = 120.0f;         // times the glow's scale
constexpr int     kTrackArms = 1;

struct Quarter {
    Vec2  corner;
    int   flip;   // bit 0 mirrors x, bit 1 y
    float period; // seconds per frame of the cross-fade
    int   step;
};
// drawShield starts quarter q at step * q in the sequence, so the four begin at entries 0, 3, 2
// and 6. The unequal periods then keep them from changing frames together.
constexpr Quarter kQuarters[] = {
    {{-1.0f, -1.0f}, 0, 0.8f, 2},
    {{1.0f, -1.0f}, 1, 0.64f, 3},
    {{1.0f, 1.0f}, 3, 0.96f, 1},
    {{-1.0f, 1.0f}, 2, 1.28f, 2},
};
const char* const kShieldFrame = "moonwalker_shield"; // + 0 .. 4
// Neighbouring entries differ, also from the last back to the first, so a cross-fade never blends
// a frame with itself. drawShield wraps at 20 by a literal, so the length has to change in both
// places.
constexpr int32_t kShieldSequence[20] = {3, 4, 2, 1, 0, 2, 3, 0, 4, 1, 0, 2, 4, 3, 1, 3, 4, 1, 2, 0};

const AnimDef  kPendulum("pendulum", true);
const AnimDef  kChargeAnim("charge", false);
const AnimDef  kShootChargeAnim("shoot_charge", false);
const AnimDef  kShootAttackAnim("shoot_attack", false);
const SoundDef kChargeSound("enemy/moonwalker/charge", kSoundPriorityCommon);
const SoundDef kShootChargeSound("enemy/moonwalker/shoot_charge", kSoundPriorityCommon);
const SoundDef kShootAttackSound("enemy/moonwalker/shoot_attack", kSoundPriorityCommon);

} // namespace

EnemyActionMoonwalkerCharge::EnemyActionMoonwalkerCharge() : EnemyAction(kEnemyAttack, kChargeAnim, &kChargeSound) {}

EnemyActionMoonwalkerShootCharge::EnemyActionMoonwalkerShootCharge(Vec2 direction)
    : EnemyAction(kEnemyAttack, kShootChargeAnim, &kShootChargeSound), direction(direction)
{
}

EnemyActionMoonwalkerShootAttack::EnemyActionMoonwalkerShootAttack(Vec2 direction)
    : EnemyAction(kEnemyAttack, kShootAttackAnim, &kShootAttackSound), direction(direction)
{
}

MoonwalkerEnemy::MoonwalkerEnemy(IWorld* world, Vec2 position)
    : Enemy(world, position, kKindMoonwalker, loadEnemyParams(kKindMoonwalker))
{
    setSkeleton("moonwalker");
    armourMode = kArmourShot;
    setFacing(sideOfPlayer());
    mirrorBoxes = true;
    // A cross of guard boxes over the shield: shots meet it before the body.
    const Rect square = Rect::centredSquare(kShieldCentre, kShieldSide);
    EnemyBox wide, tall;
    // The boxes are 240 by 176 and 176 by 240, so together they cover the square except for a
    // 32-unit notch at each corner, closer to a round shield.
    wide.rect = Rect::centredOn(square.centre(), kShieldSide, kShieldSide - 2.0f * kGuardInset);
    tall.rect = Rect::centredOn(square.centre(), kShieldSide - 2.0f * kGuardInset, kShieldSide);
    wide.guard = tall.guard = true;
    boxes.push_back(wide);
    boxes.push_back(tall);
}

void MoonwalkerEnemy::update(float dt)
{
    const int32_t state = currentActionState();
    if (skeleton) {
        if (state == kEnemyIdle)
            skeleton->play(kPendulum, kTrackArms);
        else
            skeleton->clearTrack(kTrackArms);
    }
    // A full glow takes a sixth of a second and the fade in death a third. In a state that is
    // neither active nor dying the glow stays as it was.
    if (isActiveState())
        shieldGlow = std::min(shieldGlow + kGlowIn * dt, 1.0f);
    else if (isDying())
        shieldGlow = std::max(shieldGlow - kGlowOut * dt, 0.0f);
    // Setting the full cooldown again on each frame the bullet lives means the 240 frames count
    // from its end, not from the shot. It is done before Enemy::update, so the cooldown is already
    // renewed when that runs.
    if (lastShot.set && lastShot.get()) setCooldown(kShootCooldown, kShootCooldownFrames);
    Enemy::update(dt);
}

void MoonwalkerEnemy::chooseNextActions()
{
    const Perception p = agent().findTarget();
    if (!p.facingTarget) {
        pushNew<EnemyActionTurn>();
        return;
    }
    if (!p.ground.found) {
        pushShortIdle();
        return;
    }
    // The 0 for a missing target is no real distance; d is read only under p.reachable.
    const float d = p.target ? std::fabs(position.x - p.target->position.x) : 0.0f;
    if (p.reachable) {
        // The cooldown starts with the choice, so the punch's own 110 frames use up part of the
        // 180 and about 70 are left afterwards.
        if (d < kPunchDistance && cooldownReady(kChargeCooldown)) {
            pushNew<EnemyActionMoonwalkerCharge>();
            setCooldown(kChargeCooldown, kChargeCooldownFrames);
            return;
        }
        // Reached at close range while the punch cools down. From 100 units a step of 40 leads to
        // 140: too far to step back again, still near enough to punch. Without 40 units of ground
        // behind, it stays and may shoot instead.
        if (d < kStepBackDistance && p.roomBehind >= kStepBack) {
            pushNew<EnemyActionWalkBack>(kStepBack, params().moveBackSpeed);
            return;
        }
    }
    // Unlike the punch, the shot needs no reachable player, only a target. The direction is taken
    // once here, so a player who moves during the charge does not change it.
    if (p.target && cooldownReady(kShootCooldown)) {
        const Vec2 direction = p.toTarget.normalized();
        pushNew<EnemyActionMoonwalkerShootCharge>(direction);
        pushNew<EnemyActionMoonwalkerShootAttack>(direction);
        setCooldown(kShootCooldown, kShootCooldownFrames);
        return;
    }
    // Escort: walk over to the nearest other ground enemy within the free ground.
    const Enemy* nearest = nullptr;
    float        nearestF = 0.0f;
    if (world) {
        // The active list itself, not a fresh list of the enemies: this runs
        // whenever the moonwalker chooses.
        for (Entity* e : world->entities().items()) {
            if (!e->isOfKind(kCategoryEnemy)) continue;
            const Enemy* other = asEnemy(e);
            if (!other || other == this || other->params().flying) continue;
            // Signed distance along the facing: positive is ahead, negative behind. Facing left
            // (-1) at x 500, a companion at 440 gives +60. The sign picks which side's room limits
            // the search and, below, which way to walk.
            const float f = float(facing()) * (other->position.x - position.x);
            if (std::fabs(f) >= (f >= 0.0f ? p.roomAhead : p.roomBehind)) continue;
            if (!nearest || std::fabs(f) < std::fabs(nearestF)) {
                nearest = other;
                nearestF = f;
            }
        }
    }
    if (nearest && std::fabs(nearestF) >= kEscortLeast) {
        // A companion 100 units off is approached by 50 to 100 units. The search kept only those
        // closer than the free ground on their side, so the walk stays on that ground.
        const float distance = std::fabs(nearestF) * randomRange(0.5f, 1.0f);
        if (nearestF >= 0.0f)
            pushNew<EnemyActionWalk>(distance, params().moveSpeed);
        else
            pushNew<EnemyActionWalkBack>(distance, params().moveBackSpeed);
        if (random01() < kEscortIdleChance) pushShortIdle();
        return;
    }
    planPatrol(p);
}

bool MoonwalkerEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    if (isAction(action, EnemyActionMoonwalkerCharge::kName)) {
        action.attackBoxes = frame >= kPunchFrom && frame < kPunchTo;
        if (action.attackBoxes) {
            EnemyBox box;
            // The box reaches from 16 to 112 units in front and is as tall as the enemy.
            box.rect = Rect::centredOn(kPunchCentre, kPunchWidth, height);
            box.attack = true;
            boxes.push_back(box);
            velocity.x += float(facing()) * ratePerSecond(kPunchStep, kPunchTo - kPunchFrom);
        }
        // Tested for equality, so the push comes once and not on all 20 frames of the box.
        if (frame == kPunchFrom && world) applyImpactForce(*world, this, position, kPushRadius, kPushStrength, 0);
        return frame >= kPunchFrames - 1;
    }
    if (isAction(action, EnemyActionMoonwalkerShootCharge::kName)) {
        if (world) world->spawnChargeLines(*this, frame, kShotChargeFrames);
        return frame >= kShotChargeFrames - 1;
    }
    if (isAction(action, EnemyActionMoonwalkerShootAttack::kName)) {
        if (frame == 0 && world) {
            auto* bullet = new EnemyBullet(world, position + kShotStart, {0.0f, -1.0f}, kEnemyBulletBig);
            world->entities().add(bullet);
            // The world's list holds the bullet; this reference only lets update notice when it is
            // gone.
            lastShot = EntityRef::to(bullet);
            world->spawnEnemyShotFx(*this, static_cast<const EnemyActionMoonwalkerShootAttack&>(action).direction);
        }
        return frame >= kShotFrames - 1;
    }
    return Enemy::updateAction(action, frame, dt);
}

bool MoonwalkerEnemy::drawShield(SpriteBatch& batch, int32_t pass)
{
    bool drew = false;
    if (pass == kShieldPass && theAssetStore) {
        const TextureRegion* base = theAssetStore->region("moonwalker_shield_glow_base");
        // Opacity is full from a glow of 0.8 while the size grows until 1. A glow of 0.4 gives
        // half the opacity and a scale of 0.9.
        const float          alphaFactor = inverseLerp(shieldGlow, 0.0f, 0.8f);
        const float          scale = lerp(0.8f, 1.0f, shieldGlow);
        Colour colour = theAssetStore->palette().colour("enemy_moonwalker_shield");
        // Clamped before the cast, because a float outside 0 to 255 has no defined value as a
        // uint8_t.
        colour.a = uint8_t(std::clamp(float(colour.a) * alphaFactor, 0.0f, 255.0f));
        for (int q = 0; q < 4; ++q) {
            const Quarter& quarter = kQuarters[q];
            const float    side = kQuarterSide * scale;
            // The offset of half a side keeps each quarter's inner corner on the shield's centre,
            // so the four stay joined at any scale. At scale 1 they fill the 240-unit square of
            // the guard boxes.
            const Rect     rect = Rect::centredSquare(position + kShieldCentre + quarter.corner * (side / 2.0f), side);
            if (base) batch.drawRegion(*base, rect, colour, quarter.flip);
            // Each quarter cross-fades through the five frames at its own pace.
            const float   cycles = clock / quarter.period;
            // With clock at 4 s, quarter 1 has done 6.25 cycles: i is 3 + 6 = 9, so it shows frame
            // 1 at 75% and frame 0 at 25%. When the phase wraps, i moves on by one and the frame
            // that had faded in becomes the one fading out, without a jump.
            const int32_t i = (quarter.step * q + int32_t(cycles)) % 20;
            const float   phase = cyclePhase(clock, quarter.period);
            Colour        from = colour, to = colour;
            from.a = uint8_t(float(colour.a) * (1.0f - phase));
            to.a = uint8_t(float(colour.a) * phase);
            // Frame names built here; the enemy data test builds each and looks it up.
            const std::string    fromName = std::string(kShieldFrame) + std::to_string(kShieldSequence[i]);
            const std::string    toName = std::string(kShieldFrame) + std::to_string(kShieldSequence[(i + 1) % 20]);
            const TextureRegion* a = theAssetStore->region(fromName);
            const TextureRegion* b = theAssetStore->region(toName);
            if (a) batch.drawRegion(*a, rect, from, quarter.flip);
            if (b) batch.drawRegion(*b, rect, to, quarter.flip);
        }
        drew = true;
    }
    // drawAlert stands first because || would skip it once the shield had drawn.
    return drawAlert(batch, pass) || drew;
}

Entity* createMoonwalkerEnemy(IWorld* world, Vec2 position) { return new MoonwalkerEnemy(world, position); }
