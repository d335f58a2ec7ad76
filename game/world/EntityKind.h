#pragma once
// The vocabularies of level objects: every entity reports a 64-bit kind id
// (its kind number in the high half, one category bit in the low half) and
// every solid or zone a solid kind. The two name tables are the "type" texts of
// the level files; lookups are exact, case-sensitive byte comparisons.
//
// A mask for Entity::isOfKind is either a category mask (high half 0: any shared
// category bit matches, so kCategoryEnemy selects every enemy) or a full kind id
// (the kind number must match as well).

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

using EntityKind = uint64_t;
using SolidKind = int32_t;

// Category bits, the low half of a kind id.
inline constexpr EntityKind kCategoryObject = 0x2;
inline constexpr EntityKind kCategoryPlayer = 0x4;
inline constexpr EntityKind kCategoryEnemy = 0x8;
inline constexpr EntityKind kCategoryHazard = 0x10;
inline constexpr EntityKind kCategoryProjectile = 0x20;

constexpr EntityKind makeEntityKind(uint32_t number, EntityKind category)
{
    return (EntityKind(number) << 32) | category;
}
constexpr uint32_t entityKindNumber(EntityKind kind) { return uint32_t(kind >> 32); }
// Entity::isOfKind on a kind id: the low halves share a bit and, for a mask
// with a high half, the kind numbers match.
constexpr bool kindMatches(EntityKind kind, EntityKind mask)
{
    return (kind & mask & 0xFFFFFFFFull) != 0 && ((mask >> 32) == 0 || (mask >> 32) == (kind >> 32));
}

// Every entity kind of the game, by its kind number.
inline constexpr EntityKind kKindPlayer = makeEntityKind(1, kCategoryPlayer);
inline constexpr EntityKind kKindBullet = makeEntityKind(2, kCategoryProjectile);
inline constexpr EntityKind kKindLaserbeam = makeEntityKind(3, kCategoryProjectile);
inline constexpr EntityKind kKindGrunt = makeEntityKind(4, kCategoryEnemy);
inline constexpr EntityKind kKindBigGrunt = makeEntityKind(5, kCategoryEnemy);
inline constexpr EntityKind kKindBlaster = makeEntityKind(6, kCategoryEnemy);
inline constexpr EntityKind kKindFlamethrower = makeEntityKind(7, kCategoryEnemy);
inline constexpr EntityKind kKindDashDrone = makeEntityKind(8, kCategoryEnemy);
inline constexpr EntityKind kKindFollowDrone = makeEntityKind(9, kCategoryEnemy);
inline constexpr EntityKind kKindTank = makeEntityKind(10, kCategoryEnemy);
inline constexpr EntityKind kKindRocket = makeEntityKind(11, kCategoryEnemy);
inline constexpr EntityKind kKindBlasterDrone = makeEntityKind(12, kCategoryEnemy);
inline constexpr EntityKind kKindRolly = makeEntityKind(13, kCategoryEnemy);
inline constexpr EntityKind kKindSmasher = makeEntityKind(14, kCategoryEnemy);
inline constexpr EntityKind kKindMoonwalker = makeEntityKind(15, kCategoryEnemy);
inline constexpr EntityKind kKindDriller = makeEntityKind(16, kCategoryEnemy);
inline constexpr EntityKind kKindCharger = makeEntityKind(17, kCategoryEnemy);
inline constexpr EntityKind kKindPokey = makeEntityKind(18, kCategoryEnemy);
inline constexpr EntityKind kKindTurrethead = makeEntityKind(19, kCategoryEnemy);
inline constexpr EntityKind kKindDasher = makeEntityKind(20, kCategoryEnemy);
inline constexpr EntityKind kKindHBeam = makeEntityKind(21, kCategoryEnemy);
inline constexpr EntityKind kKindBoss = makeEntityKind(22, kCategoryEnemy);
inline constexpr EntityKind kKindSpikeball = makeEntityKind(23, kCategoryHazard);
inline constexpr EntityKind kKindTurret = makeEntityKind(24, kCategoryObject);
inline constexpr EntityKind kKindHomingTurret = makeEntityKind(25, kCategoryObject);
inline constexpr EntityKind kKindWallbeam = makeEntityKind(26, kCategoryObject);
inline constexpr EntityKind kKindDestroyWall = makeEntityKind(27, kCategoryHazard);
inline constexpr EntityKind kKindDashWall = makeEntityKind(28, kCategoryHazard);
inline constexpr EntityKind kKindHookshot = makeEntityKind(29, kCategoryHazard);
inline constexpr EntityKind kKindTankSpike = makeEntityKind(30, kCategoryHazard);
inline constexpr EntityKind kKindPlayerSpawn = makeEntityKind(31, kCategoryObject);
inline constexpr EntityKind kKindSpawnPatternLine = makeEntityKind(32, kCategoryObject);
inline constexpr EntityKind kKindImpactForceDebug = makeEntityKind(33, kCategoryObject);
inline constexpr EntityKind kKindPowerup = makeEntityKind(34, kCategoryObject);
inline constexpr EntityKind kKindAbilityPickup = makeEntityKind(35, kCategoryObject);
inline constexpr EntityKind kKindCheckpoint = makeEntityKind(36, kCategoryObject);
inline constexpr EntityKind kKindSceneProp = makeEntityKind(37, kCategoryObject);
inline constexpr EntityKind kKindTutorialCue = makeEntityKind(38, kCategoryObject);

