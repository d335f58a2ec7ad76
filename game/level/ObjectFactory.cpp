/*
 * Creates world objects from property blocks, choosing the class by kind. createEntity() and
 * createSolid() read what all objects share, such as position and name, and leave the kind's own
 * properties to a switch that calls the matching constructor or factory function. A kind the
 * switch does not make gives nullptr, which callers have to expect. For objects spawned at run
 * time, defaultObjectProperties() builds a block with the same keys, so they can go through the
 * same creation path as those from a level file.
 */
#include "game/level/ObjectFactory.h"

#include <climits>

#include "engine/core/MathUtil.h"
#include "game/enemies/Enemy.h"
#include "game/level/GameWorld.h"
#include "game/objects/Checkpoint.h"
#include "game/objects/DashPad.h"
#include "game/objects/DashPortal.h"
#include "game/objects/DashWall.h"
#include "game/objects/DestroyWall.h"
#include "game/objects/Hookshot.h"
#include "game/objects/JumpPad.h"
#include "game/objects/Rail.h"
#include "game/objects/SceneProp.h"
#include "game/objects/SolidPressureActivated.h"
#include "game/objects/SpawnPattern.h"
#include "game/objects/SpikeBall.h"
#include "game/objects/Turret.h"
#include "game/objects/TutorialCue.h"
#include "game/objects/WallBeam.h"
#include "game/player/AbilityPickup.h"
#include "game/player/Player.h"
#include "game/player/PlayerSpawn.h"
#include "game/player/Powerup.h"
#include "game/world/Solid.h"
#include "game/world/Zone.h"

