#pragma once
// What an enemy shot is: speed, reach, box side, damage and look. Enemies, the
// boss and the turrets fire through IWorld::fireEnemyBullet with one of the
// shared definitions below; flames go out in pairs through fireBulletPair, each
// shot with its own range.

#include <cstddef>
#include <cstdint>
#include <iterator>

enum class EnemyBulletKind : int32_t {
    Orb,
    ShortSmall,
    Short,
    Big,  // turns towards the player while it flies
    Flame, // passes through targets, never eaten by a dash
    Count
};

struct BulletDef {
    float   speed = 0.0f; // units per second
    float   range = 0.0f; // units flown before the shot ends
    int32_t size = 0;     // side of the square box, units
    int32_t damage = 0;   // hit points per hit
    int32_t kind = 0;     // an EnemyBulletKind
};

inline constexpr BulletDef kEnemyBulletDefault{200.0f, 1024.0f, 20, 2, int32_t(EnemyBulletKind::Orb)};
inline constexpr BulletDef kEnemyBulletSlow{120.0f, 1024.0f, 20, 2, int32_t(EnemyBulletKind::Orb)};
inline constexpr BulletDef kEnemyBulletShortSmall{80.0f, 60.0f, 14, 2, int32_t(EnemyBulletKind::ShortSmall)};
inline constexpr BulletDef kEnemyBulletShort{80.0f, 90.0f, 20, 2, int32_t(EnemyBulletKind::Short)};
inline constexpr BulletDef kEnemyBulletBig{120.0f, 1024.0f, 50, 2, int32_t(EnemyBulletKind::Big)};
// The range of a flame is given with each pair of shots.
inline constexpr BulletDef kEnemyBulletFlame{400.0f, 0.0f, 24, 2, int32_t(EnemyBulletKind::Flame)};

// How large each kind draws, relative to a quarter of its sprite. Flames draw
// at a fixed quarter scale and have no entry here that matters.
inline constexpr float kEnemyBulletDrawScale[] = {0.95f, 0.75f, 1.0f, 1.0f, 1.0f};
static_assert(std::size(kEnemyBulletDrawScale) == size_t(EnemyBulletKind::Count), "one scale per kind");

// The drawing scale of a kind; 1 for a value outside the enum.
inline float enemyBulletDrawScale(int32_t kind)
{
    return kind >= 0 && kind < int32_t(EnemyBulletKind::Count) ? kEnemyBulletDrawScale[kind] : 1.0f;
}
