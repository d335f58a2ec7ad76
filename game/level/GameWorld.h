#pragma once
// The running level. GameView builds one per attempt from the parsed level and
// a RunState, steps it at 60 Hz and draws it. The world owns everything in the
// level: the entity lists (active, dormant, deactivated), the solids and zones,
// the camera and its shake, the particle pools, the HUD, the background and
// brushes, the level-script runners and waves, and the level state machine.
// Entities reach it through Entity::world, the IWorld it implements
// (game/world/IWorld.h), and ask it about the rest of the level (the player,
// entities of a kind, solids by name or kind, the nearest solid along a ray,
// this step's input).
//
// One full step runs the state machine, the activation pass, the solids, the
// entities, the HUD, the background, the camera and the pools. During a
// hit-pause or a player's freeze frame a reduced step runs instead: the HUD,
// its pool, the freeze-frame pools, the player's paused (or, frozen, full)
// update and the activation pass; everything else stands still and frameCount
// does not move. The world's clock runs on every step.
//
// The world can also be built empty and filled by hand (tests and tools); it
// then has no level, no stage and no HUD-driven state until one is set.
//
// Source files: GameWorld.cpp (construction, the step, activation, retries),
// GameWorldStages.cpp (level states and stages), GameWorldCamera.cpp (the
// camera driver and scrolling), GameWorldQueries.cpp (queries, spawning, run
// bookkeeping, tips, music, HUD record), GameWorldScript.cpp (the level
// script's interpreter and the waves), GameWorldFx.cpp (the effect spawns),
// LevelResult.cpp (stage-clear bonuses), WorldRender.cpp (drawing); the
// trap solids' services and the enemy shots are IWorld's own
// (game/objects/TrapServices.cpp, game/player/EnemyBullet.cpp).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/render/OpaqueCover.h"
#include "game/input/GameInput.h"
#include "game/level/LevelData.h"
#include "game/level/RunFacts.h"
#include "game/level/RunState.h"
#include "game/world/Camera.h"
#include "game/world/EntityKind.h"
#include "game/world/EntityList.h"
#include "game/world/GameDelegate.h"
#include "game/world/HitImpact.h"
#include "game/world/IWorld.h"
#include "game/world/ScreenShake.h"
#include "game/world/Solid.h"
#include "game/world/SolidGrid.h"
#include "game/world/StateMachine.h"
#include "game/world/TutorialAbility.h"

class Background;
class Brush;
class CameraZone;
class ComboTracker;
class EnemyBullet;
class Enemy;
class Entity;
class FxPool;
class Hud;
class NavGraph;
class Player;
class PowerupDropper;
class SpriteBatch;
class StageZone;
class WaveState;
struct BulletDef;
struct PlayerHudState;
struct StyleBonusDef;

// Level states.
inline constexpr int32_t kStateInit = 0;
inline constexpr int32_t kStateLevelIntro = 1;
inline constexpr int32_t kStateActive = 2;
inline constexpr int32_t kStateGameOver = 3;
inline constexpr int32_t kStateGameWin = 4;

// Stage phases of the Active state.
inline constexpr int32_t kPhaseIntro = 0;    // arena stages only: the alert
inline constexpr int32_t kPhaseFighting = 1;
inline constexpr int32_t kPhaseLeaving = 2;  // cleared: the exit is open

inline constexpr int32_t kFxPoolCount = 8;

// Where sampleInput reads a step of game input; pollGameInput unless set.
using GameInputSource = std::function<GameInput()>;

// One running block of the level script (run by the interpreter).
struct ScriptRunner {
    std::string name;
    std::string prefix;
    bool        exclusive = false;
    int32_t     line = 0;
    float       timer = 0.0f;
};

// An area that counts against placing a new enemy there.
struct CrowdingArea {
    Rect  area;
    float weight = 0.0f;
};

