/*
 * Plays the boss's actions one frame at a time: the constructors fix an action's state, animation,
 * sound and flags, and updateAction then moves the boss, fires, shakes the screen and tells when
 * the action is over. It returns true on the last frame, so a test such as frame >= 29 means
 * thirty frames. Volleys and rain go through updateVolleyAction, and an action unknown to both
 * falls to Enemy::updateAction. Progress such as the walk left or the volleys fired is kept in the
 * action itself.
 */
#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/enemies/BossEnemy.h"
#include "game/enemies/TankSpike.h"
#include "game/player/BulletDef.h"
#include "game/player/EnemyBullet.h"
#include "game/player/Laserbeam.h"
#include "game/world/ContactInfo.h"
#include "game/world/IWorld.h"


namespace {

constexpr int32_t kAirTurnFrames = 60; // the boss's weight class turns in 60
constexpr int32_t kRoarFrames = 120;
constexpr int32_t kHoverFrames = 20;
constexpr int32_t kStompFrames = 70;   // the covering rate; the stomp lasts one frame more
constexpr int32_t kLaserAlertFrames = 90;
constexpr int32_t kLaserAttackFrames = 180;
constexpr int32_t kSummonFrame = 50;
constexpr int32_t kKillRemoveFrame = 100;
constexpr int32_t kRainEvery = 20;

AnimDef once(const char* name) { return AnimDef(name, false); }
AnimDef looped(const char* name) { return AnimDef(name, true); }

// 1 at first, fading from half-way to four fifths of a length to nothing.
float fadeLate(int32_t frame, int32_t length)
{
    return 1.0f - inverseLerp(float(frame) / float(length), 0.5f, 0.8f);
}

} // namespace

// Two sine ease-outs multiplied, one over after 18 frames and one after 72. Frame 0 gives 1.6 x
// 360 x 1.2 = 691.2, frame 18 about 404, and from frame 72 it stays at 360. Without the std::min
// calls a long dash would speed up again as the sines came down.
float bossDashSpeed(int32_t frame)
{
    const float f = float(frame);
    return lerp(1.6f, 1.0f, std::sin(std::min(f / 18.0f, 1.0f) * kPi * 0.5f)) * 360.0f *
           lerp(1.2f, 1.0f, std::sin(std::min(f / 72.0f, 1.0f) * kPi * 0.5f));
}

// ---------------------------------------------------------------------------
// The actions' set-up

EnemyActionBossRoar::EnemyActionBossRoar() : EnemyAction(kEnemyIdle, once("roar"), &sndBossRoar)
{
    invulnerable = true;
}

EnemyActionBossHover::EnemyActionBossHover(float offset, bool hop, bool backwards)
    : EnemyAction(kEnemyIdle, !hop ? looped("idle") : once(backwards ? "hover_back" : "hover")), offset(offset)
{
}

// The distance is a length and the facing gives the side, so a needed turn has to be played first.
// The time grows with the way, 600 units taking 72 frames; the floor of 20 slows short flights, as
// 100 units would otherwise get 12.
EnemyActionBossFly::EnemyActionBossFly(float distance)
    : EnemyAction(kEnemyIdle, looped("fly"), &sndBossFly), distance(distance),
      frames(std::max(20, int32_t(distance * 0.12f)))
{
    gravity = false;
}

EnemyActionBossAirTurn::EnemyActionBossAirTurn() : EnemyAction(kEnemyIdle, once("turn_air")) { gravity = false; }

EnemyActionBossDash::EnemyActionBossDash() : EnemyAction(kEnemyAttack, once("dash_attack")) { attackBoxes = true; }

// Gravity is off because updateAction writes the whole arc itself: rise, hang and drop.
EnemyActionBossStomp::EnemyActionBossStomp(float targetX)
    : EnemyAction(kEnemyAttack, once("stomp_attack"), &sndBossStompAttack), targetX(targetX)
{
    gravity = false;
    attackBoxes = true;
}

EnemyActionBossSmash::EnemyActionBossSmash(bool quick)
    : EnemyAction(kEnemyAttack, once(quick ? "smash_attack_quick" : "smash_attack")), quick(quick)
{
}

EnemyActionBossLiftoff::EnemyActionBossLiftoff() : EnemyAction(kEnemyIdle, once("liftoff")) { gravity = false; }

EnemyActionBossFlamethrower::EnemyActionBossFlamethrower(float distance, int32_t holdFrames)
    : EnemyAction(kEnemyAttack, looped("idle")), distance(distance), holdFrames(holdFrames)
{
}

EnemyActionBossLaserbeamCharge::EnemyActionBossLaserbeamCharge()
    : EnemyAction(kEnemyAttack, once("laserbeam_charge"))
{
}

