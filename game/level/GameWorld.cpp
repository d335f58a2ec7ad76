// GameWorld: construction from a level, the level start, the world step with
// its reduced step during hit-pause, the activation pass, retries, and the
// plain lookups every entity uses.

#include "game/level/GameWorld.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Constants.h"
#include "engine/core/Log.h"
#include "game/fx/FxPool.h"
#include "game/level/Hud.h"
#include "game/level/WaveState.h"
#include "game/objects/Background.h"
#include "game/objects/Brush.h"
#include "game/objects/OutlineBuilder.h"
#include "game/player/Player.h"
#include "game/player/PowerupDropper.h"
#include "game/world/ActivationComponent.h"
#include "game/world/Entity.h"
#include "game/world/LevelHost.h"
#include "game/world/NavGraph.h"
#include "game/world/StageInfo.h"
#include "game/world/Zone.h"

namespace {

// The step counter stops here instead of growing through a long run.
constexpr int32_t kMaxStepsSinceHitPause = 100;
// The eight particle pools' capacities, in FxLayer order.
constexpr int32_t kPoolCapacities[kFxPoolCount] = {100, 100, 100, 50, 100, 100, 50, 100};
// Pools are indexed by the layer's value, so a layer added without a pool must fail to compile.
static_assert(kFxPoolCount == int32_t(FxLayer::Count), "one pool per layer");
constexpr float   kPausedShakeRate   = 0.5f; // the shake runs at half speed during a pause

// Runs parallel to the names below: entry i of one belongs to entry i of the other, so both change
// together.
const std::vector<int32_t>     kStateIds   = {kStateInit, kStateLevelIntro, kStateActive, kStateGameOver, kStateGameWin};
const std::vector<std::string> kStateNames = {"Init", "LevelIntro", "Active", "GameOver", "GameWin"};

ActivationComponent* activationOf(Entity* e)
{
    // The cast relies on this component id being used for ActivationComponent alone. Null passes
    // through, and the scans below test for it.
    return static_cast<ActivationComponent*>(e->getComponent(kComponentActivation));
}

// What sound placement needs of a world's camera.
CameraView cameraViewOf(const IWorld* world)
{
    const Camera& camera = world->camera();
    return {camera.viewCentre(), camera.viewRect().w};
}

} // namespace

// Makes a world with its parts but no level. It has no background, which is why update() tests for
// one.
GameWorld::GameWorld()
    : stateMachine_(kStateIds, kStateNames, kStateInit)
{
    createOwnedParts();
}

GameWorld::GameWorld(const LevelData& level, const RunState& run, bool startNow, GameDelegate* delegate)
    : levelData_(level), delegate_(delegate), stateMachine_(kStateIds, kStateNames, kStateInit), runState_(run)
{
    createOwnedParts();
    applyLevelData(*this, levelData_);
    // One flag per solid, matched by index; addSolid keeps the lists the same length afterwards.
    solidVisible_.assign(solids_.size(), 0);
    if (startNow) start();
    // Made after start(), so with startNow it is built over a world whose stage and camera are
    // already set, and start() itself runs without a background.
    background_ = std::make_unique<Background>(*this, levelData_);
}

// Runs before the level data is applied, so the constructors called here must not count on solids,
// a stage or a player.
void GameWorld::createOwnedParts()
{
    // Sounds of world points are placed by this camera (the engine cannot see it).
    Audio::setCameraViewSource(&cameraViewOf);
    powerupDropper_ = std::make_unique<PowerupDropper>(*this);
    navGraph_       = std::make_unique<NavGraph>(this);
    hud_            = std::make_unique<Hud>(*this);
    for (size_t i = 0; i < pools_.size(); ++i) pools_[i] = std::make_unique<FxPool>(kPoolCapacities[i]);
}

GameWorld::~GameWorld()
{
    // Entities go first, each deleted once by the list that holds it: their
    // destructors may still look at solids and lists.
    entities_.clear();
    dormant_.clear();
    deactivated_.clear();
    solids_.clear();
    solidRects_.clear();
}

