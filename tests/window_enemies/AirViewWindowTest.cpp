// The five flying kinds over a level with fly zones in a real window at a
// scripted moment: each flier where the view reports it in its own colours
// (the driller's gold drill bit under its rust hull, the blaster drone's red
// ball, the dash drone's crimson dart tinted by its live ram, the follow
// drone's orange, the rocket's yellow nose) and the tutorial follow drone's
// "SHOOT" arrow. The screenshot is kept as air-view.ppm in the build folder.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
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
    bool                       frozen = false;
    std::map<std::string, Box> boxes;
    float                      arrowX = 0, arrowY = 0;
};

Report parse(const std::string& output)
{
    Report             r;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string        kind;
        words >> kind;
        if (kind == "frozen") {
            r.frozen = true;
        } else if (kind == "arrow") {
            words >> r.arrowX >> r.arrowY;
        } else {
            Box b;
            if (words >> b.x >> b.y >> b.w >> b.h) r.boxes[kind] = b;
        }
    }
    return r;
}

// Pixels of the box (virtual units), grown by a margin, that pass the test.
template <class Test>
int count(const Screenshot& shot, Box b, float margin, Test&& test)
{
    int n = 0;
    for (int y = std::max(0, int(b.y - margin)); y < std::min(1080, int(b.y + b.h + margin)); ++y)
        for (int x = std::max(0, int(b.x - margin)); x < std::min(1920, int(b.x + b.w + margin)); ++x)
            if (test(shot.at(x, kLetterboxTop + y))) ++n;
    return n;
}

TEST(AirViewWindow, EachFlierInItsColoursAndTheTutorialDronesArrow)
{
    ASSERT_TRUE(haveDisplay());
    TempDir     home;
    GameProcess view(binaryDir() + "/tools/airview/airview", home.path());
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
    shot.savePpm(binaryDir() + "/air-view.ppm");
    requestClose(window);
    EXPECT_EQ(view.waitForExit(30.0), 0) << view.output();
    for (const char* kind : {"driller", "blaster_drone", "dash_drone", "follow_drone", "rocket"})
        ASSERT_TRUE(report.boxes.count(kind)) << kind << "\n" << view.output();

    // Each flier by its colours around its box (the drawings reach past the boxes).
    struct Look {
        const char* kind;
        float       margin;
        int         least;
        bool (*test)(Screenshot::Pixel);
    } looks[] = {
        // The rust hull, and the gold drill bit under it.
        {"driller", 10, 800, [](Screenshot::Pixel p) { return nearColour(p, 192, 80, 42, 40); }},
        {"driller", 30, 150, [](Screenshot::Pixel p) { return nearColour(p, 197, 192, 100, 30); }},
        {"blaster_drone", 10, 1500, [](Screenshot::Pixel p) { return nearColour(p, 216, 64, 48, 50); }},
        // The ram tints the dart in a live attack colour.
        {"dash_drone", 20, 800,
         [](Screenshot::Pixel p) { return nearColour(p, 255, 208, 64, 70) || nearColour(p, 255, 40, 24, 70); }},
        {"follow_drone", 10, 1200, [](Screenshot::Pixel p) { return nearColour(p, 255, 122, 30, 50); }},
        // The yellow nose.
        {"rocket", 20, 100, [](Screenshot::Pixel p) { return p.r > 200 && p.g > 180 && p.b < 150; }},
    };
    for (const Look& l : looks)
        EXPECT_GT(count(shot, report.boxes[l.kind], l.margin, l.test), l.least) << l.kind;
    // The "SHOOT" prompt in white by the tutorial drone.
    const Box around{report.arrowX - 500.0f, report.arrowY - 150.0f, 650.0f, 250.0f};
    EXPECT_GT(count(shot, around, 0.0f, [](Screenshot::Pixel p) { return p.r > 235 && p.g > 235 && p.b > 235; }),
              1500)
        << "the tutorial arrow's prompt";
}

} // namespace