EnemyActionBossLaserbeamAttack::EnemyActionBossLaserbeamAttack()
    : EnemyAction(kEnemyAttack, once("laserbeam_attack"))
{
    attackBoxes = true;
}

EnemyActionBossSummon::EnemyActionBossSummon(std::string block)
    : EnemyAction(kEnemyIdle, once("summon"), &sndBossSummon), block(std::move(block))
{
    invulnerable = true;
}

EnemyActionBossKill::EnemyActionBossKill() : EnemyAction(kEnemyDying, once("kill"), &sndBossKill) { gravity = false; }

EnemyActionBossBulletHellCharge::EnemyActionBossBulletHellCharge(bool inAir)
    : EnemyAction(kEnemyAttack, once(inAir ? "bullethell_charge_air" : "bullethell_charge"), &sndBossBulletHellCharge)
{
}

EnemyActionBossBulletHell::EnemyActionBossBulletHell(Vec2 direction, int32_t kind, int32_t count, int32_t interval,
                                                     bool inAir, bool ring)
    : EnemyAction(kEnemyAttack, AnimDef()), direction(direction), kind(kind), count(count), interval(interval),
      inAir(inAir), ring(ring)
{
    attackBoxes = !inAir;
}

EnemyActionBossBulletRain::EnemyActionBossBulletRain(int32_t waves)
    : EnemyAction(kEnemyAttack, looped("bulletrain_attack")), waves(waves)
{
}

// ---------------------------------------------------------------------------
// One frame of each