namespace {

constexpr int32_t kDefaultObjectSize = 40; // "w" and "h" of a trap or cue spawned at run time

// The unit vector of the "dir" property (units of pi).
Vec2 directionOf(const PropertyMap& map) { return Vec2::unitFromAngle(map.getFloat("dir", 0.0f) * kPi); }

// Sizes are read as whole numbers, and a missing key gives 0.
float sizeOf(const PropertyMap& map, const char* key) { return float(map.getInt(key, 0)); }

// Reads only the properties special to a kind; createEntity() sets the name and the enemy fields
// afterwards. The default given with each read decides what an object is like when its block lacks
// that key.
Entity* makeEntity(EntityKind kind, GameWorld* world, const PropertyMap& map, Vec2 p)
{
    switch (kind) {
    case kKindPlayer: return new Player(world, p);
    case kKindGrunt: return createGruntEnemy(world, p);
    case kKindBigGrunt: return createBigGruntEnemy(world, p);
    case kKindBlaster: return createBlasterEnemy(world, p);
    case kKindFlamethrower: return createFlamethrowerEnemy(world, p);
    case kKindDashDrone: return createDashDroneEnemy(world, p);
    case kKindFollowDrone: return createFollowDroneEnemy(world, p, map.getBool("tutorial", false));
    case kKindTank: return createTankEnemy(world, p);
    // The direction is stored in units of pi, so a "dir" of 0.5 means a quarter turn; without the
    // key the angle is 0.
    case kKindRocket: return createRocketEnemy(world, p, directionOf(map));
    case kKindBlasterDrone: return createBlasterDroneEnemy(world, p);
    case kKindRolly: return createRollyEnemy(world, p);
    case kKindSmasher: return createSmasherEnemy(world, p);
    case kKindMoonwalker: return createMoonwalkerEnemy(world, p);
    case kKindDriller: return createDrillerEnemy(world, p);
    case kKindCharger: return createChargerEnemy(world, p);
    case kKindPokey: return createPokeyEnemy(world, p);
    case kKindTurrethead: return createTurretheadEnemy(world, p);
    case kKindDasher: return createDasherEnemy(world, p);
    case kKindHBeam: return createHBeamEnemy(world, p);
    // A single kind covers the bosses, and "bossIndex" tells them apart; without it the index is
    // 0.
    case kKindBoss: return createBossEnemy(world, p, map.getInt("bossIndex", 0));
    case kKindSpikeball:
        return SpikeBall::create(world, p, map.getString("path", ""), map.getBool("big", false),
                                 map.getBool("fast", false), map.getBool("noPingPong", false));
    case kKindTurret: return Turret::create(world, p, directionOf(map));
    case kKindHomingTurret: return HomingTurret::create(world, p, directionOf(map));
    case kKindWallbeam:
        return WallBeam::create(world, p, map.getString("path", ""), directionOf(map), map.getBool("alwaysActive", false));
    case kKindDestroyWall:
        return DestroyWall::create(world, p, sizeOf(map, "w"), sizeOf(map, "h"), map.getBool("tutorial", false));
    case kKindDashWall: return DashWall::create(world, p, sizeOf(map, "w"), sizeOf(map, "h"));
    case kKindHookshot: return Hookshot::create(world, p, map.getBool("tutorial", false));
    case kKindPlayerSpawn: return new PlayerSpawn(world, p);
    case kKindSpawnPatternLine:
        return new SpawnPatternLine(world, p, map.getInt("count", 0), map.getFloat("length", 0.0f), directionOf(map));
    // The type is stored as a name and translated here; a block without it passes an empty name on
    // to powerupKindFromName().
    case kKindPowerup: return new Powerup(world, p, powerupKindFromName(map.getString("powerupType", "")));
    case kKindAbilityPickup: return new AbilityPickup(world, p, map.getString("ability", ""));
    case kKindCheckpoint: return Checkpoint::create(world, p);
    case kKindSceneProp:
        return new SceneProp(world, p, map.getString("propName", ""), map.getBool("foreground", false),
                             map.getInt("layer", 0), map.getBool("hflip", false));
    case kKindTutorialCue:
        return TutorialCue::create(world, p, sizeOf(map, "w"), sizeOf(map, "h"), map.getInt("cue", 0));
    default: return nullptr; // made at run time by their owners, or debug only, or no kind
    }
}

// The counterpart of makeEntity() for solids. The rectangle is used as given, so any limit on its
// size has to be applied before this point.
Solid* makeSolid(SolidKind kind, GameWorld* world, const PropertyMap& map, Rect r)
{
    switch (kind) {
    case kSolidBasic:
        // The arguments are positional and many are booleans, so a swapped pair would still
        // compile; keep them in the constructor's order. A missing "palette" is passed as -1,
        // since 0 could not be told from a stored 0.
        return new SolidBasic(world, r, map.getBool("f_platform", false), map.getBool("f_slope", false),
                              map.getBool("f_slopeFlip", false), map.getInt("palette", -1),
                              map.getBool("outlineLeft", false), map.getBool("outlineRight", false),
                              map.getBool("outlineBottom", false), map.getBool("icing", false),
                              map.getBool("icingLeftCap", false), map.getBool("icingRightCap", false),
                              map.getString("icingName", ""));
    case kSolidDisolvingPlatform: return SolidDisolvingPlatform::create(world, r);
    case kSolidSpikes: return SolidSpikes::create(world, r);
    case kSolidJumppad: return JumpPad::create(world, r, map.getBool("f_slope", false), map.getBool("f_slopeFlip", false));
    case kSolidDashpad:
        return DashPad::create(world, r, map.getBool("f_slope", false), map.getBool("f_slopeFlip", false),
                               map.getBool("f_platform", false));
    case kSolidRail:
        return Rail::create(world, r, map.getBool("f_slope", false), map.getBool("f_slopeFlip", false),
                            map.getBool("f_platform", false));
    case kSolidDashportal: return DashPortal::create(world, r);
    case kSolidZone: return new Zone(world, r);
    case kSolidSpawnZone: return new SpawnZone(world, r);
    case kSolidFlyZone: return new FlyZone(world, r);
    // The stage zone and the camera zone receive the whole block, so their own properties are not
    // listed in this switch.
    case kSolidStageZone: return new StageZone(world, r, StageInfo(map));
    case kSolidYesScrollZone: return new YesScrollZone(world, r);
    case kSolidNoScrollZone: return new NoScrollZone(world, r);
    case kSolidCameraZone: return new CameraZone(world, r, map);
    default: return nullptr; // the trap block (7) and anything outside the table
    }
}

} // namespace