void GameWorld::start()
{
    const std::string name = runState_.stageName.empty() ? firstStage_ : runState_.stageName;
    checkpointStageName_   = name;
    runState_.stageName    = name;
    // A solid of that name that is not a stage zone also gives null here and leads to the
    // fallback.
    currentStage_          = dynamic_cast<StageZone*>(findSolid(*this, name));
    if (!currentStage_) {
        const std::vector<Solid*> stages = solidsOfKind(*this, kSolidStageZone);
        if (!stages.empty()) {
            // The run state and the checkpoint take the name of the stage really used, so the
            // unmatched name is not carried into a retry.
            currentStage_        = static_cast<StageZone*>(stages.front());
            runState_.stageName  = currentStage_->name;
            checkpointStageName_ = currentStage_->name;
            logError("Level %s: \"%s\" names no stage zone, starting in the first one, \"%s\"",
                     levelData_.name.c_str(), name.c_str(), currentStage_->name.c_str());
        } else {
            logError("Level %s: no stage zone, the level cannot be played", levelData_.name.c_str());
        }
    }
    navGraph_->build();
    snapshotStage();
    enterStage();
    placePlayer();
    // Runs after the player is placed and before makeDormant, so the player and the entities about
    // to go dormant get this call too.
    for (Entity* e : entities_.items()) e->onLevelStart();

    Entity* player = getPlayer(*this);
    camera_ = Camera(&shake_, Rect(0.0f, 0.0f, kVirtualWidth, kVirtualHeight), stageRect_);
    const float zoom = stageZoom() * displayZoomFactor(player);
    if (player) {
        camera_.reset(cameraTarget(player), vec2Zero, zoom);
        camera_.setZone(cameraZoneFor(player), false);
        updateHeadroom(player, false);
    } else {
        camera_.reset(stageRect_.centre(), vec2Zero, zoom);
    }
    // The outline and icing brushes: exactly what the builder makes, whatever
    // the level file put on their layers.
    OutlineBuilder outlines(*this);
    removeAutoBrushes(outlines);
    outlines.build();
    // Comes after the level-start hooks; from here on, entities with an activation component wait
    // until updateActivation finds they should be active.
    makeDormant();
    hud_->start();
}

void GameWorld::placePlayer()
{
    Entity* spawn = playerSpawnIn(currentStage_);
    if (!spawn) {
        if (currentStage_)
            logError("Level %s: no player spawn in the stage \"%s\", the level is lost", levelData_.name.c_str(),
                     currentStage_->name.c_str());
        // The level then runs without a player, so code that asks for one must accept null, as
        // start() does.
        return;
    }
    auto* player = new Player(this, spawn->position);
    player->restoreSuperMeter(runState_);
    // The list takes ownership; setPlayer only keeps a reference to the same entity.
    entities_.add(player);
    setPlayer(player);
}

void GameWorld::makeDormant()
{
    // Collected first, because moveTo changes the list being scanned.
    std::vector<Entity*> moving;
    for (Entity* e : entities_.items())
        if (e->getComponent(kComponentActivation)) moving.push_back(e);
    for (Entity* e : moving) {
        entities_.moveTo(e, dormant_);
        // The state mirrors the list that holds the entity: dormant, active or parked. Each move
        // has to set both.
        activationOf(e)->state = ActivationComponent::kDormant;
    }
}

// The moves of each list are made after its scan, so that the scanned list
// does not change under the scan.
void GameWorld::updateActivation()
{
    // Copied once, so an activation hook that moves the camera does not change the tests later in
    // this pass.
    const Rect           view  = camera_.viewRect();
    const Rect           stage = stageRect_;
    std::vector<Entity*> moving;

    for (Entity* e : dormant_.items())
        if (ActivationComponent* a = activationOf(e); a && a->shouldActivate(view, stage)) moving.push_back(e);
    for (Entity* e : moving) {
        // The entity is in the active list before its hook runs, but its state becomes active only
        // afterwards, so the hook still sees it as dormant.
        dormant_.moveTo(e, entities_);
        ActivationComponent* a = activationOf(e);
        a->onActivated();
        a->state = ActivationComponent::kActive;
    }

    // Coming back from the parked list replays no activation hook.
    moving.clear();
    for (Entity* e : deactivated_.items())
        if (ActivationComponent* a = activationOf(e); a && a->shouldActivate(view, stage)) moving.push_back(e);
    for (Entity* e : moving) {
        deactivated_.moveTo(e, entities_);
        activationOf(e)->state = ActivationComponent::kActive;
    }

    moving.clear();
    // This scan includes entities activated just above, so an entity for which both tests hold
    // would be activated and parked in the same step.
    for (Entity* e : entities_.items())
        if (ActivationComponent* a = activationOf(e); a && a->shouldDeactivate(view, stage)) moving.push_back(e);
    for (Entity* e : moving) {
        entities_.moveTo(e, deactivated_);
        activationOf(e)->state = ActivationComponent::kParked;
    }
}

