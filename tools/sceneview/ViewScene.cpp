/*
 * Runs a staged world for a derived scene, which fills in the cast and script through virtual
 * hooks. build() has to come first, since it makes the world the other calls dereference; it also
 * picks between a level's own world and a bare stage, and levelWorld_ keeps that choice for later
 * calls. Printed places go through the same camera that draw() uses, so they match the picture.
 */
#include "tools/sceneview/ViewScene.h"

#include <cstdio>

#include "engine/core/Constants.h"
#include "engine/render/SpriteBatch.h"
#include "game/enemies/Enemy.h"
#include "game/level/GameWorld.h"
#include "game/player/Player.h"
#include "game/tables/AnimDefs.h"
#include "game/world/Solid.h"

namespace {

constexpr float kStepSeconds = 1.0f / 60.0f;
constexpr float kFloorDepth = 60.0f;       // world units
constexpr float kPlayerHalfHeight = 36.0f; // world units: its centre over the floor

} // namespace

ViewScene::ViewScene(const SceneFrame& frame) : frame_(frame) {}

ViewScene::~ViewScene() = default;

void ViewScene::build()
{
    world_ = makeLevelWorld();
    levelWorld_ = world_ != nullptr;
    if (levelWorld_) {
        world_->setInputSource([] { return GameInput(); }); // the player stands still
        buildCast();
        return;
    }
    world_ = std::make_unique<GameWorld>();
    world_->setStageRect(frame_.stage);
    world_->setState(kStateActive);
    world_->setInputSource([] { return GameInput(); }); // the player stands still
    addSolid({frame_.stage.x, kFloorY, frame_.stage.w, kFloorDepth});
    buildLevel();
    world_->camera() = Camera(&world_->shake(), {0.0f, 0.0f, kVirtualWidth, kVirtualHeight}, Rect());
    world_->camera().reset(frame_.viewCentre, {}, frame_.zoom);
    // The position is the player's centre: 36 above the floor top at 400 gives y 364.
    player_ = new Player(world_.get(), {frame_.playerX, kFloorY - kPlayerHalfHeight});
    world_->entities().add(player_);
    world_->setPlayer(player_);
    buildCast();
}

void ViewScene::step()
{
    if (frozen()) return;
    // Counting first makes the script's first step 1; with freezeStep 70, onStep gets 1 to 70 and
    // the world still moves on the 70th. The script runs before the update, so that update already
    // sees the actions it starts.
    ++step_;
    onStep(step_);
    if (levelWorld_) {
        world_->update(kStepSeconds);
        if (Player* p = world_->player()) p->raiseInvincibility(kLongWait);
        return;
    }
    world_->entities().update(kStepSeconds);
    // Only the entities are updated on this path, not the whole world, so the frame count is moved
    // on by hand.
    world_->setFrameCount(world_->frameCount() + 1);
}

void ViewScene::draw(SpriteBatch& b)
{
    if (levelWorld_) { // as the game view draws it
        world_->renderBackground(b);
        b.pushTransform();
        world_->camera().applyToBatch(b);
        world_->render(b);
        b.popTransform();
        world_->renderHud(b);
        return;
    }
    b.pushTransform();
    world_->camera().applyToBatch(b);
    world_->renderWorld(b, nullptr); // solids, then entities pass by pass with the alert icons
    b.popTransform();
    // After the pop, so the camera neither moves nor scales the overlays.
    for (Entity* e : world_->entities().items()) e->drawHudOverlay(b);
}

void ViewScene::report()
{
    printPlaces();
    std::printf("frozen\n");
    // Piped output is buffered; flushing lets a waiting reader have the lines while the window
    // stays open.
    std::fflush(stdout);
}

void ViewScene::addSolid(const Rect& box)
{
    world_->addSolid(std::make_unique<SolidBasic>(world_.get(), box, false, false, false, -1, false, false, false,
                                                  false, false, false, ""));
}

Enemy* ViewScene::addWaiting(Entity* made)
{
    Enemy* e = asEnemy(made);
    world_->entities().add(e);
    e->onActivated();
    // Drops whatever was queued so far, leaving the long idle as the sole action.
    e->clearActions();
    e->pushNew<EnemyActionIdle>(kLongWait, kEnemyIdle, enemyAnim(EnemyAnim::Idle));
    return e;
}

std::unique_ptr<GameWorld> ViewScene::makeLevelWorld() { return nullptr; }

// player_ is set only for the bare stage; a level's world is asked for its own player.
Player& ViewScene::player() { return levelWorld_ ? *world_->player() : *player_; }

Vec2 ViewScene::toScreen(Vec2 worldAt) const { return world_->camera().worldToScreen(worldAt); }

void ViewScene::printBox(const char* name, const Rect& worldBox) const
{
    const Vec2 s = toScreen(worldBox.topLeft());
    // A size takes the zoom without the camera's offset: at 1.4, a box 50 wide prints as 70.
    const float zoom = levelWorld_ ? world_->camera().effectiveZoom() : frame_.zoom;
    std::printf("%s %g %g %g %g\n", name, s.x, s.y, worldBox.w * zoom, worldBox.h * zoom);
}

void ViewScene::printPoint(const char* name, Vec2 worldAt) const
{
    const Vec2 s = toScreen(worldAt);
    std::printf("%s %g %g\n", name, s.x, s.y);
}
