// The sample level in a real window: tools/levelview starts the game on 1_1.
// Once the intro has faded in, the world's sky, the floor and the player show;
// held Right walks the player into the arena, where the grunt stands. Screenshots are kept as level-view-intro.ppm and level-view-arena.ppm
// in the build folder.

#include <gtest/gtest.h>

#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

constexpr int    kTopBar      = 60; // a 1920 x 1200 screen letterboxes 1080 rows at y 60
constexpr double kWaitSeconds = 40.0;
constexpr int    kTolerance   = 16;

struct Rgb {
    int r, g, b;
};
// Colours of the sample data: world 1's sky, its first solid colour (the
// floor), the player's head and the grunt's head regions.
constexpr Rgb kSky{75, 209, 156};
constexpr Rgb kFloor{215, 92, 28};
constexpr Rgb kPlayerHead{80, 230, 75};
constexpr Rgb kGruntHead{195, 60, 174};
// Samples (one per 4 x 4 pixels): most of the screen, a floor strip, a head.
constexpr int kSkySamples   = 40000;
constexpr int kFloorSamples = 5000;
constexpr int kHeadSamples  = 100;

int countNear(const Screenshot& shot, Rgb c, int tolerance)
{
    int count = 0;
    for (int y = kTopBar; y < kTopBar + 1080; y += 4)
        for (int x = 0; x < 1920; x += 4)
            if (nearColour(shot.at(x, y), c.r, c.g, c.b, tolerance)) ++count;
    return count;
}

} // namespace

TEST(LevelViewWindow, IntroFadesInAndTheArenaShowsTheGrunt)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir     home;
    GameProcess view(binaryDir() + "/tools/levelview/levelview", home.path());
    const unsigned long window = findWindow("Quelvaro", 30.0);
    ASSERT_NE(window, 0u) << view.output();

    // The first frames are under the intro's dark overlay; once it has faded
    // the world 1 sky fills most of the screen.
    Screenshot intro = waitForScreen([](const Screenshot& s) { return countNear(s, kSky, kTolerance) > kSkySamples; },
                                     kWaitSeconds);
    intro.savePpm(binaryDir() + "/level-view-intro.ppm");
    ASSERT_GT(countNear(intro, kSky, kTolerance), kSkySamples) << view.output();
    EXPECT_GT(countNear(intro, kFloor, kTolerance), kFloorSamples);
    EXPECT_GT(countNear(intro, kPlayerHead, kTolerance), kHeadSamples);
    EXPECT_EQ(countNear(intro, kGruntHead, kTolerance), 0); // the grunt waits in the arena

    // Walk right into the arena (the intro takes no input, and a slow server
    // runs the game slower than real time): hold Right a second at a time
    // until the grunt shows, for at most 20 seconds.
    auto gruntShows = [](const Screenshot& s) { return countNear(s, kGruntHead, kTolerance) > kHeadSamples; };
    Screenshot arena = takeScreenshot();
    for (int held = 0; held < 20 && !gruntShows(arena); ++held) {
        holdKey(window, "Right", 1.0);
        arena = takeScreenshot();
    }
    arena = waitForScreen(gruntShows, 10.0);
    arena.savePpm(binaryDir() + "/level-view-arena.ppm");
    EXPECT_GT(countNear(arena, kGruntHead, kTolerance), kHeadSamples);
    EXPECT_GT(countNear(arena, kPlayerHead, kTolerance), kHeadSamples);
    EXPECT_GT(countNear(arena, kSky, kTolerance), kSkySamples);
    requestClose(window);
    EXPECT_EQ(view.waitForExit(30.0), 0) << view.output();
}