// Takes one of two paths. A hit-pause or the player's freeze frame runs a reduced step and returns
// early; otherwise the whole world advances. clock_ grows on both paths, frameCount_ only on the
// full one.
void GameWorld::update(float dt)
{
    clock_ += dt;
    // The delay counts down before it is tested: a request with delay 2 and pause 3 gives one more
    // full step, then three paused ones.
    if (delayFrames_ > 0) --delayFrames_;
    Player*    player = this->player();
    const bool paused = delayFrames_ == 0 && pauseFrames_ >= 1;
    const bool frozen = player && player->isFreezeFrameActive();

    if (paused || frozen) {
        updateActivation();
        tickTips();
        hud_->update(dt);
        // Only these layers keep animating; the other pools stand still with the world.
        for (FxLayer layer : {FxLayer::Hud, FxLayer::FreezeFrameBack, FxLayer::FreezeFrameOver})
            pools_[size_t(layer)]->update(dt);
        Audio::holdFrame();
        // A stage transition or an alert needs the camera to keep moving through the pause.
        // Otherwise only the shake goes on, slowed.
        if (stageTransition_ || hud_->isAlertShown()) updateCamera(dt);
        else shake_.update(dt * kPausedShakeRate);
        if (paused) --pauseFrames_;
    } else {
        // The first full step ends the transition.
        stageTransition_ = false;
    }
    if (player) {
        stageClearZoom(player);
        // When a freeze frame and a hit-pause coincide, the freeze wins and the player gets the
        // full update while the entities stand still.
        if (frozen) player->update(dt);
        else if (paused) player->updatePaused(dt);
    }
    if (paused || frozen) {
        stepsSinceHitPause_ = 0;
        return;
    }

    stepsSinceHitPause_ = std::min(stepsSinceHitPause_ + 1, kMaxStepsSinceHitPause);
    camera_.clearOverride();
    updateStateMachine(dt);
    // Done before the entities update, so one that has just come into view already acts in this
    // step. The view is the one the camera had after the previous step.
    updateActivation();
    for (const auto& solid : solids_) solid->update(dt);
    entities_.update(dt);
    tickTips();
    powerupDropper_->update(dt);
    hud_->update(dt);
    if (background_) background_->update(dt);
    // Follows the entities, so the camera aims at their new positions.
    updateCamera(dt);
    for (const auto& pool : pools_) pool->update(dt);
    // The delegate gets its facts once everything has moved, but before this step is added to
    // frameCount_.
    if (delegate_) delegate_->onRunStep(runFacts());
    ++frameCount_;
}

void GameWorld::requestHitPause(HitPauseRequest request)
{
    // Overlapping requests do not add up: with 5 paused steps left, a request for 3 leaves 5. A
    // new delay of 2 during a running pause lets one full step through before the pause goes on.
    pauseFrames_ = std::max(pauseFrames_, request.pauseFrames);
    delayFrames_ = std::max(delayFrames_, request.delayFrames);
}

// Starts from the checkpoint, with one life less and one continue more: 3 lives and 0 continues
// become 2 and 1. Time, hits, the super meter and script flags come from the current run, so a
// retry does not wind them back. Without a checkpoint it returns a default state, marked as not
// the first attempt.
RunState GameWorld::retryRunState() const
{
    RunState retry;
    if (!checkpointState_.stageName.empty()) {
        retry = checkpointState_;
        retry.lives -= 1;
        retry.continues += 1;
        retry.activeFrames = runState_.activeFrames;
        retry.hitsTaken    = runState_.hitsTaken;
        retry.superMeter   = runState_.superMeter;
        retry.scriptFlags  = runState_.scriptFlags;
    }
    retry.firstAttempt = false;
    return retry;
}