class GameWorld : public IWorld {
public:
    // An empty world (tests and tools): no level, no HUD-driven start.
    GameWorld();
    // The world of a level; start is true for a playable level (GameView).
    GameWorld(const LevelData& level, const RunState& run, bool start, GameDelegate* delegate);
    // Entities first (they may still refer to solids), each deleted once by
    // its list, then the solids and the rest.
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // ---- the life of the level
    void            start();
    void            update(float dt);
    void            render(SpriteBatch& batch);
    void            renderHud(SpriteBatch& batch);
    void            renderBackground(SpriteBatch& batch);
    // options: none yet (the world passes null). The passes in their order:
    // game/level/WorldRender.cpp.
    void            renderWorld(SpriteBatch& batch, const void* options);
    // The entity passes from bit first to bit last (doubling).
    void            renderEntityPasses(SpriteBatch& batch, const Rect& view, int32_t first, int32_t last);
    void            renderBrushLayers(SpriteBatch& batch);
    // The solids marked visible by this frame's renderWorld, in list order;
    // a flat fill that the level's opaque cover hides is left out.
    void            renderSolidPass(SpriteBatch& batch, int32_t pass);
    // Whether the frame leaves out what the level's opaque brushes and fills
    // hide, and draws those without blending (on; off draws everything, for
    // comparing the pictures).
    void            setCullHidden(bool on) { cullHidden_ = on; }
    // The super beam's screen effect over rect, streaks along facing (+1 or -1).
    void            drawSuperBeamTrail(SpriteBatch& batch, const Rect& rect, int32_t facing, float fade);
    // Hit-pause: pending values only grow.
    void            requestHitPause(HitPauseRequest request) override;
    HitPauseRequest pendingHitPause() const { return {pauseFrames_, delayFrames_}; }
    RunState&       runState() { return runState_; }
    const RunState& runState() const { return runState_; }
    RunState        retryRunState() const;
    int32_t         livesLeft() const { return runState_.lives; }
    // Full world steps since construction; seconds = frameCount / 60.
    int32_t         frameCount() const override { return frameCount_; }
    void            setFrameCount(int32_t frames) { frameCount_ = frames; }
    float           seconds() const override;
    // Seconds of every step, paused or not.
    float           clock() const override { return clock_; }
    int32_t         stepsSinceHitPause() const override { return stepsSinceHitPause_; }
    void            setStepsSinceHitPause(int32_t steps) { stepsSinceHitPause_ = steps; }
    void            setMaxWeight(float weight) { maxWeight_ = weight; }
    float           maxWeight() const { return maxWeight_; }
    const LevelData& levelData() const { return levelData_; }
    const std::string& levelName() const override { return levelData_.name; }

    // ---- level states and stages
    int32_t             state() const { return stateMachine_.state(); }
    // Forces a state without its enter and exit (tests and tools).
    void                setState(int32_t state);
    bool                isActive() const override { return state() == kStateActive; }
    bool                isGameOver() const { return state() == kStateGameOver; }
    const StateMachine& stateMachine() const { return stateMachine_; }
    void                updateStateMachine(float dt);
    void                enterStage();
    void                startStageScript();
    void                startStageInitScript();
    void                setCurrentStage(const std::string& name);
    void                openStageExit();
    bool                isBossStage() const;
    bool                isScrollingStage() const override;
    bool                nextStageOverlaps() const;
    // The stage rule on two stage zones' rects: the next one overlaps when
    // they share more than an inset. Without overlap a cleared stage lets
    // the player walk on past its right edge (stageWithExit), and the next
    // one is entered once it holds the player's whole box.
    static bool         stagesOverlap(const Rect& current, const Rect& next);
    static Rect         stageWithExit(const Rect& current);
    // The intro's dark overlay, 0..1.
    float               introFade() const;
    StageZone*          currentStage() const override { return currentStage_; }
    int32_t             stagePhase() const { return stagePhase_; }
    bool                stageTransition() const { return stageTransition_; }
    // The playable part of the current stage, and the whole stage zone.
    Rect                stageRect() const override { return stageRect_; }
    void                setStageRect(const Rect& r) { stageRect_ = r; }
    Rect                stageFullRect() const { return stageFullRect_; }
    void                setStageFullRect(const Rect& r) { stageFullRect_ = r; }
    // 0..3: selects skins, grading images, palettes and music.
    int32_t             worldIndex() const override { return worldIndex_; }
    void                setWorldIndex(int32_t index);
    bool                drawSolids() const { return drawSolids_; }
    const std::string&  firstStage() const { return firstStage_; }
    float               parallaxOriginX() const override { return parallaxOriginX_; }
    float               parallaxBaselineY() const override { return parallaxBaselineY_; }

