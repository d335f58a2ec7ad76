// The campaign's first screens in a real window. The game, over a save whose
// intro has played and whose first tutorial page has been seen, goes from its
// logo through the menus and the level select (its cursor on the tutorial)
// into "0_tutorial": the first stage shows the player on the ground, the
// level's solids, the tip prompt for moving and the HUD
// (campaign-0_tutorial.ppm). Then tools/levelview opens the first stage of
// each world's first level (campaign-<id>.ppm; a level not written yet is
// passed over): the HUD over the world's lit scene. (The player is not looked
// for there: each world grades its colours, and a player standing still in
// the view may already be hurt, with another head.)

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/Files.h"
#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"
#include "tests/window_app/TitleRoad.h"

using namespace testing_support;
using namespace title_road;

namespace {

// Sample colours (tools/datagen): the HUD's shots in their no-heat green and
// its full energy meter, and the outline of the first world's walk.
constexpr Rgb kShotsCool{48, 224, 72};
constexpr Rgb kEnergyFull{48, 208, 255};
constexpr Rgb kWalkOutline{74, 36, 16};

// Pixels passing a test inside a rectangle of the virtual screen (every second
// pixel each way, counted four times).
int countWhere(const Screenshot& shot, int x0, int y0, int x1, int y1, bool (*test)(Screenshot::Pixel))
{
    int count = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2)
            if (test(shot.at(x, kLetterboxTop + y))) ++count;
    return count * 4;
}

// The player's orange plating, as the first world grades it (the tutorial's
// world; nothing else in its scene has that colour).
bool playerOrange(Screenshot::Pixel p) { return nearColour(p, 216, 152, 72, 24); }
bool white(Screenshot::Pixel p) { return p.r > 225 && p.g > 225 && p.b > 225; }

// The HUD's shots and energy meter in the top-left panel.
bool hudShows(const Screenshot& s)
{
    return countNear(s, 150, 60, 450, 180, kShotsCool) > 400 && countNear(s, 150, 160, 450, 220, kEnergyFull) > 1200;
}

// Below the HUD's panel.
bool playerShows(const Screenshot& s) { return countWhere(s, 0, 260, 1920, 1080, playerOrange) > 800; }

// The tip on show, boxed at the top middle: its key caps and its white title.
int tipPixels(const Screenshot& s) { return countWhere(s, 560, 60, 1360, 200, white); }

// Frames a level may take to load and fade in its first stage.
constexpr long kFramesToLoadAndFade = 1200;

// A first stage once the intro has faded: the HUD over a lit scene.
bool stageLit(const Screenshot& s) { return hudShows(s) && countNear(s, 0, 0, 1920, 1080, kBlack, 4) < 400000; }

} // namespace

TEST(CampaignWindow, FromTheLevelSelectIntoTheTutorialWithItsTipShown)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    SaveData save;
    save.setHasPlayedIntro(true);
    // The first page would open over the stage; it is seen, so the tip shows at once.
    save.setTutorialViewSeen("basic_movement", true);
    writeSave(home.path(), save);
    GameProcess game(binaryDir() + "/quelvaro", home.path());
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << game.output();

    ASSERT_NO_FATAL_FAILURE(walkToLevelSelect(window));
    ASSERT_TRUE(focusWindow(window)) << "an unfocused window would pause the level";
    waitForFrames(window, kFramesToSettle);
    const Screenshot select = takeScreenshot();
    select.savePpm(binaryDir() + "/campaign-levelselect.ppm");

    // Confirm starts the tutorial (the cursor starts on it: nothing is done yet).
    auto tipShown = [](const Screenshot& s) { return stageLit(s) && playerShows(s) && tipPixels(s) > 3000; };
    ASSERT_FALSE(isLevelSelect(tapWhenSettled(window, "Return", [](const Screenshot& s) { return !isLevelSelect(s); })))
        << "confirm did not leave the level select";
    const Screenshot shot = waitForScreenInFrames(window, tipShown, kFramesToLoadAndFade);
    shot.savePpm(binaryDir() + "/campaign-0_tutorial.ppm");
    EXPECT_TRUE(playerShows(shot)) << "the player";
    EXPECT_TRUE(hudShows(shot)) << "the HUD's shots and energy meter";
    EXPECT_GT(countNear(shot, 0, 880, 40, 1080, kWalkOutline, 8), 200) << "the floor's outline at the level's left end";
    EXPECT_GT(tipPixels(shot), 3000) << "the tip prompt";

    requestClose(window);
    EXPECT_EQ(game.waitForExit(kExitSeconds), 0) << game.output();
}

TEST(CampaignWindow, TheFirstStageOfEachWorldsFirstLevel)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    for (const char* id : {"1_1", "2_1", "3_1", "4_1"}) {
        SCOPED_TRACE(id);
        if (!fileExists(sourceDir() + "/data/levels/" + id + ".xml")) {
            std::printf("%s is not written yet\n", id);
            continue;
        }
        TempDir             home;
        GameProcess         view(binaryDir() + "/tools/levelview/levelview", home.path(), "", {id});
        const unsigned long window = findWindow("Quelvaro", kStartSeconds);
        ASSERT_NE(window, 0u) << view.output();
        ASSERT_TRUE(stageLit(waitForScreenInFrames(window, stageLit, kFramesToLoadAndFade)))
            << "no lit stage" << view.output();
        waitForFrames(window, kFramesASecond); // the intro's last fade and the camera's ease
        const Screenshot shot = takeScreenshot();
        shot.savePpm(binaryDir() + "/campaign-" + id + ".ppm");
        EXPECT_TRUE(hudShows(shot)) << "the HUD";
        EXPECT_LT(countNear(shot, 0, 0, 1920, 1080, kBlack, 4), 400000) << "still dark";
        requestClose(window);
        EXPECT_EQ(view.waitForExit(kExitSeconds), 0) << view.output();
    }
}
