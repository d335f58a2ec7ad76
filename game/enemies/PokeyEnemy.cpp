/*
 * Chooses between a spike in place, a spin and a patrol, and plays them and the enemy's own death
 * by frame number. Both attacks wait for the "spin" cooldown, which only the spike in place
 * starts. A spin is queued as wind-up, spin and closing spike, and the last of these shares its
 * branch in updateAction with the spike in place. Death comes in through makeKillAction and runs
 * in updateDeath, which fires the effects and the drop and finally removes the enemy.
 */
#include "game/enemies/PokeyEnemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/player/BulletDef.h"
#include "game/player/PowerupDropper.h"
#include "game/tables/SoundDefs.h"
#include "game/world/IWorld.h"

namespace {

const char* const kSpinCooldown = "spin";
constexpr int32_t kSpinCooldownMin = 160; // frames, inclusive
constexpr int32_t kSpinCooldownMax = 200; // exclusive
constexpr float   kFarGround = 240.0f;    // units of free ground ahead for a spin at random
constexpr float   kLongestReach = 240.0f; // units
constexpr float   kSpikeDistance = 120.0f; // a player nearer than this gets a spike in place
constexpr float   kShortestSpin = 120.0f;
constexpr float   kSpinJitterMin = 40.0f, kSpinJitterMax = 120.0f; // units either way
constexpr float   kTurnChance = 0.8f;
constexpr float   kNearSpinChance = 0.8f;
constexpr float   kFarSpinChance = 0.1f;
constexpr float   kSpinSpeed = 220.0f; // units per second
constexpr int32_t kWindUpFrames = 30;
constexpr int32_t kSpikeChargeFrames = 45; // the fan flies on this frame
constexpr int32_t kSpikeFrames = 90;
constexpr int32_t kSpikeBullets = 4;
// The four bullets leave at -171, -117, -63 and -9 degrees, evenly about straight up, since
// negative angles point upward here.
constexpr float   kFanFirst = -0.95f * kPi; // radians: the fan opens upward
constexpr float   kFanStep = 0.3f * kPi;
// The death, in frames of the kill action.
constexpr int32_t kBurstFrames[] = {34, 50, 64, 72};
constexpr int32_t kExplodeFrame = 80;
constexpr int32_t kRingBullets = 6;
constexpr float   kRingStep = kPi / 3.0f; // 60 degrees, from the right
constexpr int32_t kKillFrames = 120;
constexpr int32_t kPassDying = 0x8000; // the enemy bullets' pass

const AnimDef  kWindUpAnim("charge", false);
const AnimDef  kSpinAnim("spin", true);
const AnimDef  kSpikeAnim("spike", false);
const AnimDef  kSpikeFromSpinAnim("spike_fromspin", false);
const AnimDef  kKillAnim("kill", false);
const SoundDef kWindUpSound("enemy/pokey/charge", kSoundPriorityCommon);
const SoundDef kSpinSound("enemy/pokey/spin", kSoundPriorityCommon);
const SoundDef kSpikeSound("enemy/pokey/spike", kSoundPriorityCommon);
const SoundDef kKillSound("enemy/pokey/kill", kSoundPriorityCommon);

} // namespace

EnemyActionPokeySpin::EnemyActionPokeySpin(float distance) : EnemyAction(kEnemyAttack, kSpinAnim), distance(distance)
{
}

EnemyActionPokeySpike::EnemyActionPokeySpike(bool fromSpin)
    : EnemyAction(kEnemyAttack, fromSpin ? kSpikeFromSpinAnim : kSpikeAnim, &kSpikeSound), fromSpin(fromSpin)
{
}

// Without gravity a pokey killed in mid-air goes through its bursts where it was hit.
EnemyActionPokeyKill::EnemyActionPokeyKill() : EnemyAction(kEnemyDying, kKillAnim, &kKillSound) { gravity = false; }

PokeyEnemy::PokeyEnemy(IWorld* world, Vec2 position)
    : Enemy(world, position, kKindPokey, loadEnemyParams(kKindPokey))
{
    setSkeleton("pokey");
    setFacing(sideOfPlayer());
}

int32_t PokeyEnemy::renderLayers() const
{
    return currentActionState() == kEnemyDying ? kPassDying : drawLayer();
}

std::unique_ptr<EnemyAction> PokeyEnemy::makeKillAction() { return std::make_unique<EnemyActionPokeyKill>(); }

