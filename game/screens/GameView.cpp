#include "game/screens/GameView.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/ViewStack.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteBatch.h"
#include "game/input/ActivePad.h"
#include "game/save/SaveData.h"
#include "game/world/GameWorld.h"
#include "game/world/LevelResult.h"

namespace {

constexpr float kStepSeconds = 1.0f / 60.0f; // the world always steps at 60 Hz

} // namespace

GameView::GameView(const LevelData& level, const RunState& run)
    : AppView(kViewId), level_(level), world_(std::make_unique<GameWorld>(level_, run, true, this))
{
}

GameView::~GameView() = default;

void GameView::update(float dt)
{
    (void)dt;
    AppView::update(kStepSeconds);
    // Until the pause screen exists, a lost focus or pad holds the level still.
    if (shouldAutoPause()) {
        Audio::holdFrame();
        return;
    }
    if (!over_) world_->update(kStepSeconds);
    if (!lost_) return;
    lost_ = false;
    if (world_->livesLeft() > 0) {
        RunState retry = world_->retryRunState();
        // Without a checkpoint the retry is a fresh run; the life is spent all the same.
        retry.lives = std::min(retry.lives, world_->livesLeft() - 1);
        ++retries_;
        logMessage("Level %s lost, retry %d with %d lives", level_.name.c_str(), retries_, retry.lives);
        world_ = std::make_unique<GameWorld>(level_, retry, true, this);
    } else if (!over_) {
        over_ = true;
        logError("Level %s lost: game over", level_.name.c_str());
    }
}

void GameView::render(SpriteBatch& batch)
{
    world_->renderBackground(batch);
    batch.pushTransform();
    world_->camera().applyToBatch(batch);
    world_->render(batch);
    batch.popTransform();
    world_->renderHud(batch);
    AppView::render(batch);
}

void GameView::getMusic(MusicState& out) const { out = world_->music(); }

void GameView::onLevelLost() { lost_ = true; }

void GameView::onLevelWon()
{
    if (won_) return;
    won_ = true;
    // The result is scored, graded and kept as the level's best; the win
    // screen that shows it comes with the menus.
    const LevelResult result = computeLevelResult(*world_);
    currentSaveData().submitLevelRecord(level_.name, LevelRecord::withValues(result.finalScore, result.grade, result.frames,
                                                                             result.perfectStages, true, ""));
    const RunState& run = world_->runState();
    std::printf("Level %s won: score %lld (base %lld), grade %s, %d steps, %d hits taken\n", level_.name.c_str(),
                static_cast<long long>(result.finalScore), static_cast<long long>(run.score),
                rankText(result.grade).c_str(), run.activeFrames, run.hitsTaken);
    std::fflush(stdout);
}

void restartLevel(ViewStack& views, const LevelData& level, const RunState& run)
{
    Audio::stopAllButMusic();
    views.popTo(GameView::kViewId);
    if (views.top()->id() == GameView::kViewId) views.pop();
    auto* view = new GameView(level, run);
    views.push(view);
    view->update(kStepSeconds);
}
