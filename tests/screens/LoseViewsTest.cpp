// The lose screens: retry at once or after the life-decrement animation, its
// timing and confirm, the exit question, and the game-over screen's confirm.

#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/screens/GameLoseView.h"
#include "game/screens/GameView.h"
#include "game/screens/MenuStack.h"
#include "game/text/TextLookup.h"
#include "tests/screens/ViewStackHarness.h"
#include "tests/support/TestSupport.h"

using namespace screens_test;

class LoseViewsTest : public ScreensTest {
protected:
    // The sample level's game view with a run, and the lose view over it.
    GameLoseView* lose(const RunState& run)
    {
        game = new GameView(loadLevelData(levelFilePath("1_1")), run);
        views.push(game);
        auto* view = new GameLoseView(game->world());
        views.push(view);
        views.wait(0.6f); // the lose menu comes in
        return view;
    }
    void choose(GameLoseView* view, const std::string& key)
    {
        auto* list = dynamic_cast<ListMenu*>(view->menuStack().top());
        ASSERT_NE(list, nullptr);
        list->setSelected(list->indexOfItem(key));
        views.confirm();
    }
    GameView* newGame() { return dynamic_cast<GameView*>(views.top()); }

    ViewHarness views;
    GameView*   game = nullptr;
};

// A world whose retry keeps the lives (no checkpoint was reached): the level
// starts over at once, without the animation.
TEST_F(LoseViewsTest, RetryKeepingTheLivesRestartsAtOnce)
{
    GameWorld world;
    ASSERT_EQ(world.retryRunState().lives, world.livesLeft());
    auto* below = new AppView("v_game");
    views.push(below);
    auto* view = new GameLoseView(&world);
    views.push(view);
    views.wait(0.6f);
    EXPECT_EQ(view->menuStack().top()->id(), "m_gamelose");
    choose(view, "retry");
    ASSERT_NE(newGame(), nullptr);
    EXPECT_EQ(newGame()->world()->runState().lives, kStartingLives) << "no life taken";
    EXPECT_EQ(views.size(), 2u) << "the old game view and the lose view are gone";
}

TEST_F(LoseViewsTest, RetryAfterACheckpointCountsALifeDown)
{
    RunState run;
    run.lives = 4;
    GameLoseView* view = lose(run);
    const RunState retry = game->world()->retryRunState();
    ASSERT_EQ(retry.lives, 3) << "a retry from a checkpoint takes a life";

    choose(view, "retry");
    views.wait(0.6f);
    auto* life = dynamic_cast<LifeDecrementMenu*>(view->menuStack().top());
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(views.top(), view);
    EXPECT_FLOAT_EQ(life->timeline().length(), 2.3f);
    for (int i = 0; i < 400 && !life->restartPending(); ++i) views.step();
    EXPECT_GT(life->timer(), 2.3f) << "the animation runs its 2.3 s";
    EXPECT_LT(life->timer(), 2.3f + 2.0f * kStep);
    EXPECT_EQ(views.top(), view) << "the restart comes on the next update";
    views.step();
    ASSERT_NE(newGame(), nullptr);
    const RunState& now = newGame()->world()->runState();
    EXPECT_EQ(now.lives, 3);
    EXPECT_EQ(now.continues, retry.continues);
}

TEST(LifeDecrement, ConfirmFromTwoTenthsRestartsOnTheNextUpdate)
{
    ViewHarness views;
    auto* game = new GameView(loadLevelData(levelFilePath("1_1")), RunState());
    views.push(game);
    // The old world is marked: a fresh one starts its count from nothing.
    // (Its view's address tells nothing: a new view may take the parked one's.)
    constexpr int32_t kOldFrames = 12345;
    game->world()->setFrameCount(kOldFrames);
    RunState run;
    run.lives = 2;
    MenuStack menus(new LifeDecrementMenu(&views.views(), game->levelData(), run));
    auto*     life = dynamic_cast<LifeDecrementMenu*>(menus.top());
    MenuInput confirm;
    confirm.confirm = true;
    for (int i = 0; i < 10; ++i) menus.update(kStep, confirm);
    EXPECT_FALSE(life->restartPending()) << "confirm in the first 0.2 s is ignored";
    menus.update(kStep, MenuInput());
    menus.update(kStep, confirm);
    EXPECT_TRUE(life->restartPending());
    EXPECT_EQ(views.top(), game) << "the restart waits for the next update";
    menus.update(kStep, MenuInput());
    auto* fresh = dynamic_cast<GameView*>(views.top());
    ASSERT_NE(fresh, nullptr);
    EXPECT_LT(fresh->world()->frameCount(), kOldFrames) << "a new world, not the old one";
    EXPECT_EQ(fresh->world()->runState().lives, 2);
}

// Without the player icon the counter is drawn without it, and says so once.
TEST_F(LoseViewsTest, AMissingLifeIconIsLeftOutWithOneLogLine)
{
    game = new GameView(loadLevelData(levelFilePath("1_1")), RunState());
    views.push(game);
    MenuStack menus(new LifeDecrementMenu(&views.views(), game->levelData(), RunState()));
    for (int i = 0; i < 60; ++i) menus.update(kStep, MenuInput());
    AssetStore  empty;
    AssetStore* real = theAssetStore;
    theAssetStore = &empty;
    testing::internal::CaptureStderr();
    menus.render(batch());
    menus.render(batch());
    const std::string log = testing::internal::GetCapturedStderr();
    theAssetStore = real;
    EXPECT_EQ(testing_support::occurrences(log, "hud_offscreen_player"), 1u) << log;
    forgetDrawing();
}

// The lose menu names the back input on its prompt bar ("Exit to Menu") and
// back does that: it asks first, and back on the question returns.
TEST_F(LoseViewsTest, BackAsksToExitAsItsPromptSays)
{
    GameWorld world;
    views.push(new AppView("v_game"));
    auto* view = new GameLoseView(&world);
    views.push(view);
    views.wait(0.6f);
    ASSERT_EQ(view->menuStack().top()->id(), "m_gamelose");
    EXPECT_EQ(view->menuStack().top()->backPrompt(), getText(74));
    views.escape();
    views.wait(0.6f);
    EXPECT_EQ(view->menuStack().top()->id(), "m_exit_to_menu");
    views.escape();
    views.wait(0.6f);
    EXPECT_EQ(view->menuStack().top()->id(), "m_gamelose");
    EXPECT_EQ(views.top(), view);
}

TEST_F(LoseViewsTest, ExitAsksFirst)
{
    GameLoseView* view = lose(RunState());
    choose(view, "exit");
    views.wait(0.6f);
    ASSERT_EQ(view->menuStack().top()->id(), "m_exit_to_menu");
    views.escape();
    views.wait(0.6f);
    EXPECT_EQ(view->menuStack().top()->id(), "m_gamelose") << "back returns to the lose menu";
    choose(view, "exit");
    views.wait(0.6f);
    views.confirm();
    EXPECT_EQ(views.top()->id(), "v_mainmenu");
    EXPECT_EQ(views.size(), 1u);
}

TEST_F(LoseViewsTest, GameOverTakesConfirmAfterSixTenths)
{
    GameWorld world;
    auto* over = new GameOverView(&world);
    views.push(over);
    views.wait(0.5f);
    views.confirm();
    EXPECT_EQ(views.top(), over);
    views.wait(0.1f);
    views.confirm();
    EXPECT_EQ(views.top()->id(), "v_mainmenu");
    const MusicState music = loseMusicOf(&world);
    EXPECT_EQ(music.intensity, 0.0f);
    EXPECT_FLOAT_EQ(music.volume, world.music().volume * 0.5f);
}
