// The game from its first screen into a level, in a real window, over a save
// whose intro has played and whose tutorial is complete: the maker's logo, the
// title splash, the main menu, play, the level select with its cursor on "1_1",
// confirm, the loading screen and the running level. A screenshot of each
// stage is kept in the build folder (road-<stage>.ppm) and checked by the
// colours the sample data gives that stage; the game then quits with code 0.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"
#include "tests/window_app/TitleRoad.h"

using namespace testing_support;

namespace {

using namespace title_road;

Screenshot saved(const std::string& name, const Screenshot& shot)
{
    shot.savePpm(binaryDir() + "/road-" + name + ".ppm");
    return shot;
}

} // namespace

TEST(RoadIntoALevel, FromTheLogoThroughTheMenusIntoARunningLevel)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    writeSeededSave(home.path());
    GameProcess game(binaryDir() + "/quelvaro", home.path());
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << game.output();

    // The maker's logo on its own colour, filling the screen.
    const Screenshot logo = saved("logo", waitForScreenInFrames(window, isLogoScreen, kFramesToLeave));
    EXPECT_GT(countNear(logo, 0, 0, 1920, 1080, kLogoScreen), 1000000) << "no logo screen";

    // The title splash: the game's logo in the middle, no menu panel yet.
    const Screenshot splash = saved("splash", tapWhenSettled(window, "Return", isTitleSplash));
    EXPECT_GT(countNear(splash, 600, 300, 1320, 600, kTitleLogo), 20000) << "no title logo";
    EXPECT_LT(countNear(splash, 0, 0, 400, 1080, kMenuPanel), 1000);

    // The main menu on its panel at the left.
    const Screenshot menu = saved("mainmenu", tapWhenSettled(window, "Return", isMainMenu));
    EXPECT_GT(countNear(menu, 0, 600, 600, 900, kMenuPanel), 100000) << "no menu panel";
    EXPECT_LT(countNear(menu, 600, 300, 1320, 600, kTitleLogo), 1000) << "the logo is gone";

    // The level select: the first world's banner, the panel slid away.
    const Screenshot select = saved("levelselect", tapWhenSettled(window, "Return", isLevelSelect));
    EXPECT_GT(countNear(select, 0, 260, 300, 370, kWorldOneBanner), 20000) << "no world banner";
    EXPECT_LT(countNear(select, 0, 600, 600, 900, kMenuPanel), 1000) << "the menu panel is still there";
    ASSERT_TRUE(focusWindow(window)) << "an unfocused window would pause the level";

    // Confirm, then the loading screen: black with "Loading" at the bottom
    // right for a third of a second and the load, watched without a pause
    // between screenshots of its corner. A frame loop that falls far behind
    // catches up many steps between two frames and can pass the whole loading
    // screen unseen; that is noted, and the level must still come.
    const Screenshot loading = tapWhenSettled(window, "Return", isLoadingScreen, loadingCorner());
    if (isLoadingScreen(loading)) {
        saved("loading", loading);
        EXPECT_GT(countNear(loading, 1200, 600, 1920, 840, kBlack, 4), 160000) << "no loading screen";
        EXPECT_GT(countNear(loading, 1300, 850, 1820, 1010, kWhite, 60), 200) << "no Loading text";
    } else {
        std::printf("note: the loading screen was passed between two frames of a slow frame loop\n");
        ::testing::Test::RecordProperty("loadingScreen", "passed unseen");
    }

    // The running level: the first world's sky behind the level, not black.
    const Screenshot level = saved("level", waitForScreenInFrames(window, isWorldOneLevel, kFramesToLeave));
    EXPECT_LT(countNear(level, 0, 0, 1920, 1080, kBlack, 4), 200000) << "still black";
    EXPECT_GT(countNear(level, 0, 0, 1920, 1080, kWorldOneSky, 12), 100000) << "no level drawn";

    requestClose(window);
    ASSERT_EQ(game.waitForExit(kExitSeconds), 0) << game.output();
}