void PokeyEnemy::chooseNextActions()
{
    const Perception p = agent().findTarget();
    const bool       spinReady = cooldownReady(kSpinCooldown);
    const bool       far = p.roomAhead >= kFarGround && spinReady;
    const bool       near = p.reachable && p.facingTarget && spinReady;
    // One time in five it does not turn. near is then false, so what remains is a patrol or, with
    // enough room, a spin away from the player.
    if (!p.facingTarget && random01() < kTurnChance) {
        pushNew<EnemyActionTurn>();
        return;
    }
    // A spin at random keeps this full reach; only a near player shortens it.
    float reach = kLongestReach;
    if (near) {
        reach = std::min(std::fabs(p.toTarget.x), kLongestReach);
        if (reach < kSpikeDistance) {
            queueSpike();
            return;
        }
        // Near the player four choices in five become a spin; the far case below spins only one
        // time in ten.
        if (random01() >= kNearSpinChance) {
            planPatrol(p);
            return;
        }
    } else if (!far || random01() >= kFarSpinChance) {
        planPatrol(p);
        return;
    }
    // The jitter makes it stop short of the player or run past. A reach of 200 with +80 gives 280,
    // cut to 250 if that is the room ahead; with -90 it gives 110, raised to 120.
    const float v = reach + randomRange(kSpinJitterMin, kSpinJitterMax) * float(randomSign());
    // The lower bound wins when the free ground is shorter than a spin.
    queueSpin(v <= kShortestSpin ? kShortestSpin : std::min(v, p.roomAhead));
}

void PokeyEnemy::queueSpike()
{
    pushNew<EnemyActionPokeySpike>(false);
    // Drawn afresh each time, 160 to 199 frames, so the attacks do not fall into a fixed rhythm.
    setCooldown(kSpinCooldown, randomInt(kSpinCooldownMin, kSpinCooldownMax));
}

void PokeyEnemy::queueSpin(float distance)
{
    // A plain idle action in the attack state serves as the wind-up, so it needs no branch of its
    // own in updateAction.
    pushNew<EnemyActionIdle>(kWindUpFrames, kEnemyAttack, kWindUpAnim, &kWindUpSound);
    pushNew<EnemyActionPokeySpin>(distance);
    pushNew<EnemyActionPokeySpike>(true);
}

bool PokeyEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    if (isAction(action, EnemyActionPokeySpin::kName)) {
        auto& spin = static_cast<EnemyActionPokeySpin&>(action);
        velocity.x += float(facing()) * kSpinSpeed;
        // Counted in time and not in ground covered, so the spin is sure to end: 120 units last
        // about 0.55 seconds.
        spin.distance -= kSpinSpeed * dt; // runs down against a wall too
        playAttachedSound(kSpinSound);
        return spin.distance <= 0.0f;
    }
    if (isAction(action, EnemyActionPokeySpike::kName)) {
        if (frame < kSpikeChargeFrames && world) world->spawnChargeLines(*this, frame, kSpikeChargeFrames);
        // Equality makes the fan fly once. The charge lines stop on the frame before, and 44
        // frames of recovery follow.
        if (frame == kSpikeChargeFrames && world) {
            for (int32_t i = 0; i < kSpikeBullets; ++i)
                world->fireEnemyBullet(*this, Vec2::unitFromAngle(kFanFirst + float(i) * kFanStep),
                                       kEnemyBulletShortSmall);
        }
        return frame >= kSpikeFrames - 1;
    }
    if (isAction(action, EnemyActionPokeyKill::kName)) return updateDeath(frame);
    return Enemy::updateAction(action, frame, dt);
}

bool PokeyEnemy::updateDeath(int32_t frame)
{
    if (world) {
        if (std::find(std::begin(kBurstFrames), std::end(kBurstFrames), frame) != std::end(kBurstFrames))
            world->spawnPokeyKillFx(boneWorldPosition("kill_center"));
        // Explosion, drop and ring happen on this one frame. A range test here would repeat the
        // drop on later frames.
        if (frame == kExplodeFrame) {
            world->spawnExplosionForWeight(position, weight());
            world->powerupDropper().onEnemyKilled(*this);
            for (int32_t i = 0; i < kRingBullets; ++i)
                world->fireEnemyBullet(*this, Vec2::unitFromAngle(float(i) * kRingStep), kEnemyBulletShortSmall);
        }
    }
    // The enemy stays for 40 frames after the explosion so the animation can finish. This part
    // does not depend on world, so the removal happens without one too.
    if (frame < kKillFrames) return false;
    remove();
    return true;
}

Entity* createPokeyEnemy(IWorld* world, Vec2 position) { return new PokeyEnemy(world, position); }
