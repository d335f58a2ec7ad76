// The game view: the pause opens after the world's step and only while the game
// view is still on top, a won level is stored in order (the first clear read
// before the record) and brings the level-clear view, and restartLevel leaves
// one new game view that has already stepped.

#include <GLFW/glfw3.h>

#include "engine/app/ViewStack.h"
#include "engine/core/Files.h"
#include "game/screens/GameView.h"
#include "game/screens/GameLoseView.h"
#include "game/screens/GameWinView.h"
#include "game/screens/LevelSelectMenu.h"
#include "game/screens/LoadingView.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "tests/screens/ScreensFixture.h"

using namespace screens_test;

namespace {

LevelData level(const std::string& id) { return loadLevelData(levelFilePath(id)); }

} // namespace

class GameViewTest : public GameScreensTest {
protected:
    GameView* pushGame(const std::string& id, RunState run = RunState())
    {
        testing::internal::CaptureStderr(); // a missing level says so
        auto* view = new GameView(level(id), run);
        testing::internal::GetCapturedStderr();
        views().push(view);
        return view;
    }
    // Steps until the top view has that id; the steps taken (limit when never).
    int stepUntilTop(const std::string& id, int limit = 60 * 30)
    {
        int steps = 0;
        while (views().top()->id() != id && steps < limit) {
            step();
            ++steps;
        }
        return steps;
    }
};

TEST_F(GameViewTest, APausePressOpensThePauseViewAfterTheWorldsStep)
{
    GameView* game = pushGame("1_1");
    step(3);
    const int32_t before = game->world()->frameCount();
    startedSounds();
    press(GLFW_KEY_ESCAPE);
    step();
    EXPECT_EQ(views().top()->id(), "v_pause");
    EXPECT_EQ(game->world()->frameCount(), before + 1) << "the world made its step first";
    EXPECT_EQ(startedSounds(), std::vector<std::string>{"menu/pause"});
    step(5);
    EXPECT_EQ(game->world()->frameCount(), before + 1) << "the world stands still under the pause view";
    press(GLFW_KEY_ESCAPE);
    step();
    EXPECT_EQ(views().top(), game);
    EXPECT_EQ(startedSounds(), std::vector<std::string>{"menu/unpause"});
}

TEST_F(GameViewTest, LosingTheFocusPausesOnTheFirstUnfocusedStep)
{
    GameView* game = pushGame("1_1");
    step(2);
    const int32_t before = game->world()->frameCount();
    focused = false;
    step();
    EXPECT_EQ(views().top()->id(), "v_pause");
    EXPECT_EQ(game->world()->frameCount(), before + 1);
}

TEST_F(GameViewTest, APauseInTheStepThatEndsTheLevelStaysUnderTheEndScreen)
{
    // An empty level is lost at once; find the step its lose view comes.
    pushGame("no_such_level");
    const int steps = stepUntilTop("v_gamelose");
    ASSERT_LT(steps, 60 * 30);
    views().popTo("v_mainmenu");
    step();

    pushGame("no_such_level");
    step(steps - 1);
    ASSERT_EQ(views().top()->id(), "v_game");
    press(GLFW_KEY_ESCAPE);
    focused = false;
    step();
    EXPECT_EQ(views().top()->id(), "v_gamelose") << "no pause view over the screen the world has just pushed";
    focused = true;
    step(3);
    EXPECT_EQ(views().top()->id(), "v_gamelose") << "nor later while another view is on top";
}

TEST_F(GameViewTest, AWinIsStoredBeforeItsScreenAndOnlyTheFirstCountsAsFirstClear)
{
    LevelSelectMenu* select = createLevelSelectMenu();
    titleMenus().push(select, false);
    GameView* game = pushGame("1_1");
    step();

    game->onLevelWon();
    auto* win = dynamic_cast<GameWinView*>(views().top());
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->firstClear());
    EXPECT_TRUE(win->newBest());
    ASSERT_TRUE(app->saveData().hasLevelRecord("1_1"));
    EXPECT_TRUE(app->saveData().levelRecord("1_1").complete);
    EXPECT_EQ(app->saveData().dirtyLevel(), 2) << "a stored record is written at once";
    EXPECT_FALSE(select->queue().empty()) << "the level select queued its reveals";
    MusicState music;
    win->getMusic(music);
    EXPECT_EQ(music.track, "levelclear");

    views().popTo("v_mainmenu");
    step();
    game = pushGame("1_1");
    step();
    game->onLevelWon();
    win = dynamic_cast<GameWinView*>(views().top());
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->firstClear());
    EXPECT_FALSE(win->newBest()) << "an equal score is no new best";
}

TEST_F(GameViewTest, RestartLevelLeavesOneNewGameViewThatHasStepped)
{
    views().push(new AppView("v_below"));
    GameView* old = pushGame("1_1");
    step(4);
    ASSERT_GT(old->world()->frameCount(), 1);
    views().push(new AppView("v_pause"));
    views().push(new AppView("v_app_msgbox"));

    // Restarted from inside a view's update, with the old world's own records.
    class Restarter : public AppView {
    public:
        explicit Restarter(GameView* game) : AppView("v_restarter"), game_(game) {}
        void update(float) override
        {
            restartLevel(*owner(), game_->world()->levelData(), game_->world()->runState());
        }

    private:
        GameView* game_;
    };
    views().push(new Restarter(old));
    step();

    ASSERT_EQ(views().size(), 3u);
    EXPECT_EQ(views().at(1)->id(), "v_below");
    auto* fresh = dynamic_cast<GameView*>(views().top());
    ASSERT_NE(fresh, nullptr);
    // The old view is deleted, so its address may come back: a new world has stepped once.
    EXPECT_EQ(fresh->world()->frameCount(), 1) << "one step before it is first drawn";
    EXPECT_EQ(fresh->world()->levelData().name, "1_1");
}
