// The real game in a real window: letterboxed virtual screen, drawn content, and
// a clean exit when the window is closed.

#include <gtest/gtest.h>

#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

TEST(FrameWindow, LetterboxedScreenAndCleanExit)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    GameProcess game(binaryDir() + "/quelvaro", home.path());
    const unsigned long window = findWindow("Quelvaro", 20.0);
    ASSERT_NE(window, 0u) << game.output();
    // The start-up load comes before the first frame: on a loaded machine wait
    // for the title view's background rather than a fixed time.
    const Screenshot shot =
        waitForScreen([](const Screenshot& s) { return nearColour(s.at(10, kLetterboxTop + 1), 24, 28, 48); }, 20.0);
    ASSERT_EQ(shot.width, kScreenWidth);
    ASSERT_EQ(shot.height, kScreenHeight);
    shot.savePpm(binaryDir() + "/frame-window.ppm");

    // A fullscreen window letterboxes the virtual screen at (0, kLetterboxTop).
    for (int x : {0, 700, 1919}) {
        EXPECT_TRUE(nearColour(shot.at(x, 10), 0, 0, 0)) << "top bar at x " << x;
        EXPECT_TRUE(nearColour(shot.at(x, kLetterboxTop - 1), 0, 0, 0)) << "top bar edge at x " << x;
        EXPECT_TRUE(nearColour(shot.at(x, kLetterboxTop + 1081), 0, 0, 0)) << "bottom bar at x " << x;
    }
    // The title screen's background just inside the letterbox, top and bottom.
    EXPECT_TRUE(nearColour(shot.at(10, kLetterboxTop + 1), 24, 28, 48));
    EXPECT_TRUE(nearColour(shot.at(100, kLetterboxTop + 200), 24, 28, 48));
    EXPECT_TRUE(nearColour(shot.at(1900, kLetterboxTop + 1070), 24, 28, 48));

    requestClose(window);
    EXPECT_EQ(game.waitForExit(20.0), 0) << game.output();
}
