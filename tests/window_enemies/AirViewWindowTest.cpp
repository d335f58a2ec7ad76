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

struct Report {
    bool                       frozen = false;
    std::map<std::string, VirtualBox> boxes;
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
            VirtualBox b;
            if (words >> b.x >> b.y >> b.w >> b.h) r.boxes[kind] = b;
        }
    }
    return r;
}

TEST(AirViewWindow, EachFlierInItsColoursAndTheTutorialDronesArrow)
{
    ASSERT_TRUE(haveDisplay());
    TempDir     home;
    GameProcess view(binaryDir() + "/tools/airview/airview", home.path());
    Report      report;
    for (double waited = 0.0; waited < 2.0 * kWaitSeconds && !report.frozen && view.running(); waited += 0.2) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        report = parse(view.output());
    }
    ASSERT_TRUE(report.frozen) << view.output();
    // Looked up only now: a slow start can show a first window that the
    // fullscreen one replaces, and a close sent there would go nowhere.
    const unsigned long window = findWindow("Quelvaro", kWaitSeconds);
    ASSERT_NE(window, 0u) << view.output();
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
        EXPECT_GT(countPixels(shot, report.boxes[l.kind], l.margin, l.test), l.least) << l.kind;
    // The "SHOOT" prompt in white by the tutorial drone.
    const VirtualBox around{report.arrowX - 500.0f, report.arrowY - 150.0f, 650.0f, 250.0f};
    EXPECT_GT(countPixels(shot, around, 0.0f, [](Screenshot::Pixel p) { return p.r > 235 && p.g > 235 && p.b > 235; }),
              1500)
        << "the tutorial arrow's prompt";
}

} // namespace
