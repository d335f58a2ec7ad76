// The three built enemy kinds and the player in a real window at a scripted
// moment: the grunt mid-dash, tinted by its live boxes under its fan of alert
// icons, the blaster's shot in flight, and the big grunt's health bar after a
// blow it shrugged off. The screenshot is kept as enemy-view.ppm in the build
// folder.

#include <gtest/gtest.h>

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
    bool frozen = false;
    Box  grunt;
    Box  bar;
    float alertX = 0, alertY = 0;
    std::vector<std::pair<float, float>> bullets;
};

Report parse(const std::string& output)
{
    Report             r;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string        kind;
        words >> kind;
        if (kind == "grunt") words >> r.grunt.x >> r.grunt.y >> r.grunt.w >> r.grunt.h;
        if (kind == "bar") words >> r.bar.x >> r.bar.y >> r.bar.w >> r.bar.h;
        if (kind == "alert") words >> r.alertX >> r.alertY;
        float x = 0, y = 0;
        if (kind == "bullet" && (words >> x >> y)) r.bullets.push_back({x, y});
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

TEST(EnemyViewWindow, AGruntDashesUnderItsAlertABulletFliesAndAHitEnemyShowsItsBar)
{
    ASSERT_TRUE(haveDisplay());
    TempDir     home;
    GameProcess view(binaryDir() + "/tools/enemyview/enemyview", home.path());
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
    shot.savePpm(binaryDir() + "/enemy-view.ppm");
    requestClose(window);
    EXPECT_EQ(view.waitForExit(30.0), 0) << view.output();

    // The alert icons: the light enemy's yellow rays fanned over the head.
    const Box over{report.alertX - 90.0f, report.alertY - 130.0f, 180.0f, 120.0f};
    EXPECT_GT(count(shot, over, [](Screenshot::Pixel p) { return p.r > 220 && p.g > 195 && p.b < 140; }), 150)
        << "alert icons over the grunt";
    // The grunt mid-dash: masked in a live-attack colour.
    EXPECT_GT(count(shot, report.grunt,
                    [](Screenshot::Pixel p) {
                        return nearColour(p, 255, 208, 64, 70) || nearColour(p, 255, 40, 24, 70);
                    }),
              400)
        << "the dashing grunt's tint";
    // The blaster's shot: a pink and purple orb.
    ASSERT_EQ(report.bullets.size(), 1u);
    const Box orb{report.bullets[0].first - 30.0f, report.bullets[0].second - 30.0f, 60.0f, 60.0f};
    EXPECT_GT(count(shot, orb, [](Screenshot::Pixel p) { return p.r > 150 && p.b > 150 && p.g < 190; }), 40)
        << "the enemy shot";
    // The big grunt's bar: the meter in the bar colour inside the outline.
    EXPECT_GT(count(shot, report.bar, [](Screenshot::Pixel p) { return nearColour(p, 255, 80, 48, 30); }), 200)
        << "the health bar";
}

} // namespace
