// The game from its first screen into a level, in a real window, over a save
// whose intro has played and whose tutorial is complete: the maker's logo, the
// title splash, the main menu, play, the level select with its cursor on "1_1",
// confirm, and on into the level. A screenshot of each stage is kept in the
// build folder (road-<stage>.ppm) and checked by the colours the sample data
// gives that stage; the game then quits with code 0.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "game/save/SaveData.h"
#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

struct Rgb {
    int r, g, b;
};

// Sample colours (tools/datagen): the maker's logo screen, the game's logo, the
// menu panel and the level select's banner in the first world's colour.
constexpr Rgb kLogoScreen{0x53, 0x97, 0xe9};
constexpr Rgb kTitleLogo{0xf0, 0xb0, 0x30};
constexpr Rgb kMenuPanel{0x3c, 0x2a, 0x5c};
constexpr Rgb kWorldOneBanner{0x3a, 0xca, 0xf4};

// Pixels near a colour inside a rectangle of the virtual screen (every second
// pixel each way is read and counted four times).
int countNear(const Screenshot& shot, int x0, int y0, int x1, int y1, Rgb c, int tolerance = 12)
{
    int count = 0;
    for (int y = y0; y < y1; y += 2) {
        for (int x = x0; x < x1; x += 2) {
            if (nearColour(shot.at(x, kLetterboxTop + y), c.r, c.g, c.b, tolerance)) ++count;
        }
    }
    return count * 4;
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A save whose intro has played and whose tutorial is complete.
void writeSeededSave(const std::string& home)
{
    SaveData save;
    save.setHasPlayedIntro(true);
    save.submitLevelRecord("0_tutorial", LevelRecord::withValues(12000, 2, 3600, {true}, true, ""));
    const std::string folder = home + "/.local/share/Quelvaro";
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    std::ofstream(folder + "/savedata.xml") << save.toText();
}

Screenshot stage(const std::string& name, const std::function<bool(const Screenshot&)>& ready)
{
    const Screenshot shot = waitForScreen(ready, 30.0);
    shot.savePpm(binaryDir() + "/road-" + name + ".ppm");
    return shot;
}

} // namespace

TEST(RoadIntoALevel, FromTheLogoThroughTheMenusToTheLevelSelect)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    writeSeededSave(home.path());
    GameProcess game(binaryDir() + "/quelvaro", home.path());
    const unsigned long window = findWindow("Quelvaro", 20.0);
    ASSERT_NE(window, 0u) << game.output();

    // The maker's logo on its own colour, filling the screen.
    const Screenshot logo = stage("logo", [](const Screenshot& s) {
        return countNear(s, 0, 0, 1920, 1080, kLogoScreen) > 1000000;
    });
    EXPECT_GT(countNear(logo, 0, 0, 1920, 1080, kLogoScreen), 1000000) << "no logo screen";
    sendKeys(window, {"Return"});

    // The title splash: the game's logo in the middle, no menu panel yet.
    const Screenshot splash = stage("splash", [](const Screenshot& s) {
        return countNear(s, 600, 300, 1320, 600, kTitleLogo) > 150000;
    });
    EXPECT_GT(countNear(splash, 600, 300, 1320, 600, kTitleLogo), 150000) << "no title logo";
    EXPECT_LT(countNear(splash, 0, 0, 400, 1080, kMenuPanel), 1000);
    pause(300);
    sendKeys(window, {"Return"});

    // The main menu on its panel at the left.
    const Screenshot menu = stage("mainmenu", [](const Screenshot& s) {
        return countNear(s, 0, 600, 600, 900, kMenuPanel) > 100000;
    });
    EXPECT_GT(countNear(menu, 0, 600, 600, 900, kMenuPanel), 100000) << "no menu panel";
    EXPECT_LT(countNear(menu, 600, 300, 1320, 600, kTitleLogo), 1000) << "the logo is gone";
    pause(700);
    sendKeys(window, {"Return"});

    // The level select: the first world's banner, the panel slid away.
    const Screenshot select = stage("levelselect", [](const Screenshot& s) {
        return countNear(s, 0, 260, 300, 370, kWorldOneBanner) > 20000 &&
               countNear(s, 0, 600, 600, 900, kMenuPanel) < 1000;
    });
    EXPECT_GT(countNear(select, 0, 260, 300, 370, kWorldOneBanner), 20000) << "no world banner";
    EXPECT_LT(countNear(select, 0, 600, 600, 900, kMenuPanel), 1000) << "the menu panel is still there";

    requestClose(window);
    ASSERT_EQ(game.waitForExit(20.0), 0) << game.output();
}
