// A hand-built world in a real window: tools/worldview draws one panel per world
// with its floor in the world palette's solid colour, the stand-in player and a
// grunt in the world's skin, graded by the world's grading image. Each panel
// must show its own grunt body colour as its grading turns it, and none of the
// other worlds' bodies; the player must be drawn where the view put it. The
// screenshot is kept as world-view.ppm in the build folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/render/PngImage.h"
#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"
#include "tools/datagen/AssetLists.h"

using namespace testing_support;

namespace {

constexpr int kColourTolerance = 20; // per channel, after grading
constexpr int kBackground[3] = {28, 30, 40};

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

// "<kind> <index> <x> <y> <w> <h>" lines of the view's output.
std::map<std::string, std::map<int, Box>> parseLayout(const std::string& output)
{
    std::map<std::string, std::map<int, Box>> layout;
    std::istringstream                        in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string        kind;
        int                index = 0;
        Box                b;
        if (words >> kind >> index >> b.x >> b.y >> b.w >> b.h) layout[kind][index] = b;
    }
    return layout;
}

struct Rgb {
    float r = 0, g = 0, b = 0;
};

Rgb hexColour(const std::string& hex)
{
    const unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
    return {float((v >> 16) & 0xFF), float((v >> 8) & 0xFF), float(v & 0xFF)};
}

// A colour through a grading strip as the sprite program reads it: 16 blue
// slices of 16 x 16 red-green cells, linear between cells and between slices.
Rgb graded(const PngImage& strip, Rgb c)
{
    auto texel = [&](int column, int row) {
        const uint8_t* p = strip.pixels + (size_t(row) * size_t(strip.width) + size_t(column)) * 4;
        return Rgb{float(p[0]), float(p[1]), float(p[2])};
    };
    auto lerp = [](Rgb a, Rgb b, float t) {
        return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
    };
    auto slice = [&](int s) {
        const float rr = c.r / 255.0f * 15.0f, gg = c.g / 255.0f * 15.0f;
        const int   r0 = int(rr), g0 = int(gg), r1 = std::min(r0 + 1, 15), g1 = std::min(g0 + 1, 15);
        const Rgb   top = lerp(texel(s * 16 + r0, g0), texel(s * 16 + r1, g0), rr - float(r0));
        const Rgb   bottom = lerp(texel(s * 16 + r0, g1), texel(s * 16 + r1, g1), rr - float(r0));
        return lerp(top, bottom, gg - float(g0));
    };
    const float bb = c.b / 255.0f * 15.0f;
    const int   lower = int(bb), upper = std::min(lower + 1, 15);
    return lerp(slice(lower), slice(upper), bb - float(lower));
}

bool near(Screenshot::Pixel p, Rgb c, int tolerance)
{
    return std::abs(p.r - int(std::lround(c.r))) <= tolerance && std::abs(p.g - int(std::lround(c.g))) <= tolerance &&
           std::abs(p.b - int(std::lround(c.b))) <= tolerance;
}

int countNear(const Screenshot& shot, const Box& area, Rgb c)
{
    int count = 0;
    for (int y = int(area.y); y < int(area.y + area.h); ++y)
        for (int x = int(area.x); x < int(area.x + area.w); ++x)
            if (near(shot.at(x, kLetterboxTop + y), c, kColourTolerance)) ++count;
    return count;
}

int countDrawn(const Screenshot& shot, const Box& area)
{
    int count = 0;
    for (int y = int(area.y); y < int(area.y + area.h); ++y) {
        for (int x = int(area.x); x < int(area.x + area.w); ++x) {
            const Screenshot::Pixel p = shot.at(x, kLetterboxTop + y);
            if (std::abs(p.r - kBackground[0]) + std::abs(p.g - kBackground[1]) + std::abs(p.b - kBackground[2]) > 30)
                ++count;
        }
    }
    return count;
}

} // namespace

TEST(WorldViewWindow, EachWorldShowsItsGradedGruntThePlayerAndItsFloor)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir             home;
    GameProcess         view(binaryDir() + "/tools/worldview/worldview", home.path());
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << view.output();
    using Layout = std::map<std::string, std::map<int, Box>>;
    Layout layout = readInFrames<Layout>(
        window, [&] { return parseLayout(view.output()); },
        [](const Layout& l) { return l.count("floor") && l.at("floor").size() >= 4; }, kFramesToSettle);
    ASSERT_EQ(layout["floor"].size(), 4u) << view.output();
    waitForFrames(window, kFramesASecond); // the grunts breathe a little
    const Screenshot shot = takeScreenshot();
    shot.savePpm(binaryDir() + "/world-view.ppm");
    requestClose(window);
    EXPECT_EQ(view.waitForExit(kExitSeconds), 0) << view.output();

    // The expected colours come from the sample data's own lists.
    const std::string lists = sourceDir() + "/tools/datagen/";
    std::map<std::string, Rgb> body;
    for (const auto& r : assetlists::readRegionList(lists + "regions.txt"))
        if (!r.colour.empty()) body[r.name] = hexColour(r.colour);
    std::map<std::string, std::vector<std::string>> solids;
    for (const auto& c : assetlists::readColourList(lists + "colours.txt"))
        if (c.name == "solid" && c.list) solids[c.palette] = c.colours;

    for (int world = 0; world < 4; ++world) {
        SCOPED_TRACE("world " + std::to_string(world + 1));
        const std::string n = std::to_string(world + 1);
        const Box         panel = layout["panel"][world];
        PngImage          strip = loadImagePixels(sourceDir() + "/data/gfx/grading/grading_w" + n + ".png");
        ASSERT_TRUE(strip.pixels);

        // Its own grunt body, graded; no other world's body. The grunt stands
        // on the right half of the panel, the player on the left.
        const Box right{panel.x + panel.w / 2, panel.y, panel.w / 2, panel.h};
        for (int other = 0; other < 4; ++other) {
            const std::string m = std::to_string(other + 1);
            ASSERT_TRUE(body.count("grunt_body_w" + m));
            const int seen = countNear(shot, right, graded(strip, body["grunt_body_w" + m]));
            if (other == world)
                EXPECT_GT(seen, 400) << "own body colour";
            else
                EXPECT_LT(seen, 60) << "body colour of world " << m;
        }
        std::free(strip.pixels);

        // The player stands where the view put it.
        const Box p = layout["player"][world];
        EXPECT_GT(countDrawn(shot, p), int(p.w * p.h * 0.3f));

        // The floor in the world palette's solid colour number (world index).
        ASSERT_EQ(solids["world" + n].size(), 4u);
        const Rgb  floorColour = hexColour(solids["world" + n][size_t(world)]);
        const Box& f = layout["floor"][world];
        for (float fx : {0.1f, 0.5f, 0.9f}) {
            EXPECT_TRUE(near(shot.at(int(f.x + f.w * fx), kLetterboxTop + int(f.y + f.h * 0.5f)), floorColour, 4))
                << "floor at " << fx;
        }
    }
}
