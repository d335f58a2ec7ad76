#pragma once
// The world's powerup drops. Every enemy death and every 5 points of boss
// damage is a roll: amounts of special meter, super meter and health, scaled
// by the world and at random, go into accumulators, and powerups drop at the
// source whenever an accumulator passes its threshold (big ones first, the
// rest carried to the next roll).
//
// Special and super amounts gather only for abilities the player has
// unlocked. Health gathers only while the player has lost hit points, faster
// when few are left, is cut by every hurt, and each health drop raises the
// threshold of the next. The world owns one dropper for its lifetime.

#include <cstdint>

class Enemy;
class Entity;
class IWorld;

// Amounts of one roll.
struct DropRoll {
    float special = 0.0f;
    float super = 0.0f;
    float health = 0.0f;
};

// The roll of an enemy death by weight class (zero for a class outside light,
// medium and heavy).
DropRoll enemyDropRoll(int32_t weight);
// Any of the special abilities (drill, aerial_dash, spin, crush) is unlocked.
bool     hasSpecialAbility();

class PowerupDropper {
public:
    explicit PowerupDropper(IWorld& world);

    // A roll with the amounts of the enemy's weight class, at the enemy.
    void onEnemyKilled(const Enemy& enemy);
    // Gathers boss damage; one roll at the boss for every 5 points.
    void onBossDamaged(const Entity& boss, int32_t damage);
    // A flung health_up at the checkpoint's top unless the player is at full
    // health (or gone); the health accumulator is left alone.
    void dropCheckpointHealth(const Entity& checkpoint);
    // Eight flung special powerups (four big) around the source; no ability
    // check, no accumulator (the hookshot).
    void spawnPowerupBurst(const Entity& source);
    // The player was hurt: the health accumulator shrinks by the world's factor.
    void applyWorldHealthFactor();
    // Every full step; the drops do not depend on it.
    void update(float dt) { (void)dt; }

    // One roll of the given amounts at the source.
    void roll(const Entity& source, const DropRoll& amounts);

    float   specialAmount = 0.0f; // special meter waiting to drop
    float   superAmount = 0.0f;
    float   healthAmount = 0.0f;  // towards the next health_up
    int32_t bossDamage = 0;       // boss damage not yet rolled
    int32_t healthDrops = 0;      // health_up dropped by rolls in this level

private:
    // While amount >= threshold: one powerup of the kind near the source.
    void dropPowerups(const Entity& source, float& amount, float threshold, int32_t kind, float radius);
    int32_t worldIndex() const;

    IWorld& world_;
};
