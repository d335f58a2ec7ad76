// The player on its fixture level in a real window, on the keyboard through
// the game's default bindings: xdotool holds Right, then jumps onto the
// platform and holds the shoot key. The view's reports and two screenshots
// must show the player further right and higher up, and a green shot in
// flight ahead of it. The screenshots are kept as player-view-before.ppm and
// player-view-after.ppm in the build folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

constexpr double kWaitSeconds = 30.0;

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

// The last "player x y w h" line and the most shots reported in one line.
struct Report {
    bool seen = false;
    Box  player;
    int  mostShots = 0;
};

Report parse(const std::string& output)
{
    Report             r;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string        kind;
        words >> kind;
        if (kind == "player" && (words >> r.player.x >> r.player.y >> r.player.w >> r.player.h)) r.seen = true;
        int shots = 0;
        if (kind == "shots" && (words >> shots)) r.mostShots = std::max(r.mostShots, shots);
    }
    return r;
}

void sleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::milliseconds(int(s * 1000.0))); }

// A strong green on the screen right of the box and within its rows: the
// streak of a cool shot.
bool greenShotRightOf(const Screenshot& shot, const Box& b)
{
    for (int y = kLetterboxTop + int(b.y); y < kLetterboxTop + int(b.y + b.h); ++y) {
        for (int x = int(b.x + b.w); x < shot.width; ++x) {
            const Screenshot::Pixel p = shot.at(x, y);
            if (p.g > 180 && p.r < 130 && p.b < 150) return true;
        }
    }
    return false;
}

TEST(PlayerViewWindow, RunsJumpsOntoThePlatformAndShoots)
{
    ASSERT_TRUE(haveDisplay());
    TempDir     home;
    GameProcess view(binaryDir() + "/tools/playerview/playerview", home.path());
    const unsigned long window = findWindow("Quelvaro", kWaitSeconds);
    ASSERT_NE(window, 0u) << view.output();

    Report before;
    for (double waited = 0.0; waited < kWaitSeconds && !before.seen; waited += 0.2) {
        sleepSeconds(0.2);
        before = parse(view.output());
    }
    ASSERT_TRUE(before.seen) << view.output();
    const Screenshot first = takeScreenshot();
    first.savePpm(binaryDir() + "/player-view-before.ppm");
    EXPECT_FALSE(greenShotRightOf(first, before.player));

    // Run under the platform, then jump up through it and land on it.
    setKeyHeld(window, "Right", true);
    sleepSeconds(0.45);
    setKeyHeld(window, "Right", false);
    setKeyHeld(window, "space", true);
    sleepSeconds(0.45);
    setKeyHeld(window, "space", false);
    sleepSeconds(1.2);

    setKeyHeld(window, "c", true);
    const Screenshot after = waitForScreen(
        [&](const Screenshot& s) { return greenShotRightOf(s, parse(view.output()).player); }, 10.0);
    const Report moved = parse(view.output());
    setKeyHeld(window, "c", false);
    after.savePpm(binaryDir() + "/player-view-after.ppm");
    requestClose(window);
    EXPECT_EQ(view.waitForExit(30.0), 0) << view.output();

    EXPECT_GT(moved.player.x, before.player.x + 100.0f) << "moved right";
    EXPECT_LT(moved.player.y, before.player.y - 200.0f) << "up on the platform";
    EXPECT_GT(moved.mostShots, 0);
    EXPECT_TRUE(greenShotRightOf(after, moved.player)) << "a shot in flight ahead of the player";
}

} // namespace