    // ---- the level script and the waves (GameWorldScript.cpp)
    // Starts a runner of the block with its own wave (prefix + "wave"); a
    // block the script does not declare starts nothing (logged).
    void       startScript(const std::string& name, const std::string& prefix, bool exclusive) override;
    // The line of "script NAME", or -1.
    int32_t    findScriptBlock(const std::string& name) const;
    bool       isScriptRunning(const std::string& name) const;
    // One step of every runner (only the first exclusive one runs).
    void       updateScripts(float dt);
    // Carries out lines until a wait holds (true) or the block ends (false).
    bool       runScript(ScriptRunner& runner, float dt);
    // One step of every unfinished wave, measured against one threat reading.
    void       updateWaves(float dt);
    WaveState* waveNamed(const std::string& name) const;
    WaveState* runnerWave(const ScriptRunner& runner) const;
    // The first ability pickup in play that lies wholly inside the stage.
    Entity*    stageAbilityPickup() const;
    // The stage-clear bonuses of a cleared arena stage; their count
    // (LevelResult.cpp).
    int32_t    awardStageBonuses(const ComboFlags& flags);
    const LevelScript&                             scriptBlocks() const { return scriptBlocks_; }
    const std::vector<ScriptRunner>&               scriptRunners() const { return scriptRunners_; }
    const std::vector<std::unique_ptr<WaveState>>& waves() const { return waves_; }

    // ---- the camera (GameWorldCamera.cpp)
    Camera&            camera() override { return camera_; }
    const Camera&      camera() const override { return camera_; }
    ScreenShake&       shake() override { return shake_; }
    const ScreenShake& shake() const override { return shake_; }
    void               updateCamera(float dt);
    Vec2               cameraTarget(const Entity* player);
    CameraZone*        cameraZoneFor(const Entity* entity) const;
    void               updateHeadroom(const Entity* player, bool keepContinuity);
    void               stageClearZoom(const Entity* player);
    void               focusCamera(Vec2 point, float zoom, float blend);
    void               zoomTowards(const Entity* player, float zoom, float blend) override;
    bool               cameraSettled() const override { return secondsSinceCameraOverride_ > 1.0f; }
    // A scrolling stage's window keeps its left edge this share of the view
    // behind the player (the level checker's scroll follows it too).
    static constexpr float kScrollLead = 0.3f;
    void               updateScroll(float dt);
    bool               isScrolledToEnd() const;

    // ---- queries (GameWorldQueries.cpp)
    // The player: a weak handle, set when the player is added to a list.
    void                 setPlayer(Entity* player);
    const EntityRef&     playerHandle() const override { return playerHandle_; }
    Player*              player() const override;
    std::vector<Entity*> entitiesOfKind(EntityKind mask) const override;
    std::vector<Entity*> entitiesWithComponent(int32_t type) const;
    Entity*              findEntityByName(const std::string& name) const;
    // The remaining threat of the enemies in play with the group id (0: all enemies).
    float                groupThreat(int32_t groupId) const;
    // The same over the group ids firstId..lastId (one wave's groups) in one pass.
    float                groupThreatInRange(int32_t firstId, int32_t lastId) const;
    float                liveWaveThreat() const;
    void                 removeAllBullets();
    Entity*              playerSpawnIn(const Solid* zone) const;
    StageZone*           stageZoneAt(const Entity* entity) const override;
    bool                 isStageClear(bool allGone) const;
    // This step's game input while the world takes input, else an all-zero record.
    GameInput            sampleInput() const override;
    bool                 isInputEnabled() const;
    // Tests and tools script the input here; an empty source restores pollGameInput.
    void                 setInputSource(GameInputSource source) { inputSource_ = std::move(source); }

