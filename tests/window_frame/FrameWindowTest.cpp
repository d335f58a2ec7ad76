// The real game in a real window: letterboxed virtual screen, drawn content, and
// a clean exit when the window is closed.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

bool near(Screenshot::Pixel p, int r, int g, int b, int tolerance = 8)
{
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

} // namespace

TEST(FrameWindow, LetterboxedScreenAndCleanExit)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    GameProcess game(binaryDir() + "/quelvaro", home.path());
    const unsigned long window = findWindow("Quelvaro", 20.0);
    ASSERT_NE(window, 0u) << game.output();
    // The start-up load comes before the first frame: on a loaded machine wait
    // for the title view's background rather than a fixed time.
    Screenshot shot;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        shot = takeScreenshot();
    } while (!near(shot.at(10, 61), 24, 28, 48) && std::chrono::steady_clock::now() < deadline);
    ASSERT_EQ(shot.width, 1920);
    ASSERT_EQ(shot.height, 1200);
    shot.savePpm(binaryDir() + "/frame-window.ppm");

    // A 1920 x 1200 fullscreen window letterboxes the virtual screen at (0, 60).
    for (int x : {0, 700, 1919}) {
        EXPECT_TRUE(near(shot.at(x, 10), 0, 0, 0)) << "top bar at x " << x;
        EXPECT_TRUE(near(shot.at(x, 59), 0, 0, 0)) << "top bar edge at x " << x;
        EXPECT_TRUE(near(shot.at(x, 1141), 0, 0, 0)) << "bottom bar at x " << x;
    }
    // The title screen's background just inside the letterbox, top and bottom.
    EXPECT_TRUE(near(shot.at(10, 61), 24, 28, 48));
    EXPECT_TRUE(near(shot.at(100, 60 + 200), 24, 28, 48));
    EXPECT_TRUE(near(shot.at(1900, 60 + 1070), 24, 28, 48));

    requestClose(window);
    EXPECT_EQ(game.waitForExit(20.0), 0) << game.output();
}
