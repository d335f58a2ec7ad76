// The sample skeletons in a real window: tools/skelgen's skeletonview shows the
// player cycling through its animations and the intro cutscene playing its
// events. The cutscene must raise its events in order (and the view's marker for
// each must light), its backdrop must show the backdrop region's own pixels
// where the skeleton puts it, and the player must be drawn and change pose.
// The last screenshot is kept as skeleton-view.ppm in the build folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "engine/assets/TextureAtlas.h"
#include "engine/render/PngImage.h"
#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

constexpr int kTolerance = 12; // per channel
constexpr long kFramesToEnd = 60 * kFramesASecond; // the cutscene, with frames to spare
constexpr int    kPlayerInk = 8000; // pixels of the player's box that show the player
constexpr int    kPoseChange = 500; // pixels that differ between two poses

// Where the view draws, in virtual-screen units (see tools/skelgen/SkeletonView.cpp).
constexpr int kPlayerLeft = 230, kPlayerTop = 520, kPlayerRight = 730, kPlayerBottom = 960;
// The backdrop attachment: 1560 x 760 at (960, 516) of the cutscene, drawn at
// half size from (960, 270).
constexpr float kBackdropLeft = 960.0f + (960.0f - 780.0f) * 0.5f;
constexpr float kBackdropTop = 270.0f + (516.0f - 380.0f) * 0.5f;
constexpr float kBackdropWidth = 780.0f;
constexpr float kBackdropHeight = 380.0f;

struct Marker {
    std::string name;
    float       x, y, w, h;
};

std::vector<std::string> linesStarting(const std::string& output, const std::string& word)
{
    std::vector<std::string> lines;
    std::istringstream       in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(word + " ", 0) == 0) lines.push_back(line.substr(word.size() + 1));
    }
    return lines;
}

// Pixels in the rectangle that differ from the background.
int drawnPixels(const Screenshot& shot, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const Screenshot::Pixel p = shot.at(x, kLetterboxTop + y);
            if (std::abs(p.r - 24) + std::abs(p.g - 24) + std::abs(p.b - 32) > 30) ++count;
        }
    }
    return count;
}

int differingPixels(const Screenshot& a, const Screenshot& b, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const Screenshot::Pixel p = a.at(x, kLetterboxTop + y), q = b.at(x, kLetterboxTop + y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) ++count;
        }
    }
    return count;
}

} // namespace

TEST(SkeletonViewWindow, PlayerCyclesAndCutscenePlaysItsEvents)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir     home;
    GameProcess view(binaryDir() + "/tools/skelgen/skeletonview", home.path());
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << view.output();

    // Two looks at the player while the cutscene plays, then wait for its end.
    // The start-up load comes before the first frame: wait for a frame with
    // the player in it, then for one in which the pose has moved on.
    const Screenshot early = waitForScreenInFrames(
        window,
        [](const Screenshot& s) {
            return s.height == kScreenHeight &&
                   drawnPixels(s, kPlayerLeft, kPlayerTop, kPlayerRight, kPlayerBottom) > kPlayerInk;
        },
        kFramesToLeave);
    const Screenshot later = waitForScreenInFrames(
        window,
        [&](const Screenshot& s) {
            return differingPixels(early, s, kPlayerLeft, kPlayerTop, kPlayerRight, kPlayerBottom) > kPoseChange;
        },
        kFramesToLeave);
    waitInFrames(window, [&] { return linesStarting(view.output(), "event").size() >= 9; }, kFramesToEnd);
    waitForFrames(window, kFramesToSettle); // the last marker lit
    const Screenshot shot = takeScreenshot();
    ASSERT_EQ(shot.height, kScreenHeight);
    shot.savePpm(binaryDir() + "/skeleton-view.ppm");
    requestClose(window);
    EXPECT_EQ(view.waitForExit(kExitSeconds), 0) << view.output();
    const std::string output = view.output();

    EXPECT_EQ(linesStarting(output, "event"),
              (std::vector<std::string>{"music 1 ", "sfx 0 intro/whoosh", "screenshake 0 small", "wait 0 ",
                                        "transition 0 ", "music 2 ", "sfx 0 intro/robot_alarm", "screenshake 0 big",
                                        "end 0 "}));
    const std::vector<std::string> anims = linesStarting(output, "anim");
    ASSERT_GE(anims.size(), 4u) << output;
    EXPECT_EQ(anims[0], "ability_pickup");
    EXPECT_EQ(anims[1], "special_air_down");
    EXPECT_EQ(anims[2], "special_air_up");

    // Every marker lit in its event's colour.
    int markers = 0;
    for (const std::string& line : linesStarting(output, "marker")) {
        std::istringstream words(line);
        Marker             m;
        ASSERT_TRUE(words >> m.name >> m.x >> m.y >> m.w >> m.h) << line;
        const Screenshot::Pixel p = shot.at(int(m.x + m.w / 2), kLetterboxTop + int(m.y + m.h / 2));
        EXPECT_FALSE(std::abs(p.r - 70) < 4 && std::abs(p.g - 70) < 4 && std::abs(p.b - 80) < 4) << m.name << " unlit";
        ++markers;
    }
    EXPECT_EQ(markers, 6);

    // The player is drawn and its pose changed between the two early looks.
    EXPECT_GT(drawnPixels(shot, kPlayerLeft, kPlayerTop, kPlayerRight, kPlayerBottom), kPlayerInk);
    EXPECT_GT(differingPixels(early, later, kPlayerLeft, kPlayerTop, kPlayerRight, kPlayerBottom), kPoseChange);

    // The backdrop shows its own region's pixels (its atlas lives on a shared
    // texture page, so this also checks the page mapping).
    const std::string atlasPath = sourceDir() + "/data/gfx/cutscene_intro";
    const AtlasDescription atlas = readAtlasDescription(atlasPath + ".xml");
    const PngImage         png = loadImagePixels(atlasPath + ".png");
    ASSERT_NE(png.pixels, nullptr);
    const AtlasImage* backdrop = nullptr;
    for (const AtlasImage& image : atlas.images) {
        if (image.name == "cutscene_intro_bg") backdrop = &image;
    }
    ASSERT_TRUE(backdrop);
    for (const auto& [fx, fy] : {std::pair{0.08f, 0.12f}, {0.9f, 0.85f}, {0.1f, 0.8f}}) {
        const int sx = int(kBackdropLeft + kBackdropWidth * fx);
        const int sy = int(kBackdropTop + kBackdropHeight * fy);
        const int tx = int(backdrop->rect.x + backdrop->rect.w * fx);
        const int ty = int(backdrop->rect.y + backdrop->rect.h * fy);
        const uint8_t*          texel = png.pixels + (size_t(ty) * size_t(png.width) + size_t(tx)) * 4;
        const Screenshot::Pixel p = shot.at(sx, kLetterboxTop + sy);
        EXPECT_NEAR(p.r, texel[0], kTolerance) << fx << "," << fy;
        EXPECT_NEAR(p.g, texel[1], kTolerance) << fx << "," << fy;
        EXPECT_NEAR(p.b, texel[2], kTolerance) << fx << "," << fy;
    }
    std::free(png.pixels);
}