    // ---- spawning
    void                      spawnEnemySet(const std::string& setName, int32_t groupId);
    void                      spawnEnemy(EntityKind kind, Vec2 point, int32_t groupId, int32_t delayFrames);
    // A free point for a new enemy of the kind in one of the named zones;
    // nothing when none of the zones exists.
    std::optional<Vec2>       spawnPosition(const std::string& kindName, const std::vector<std::string>& zoneNames);
    std::vector<CrowdingArea> crowdingAreas() const;
    Entity*                   createObject(EntityKind kind, Vec2 position, Vec2 direction) override;
    const std::vector<SpawnReservation>& spawnReservations() const { return spawnReservations_; }

    // ---- run bookkeeping, tips, music and the HUD's record
    void             countBulletEaten() override { ++runState_.bulletsEaten; }
    void             countJump() override { ++runState_.jumps; }
    void             countAttack() override { ++runState_.attacks; }
    void             onPlayerHurt() override;
    int64_t          bankComboScore(const ComboTracker& tracker) override;
    void             addPlayerBonus(const StyleBonusDef& bonus) override;
    // The player's combo tracker; null without a player.
    ComboTracker*    playerComboTracker() const override;
    void             snapshotStage() override;
    ComboFlags&      comboFlags() override { return comboFlags_; }
    void             showComboBonus(int64_t points) override;
    const RunState&  checkpointState() const { return checkpointState_; }
    void             showTip(int32_t i);
    // Marks the tip done when it is on show (completeTip: IWorld).
    void             setStatFlag(int32_t i) override;
    bool             isTipDone(int32_t i) const;
    bool             statFlagRecent(int32_t i) const;
    void             hideTips();
    void             tickTips();
    const TipRecord& tip(int32_t i) const;
    MusicState       music() const;
    float            musicIntensity() const;
    void             fillHudState(PlayerHudState& hud) const;
    // What the run achievements read of this run.
    RunFacts         runFacts() const;

    // ---- effect spawns (game/level/GameWorldFx.cpp): each fills the pools and
    // changes no game state. Frame arguments are the caller's frame counters.
    void spawnPokeyKillFx(Vec2 point) override;
    void spawnBulletFiredFx(const Entity& shooter, float scale, Vec2 direction) override;
    void spawnEnemyShotFx(const Enemy& enemy, Vec2 direction) override;
    void spawnEnemySpawnFx(const Entity& entity, int32_t frame) override;
    void spawnStunFloorBounceFx(const Enemy& enemy) override;
    void spawnStunWallBounceFx(const Enemy& enemy, int32_t side) override;
    void spawnWarningLine(const Enemy& enemy, Vec2 line, float scale, int32_t frames) override;
    void spawnExplosion(Vec2 point, Vec2 direction, int32_t size) override;
    void spawnExplosionForWeight(Vec2 point, int32_t weight) override;
    void spawnSuperbeamReadyFx(Vec2 screenPoint) override;
    void spawnDashPortalFx(const Rect& from, const Rect& to) override;
    void spawnBoostFx(const Entity& player, const std::string& colourList, int32_t frame) override;
    void spawnDashpadBoostFx(const Entity& player, int32_t frame) override;
    void spawnJumppadBoostFx(const Entity& player, int32_t frame) override;
    void spawnHitSparks(Vec2 point) override;
    void spawnHitImpactFx(Vec2 point, Vec2 direction, int32_t hitFxKind, bool ring) override;
    void spawnJumpDust(const Entity& player, int32_t frame) override;
    void spawnHoverJumpFx(const Entity& player, Vec2 direction, int32_t frame) override;
    void spawnPlayerKillFx(const Entity& player) override;
    void spawnLandDust(const Entity& player) override;
    void spawnShootFlash(const Entity& player, Vec2 offset, Vec2 direction) override;
    void spawnConfettiFx(const Entity& entity) override;
    void spawnCheckpointFx(const Entity& entity) override;
    void spawnSuperRayFx(const Entity& player) override;
    void spawnHealthMaxFx(const Entity& player, const Entity& pickup) override;
    void spawnSpikesFx(const Rect& rect, int32_t frame) override;
    void spawnChargeLines(const Enemy& enemy, int32_t frame, int32_t totalFrames) override;
    void spawnDustTrail(const Enemy& enemy, const HitImpact& impact, int32_t frame) override;
    void spawnEnemyBulletHitFx(const Entity& bullet, const BulletDef& def) override;
    void spawnEnemyBulletTrail(const Entity& bullet, const BulletDef& def, int32_t frame) override;
    void spawnEnemyBulletBurst(const Entity& bullet, const BulletDef& def) override;
    void spawnDashTrail(const Entity& player, int32_t frame) override;
    void spawnSparkleTrail(const Entity& player, int32_t frame) override;
    void spawnSpecialTrail(const Entity& player, const Entity& enemy) override;
    // A player shot's end: its image stretching and fading, and the hit flash
    // in the colour of its heat.
    void spawnPlayerBulletFx(Vec2 point, Vec2 direction, float length, float heat) override;

