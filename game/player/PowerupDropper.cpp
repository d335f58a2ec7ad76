/*
 * Turns enemy deaths and boss damage into powerups added to the world's entities. Both event
 * handlers end in roll, which draws and scales the amounts, adds them to the dropper's
 * accumulators and spends those, the two meters through dropPowerups and health by a threshold of
 * its own. The accumulators and the health drop count outlive each call, so what a roll drops
 * depends on the rolls before it. Checkpoint health and the burst create their powerups directly
 * and leave that state untouched.
 */
#include "game/player/PowerupDropper.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Random.h"
#include "game/enemies/Enemy.h"
#include "game/player/Powerup.h"
#include "game/save/SaveData.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/IWorld.h"

namespace {

// Drop scale of each world.
constexpr float kWorldScale[kWorldCount] = {1.3f, 1.25f, 1.25f, 1.25f};

// How health drops come in each world.
struct HealthDropRules {
    float   base;            // health needed for a drop ...
    float   step;            // ... plus this per drop beyond the free ones ...
    float   hurtScale;       // the accumulator is scaled by this on every hurt
    int32_t freeDrops;       // drops at the base threshold
    int32_t maxSteps;        // ... up to this many steps
    float   hurtFactor;      // a roll's health is scaled by this ...
    float   lowHealthFactor; // ... and by this too with 2 hit points or fewer
};
// Indexed by worldIndex(), like kWorldScale. The first world is the kinder one: three drops at the
// base threshold instead of two, and smaller cuts when the player is hurt.
constexpr HealthDropRules kHealthRules[kWorldCount] = {
    {3.0f, 0.4f, 0.9f, 3, 3, 0.9f, 1.5f},
    {3.0f, 0.4f, 0.7f, 2, 3, 0.75f, 1.5f},
    {3.0f, 0.4f, 0.7f, 2, 3, 0.75f, 1.5f},
    {3.0f, 0.4f, 0.7f, 2, 3, 0.75f, 1.5f},
};

// Enemy deaths by weight class: light, medium, heavy.
constexpr DropRoll kEnemyRolls[] = {{55.0f, 6.0f, 0.3f}, {100.0f, 18.0f, 0.6f}, {150.0f, 48.0f, 1.2f}};
constexpr DropRoll kBossRoll{20.0f, 9.0f, 0.2f};
constexpr int32_t  kBossDamagePerRoll = 5;

constexpr float kRollSpread = 0.2f;       // each amount x (1 + up to this)
constexpr float kBigThreshold = 25.0f;    // meter points of a big powerup
constexpr float kSmallThreshold = 5.0f;
constexpr float kDropRadius = 0.6f;       // of the source's shorter side
constexpr int32_t kLowHealth = 2;         // hit points at which health comes faster
constexpr float kCheckpointDropY = 20.0f; // below the checkpoint's top
constexpr int32_t kBurstCount = 8;
constexpr int32_t kBurstBig = 4;          // the first ones are big
constexpr float kBurstRadius = 40.0f;

// "super" is left out on purpose of this list's test: it has its own accumulator, which roll gates
// separately.
constexpr const char* kSpecialAbilities[] = {"drill", "aerial_dash", "spin", "crush"};

HitpointsComponent* playerHitpoints(const IWorld& world)
{
    // Null when there is no player; callers treat that like full health, so nothing is gathered or
    // dropped.
    Entity* player = getPlayer(world);
    return player ? player->hitpoints() : nullptr;
}

} // namespace

DropRoll enemyDropRoll(int32_t weight)
{
    // The default DropRoll is all zeros, so an unknown class adds nothing, though its roll still
    // empties the health accumulator of a player at full health.
    return weight >= 0 && weight < int32_t(std::size(kEnemyRolls)) ? kEnemyRolls[weight] : DropRoll();
}

bool hasSpecialAbility()
{
    const SaveData& save = currentSaveData();
    return std::any_of(std::begin(kSpecialAbilities), std::end(kSpecialAbilities),
                       [&](const char* ability) { return save.hasAbility(ability); });
}

PowerupDropper::PowerupDropper(IWorld& world) : world_(world) {}

// The clamp keeps the per-world tables from being read out of bounds; an index past either end
// takes the nearest world's entry.
int32_t PowerupDropper::worldIndex() const { return std::clamp(world_.worldIndex(), 0, kWorldCount - 1); }

void PowerupDropper::onEnemyKilled(const Enemy& enemy) { roll(enemy, enemyDropRoll(enemy.params().weight)); }

void PowerupDropper::onBossDamaged(const Entity& boss, int32_t damage)
{
    // Damage short of a full roll waits for the next hit: with 3 left over, a hit of 9 makes 12,
    // which gives two rolls and leaves 2.
    bossDamage += damage;
    while (bossDamage >= kBossDamagePerRoll) {
        roll(boss, kBossRoll);
        bossDamage -= kBossDamagePerRoll;
    }
}

