// A level's leaderboard in a real window, over the seeded save of the title
// tests and a store folder seeded with "1_1"'s board: from the level select the
// third button opens the world page (screenshot leaderboard-world.ppm), the
// third button again the your-score page (leaderboard-yourscore.ppm). With the
// store folder unusable the same press shows the communication error
// (leaderboard-error.ppm) and confirm returns to the level select.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"
#include "tests/window_app/TitleRoad.h"

using namespace testing_support;
using namespace title_road;

namespace {

// Bright text in the rows' column, where the level select draws no white.
int rowText(const Screenshot& s) { return countNear(s, 640, 334, 1280, 834, kWhite, 16); }
// Bright text of the tab at [x0, x1) on the tab line.
int tabText(const Screenshot& s, int x0, int x1) { return countNear(s, x0, 264, x1, 304, kWhite, 16); }
// The level select's banner is gone: darkened by the veil, or left behind
// with the level select.
bool noBanner(const Screenshot& s) { return countNear(s, 0, 260, 300, 370, kWorldOneBanner) < 1000; }
// The error's text in the middle of the screen.
int centreText(const Screenshot& s) { return countNear(s, 560, 540, 1360, 590, kWhite, 16); }

// "1_1"'s board: users 1 to 12, user n at rank n; the player is user 8.
void writeStore(const TempDir& home)
{
    std::string board = "quelvaro-store leaderboard 1\ndescending\t1\n";
    for (int n = 1; n <= 12; ++n) board += std::to_string(n) + "\t" + std::to_string(50000 - 1000 * n) + "\n";
    home.write(".local/share/Quelvaro/store/board_leaderboard_1.txt", board);
    home.write(".local/share/Quelvaro/store/user.txt", "quelvaro-store user 1\n8\tPlayer\n");
    std::string users = "quelvaro-store users 1\n";
    const char* const names[] = {"Ada", "Brook", "Cato", "Dana", "Emil", "Fern", "Gus", "", "Ivo", "Juno", "Kai", "Lux"};
    for (int n = 1; n <= 12; ++n) {
        if (n != 8) users += std::to_string(n) + "\t" + (n == 3 ? "1" : "0") + "\t" + names[n - 1] + "\n";
    }
    home.write(".local/share/Quelvaro/store/users.txt", users);
}

// Waits until the screen has held still over kFramesToSettle frames: the page
// has ended its slide and fade, and menus drop the input of every step while
// they move.
void settle(unsigned long window)
{
    waitUntilStill(window, [] { return screenSum(); });
}

Screenshot saved(const Screenshot& shot, const std::string& name)
{
    shot.savePpm(binaryDir() + "/leaderboard-" + name + ".ppm");
    return shot;
}

} // namespace

TEST(LeaderboardWindow, TheLevelSelectOpensTheBoardAndTheThirdButtonSwitchesItsFilter)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    writeSeededSave(home.path());
    writeStore(home);
    GameProcess game(binaryDir() + "/quelvaro", home.path());
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << game.output();
    ASSERT_NO_FATAL_FAILURE(walkToLevelSelect(window));

    settle(window);
    holdKeyUntil(window, "space", [](const Screenshot& s) { return rowText(s) > 10000 && noBanner(s); });
    settle(window); // the page fades in, and only then takes the next press
    const Screenshot world = saved(takeScreenshot(), "world");
    EXPECT_GT(rowText(world), 10000) << "no rows on the page\n" << game.output();
    const int worldTab = tabText(world, 640, 760);
    EXPECT_GT(worldTab, 500) << "the world tab is lit";

    const Screenshot around = saved(
        holdKeyUntil(window, "space",
                  [&](const Screenshot& s) { return tabText(s, 640, 760) < worldTab / 4 && rowText(s) > 10000; }),
        "yourscore");
    EXPECT_LT(tabText(around, 640, 760), worldTab / 4) << "the world tab is dimmed";
    EXPECT_GT(rowText(around), 10000) << "the rows around the player";

    requestClose(window);
    ASSERT_EQ(game.waitForExit(kExitSeconds), 0) << game.output();
}

TEST(LeaderboardWindow, WithTheStoreFolderUnusableThePressShowsTheErrorAndConfirmReturns)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    writeSeededSave(home.path());
    home.write(".local/share/Quelvaro/store", "not a folder");
    GameProcess game(binaryDir() + "/quelvaro", home.path());
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << game.output();
    ASSERT_NO_FATAL_FAILURE(walkToLevelSelect(window));

    settle(window);
    const Screenshot error =
        saved(holdKeyUntil(window, "space", [](const Screenshot& s) { return noBanner(s) && centreText(s) > 1000; }),
              "error");
    EXPECT_TRUE(noBanner(error)) << "the veil darkens the level select";
    EXPECT_GT(centreText(error), 1000) << "the error's text";

    EXPECT_TRUE(isLevelSelect(holdKeyUntil(window, "Return", isLevelSelect))) << "confirm returns to the level select";

    requestClose(window);
    ASSERT_EQ(game.waitForExit(kExitSeconds), 0) << game.output();
    EXPECT_NE(game.output().find("Could not init Steam API"), std::string::npos);
}