    // ---- what the world owns
    EntityList&       entities() override { return entities_; }
    EntityList&       dormant() { return dormant_; }
    EntityList&       deactivated() { return deactivated_; }
    const EntityList& entities() const override { return entities_; }
    const EntityList& dormant() const { return dormant_; }
    const EntityList& deactivated() const { return deactivated_; }
    const std::vector<std::unique_ptr<Solid>>& solids() const override { return solids_; }
    // The solids' rects in the same order, side by side in memory.
    const std::vector<Rect>& solidRects() const override { return solidRects_; }
    // Appends a solid (the world owns it) and returns it.
    Solid*            addSolid(std::unique_ptr<Solid> solid) override;
    // Called by Solid::setRect.
    void              onSolidMoved(const Solid& solid) override;
    // The indices (into solids()) of the solids whose rects meet area, in world
    // order; out is cleared first. Moves, standing tests and raycasts walk these
    // instead of every solid. Callers keep out between calls.
    void              solidsNear(const Rect& area, std::vector<uint32_t>& out) const override;
    // The indices of the sloped solids, in world order (a solid's slope kind
    // never changes once it is in the world).
    const std::vector<uint32_t>& slopedSolids() const override;
    std::vector<std::unique_ptr<Brush>>& brushes() override { return brushes_; }
    const HudKeepOut* hudKeepOut() const override;
    void              keepOutLabel(const Rect& label) override;
    Hud&              hud() { return *hud_; }
    const Hud&        hud() const { return *hud_; }
    FxPool&           fxPool(int32_t index) { return *pools_[size_t(index)]; }
    PowerupDropper&   powerupDropper() override { return *powerupDropper_; }
    // The flying enemies' graph, built from the fly zones when the level starts.
    NavGraph&         navGraph() override { return *navGraph_; }
    Background*       background() const { return background_.get(); }
    // One visibility flag per solid, filled by the renderer every frame.
    const std::vector<uint8_t>& solidVisible() const { return solidVisible_; }

private:
    friend void applyLevelData(GameWorld& world, const LevelData& data);

    void       createOwnedParts();
    void       refreshSolidIndex() const;
    // Fills opaqueCover_ with what the frame's brushes and solid passes fill
    // opaque on the screen; left empty while the view turns.
    void       buildOpaqueCover();
    void       placePlayer();
    void       makeDormant();
    void       updateActivation();
    void       enterLevelIntro();
    void       enterActive();
    void       enterGameWin();
    void       updateInit();
    void       updateLevelIntro();
    void       updateActive(float dt);
    void       updateGameOver();
    void       updateGameWin(float dt);
    StageZone* nextStageZone() const;
    float      stageZoom() const;
    bool       isFreeOfEnemies(const Rect& area) const;
    bool       noScrollZoneAllows(const Rect& behind) const;
    Rect       extendToScrollZones(const Rect& candidate) const;
    Enemy*     spawnedEnemy(Entity* made, const std::string& kindName) const;
    void       runCommand(const ScriptRunner& runner, const ScriptLine& line);
    bool       waitHolds(const ScriptRunner& runner, const ScriptLine& line);
    int32_t    addRandomBlock(const ScriptRunner& runner, int32_t beginLine);
    void       showTutorialInfo(const std::string& viewName);

