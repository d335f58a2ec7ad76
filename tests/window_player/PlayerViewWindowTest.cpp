// The player on its fixture level in a real window, on the keyboard through
// the game's default bindings: the test holds Right, then jumps onto the
// platform and holds the shoot key. The view's reports and two screenshots
// must show the player further right and higher up, and a green shot in
// flight ahead of it. The screenshots are kept as player-view-before.ppm and
// player-view-after.ppm in the build folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    bool  operator==(const Box& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// The last two "player x y w h" lines and the most shots reported in one line.
struct Report {
    bool seen = false;
    Box  player;
    Box  before; // the report before the last: the same once the player stands still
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
        Box box;
        if (kind == "player" && (words >> box.x >> box.y >> box.w >> box.h)) {
            r.before = r.seen ? r.player : box;
            r.player = box;
            r.seen = true;
        }
        int shots = 0;
        if (kind == "shots" && (words >> shots)) r.mostShots = std::max(r.mostShots, shots);
    }
    return r;
}

// The fixture level on the screen (the view shows 800 x 450 units of it at
// 2.4 pixels a unit, centred on (400, -150)): the one-way platform's top and
// a point a sixth of the way along it.
constexpr float kPlatformTop = 540.0f + (-120.0f + 150.0f) * 2.4f;
constexpr float kUnderThePlatform = 960.0f + (233.0f - 400.0f) * 2.4f;
// Reports come every 10 steps: a player still over two of them has stopped.
constexpr long kFramesToStop = 2 * kFramesASecond;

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

class PlayerView {
public:
    explicit PlayerView(GameProcess& view, unsigned long window) : view_(view), window_(window) {}

    // Reads the reports until done holds or the window has drawn frames more
    // frames; the last reading either way.
    Report until(const std::function<bool(const Report&)>& done, long frames)
    {
        return readInFrames<Report>(window_, [&] { return parse(view_.output()); }, done, frames);
    }
    // Holds the key until the reports say done, then lets it go.
    Report holdUntil(const char* key, const std::function<bool(const Report&)>& done, long frames)
    {
        setKeyHeld(window_, key, true);
        const Report r = until(done, frames);
        setKeyHeld(window_, key, false);
        return r;
    }
    Report whenStill()
    {
        return until([](const Report& r) { return r.seen && r.player == r.before; }, kFramesToStop);
    }

private:
    GameProcess&  view_;
    unsigned long window_;
};

TEST(PlayerViewWindow, RunsJumpsOntoThePlatformAndShoots)
{
    ASSERT_TRUE(haveDisplay());
    TempDir     home;
    GameProcess view(binaryDir() + "/tools/playerview/playerview", home.path());
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << view.output();
    PlayerView player(view, window);

    const Report before = player.until([](const Report& r) { return r.seen; }, kFramesToSettle);
    ASSERT_TRUE(before.seen) << view.output();
    const Screenshot first = takeScreenshot();
    first.savePpm(binaryDir() + "/player-view-before.ppm");
    EXPECT_FALSE(greenShotRightOf(first, before.player));

    // Run under the platform, then jump up through it until the feet are
    // above it, and land on it: each key is held until the reports say the
    // player is there, whatever the frames take.
    const Report under = player.holdUntil(
        "Right", [](const Report& r) { return r.player.x + r.player.w / 2 >= kUnderThePlatform; }, 5 * kFramesASecond);
    ASSERT_GE(under.player.x + under.player.w / 2, kUnderThePlatform) << "did not run\n" << view.output();
    const Report stopped = player.whenStill();
    ASSERT_TRUE(stopped.player == stopped.before) << "did not stop\n" << view.output();
    const Report up = player.holdUntil(
        "space", [](const Report& r) { return r.player.y + r.player.h < kPlatformTop - 4.0f; }, 5 * kFramesASecond);
    ASSERT_LT(up.player.y + up.player.h, kPlatformTop - 4.0f) << "did not jump above the platform\n" << view.output();
    const Report landed = player.whenStill();
    ASSERT_TRUE(landed.player == landed.before) << "did not land\n" << view.output();

    setKeyHeld(window, "c", true);
    const Screenshot after = waitForScreenInFrames(
        window, [&](const Screenshot& s) { return greenShotRightOf(s, parse(view.output()).player); },
        10 * kFramesASecond);
    const Report moved = parse(view.output());
    setKeyHeld(window, "c", false);
    after.savePpm(binaryDir() + "/player-view-after.ppm");
    requestClose(window);
    EXPECT_EQ(view.waitForExit(kExitSeconds), 0) << view.output();

    EXPECT_GT(moved.player.x, before.player.x + 100.0f) << "moved right";
    EXPECT_LT(moved.player.y, before.player.y - 200.0f) << "up on the platform";
    EXPECT_GT(moved.mostShots, 0);
    EXPECT_TRUE(greenShotRightOf(after, moved.player)) << "a shot in flight ahead of the player";
}

} // namespace
