#pragma once
// What the window tests of the title screen share: seeded saves (by default
// the intro played and the tutorial complete, so the level select opens on
// "1_1"), the sample colours that tell the title's screens apart, the test of
// each screen on the way from the maker's logo to the level select, and the
// walk there.

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/save/SaveData.h"
#include "tests/support/GameWindow.h"

namespace title_road {

using testing_support::Screenshot;

struct Rgb {
    int r, g, b;
};

// Sample colours (tools/datagen): the maker's logo screen, the game's logo, the
// menu panel, the level select's banner in the first world's colour and the
// foot of the first world's sky.
inline constexpr Rgb kLogoScreen{0x53, 0x97, 0xe9};
inline constexpr Rgb kTitleLogo{0xf0, 0xb0, 0x30};
inline constexpr Rgb kMenuPanel{0x3c, 0x2a, 0x5c};
inline constexpr Rgb kWorldOneBanner{0x15, 0x77, 0xc0};
inline constexpr Rgb kWorldOneSky{0xa8, 0x58, 0x7a}; // the foot of the first world's sky
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// Pixels near a colour inside a rectangle of the virtual screen (every second
// pixel each way is read and counted four times); only those the shot holds.
inline int countNear(const Screenshot& shot, int x0, int y0, int x1, int y1, Rgb c, int tolerance = 12)
{
    int count = 0;
    for (int y = y0; y < y1; y += 2) {
        for (int x = x0; x < x1; x += 2) {
            const int sy = testing_support::kLetterboxTop + y;
            if (shot.contains(x, sy) && testing_support::nearColour(shot.at(x, sy), c.r, c.g, c.b, tolerance)) {
                ++count;
            }
        }
    }
    return count * 4;
}

// The save folder of a game started with HOME at home.
inline std::string saveFolder(const std::string& home) { return home + "/.local/share/Quelvaro"; }

// The save file of a game started with HOME at home.
inline void writeSave(const std::string& home, const SaveData& save)
{
    ASSERT_EQ(std::system(("mkdir -p '" + saveFolder(home) + "'").c_str()), 0);
    std::ofstream(saveFolder(home) + "/savedata.xml") << save.toText();
}

// A save whose intro has played and whose levels before the given one are
// complete (by default the tutorial, so the level select opens on "1_1").
inline void writeSeededSave(const std::string& home, const std::vector<std::string>& complete = {"0_tutorial"})
{
    SaveData save;
    save.setHasPlayedIntro(true);
    for (const std::string& id : complete)
        save.submitLevelRecord(id, LevelRecord::withValues(12000, 2, 3600, {true}, true, ""));
    writeSave(home, save);
}

// The screens on the way, each told by its colours.
inline bool isLogoScreen(const Screenshot& s) { return countNear(s, 0, 0, 1920, 1080, kLogoScreen) > 1000000; }
// The game's logo in the middle (its gold letters), no menu panel yet.
inline bool isTitleSplash(const Screenshot& s)
{
    return countNear(s, 600, 300, 1320, 600, kTitleLogo) > 20000 && countNear(s, 0, 0, 400, 1080, kMenuPanel) < 1000;
}
// The main menu on its panel at the left, the logo gone.
inline bool isMainMenu(const Screenshot& s)
{
    return countNear(s, 0, 600, 600, 900, kMenuPanel) > 100000 && countNear(s, 600, 300, 1320, 600, kTitleLogo) < 1000;
}
// The first world's banner, the menu panel slid away.
inline bool isLevelSelect(const Screenshot& s)
{
    return countNear(s, 0, 260, 300, 370, kWorldOneBanner) > 20000 && countNear(s, 0, 600, 600, 900, kMenuPanel) < 1000;
}

// The bottom-right corner of the virtual screen, where the loading screen
// writes "Loading": enough to tell that screen, and quick to read.
inline testing_support::ScreenArea loadingCorner() { return {1200, testing_support::kLetterboxTop + 600, 720, 480}; }
// The loading screen: black with "Loading" at the bottom right.
inline bool isLoadingScreen(const Screenshot& s)
{
    return countNear(s, 1200, 600, 1920, 840, kBlack, 4) > 160000 && countNear(s, 1300, 850, 1820, 1010, kWhite, 60) > 200;
}
// A running level of the first world: its sky, not black.
inline bool isWorldOneLevel(const Screenshot& s)
{
    return countNear(s, 0, 0, 1920, 1080, kBlack, 4) < 200000 && countNear(s, 0, 0, 1920, 1080, kWorldOneSky, 12) > 100000;
}

// Waits until the screen on show takes input (each of the title's screens
// does within kFramesToSettle frames of coming in), taps the key once and
// screenshots the area (the whole screen by default) until ready(shot) holds
// or kFramesToLeave frames have been drawn; the last screenshot either way. A
// key the screen did not act on is a failure, never pressed again: a second
// press could act twice.
inline Screenshot tapWhenSettled(unsigned long window, const std::string& key,
                                 const std::function<bool(const Screenshot&)>& ready,
                                 testing_support::ScreenArea area = {})
{
    testing_support::waitForFrames(window, testing_support::kFramesToSettle);
    testing_support::tapKey(window, key);
    return testing_support::waitForScreenInFrames(window, ready, testing_support::kFramesToLeave, area);
}

// From the logo to the main menu, "play" selected.
inline void walkToMainMenu(unsigned long window)
{
    using namespace testing_support;
    ASSERT_TRUE(isLogoScreen(waitForScreenInFrames(window, isLogoScreen, kFramesToLeave))) << "no logo screen";
    ASSERT_TRUE(isTitleSplash(tapWhenSettled(window, "Return", isTitleSplash))) << "no title splash";
    ASSERT_TRUE(isMainMenu(tapWhenSettled(window, "Return", isMainMenu))) << "no main menu";
}

// From the logo to the level select (which takes input once it has settled).
inline void walkToLevelSelect(unsigned long window)
{
    ASSERT_NO_FATAL_FAILURE(walkToMainMenu(window));
    const Screenshot shot = tapWhenSettled(window, "Return", isLevelSelect);
    if (!isLevelSelect(shot)) shot.savePpm(testing_support::binaryDir() + "/no-level-select.ppm");
    ASSERT_TRUE(isLevelSelect(shot)) << "no level select";
}

} // namespace title_road
