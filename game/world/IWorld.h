#pragma once
// What the level's entities, solids and the core ask of the running level
// (game/level/GameWorld implements it): the clock and the hit-pause, the
// stage, the player and this step's input, the entities and solids, the
// camera and its shake, the run's counters, and the effects it spawns. An
// entity reaches it through Entity::world.
//
// The trap solids' services for a dashing or jumping player and the enemy
// shots are plain members, built on the rest: game/objects/TrapServices.cpp
// and game/player/EnemyBullet.cpp.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "game/input/GameInput.h"
#include "game/world/Camera.h"
#include "game/world/EntityKind.h"
#include "game/world/EntityList.h"
#include "game/world/HitImpact.h"
#include "game/world/ScreenShake.h"
#include "game/world/Solid.h"
#include "game/world/TutorialAbility.h"

class Brush;
class ComboTracker;
class Enemy;
class EnemyBullet;
class Entity;
class NavGraph;
class Player;
class PowerupDropper;
class PropertyMap;
class StageZone;
struct BulletDef;
struct ComboFlags;
struct StyleBonusDef;

inline constexpr int32_t kWorldCount = 4; // world indices 0..3

// The screen areas the labels drawn over the world keep out of in this
// frame's HUD pass (IWorld::hudKeepOut): what the HUD keeps for itself, each
// empty (no width) while it does not show, and the labels placed before.
struct HudKeepOut {
    Rect              panel;  // the player's panel at the top left
    Rect              tip;    // the tutorial box, with its glow and slides
    Rect              column; // the combo panel's column on the right
    std::vector<Rect> labels; // placed earlier in the pass
};

class IWorld {
public:
    virtual ~IWorld() = default;

    // ---- the clock and the hit-pause
    virtual bool    isActive() const = 0;
    // Full world steps since construction; seconds = frameCount / 60.
    virtual int32_t frameCount() const = 0;
    virtual float   seconds() const = 0;
    // Seconds of every step, paused or not.
    virtual float   clock() const = 0;
    virtual int32_t stepsSinceHitPause() const = 0;
    // Hit-pause: pending values only grow.
    virtual void    requestHitPause(HitPauseRequest request) = 0;
    // The level's name, for messages.
    virtual const std::string& levelName() const = 0;

    // ---- the stage
    // The playable part of the current stage.
    virtual Rect       stageRect() const = 0;
    virtual StageZone* currentStage() const = 0;
    virtual bool       isScrollingStage() const = 0;
    virtual StageZone* stageZoneAt(const Entity* entity) const = 0;
    // 0..3: selects skins, grading images, palettes and music.
    virtual int32_t    worldIndex() const = 0;
    virtual float      parallaxOriginX() const = 0;
    virtual float      parallaxBaselineY() const = 0;
    virtual void       snapshotStage() = 0;
    // Starts a runner of the level script's block (see GameWorld::startScript).
    virtual void       startScript(const std::string& name, const std::string& prefix, bool exclusive) = 0;

    // ---- the player and this step's input
    virtual Player*          player() const = 0;
    virtual const EntityRef& playerHandle() const = 0;
    // The player's combo tracker; null without a player.
    virtual ComboTracker*    playerComboTracker() const = 0;
    // This step's game input while the world takes input, else an all-zero record.
    virtual GameInput        sampleInput() const = 0;

    // ---- entities
    virtual EntityList&          entities() = 0;
    virtual const EntityList&    entities() const = 0;
    virtual std::vector<Entity*> entitiesOfKind(EntityKind mask) const = 0;
    // A new object of the kind with its default properties at position,
    // facing direction (not yet in a list); null when the kind makes none.
    virtual Entity*              createObject(EntityKind kind, Vec2 position, Vec2 direction) = 0;