bool BossEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    // Read afresh each frame: an action goes where the boss faces while it plays, not where it
    // faced when the action was queued.
    const float fwd = float(facing());
    if (isAction(action, EnemyActionBossRoar::kName)) {
        if (world) world->shake().add(randomDirection(), {0.7f * fadeLate(frame, kRoarFrames), 1.0f});
        return frame >= kRoarFrames - 1;
    }
    if (isAction(action, EnemyActionBossHover::kName)) {
        if (frame < kHoverFrames)
            velocity.x += ratePerSecond(static_cast<EnemyActionBossHover&>(action).offset, kHoverFrames);
        return frame >= 29;
    }
    if (isAction(action, EnemyActionBossFly::kName)) {
        const auto& fly = static_cast<EnemyActionBossFly&>(action);
        velocity.x += ratePerSecond(fwd * fly.distance, fly.frames);
        return frame >= fly.frames - 1;
    }
    if (isAction(action, EnemyActionBossAirTurn::kName)) {
        // The facing flips on the last frame, so the next action in the queue already goes the new
        // way.
        if (frame < kAirTurnFrames - 1) return false;
        setFacing(-facing());
        return true;
    }
    if (isAction(action, EnemyActionBossDash::kName)) {
        auto& dash = static_cast<EnemyActionBossDash&>(action);
        if (frame == 0) dash.dashSound = playSound(sndBossDashAttack);
        else Audio::setPosition(dash.dashSound, Audio::positionFromWorld(world, position));
        velocity.x += bossDashSpeed(frame) * fwd;
        // Only the dash's own moves end it: on its first frame the last move is
        // the charge's, and a boss pushed into the wall behind it still dashes.
        return frame > 0 && lastContact.touched && (lastContact.sides & (kSideLeft | kSideRight)) != 0;
    }
    if (isAction(action, EnemyActionBossStomp::kName)) {
        auto& stomp = static_cast<EnemyActionBossStomp&>(action);
        // Measured when the stomp starts, not when it was queued. The length has no sign, which is
        // why queueStompTo turns the boss toward the target first.
        if (frame == 0) stomp.distance = std::fabs(position.x - stomp.targetX);
        velocity.x += ratePerSecond(stomp.distance, kStompFrames) * fwd;
        // Frames 0 to 39 rise, 40 to 49 hang at the top, and from 50 the boss drops the same 200
        // in half the time. The drop counts its frames backwards, 20 at frame 50 down to 0 at
        // frame 70, so that the slowing rise becomes a speeding fall.
        if (frame < 40) velocity.y -= jumpSpeedAt(200.0f, 40, frame);
        if (frame >= 50) velocity.y += jumpSpeedAt(200.0f, 20, kStompFrames - frame);
        if (frame == 69 && world) world->shake().add(Vec2(0.0f, 1.0f), {1.2f, 1.0f});
        return frame >= kStompFrames;
    }
    if (isAction(action, EnemyActionBossSmash::kName)) {
        auto& smash = static_cast<EnemyActionBossSmash&>(action);
        // The spikes form a chain: each call returns the origin for the next, and only the first
        // starts from the boss. One call every 10 frames makes 10 for the quick smash and 16 for
        // the long one.
        if (frame == 0) smash.spikeOrigin = position;
        smash.state = frame < 40 ? kEnemyAttack : kEnemyIdle;
        // Its spikes are the tank's, raised larger.
        if (frame % 10 == 0 && world) smash.spikeOrigin = spawnLargeTankSpike(*world, facing(), smash.spikeOrigin);
        return frame >= (smash.quick ? 99 : 159);
    }
    if (isAction(action, EnemyActionBossLiftoff::kName)) {
        velocity.y -= jumpSpeedAt(160.0f, 40, frame);
        return frame >= 39;
    }
    if (isAction(action, EnemyActionBossFlamethrower::kName)) {
        auto&         flame = static_cast<EnemyActionBossFlamethrower&>(action);
        // Three stretches: 30 frames on the spot, the walk until its distance is used up, then the
        // hold. The frame that takes the distance to zero or below still counts as walking.
        const bool    walking = frame >= 30 && flame.distance > 0.0f;
        // Taken before the count goes down, so the end is seen one frame later: a hold of 60
        // stands for 61 frames.
        const int32_t hold = flame.holdFrames;
        if (walking) {
            velocity.x += fwd * params().moveSpeed;
            flame.distance -= dt * params().moveSpeed;
        }
        if (frame >= 30 && !walking && flame.holdFrames > 0) flame.holdFrames -= 1;
        if (skeleton) {
            skeleton->play(walking ? looped("walking") : looped("idle"), 0);
            skeleton->play(walking ? looped("flamethrower_loop") : looped("flamethrower_loop_idle"), 1);
        }
        if (frame >= 2 && world) {
            world->fireBulletPair(*this, vfxOriginAhead(), 320.0f * (frame < 30 ? 0.25f : 1.0f),
                                  Vec2(fwd, 0.0f).angle(), 0.0f);
            playAttachedSound(sndBossFlameAttack);
        }
        return frame >= 30 && !walking && hold <= 0;
    }
    if (isAction(action, EnemyActionBossLaserbeamCharge::kName)) {
        if (world) {
            world->spawnChargeLines(*this, frame, kLaserAlertFrames);
            // Set again every frame so that the beam keeps to the bone while the animation moves
            // it. laserbeam() uses world without a check of its own, so the call has to stay
            // inside this one.
            laserbeam()->setState(LaserbeamState::Alert, vfxOriginBelow(), Vec2(fwd, 0.0f));
        }
        return frame >= kLaserAlertFrames - 1;
    }
    if (isAction(action, EnemyActionBossLaserbeamAttack::kName)) {
        if (world) {
            laserbeam()->setState(LaserbeamState::Attack, vfxOriginBelow(), Vec2(fwd, 0.0f));
            if (frame < 60) world->shake().add(randomDirection(), {0.5f * fadeLate(frame, 60), 1.0f});
        }
        return frame >= kLaserAttackFrames - 1;
    }
    if (isAction(action, EnemyActionBossSummon::kName)) {
        const auto& summon = static_cast<EnemyActionBossSummon&>(action);
        if (frame == kSummonFrame && world) world->startScript(summon.block, summon.block, false);
        return frame >= 129;
    }
    if (isAction(action, EnemyActionBossKill::kName)) {
        // Six blasts, one column each: frame, largest distance from the boss, size. The first
        // three land 100 to 200 away, the next two 60 to 120, and the last, with radius 0, on the
        // boss itself.
        static const int32_t kFrames[6] = {15, 20, 25, 40, 60, 90};
        static const float   kRadius[6] = {200, 200, 200, 120, 120, 0};
        static const int32_t kSize[6] = {0, 0, 0, 1, 1, 2};
        for (int i = 0; i < 6; ++i) {
            if (frame != kFrames[i] || !world) continue;
            const Vec2 dir = randomDirection();
            const Vec2 offset = dir * randomRange(kRadius[i] * 0.5f, kRadius[i]);
            world->spawnExplosion(position + offset, dir, kSize[i]);
            const float r = random01();
            world->shake().add(dir, {0.8f * (1.0f + float(randomSign()) * r * 0.25f), 1.0f});
        }
        if (frame < kKillRemoveFrame) return false;
        remove();
        return true;
    }
    bool done = false;
    if (updateVolleyAction(action, frame, done)) return done;
    return Enemy::updateAction(action, frame, dt);
}

// ---------------------------------------------------------------------------
// Volleys

