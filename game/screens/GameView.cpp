#include "game/screens/GameView.h"

#include "engine/app/ViewStack.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteBatch.h"
#include "game/input/ActivePad.h"
#include "game/input/GameInput.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelResult.h"
#include "game/online/Achievements.h"
#include "game/save/SaveData.h"
#include "game/screens/GameLoseView.h"
#include "game/screens/GameWinView.h"
#include "game/screens/LevelSelectMenu.h"
#include "game/screens/PauseView.h"

namespace {

constexpr float kStepSeconds = 1.0f / 60.0f; // the world always steps at 60 Hz

} // namespace

GameView::GameView(const LevelData& level, const RunState& run)
    : AppView(kViewId), level_(level), world_(std::make_unique<GameWorld>(level_, run, true, this))
{
}

GameView::~GameView() = default;

GameView* createGameView(const LevelData& level, const RunState& run) { return new GameView(level, run); }

void GameView::update(float dt)
{
    (void)dt;
    world_->update(kStepSeconds);
    // After the world's step, and only while this view is still on top: a step
    // that ended the level has put the lose, game-over or level-clear screen
    // over it, and a pause above that screen could leave the level past what
    // follows a win (a first boss clear would lose its cutscene for good).
    if ((pollGameInput().pause == buttonPressed || shouldAutoPause()) && owner() && owner()->top() == this) {
        owner()->push(new PauseView(world_.get()));
        Audio::pauseAllButMusic();
        Audio::playUiSound(Audio::uiPause);
    }
    AppView::update(kStepSeconds);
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

void GameView::onLevelLost()
{
    // The world reports every step until a screen above stops its updates.
    if (!owner() || owner()->top() != this) return;
    if (world_->livesLeft() != 0) {
        owner()->push(new GameLoseView(world_.get()));
    } else {
        owner()->push(new GameOverView(world_.get()));
    }
}

void GameView::onRunStep(const RunFacts& facts) { checkRunAchievements(facts); }

void GameView::onLevelWon()
{
    if (won_) return;
    won_ = true;
    SaveData&         save = currentSaveData();
    const bool        firstClear = !save.hasLevelRecord(level_.name);
    const LevelResult result = computeLevelResult(*world_);
    const LevelRecord record =
        LevelRecord::withValues(result.finalScore, result.grade, result.frames, result.perfectStages, true, "");
    const bool newBest = save.submitLevelRecord(level_.name, record);
    logMessage("Level %s won: score %lld, grade %s%s", level_.name.c_str(), static_cast<long long>(result.finalScore),
               rankText(result.grade).c_str(), newBest ? ", a new best" : "");
    refreshLevelSelect();
    checkProgressAchievements(save);
    checkLevelClearAchievements(world_->runFacts(), ClearFacts{result.grade, result.frames, result.hitsTaken});
    if (owner()) owner()->push(new GameWinView(world_.get(), record, newBest, firstClear));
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