    // Solids are declared before the lists, but the destructor empties the
    // lists first: entity destructors may still look at solids.
    std::vector<std::unique_ptr<Solid>>            solids_;
    std::vector<Rect>                              solidRects_;   // the solids' rects, in the same order
    mutable SolidGrid                              solidGrid_;    // over solidRects_
    mutable std::vector<uint32_t>                  slopedSolids_;
    mutable std::vector<bool>                      solidIndexed_; // which solids solidGrid_ holds (not the zones)
    mutable bool                                   solidIndexStale_ = true;
    std::unique_ptr<Hud>                           hud_;
    std::string                                    checkpointStageName_;
    ComboFlags                                     comboFlags_;
    EntityList                                     entities_;
    EntityList                                     dormant_;
    EntityList                                     deactivated_;
    ScreenShake                                    shake_;
    Camera                                         camera_;
    std::unique_ptr<PowerupDropper>                powerupDropper_;
    std::unique_ptr<NavGraph>                      navGraph_;
    std::array<std::unique_ptr<FxPool>, kFxPoolCount> pools_;
    int32_t                                        frameCount_ = 0;
    float                                          clock_ = 0.0f;
    int32_t                                        stepsSinceHitPause_ = 0;
    LevelData                                      levelData_;
    bool                                           drawSolids_ = true;
    bool                                           cullHidden_ = true;
    float                                          parallaxOriginX_ = 0.0f;
    float                                          parallaxBaselineY_ = 0.0f;
    int32_t                                        worldIndex_ = 0;
    std::string                                    firstStage_;
    GameDelegate*                                  delegate_ = nullptr;
    EntityRef                                      playerHandle_;
    GameInputSource                                inputSource_;
    int32_t                                        pauseFrames_ = 0;
    int32_t                                        delayFrames_ = 0;
    Rect                                           stageFullRect_;
    Rect                                           stageRect_;
    StateMachine                                   stateMachine_;
    int32_t                                        stagePhase_ = kPhaseIntro;
    int32_t                                        phaseSteps_ = 0;
    bool                                           clearHandled_ = false;
    float                                          stageClearTime_ = 0.0f;
    bool                                           winPoseStarted_ = false;
    bool                                           winReported_ = false;
    float                                          winTimer_ = 0.0f;
    bool                                           stageTransition_ = false;
    StageZone*                                     currentStage_ = nullptr;
    RunState                                       runState_;
    RunState                                       checkpointState_;
    Vec2                                           cameraTarget_;
    bool                                           settledAtClear_ = false;
    float                                          secondsSinceCameraOverride_ = 0.0f;
    LevelScript                                    scriptBlocks_;
    std::vector<ScriptRunner>                      scriptRunners_;
    std::vector<std::unique_ptr<WaveState>>        waves_;
    int32_t                                        startsThisPass_ = 0;
    std::set<int32_t>                              unknownWaitsLogged_; // script lines already reported
    float                                          maxWeight_ = 0.0f;
    std::array<TipRecord, kTipCount>               tips_{};
    std::vector<SpawnReservation>                  spawnReservations_;
    std::vector<uint8_t>                           solidVisible_;
    OpaqueCover                                    opaqueCover_; // this frame's, in world units (WorldRender.cpp)
    bool                                           coverFromBackground_ = false; // the cover made by renderBackground
    std::unique_ptr<Background>                    background_;
    std::vector<std::unique_ptr<Brush>>            brushes_;
};