    // ---- solids
    virtual const std::vector<std::unique_ptr<Solid>>& solids() const = 0;
    // The solids' rects in the same order.
    virtual const std::vector<Rect>& solidRects() const = 0;
    // Appends a solid (the world owns it) and returns it.
    virtual Solid*                   addSolid(std::unique_ptr<Solid> solid) = 0;
    // Called by Solid::setRect.
    virtual void                     onSolidMoved(const Solid& solid) = 0;
    // The indices (into solids()) of the solids whose rects meet area, in world
    // order; out is cleared first. Zones may be left out: nothing meets them.
    virtual void                     solidsNear(const Rect& area, std::vector<uint32_t>& out) const = 0;
    // The indices of the sloped solids, in world order.
    virtual const std::vector<uint32_t>& slopedSolids() const = 0;
    virtual std::vector<std::unique_ptr<Brush>>& brushes() = 0;

    // ---- the camera
    virtual Camera&            camera() = 0;
    virtual const Camera&      camera() const = 0;
    virtual ScreenShake&       shake() = 0;
    virtual const ScreenShake& shake() const = 0;
    virtual bool               cameraSettled() const = 0;
    virtual void               zoomTowards(const Entity* player, float zoom, float blend) = 0;
    // What the labels entities draw in the HUD pass keep out of (null: nothing),
    // and a label placed, which the next ones keep out of too.
    virtual const HudKeepOut*  hudKeepOut() const { return nullptr; }
    virtual void               keepOutLabel(const Rect&) {}

    // ---- the run's counters, tips and the HUD's combo bonus
    virtual void        countBulletEaten() = 0;
    virtual void        countJump() = 0;
    virtual void        countAttack() = 0;
    virtual void        onPlayerHurt() = 0;
    virtual int64_t     bankComboScore(const ComboTracker& tracker) = 0;
    virtual void        addPlayerBonus(const StyleBonusDef& bonus) = 0;
    virtual ComboFlags& comboFlags() = 0;
    virtual void        showComboBonus(int64_t points) = 0;
    // Marks the tip done when it is on show. The game's own code goes
    // through completeTip, so that kCompletableTips lists every tip it can
    // complete; tests set any.
    virtual void        setStatFlag(int32_t i) = 0;
    template <TutorialAbility tip>
    void                completeTip()
    {
        static_assert(isCompletableTip(tip), "list the tip in kCompletableTips (the level checker reads it)");
        setStatFlag(tip);
    }

    // ---- the level's parts
    virtual PowerupDropper& powerupDropper() = 0;
    // The flying enemies' graph, built from the fly zones when the level starts.
    virtual NavGraph&       navGraph() = 0;

