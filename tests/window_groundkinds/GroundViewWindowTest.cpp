// Four ground kinds mid-attack in a real window at a scripted moment: the
// tank's spikes on the floor, the flamethrower's jet, the hbeam's laser and the
// moonwalker's shield, each found in the screenshot by its colour where the
// view says it is. The screenshot is kept as ground-view.ppm in the build folder.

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

struct Report {
    bool                                 frozen = false;
    std::vector<Box>                     spikes;
    std::vector<std::pair<float, float>> flames;
    float                                beamX = 0, beamY = 0;
    bool                                 beam = false;
    float                                shieldX = 0, shieldY = 0;
};

Report parse(const std::string& output)
{
    Report             r;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string        kind;
        words >> kind;
        Box b;
        if (kind == "spike" && (words >> b.x >> b.y >> b.w >> b.h)) r.spikes.push_back(b);
        float x = 0, y = 0;
        if (kind == "flame" && (words >> x >> y)) r.flames.push_back({x, y});
        if (kind == "beam" && (words >> r.beamX >> r.beamY)) r.beam = true;
        if (kind == "shield") words >> r.shieldX >> r.shieldY;
        if (kind == "frozen") r.frozen = true;
    }
    return r;
}

// Pixels of the box (virtual units) that pass the test.
template <class Test>
int count(const Screenshot& shot, Box b, Test&& test)
{
    int n = 0;
    for (int y = std::max(0, int(b.y)); y < std::min(1080, int(b.y + b.h)); ++y)
        for (int x = std::max(0, int(b.x)); x < std::min(1920, int(b.x + b.w)); ++x)
            if (test(shot.at(x, kLetterboxTop + y))) ++n;
    return n;
}

TEST(GroundViewWindow, SpikesAFlameABeamAndAShieldShowWhereTheirKindsAttack)
{
    ASSERT_TRUE(haveDisplay());
    TempDir     home;
    GameProcess view(binaryDir() + "/tools/groundview/groundview", home.path());
    const unsigned long window = findWindow("Quelvaro", kWaitSeconds);
    ASSERT_NE(window, 0u) << view.output();
    Report report;
    for (double waited = 0.0; waited < kWaitSeconds && !report.frozen; waited += 0.2) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        report = parse(view.output());
    }
    ASSERT_TRUE(report.frozen) << view.output();
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // a few more frames of the frozen moment
    const Screenshot shot = takeScreenshot();
    shot.savePpm(binaryDir() + "/ground-view.ppm");
    requestClose(window);
    EXPECT_EQ(view.waitForExit(30.0), 0) << view.output();

    // The spikes: bright orange stars standing in their boxes.
    ASSERT_GE(report.spikes.size(), 3u);
    int spikePixels = 0;
    for (const Box& b : report.spikes)
        spikePixels += count(shot, b, [](Screenshot::Pixel p) { return p.r > 200 && p.g > 80 && p.g < 200 && p.b < 110; });
    EXPECT_GT(spikePixels, 300) << "the tank's spikes";
    // The flame: yellow, orange and rose puffs around its shots.
    ASSERT_FALSE(report.flames.empty());
    Box flame{report.flames[0].first, report.flames[0].second, 0, 0};
    for (const auto& [x, y] : report.flames) {
        flame.w = std::max(flame.w, x - flame.x);
        flame.x = std::min(flame.x, x);
    }
    flame = {flame.x - 20.0f, flame.y - 40.0f, flame.w + 40.0f, 80.0f};
    EXPECT_GT(count(shot, flame, [](Screenshot::Pixel p) { return p.r > 200 && p.g > 90 && p.b < 180; }), 150)
        << "the flame";
    // The beam: red along the row it fires to the left.
    ASSERT_TRUE(report.beam);
    const Box beam{report.beamX - 500.0f, report.beamY - 20.0f, 480.0f, 40.0f};
    EXPECT_GT(count(shot, beam, [](Screenshot::Pixel p) { return p.r > 170 && p.g < 120 && p.b < 140; }), 500)
        << "the beam";
    // The shield: green quarters around the moonwalker.
    const Box shield{report.shieldX - 170.0f, report.shieldY - 170.0f, 340.0f, 340.0f};
    EXPECT_GT(count(shot, shield, [](Screenshot::Pixel p) { return p.g > 120 && p.r < 120 && p.b < 120; }), 300)
        << "the shield";
}

} // namespace
