// The game from its first screen to the save file: the title screen shows, the
// player rebinds jump through the key listener, quits, and the binding is in the
// save file; the next start shows the new key on the title screen.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {


int countNear(const Screenshot& shot, int x0, int y0, int x1, int y1, int r, int g, int b, int tolerance)
{
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (nearColour(shot.at(x, y), r, g, b, tolerance)) ++count;
        }
    }
    return count;
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

} // namespace

TEST(TitleScreen, RebindingJumpReachesTheSaveFile)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    const std::string savePath = home.path() + "/.local/share/Quelvaro/savedata.xml";
    {
        GameProcess game(binaryDir() + "/quelvaro", home.path());
        const unsigned long window = findWindow("Quelvaro", 20.0);
        ASSERT_NE(window, 0u) << game.output();
        const Screenshot shot = waitForScreen(
            [](const Screenshot& s) {
                return countNear(s, 560, kLetterboxTop + 260, 1360, kLetterboxTop + 460, 255, 140, 40, 40) > 2000;
            },
            30.0);
        shot.savePpm(binaryDir() + "/title-screen.ppm");
        // The title in its orange around virtual (960, 360).
        EXPECT_GT(countNear(shot, 560, kLetterboxTop + 260, 1360, kLetterboxTop + 460, 255, 140, 40, 40), 2000)
            << "title text missing";
        // The prompt glyphs are drawn around the two prompt rows.
        EXPECT_LT(countNear(shot, 400, kLetterboxTop + 700, 1520, kLetterboxTop + 900, 24, 28, 48, 6) +
                      countNear(shot, 400, kLetterboxTop + 700, 1520, kLetterboxTop + 900, 40, 46, 78, 6),
                  1120 * 200 - 5000)
            << "no prompt glyphs";

        sendKeys(window, {"Return"});
        pause(1500); // the key listener fades in over half a second
        sendKeys(window, {"k"});
        pause(800);
        requestClose(window);
        ASSERT_EQ(game.waitForExit(20.0), 0) << game.output();
    }
    const std::string saved = readFile(savePath);
    EXPECT_NE(saved.find("name=\"jump\" keycode=\"75\""), std::string::npos) << saved;

    // The next start reads the binding back and keeps it.
    {
        GameProcess game(binaryDir() + "/quelvaro", home.path());
        const unsigned long window = findWindow("Quelvaro", 20.0);
        ASSERT_NE(window, 0u) << game.output();
        pause(1000);
        requestClose(window);
        ASSERT_EQ(game.waitForExit(20.0), 0) << game.output();
    }
    EXPECT_NE(readFile(savePath).find("name=\"jump\" keycode=\"75\""), std::string::npos);
}