struct EntityKindEntry {
    const char* name;
    EntityKind  id;
};

// The level files' entity kinds, in the table's own order (tank_spike stands
// after checkpoint although its number is 30).
inline constexpr EntityKindEntry kEntityTypeNames[] = {
    {"player", kKindPlayer},
    {"bullet", kKindBullet},
    {"laserbeam", kKindLaserbeam},
    {"grunt", kKindGrunt},
    {"big_grunt", kKindBigGrunt},
    {"blaster", kKindBlaster},
    {"flamethrower", kKindFlamethrower},
    {"dash_drone", kKindDashDrone},
    {"follow_drone", kKindFollowDrone},
    {"tank", kKindTank},
    {"rocket", kKindRocket},
    {"blaster_drone", kKindBlasterDrone},
    {"rolly", kKindRolly},
    {"smasher", kKindSmasher},
    {"moonwalker", kKindMoonwalker},
    {"driller", kKindDriller},
    {"charger", kKindCharger},
    {"pokey", kKindPokey},
    {"turrethead", kKindTurrethead},
    {"dasher", kKindDasher},
    {"hbeam", kKindHBeam},
    {"boss", kKindBoss},
    {"spikeball", kKindSpikeball},
    {"turret", kKindTurret},
    {"homing_turret", kKindHomingTurret},
    {"wallbeam", kKindWallbeam},
    {"destroy_wall", kKindDestroyWall},
    {"dash_wall", kKindDashWall},
    {"hookshot", kKindHookshot},
    {"player_spawn", kKindPlayerSpawn},
    {"spawnpattern_line", kKindSpawnPatternLine},
    {"impactforce_debug", kKindImpactForceDebug},
    {"powerup", kKindPowerup},
    {"ability_pickup", kKindAbilityPickup},
    {"checkpoint", kKindCheckpoint},
    {"tank_spike", kKindTankSpike},
    {"scene_prop", kKindSceneProp},
    {"tutorial_cue", kKindTutorialCue},
};
inline constexpr size_t kEntityKindCount = 38;
static_assert(std::size(kEntityTypeNames) == kEntityKindCount, "one entry per entity kind number");

// The enemy kinds with a column in the enemy table, in the table's order.
inline constexpr EntityKind kEnemyKinds[] = {
    kKindGrunt,   kKindBigGrunt,     kKindBlaster,     kKindFlamethrower, kKindDashDrone,
    kKindFollowDrone, kKindTank,     kKindRocket,      kKindBlasterDrone, kKindRolly,
    kKindSmasher, kKindMoonwalker,   kKindDriller,     kKindCharger,      kKindPokey,
    kKindTurrethead, kKindDasher,    kKindHBeam,       kKindBoss,
};
static_assert(std::size(kEnemyKinds) == 19, "nineteen enemy kinds");

// The name of the kind with exactly this id; "" for any other value.
std::string entityKindName(EntityKind kind);
// The id of the kind of that name; 0 (no kind) for any other text.
EntityKind  entityKindFromName(const std::string& name);

// Solid and zone kinds (Solid::typeId).
inline constexpr SolidKind kSolidBasic = 0;
inline constexpr SolidKind kSolidDisolvingPlatform = 1;
inline constexpr SolidKind kSolidSpikes = 2;
inline constexpr SolidKind kSolidJumppad = 3;
inline constexpr SolidKind kSolidDashpad = 4;
inline constexpr SolidKind kSolidRail = 5;
inline constexpr SolidKind kSolidDashportal = 6;
inline constexpr SolidKind kSolidTrapBlock = 7; // made by trap entities; no name
inline constexpr SolidKind kSolidZone = 8;
inline constexpr SolidKind kSolidSpawnZone = 9;
inline constexpr SolidKind kSolidFlyZone = 10;
inline constexpr SolidKind kSolidStageZone = 11;
inline constexpr SolidKind kSolidYesScrollZone = 12;
inline constexpr SolidKind kSolidNoScrollZone = 13;
inline constexpr SolidKind kSolidCameraZone = 14;

struct SolidKindEntry {
    const char* name;
    SolidKind   kind;
};

// The level files' solid kinds; kind 7 has no name.
inline constexpr SolidKindEntry kSolidTypeNames[] = {
    {"basic", kSolidBasic},
    {"disolving_platform", kSolidDisolvingPlatform},
    {"spikes", kSolidSpikes},
    {"jumppad", kSolidJumppad},
    {"dashpad", kSolidDashpad},
    {"rail", kSolidRail},
    {"dashportal", kSolidDashportal},
    {"zone", kSolidZone},
    {"spawn_zone", kSolidSpawnZone},
    {"fly_zone", kSolidFlyZone},
    {"stage_zone", kSolidStageZone},
    {"yes_scroll_zone", kSolidYesScrollZone},
    {"no_scroll_zone", kSolidNoScrollZone},
    {"camera_zone", kSolidCameraZone},
};
static_assert(std::size(kSolidTypeNames) == 14, "every solid kind but the trap block has a name");

// "" for 7 and for values outside the table.
std::string solidKindName(SolidKind kind);
// 0 ("basic") for any text that is no kind name.
SolidKind   solidKindFromName(const std::string& name);