    // ---- effect spawns: each fills the pools and changes no game state.
    // Frame arguments are the caller's frame counters.
    virtual void spawnPokeyKillFx(Vec2 point) = 0;
    virtual void spawnBulletFiredFx(const Entity& shooter, float scale, Vec2 direction) = 0;
    virtual void spawnEnemyShotFx(const Enemy& enemy, Vec2 direction) = 0;
    virtual void spawnEnemySpawnFx(const Entity& entity, int32_t frame) = 0;
    virtual void spawnStunFloorBounceFx(const Enemy& enemy) = 0;
    virtual void spawnStunWallBounceFx(const Enemy& enemy, int32_t side) = 0;
    virtual void spawnWarningLine(const Enemy& enemy, Vec2 line, float scale, int32_t frames) = 0;
    virtual void spawnExplosion(Vec2 point, Vec2 direction, int32_t size) = 0;
    virtual void spawnExplosionForWeight(Vec2 point, int32_t weight) = 0;
    virtual void spawnSuperbeamReadyFx(Vec2 screenPoint) = 0;
    virtual void spawnDashPortalFx(const Rect& from, const Rect& to) = 0;
    virtual void spawnBoostFx(const Entity& player, const std::string& colourList, int32_t frame) = 0;
    virtual void spawnDashpadBoostFx(const Entity& player, int32_t frame) = 0;
    virtual void spawnJumppadBoostFx(const Entity& player, int32_t frame) = 0;
    virtual void spawnHitSparks(Vec2 point) = 0;
    virtual void spawnHitImpactFx(Vec2 point, Vec2 direction, int32_t hitFxKind, bool ring) = 0;
    virtual void spawnJumpDust(const Entity& player, int32_t frame) = 0;
    virtual void spawnHoverJumpFx(const Entity& player, Vec2 direction, int32_t frame) = 0;
    virtual void spawnPlayerKillFx(const Entity& player) = 0;
    virtual void spawnLandDust(const Entity& player) = 0;
    virtual void spawnShootFlash(const Entity& player, Vec2 offset, Vec2 direction) = 0;
    virtual void spawnConfettiFx(const Entity& entity) = 0;
    virtual void spawnCheckpointFx(const Entity& entity) = 0;
    virtual void spawnSuperRayFx(const Entity& player) = 0;
    virtual void spawnHealthMaxFx(const Entity& player, const Entity& pickup) = 0;
    virtual void spawnSpikesFx(const Rect& rect, int32_t frame) = 0;
    virtual void spawnChargeLines(const Enemy& enemy, int32_t frame, int32_t totalFrames) = 0;
    virtual void spawnDustTrail(const Enemy& enemy, const HitImpact& impact, int32_t frame) = 0;
    virtual void spawnEnemyBulletHitFx(const Entity& bullet, const BulletDef& def) = 0;
    virtual void spawnEnemyBulletTrail(const Entity& bullet, const BulletDef& def, int32_t frame) = 0;
    virtual void spawnEnemyBulletBurst(const Entity& bullet, const BulletDef& def) = 0;
    virtual void spawnDashTrail(const Entity& player, int32_t frame) = 0;
    virtual void spawnSparkleTrail(const Entity& player, int32_t frame) = 0;
    virtual void spawnSpecialTrail(const Entity& player, const Entity& enemy) = 0;
    // A player shot's end: its image stretching and fading, and the hit flash
    // in the colour of its heat.
    virtual void spawnPlayerBulletFx(Vec2 point, Vec2 direction, float length, float heat) = 0;

    // ---- the trap solids' services (game/objects/TrapServices.cpp). Pads act
    // on a player standing on them who is not rising; each answers whether it
    // acted.
    // The first dash pad under the player starts a forced move along its
    // surface (never downwards); starting plays the pad's sound.
    bool    tryDashPad(Player& player, int32_t dashDir, bool starting);
    // The first jump pad under the player launches it away from its surface;
    // side: 0 flat, 1 a slope, -1 a flipped slope.
    bool    tryJumpPad(Player& player, int32_t& side);
    // A dash portal ahead takes the entity through to its far side, once its
    // box fits into the portal's height (moved with collision).
    bool    tryDashPortal(Entity& entity, int32_t dashDir);
    // Every standing dash wall ahead within 8 units breaks.
    bool    dashBreakWalls(Entity& entity, int32_t dashDir);
    // The palette index of the first coloured plain solid 20 units below the
    // pad's bottom centre; -1 when none.
    int32_t padColourIndexBelow(const Solid& pad) const;

    // ---- enemy shots (game/player/EnemyBullet.cpp). fireEnemyBullet starts
    // the shot at the shooter's edge along the direction (a unit vector); the
    // flames of a pair each take their own jitter of up to 10 degrees.
    EnemyBullet* fireEnemyBullet(Entity& shooter, Vec2 direction, const BulletDef& def);
    void         fireBulletPair(Entity& shooter, Vec2 offset, float range, float angle, float distance);
    void         fireBulletPairFromCentre(Entity& shooter, Vec2 offset, float range, float angle);
};

// The player entity, or null once it is gone.
Entity*             getPlayer(const IWorld& world);
// The first solid whose name equals exactly; null when none.
Solid*              findSolid(const IWorld& world, const std::string& name);
// The solids of a kind, in world order.
std::vector<Solid*> solidsOfKind(const IWorld& world, SolidKind kind);
// The nearest crossing of the segment with the solids whose layer meets the
// mask (the earlier solid on a tie); hit false and a zero point when none.
SolidHit            raycastSolids(const IWorld& world, Vec2 from, Vec2 to, int32_t mask);