const HudKeepOut* GameWorld::hudKeepOut() const { return hud_->overlayKeepOut(); }

void GameWorld::keepOutLabel(const Rect& label) { hud_->keepOutLabel(label); }

void GameWorld::renderHud(SpriteBatch& batch)
{
    const LevelHost* host = levelHost();
    // A world without a host counts as having no overlay. The screen flash below is drawn even
    // when the HUD is hidden, and on top of it.
    if (!isGameOver() && (!host || host->noOverlayViewOnTop())) hud_->draw(batch);
    hud_->drawScreenFlash(batch);
}

// ---- plain state and lookups

void GameWorld::setState(int32_t state) { stateMachine_ = StateMachine(kStateIds, kStateNames, state); }

// Takes ownership and extends three lists that share one index. The returned pointer stays valid
// as the list grows, because the vector moves only the owning pointers.
Solid* GameWorld::addSolid(std::unique_ptr<Solid> solid)
{
    // Read before the move below, which leaves the argument empty.
    solidRects_.push_back(solid->rect());
    solids_.push_back(std::move(solid));
    solidVisible_.push_back(0);
    solidIndexStale_ = true;
    return solids_.back().get();
}

void GameWorld::showComboBonus(int64_t points) { hud_->showComboBonus(points); }

// The rectangles are copies, so this must be called after a solid has moved; until then, queries
// find it at its old place.
void GameWorld::onSolidMoved(const Solid& solid)
{
    for (size_t i = 0; i < solids_.size(); ++i) {
        if (solids_[i].get() == &solid) solidRects_[i] = solid.rect();
    }
    solidIndexStale_ = true;
}

void GameWorld::refreshSolidIndex() const
{
    // The index is rebuilt on the first query after a change, so several moved solids cost one
    // rebuild.
    if (!solidIndexStale_) return;
    // Zones block nothing: no move, stand or raycast asks for them.
    solidIndexed_.assign(solids_.size(), true);
    slopedSolids_.clear();
    for (uint32_t i = 0; i < solids_.size(); ++i) {
        if (solids_[i]->isZone()) solidIndexed_[i] = false;
        // Stores positions in solids_, as the grid does. Zones are kept out of the grid only; this
        // list does not test for them.
        if (solids_[i]->isSloped()) slopedSolids_.push_back(i);
    }
    solidGrid_.build(solidRects_, solidIndexed_);
    solidIndexStale_ = false;
}

void GameWorld::solidsNear(const Rect& area, std::vector<uint32_t>& out) const
{
    refreshSolidIndex();
    solidGrid_.query(area, out);
}

// The reference is to a cached list, whose contents are replaced when the index is next rebuilt.
const std::vector<uint32_t>& GameWorld::slopedSolids() const
{
    refreshSolidIndex();
    return slopedSolids_;
}

void GameWorld::setWorldIndex(int32_t index)
{
    // The index picks skins, grading images, palettes and music by position.
    if (index < 0 || index >= kWorldCount) {
        logError("World index %d is not 0..%d: using %d", index, kWorldCount - 1, std::clamp(index, 0, kWorldCount - 1));
        index = std::clamp(index, 0, kWorldCount - 1);
    }
    worldIndex_ = index;
}

// Counts full steps at 60 per second, so 90 steps give 1.5 and the value stands still during a
// pause.
float GameWorld::seconds() const { return float(frameCount_) / 60.0f; }

void GameWorld::setPlayer(Entity* player) { playerHandle_ = EntityRef::to(player); }

Player* GameWorld::player() const
{
    // Tests stand other entities of the player's kind in for it: only a real
    // Player is one.
    return dynamic_cast<Player*>(playerHandle_.get());
}

// Searches the active list only: dormant and parked entities are not found. The result is a
// snapshot of pointers the list still owns, so it should not be kept beyond the entities'
// lifetime.
std::vector<Entity*> GameWorld::entitiesOfKind(EntityKind mask) const
{
    std::vector<Entity*> found;
    for (Entity* e : entities_.items()) {
        if (e->isOfKind(mask)) found.push_back(e);
    }
    return found;
}