Entity* createEntity(EntityKind kind, GameWorld& world, const PropertyMap& map)
{
    // Coordinates are read as whole numbers and then converted, so objects start on whole units; a
    // missing one reads as 0.
    const Vec2 position(float(map.getInt("x", 0)), float(map.getInt("y", 0)));
    Entity*    entity = makeEntity(kind, &world, map, position);
    // Must come before the name is written, because kinds outside the switch yield no object.
    if (!entity) return nullptr;
    entity->name = map.getString("name", "");
    // The category test is what makes the static_cast valid, so these fields must not be set
    // outside it.
    if (entity->isOfKind(kCategoryEnemy)) {
        auto* enemy                    = static_cast<Enemy*>(entity);
        // Set only after the enemy has been constructed, so its constructor cannot rely on the set
        // name or the two flags.
        enemy->enemySet                = map.getString("enemyset", "");
        enemy->activateWithSpawnAction = map.getBool("activateWithSpawnAction", false);
        enemy->addArmourSpecial        = map.getBool("addArmourSpecial", false);
    }
    return entity;
}

Solid* createSolid(SolidKind kind, GameWorld& world, const PropertyMap& map)
{
    // Missing sizes give an empty rectangle at the position; nothing is rejected here.
    const Rect rect(float(map.getInt("x", 0)), float(map.getInt("y", 0)), float(map.getInt("w", 0)),
                    float(map.getInt("h", 0)));
    Solid* solid = makeSolid(kind, &world, map, rect);
    // The name is the one property shared by the solids that is not passed to the constructors.
    if (solid) solid->name = map.getString("name", "");
    return solid;
}

// Turns a float into an int without leaving the int range, as converting a value that does not fit
// is undefined in C++. The fraction is dropped towards zero: 12.9 gives 12 and -3.7 gives -3.
int32_t truncatedCoordinate(float value)
{
    // Only NaN differs from itself. It has to be caught first, because it would fail both range
    // tests below and reach the cast.
    if (!(value == value)) return 0;
    if (value >= 2147483520.0f) return INT32_MAX; // the largest float below 2^31
    // -2^31 is exactly representable as a float, so this limit needs no neighbouring value as the
    // upper one does.
    if (value <= -2147483648.0f) return INT32_MIN;
    return int32_t(value);
}

// The position loses its fraction on the way: x = 12.9 is stored as 12, and createEntity() places
// the object at 12.
PropertyMap defaultObjectProperties(EntityKind kind, Vec2 position, const std::string& name)
{
    PropertyMap map;
    map.setString("name", name);
    map.setString("type", entityKindName(kind));
    map.setInt("x", truncatedCoordinate(position.x));
    map.setInt("y", truncatedCoordinate(position.y));
    switch (kind) {
    case kKindSpikeball:
        map.setInt("tile_w", 1);
        map.setInt("tile_h", 1);
        break;
    // These kinds take their size from the block, and without the two keys sizeOf() would give
    // them 0 by 0.
    case kKindDestroyWall:
    case kKindDashWall:
    case kKindTutorialCue:
        map.setInt("w", kDefaultObjectSize);
        map.setInt("h", kDefaultObjectSize);
        break;
    case kKindSceneProp:
        map.setString("propName", "sceneprop_default");
        // Differs from the default in makeEntity(): a prop whose block lacks this key goes to the
        // background, one spawned with these properties to the foreground.
        map.setBool("foreground", true);
        map.setInt("layer", 0);
        break;
    // The other kinds get only name, type and position, and rely on the defaults that makeEntity()
    // passes with each read.
    default: break;
    }
    return map;
}