void PowerupDropper::roll(const Entity& source, const DropRoll& amounts)
{
    const int32_t w = worldIndex();
    const float   scale = kWorldScale[w];
    // Three draws, in this order.
    const float sp = (1.0f + kRollSpread * random01()) * scale * amounts.special;
    const float su = (1.0f + kRollSpread * random01()) * scale * amounts.super;
    float       he = (1.0f + kRollSpread * random01()) * scale * amounts.health;

    // The draws above are made even for a locked ability, so unlocking one does not change how
    // many random numbers a roll uses.
    if (hasSpecialAbility()) specialAmount += sp;
    if (currentSaveData().hasAbility("super")) superAmount += su;

    const HealthDropRules& rules = kHealthRules[w];
    const HitpointsComponent* hp = playerHitpoints(world_);
    // Progress towards health does not survive a full heal: the first roll at full health discards
    // it.
    if (!hp || hp->hp >= hp->maxHp) {
        healthAmount = 0.0f;
    } else {
        // In the first world a light enemy gives 0.3 x 1.3 x 0.9 = 0.351 before the random spread,
        // and half as much again at 2 hit points or fewer.
        he *= rules.hurtFactor;
        if (hp->hp <= kLowHealth) he *= rules.lowHealthFactor;
        healthAmount += he;
    }

    const float radius = kDropRadius * source.shorterSide();
    // Big before small matters, as the small threshold would otherwise use up everything. A light
    // enemy in the second world gives at least 55 x 1.25 = 68.75: from empty, two big ones leave
    // 18.75, three small ones leave 3.75 for later.
    dropPowerups(source, specialAmount, kBigThreshold, int32_t(PowerupKind::SpecialBig), radius);
    dropPowerups(source, specialAmount, kSmallThreshold, int32_t(PowerupKind::Special), radius);
    dropPowerups(source, superAmount, kBigThreshold, int32_t(PowerupKind::SuperBig), radius);
    dropPowerups(source, superAmount, kSmallThreshold, int32_t(PowerupKind::Super), radius);

    // With 3 free drops, counts 0 to 2 give no step, 3 gives one and 5 or more give the maximum of
    // three, so the threshold runs 3.0, 3.0, 3.0, 3.4, 3.8 and then stays at 4.2.
    const int32_t steps = std::min(std::max(healthDrops - rules.freeDrops + 1, 0), rules.maxSteps);
    const float   threshold = rules.base + float(steps) * rules.step;
    if (healthAmount >= threshold) {
        // Unlike the meters, the excess is dropped rather than carried, so a roll yields at most
        // one health_up.
        healthAmount = 0.0f;
        healthDrops += 1;
        auto* health = new Powerup(&world_, source.position, int32_t(PowerupKind::HealthUp));
        health->fling();
        world_.entities().add(health);
    }
}

void PowerupDropper::dropPowerups(const Entity& source, float& amount, float threshold, int32_t kind, float radius)
{
    // The amount is the caller's accumulator itself, left below the threshold at the end. The
    // threshold must be positive or the loop would not finish.
    while (amount >= threshold) {
        const Vec2 offset = randomDirection() * radius;
        auto*      powerup = new Powerup(&world_, source.position + offset, kind);
        powerup->flingRandomly();
        world_.entities().add(powerup);
        amount -= threshold;
    }
}

void PowerupDropper::dropCheckpointHealth(const Entity& checkpoint)
{
    const HitpointsComponent* hp = playerHitpoints(world_);
    // This drop does not count in healthDrops either, so it does not make later rolled health
    // dearer.
    if (!hp || hp->hp >= hp->maxHp) return;
    const Rect box = checkpoint.collisionBox();
    auto*      health = new Powerup(&world_, Vec2(box.centre().x, box.y + kCheckpointDropY), int32_t(PowerupKind::HealthUp));
    health->fling();
    world_.entities().add(health);
}

void PowerupDropper::spawnPowerupBurst(const Entity& source)
{
    for (int32_t i = 0; i < kBurstCount; ++i) {
        const int32_t kind = int32_t(i < kBurstBig ? PowerupKind::SpecialBig : PowerupKind::Special);
        const Vec2    offset = randomDirection() * kBurstRadius;
        auto*         powerup = new Powerup(&world_, source.position + offset, kind);
        powerup->flingRandomly();
        world_.entities().add(powerup);
    }
}

// Cuts what is already gathered, whereas hurtFactor cuts each incoming roll: 2.0 becomes 1.8 in
// the first world and 1.4 in the others.
void PowerupDropper::applyWorldHealthFactor() { healthAmount *= kHealthRules[worldIndex()].hurtScale; }