bool BossEnemy::updateVolleyAction(EnemyAction& action, int32_t frame, bool& done)
{
    if (isAction(action, EnemyActionBossBulletHellCharge::kName)) {
        if (world) world->spawnChargeLines(*this, frame, 80);
        done = frame >= 79;
        return true;
    }
    if (isAction(action, EnemyActionBossBulletHell::kName)) {
        auto& hell = static_cast<EnemyActionBossBulletHell&>(action);
        // Volley k is due at frame k x interval. Three volleys 90 apart go at 0, 90 and 180, and
        // the action runs on to frame 269, a full interval after the last.
        if (frame == hell.volleysFired * hell.interval && hell.volleysFired < hell.count) {
            fireBulletPattern(hell.direction, hell.kind, hell.volleysFired);
            const char* anim = hell.ring ? (hell.inAir ? "bullethell_attack_360_air" : "bullethell_attack_360")
                                         : (hell.inAir ? "bullethell_attack_air" : "bullethell_attack");
            if (skeleton) skeleton->play(once(anim), 0);
            playSound(sndBossBulletHellAttack);
            hell.volleysFired += 1;
        }
        if (hell.volleysFired == hell.count) hell.attackBoxes = false;
        done = frame >= hell.count * hell.interval - 1;
        return true;
    }
    if (isAction(action, EnemyActionBossBulletRain::kName)) {
        auto&         rain = static_cast<EnemyActionBossBulletRain&>(action);
        const int32_t n = 12 * rain.waves;
        if (frame == 0 && world) {
            const Rect  r = world->stageRect();
            const float left = r.x + 40.0f, right = r.x + r.w - 40.0f, y = r.y + 40.0f;
            // Twelve columns have eleven gaps, so the outer ones land on the two margins: a stage
            // from 0 to 1280 gives columns from 40 to 1240, about 109 apart.
            const float step = (right - left) / 11.0f;
            rain.drops.clear();
            for (int32_t i = 0; i < n; ++i) {
                const float  x = float(i % 12) * step + left;
                // The list holds i drops by now, so 0 to i are the valid places. This mixes the
                // waves through one another, yet each column is still hit once per wave.
                const size_t k = size_t(randomRaw()) % size_t(i + 1);
                rain.drops.insert(rain.drops.begin() + std::ptrdiff_t(k), Vec2(x, y));
            }
        }
        const int32_t j = frame / kRainEvery;
        if (frame % kRainEvery == 0 && j < int32_t(rain.drops.size()) && world) {
            world->entities().add(new EnemyBullet(world, rain.drops[size_t(j)], Vec2(0.0f, 1.0f), kEnemyBulletDefault));
            playSound(sndBossBulletHellAttack);
        }
        if (frame < 60 && world) world->shake().add(randomDirection(), {0.5f * fadeLate(frame, 60), 1.0f});
        done = frame >= kRainEvery * n - 1;
        return true;
    }
    return false;
}

void BossEnemy::fireBulletPattern(Vec2 direction, int32_t kind, int32_t volleyIndex)
{
    if (!world) return;
    switch (kind) {
    case 0:
    case 1:
        for (int i = 0; i < 16; ++i) {
            // With y pointing down, -90 degrees is straight up. The 16 bullets start at -210
            // degrees and go in steps of 16 to 30 degrees, which leaves a gap of 120 degrees below
            // the boss.
            const float a = -kPi * 0.5f - kTwoPi / 3.0f + float(i) * 0.27925268f;
            world->fireEnemyBullet(*this, Vec2::unitFromAngle(a), kind == 0 ? kEnemyBulletDefault : kEnemyBulletSlow);
        }
        break;
    case 2: fireFan(direction, 1.2566371f, 9, kEnemyBulletDefault); break;
    case 3: {
        // Seven bullets cover the half circle below, 30 degrees apart. Odd volleys are turned by
        // about 13 degrees, so that they pass through the gaps of the volley before.
        const float offset = (volleyIndex % 2 == 1) ? 0.22439f : 0.0f;
        fireFan(Vec2::unitFromAngle(kPi * 0.5f + offset), kPi, 7, kEnemyBulletDefault);
        break;
    }
    case 4:
    case 5: {
        // Both kinds fire three parallel bullets 60 apart. Kind 4 keeps the given direction; kind
        // 5 dips about 22 degrees from level and starts 50 along that line from a point 30 above.
        const Vec2 d = kind == 4 ? direction : (direction + Vec2(0.0f, 0.4f)).normalized();
        const Vec2 perp(-d.y, d.x);
        const Vec2 start = kind == 4 ? Vec2() : Vec2(0.0f, -30.0f) + d * 50.0f;
        for (int m = -1; m <= 1; ++m)
            if (EnemyBullet* b = world->fireEnemyBullet(*this, d, kEnemyBulletDefault))
                b->move(start + perp * (float(m) * 60.0f));
        break;
    }
    default: break;
    }
}

void BossEnemy::fireFan(Vec2 centre, float spread, int32_t n, const BulletDef& def)
{
    if (!world || n <= 0) return;
    const float a0 = centre.angle() - spread / 2.0f;
    // Both ends of the spread get a bullet, so n bullets make n - 1 gaps; the test avoids a
    // division by zero.
    const float step = n > 1 ? spread / float(n - 1) : 0.0f;
    for (int32_t i = 0; i < n; ++i) world->fireEnemyBullet(*this, Vec2::unitFromAngle(a0 + float(i) * step), def);
}
