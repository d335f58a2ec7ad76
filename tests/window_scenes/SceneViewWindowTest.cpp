// The scenes of tools/sceneview in a real window, each at its frozen moment:
// every kind found in the screenshot by its colours where the scene says it
// is. The screenshots are kept as scene-<name>.ppm in the build folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

// What a scene printed: the numbers of every line under its first word.
struct SceneReport {
    bool                                                   frozen = false;
    std::map<std::string, std::vector<std::vector<float>>> lines;

    const std::vector<std::vector<float>>& all(const std::string& name) { return lines[name]; }
    // The first line of that name as a box, or as a point in x and y.
    VirtualBox box(const std::string& name)
    {
        const auto& found = all(name);
        if (found.empty() || found[0].size() < 2) return {};
        const std::vector<float>& v = found[0];
        return {v[0], v[1], v.size() > 3 ? v[2] : 0.0f, v.size() > 3 ? v[3] : 0.0f};
    }
};

SceneReport parse(const std::string& output)
{
    SceneReport        r;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string        name;
        words >> name;
        if (name == "frozen") r.frozen = true;
        std::vector<float> numbers;
        for (float n = 0; words >> n;) numbers.push_back(n);
        if (!numbers.empty()) r.lines[name].push_back(numbers);
    }
    return r;
}

struct FrozenScene {
    SceneReport report;
    Screenshot  shot;
};

// Runs the scene until it freezes, keeps a screenshot of the frozen moment and
// closes the window; the view must end cleanly.
void freeze(const std::string& scene, FrozenScene& out)
{
    ASSERT_TRUE(haveDisplay());
    TempDir     home;
    GameProcess view(binaryDir() + "/tools/sceneview/sceneview", home.path(), "", {scene});
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << view.output();
    // The scene plays its steps up to the moment it holds, and says so with
    // its first picture of it.
    out.report = readInFrames<SceneReport>(
        window, [&] { return parse(view.output()); }, [](const SceneReport& r) { return r.frozen; }, kFramesToLeave);
    ASSERT_TRUE(out.report.frozen) << view.output();
    waitForFrames(window, kFramesToAct); // that picture, and a few more of the frozen moment
    out.shot = takeScreenshot();
    out.shot.savePpm(binaryDir() + "/scene-" + scene + ".ppm");
    requestClose(window);
    EXPECT_EQ(view.waitForExit(kExitSeconds), 0) << view.output();
}

bool attackTint(Screenshot::Pixel p) { return nearColour(p, 255, 208, 64, 70) || nearColour(p, 255, 40, 24, 70); }

TEST(SceneViewWindow, AGruntDashesUnderItsAlertABulletFliesAndAHitEnemyShowsItsBar)
{
    FrozenScene s;
    ASSERT_NO_FATAL_FAILURE(freeze("enemies", s));

    // The alert icons: the light enemy's yellow rays fanned over the head.
    const VirtualBox alert = s.report.box("alert");
    const VirtualBox over{alert.x - 90.0f, alert.y - 130.0f, 180.0f, 120.0f};
    EXPECT_GT(countPixels(s.shot, over, 0.0f, [](Screenshot::Pixel p) { return p.r > 220 && p.g > 195 && p.b < 140; }),
              150)
        << "alert icons over the grunt";
    // The grunt mid-dash: masked in a live-attack colour.
    EXPECT_GT(countPixels(s.shot, s.report.box("grunt"), 0.0f, attackTint), 400) << "the dashing grunt's tint";
    // The blaster's shot: a pink and purple orb.
    ASSERT_EQ(s.report.all("bullet").size(), 1u);
    EXPECT_GT(countPixels(s.shot, s.report.box("bullet"), 30.0f,
                          [](Screenshot::Pixel p) { return p.r > 150 && p.b > 150 && p.g < 190; }),
              40)
        << "the enemy shot";
    // The big grunt's bar: the meter in the bar colour inside the outline.
    EXPECT_GT(countPixels(s.shot, s.report.box("bar"), 0.0f,
                          [](Screenshot::Pixel p) { return nearColour(p, 255, 80, 48, 30); }),
              200)
        << "the health bar";
}

TEST(SceneViewWindow, SpikesAFlameABeamAndAShieldShowWhereTheirKindsAttack)
{
    FrozenScene s;
    ASSERT_NO_FATAL_FAILURE(freeze("ground", s));

    // The spikes: bright orange stars standing in their boxes.
    const auto& spikes = s.report.all("spike");
    ASSERT_GE(spikes.size(), 3u);
    int spikePixels = 0;
    for (const std::vector<float>& b : spikes) {
        spikePixels += countPixels(s.shot, {b[0], b[1], b[2], b[3]}, 0.0f, [](Screenshot::Pixel p) {
            return p.r > 200 && p.g > 80 && p.g < 200 && p.b < 110;
        });
    }
    EXPECT_GT(spikePixels, 300) << "the tank's spikes";
    // The flame: yellow, orange and rose puffs around its shots.
    const auto& flames = s.report.all("flame");
    ASSERT_FALSE(flames.empty());
    VirtualBox flame{flames[0][0], flames[0][1], 0, 0};
    for (const std::vector<float>& f : flames) {
        flame.w = std::max(flame.w, f[0] - flame.x);
        flame.x = std::min(flame.x, f[0]);
    }
    flame = {flame.x - 20.0f, flame.y - 40.0f, flame.w + 40.0f, 80.0f};
    EXPECT_GT(countPixels(s.shot, flame, 0.0f, [](Screenshot::Pixel p) { return p.r > 200 && p.g > 90 && p.b < 180; }),
              150)
        << "the flame";
    // The beam: red along the row it fires to the left.
    ASSERT_FALSE(s.report.all("beam").empty());
    const VirtualBox from = s.report.box("beam");
    const VirtualBox beam{from.x - 500.0f, from.y - 20.0f, 480.0f, 40.0f};
    EXPECT_GT(countPixels(s.shot, beam, 0.0f, [](Screenshot::Pixel p) { return p.r > 170 && p.g < 120 && p.b < 140; }),
              500)
        << "the beam";
    // The shield: green quarters around the moonwalker.
    EXPECT_GT(countPixels(s.shot, s.report.box("shield"), 170.0f,
                          [](Screenshot::Pixel p) { return p.g > 120 && p.r < 120 && p.b < 120; }),
              300)
        << "the shield";
}

TEST(SceneViewWindow, EachFlierInItsColoursAndTheTutorialDronesArrow)
{
    FrozenScene s;
    ASSERT_NO_FATAL_FAILURE(freeze("air", s));
    for (const char* kind : {"driller", "blaster_drone", "dash_drone", "follow_drone", "rocket"})
        ASSERT_FALSE(s.report.all(kind).empty()) << kind;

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
        {"dash_drone", 20, 800, attackTint},
        {"follow_drone", 10, 1200, [](Screenshot::Pixel p) { return nearColour(p, 255, 122, 30, 50); }},
        // The yellow nose.
        {"rocket", 20, 100, [](Screenshot::Pixel p) { return p.r > 200 && p.g > 180 && p.b < 150; }},
    };
    for (const Look& l : looks)
        EXPECT_GT(countPixels(s.shot, s.report.box(l.kind), l.margin, l.test), l.least) << l.kind;
    // The "SHOOT" prompt in white by the tutorial drone.
    const VirtualBox arrow = s.report.box("arrow");
    const VirtualBox around{arrow.x - 500.0f, arrow.y - 150.0f, 650.0f, 250.0f};
    EXPECT_GT(countPixels(s.shot, around, 0.0f, [](Screenshot::Pixel p) { return p.r > 235 && p.g > 235 && p.b > 235; }),
              1500)
        << "the tutorial arrow's prompt";
}

// A mistyped scene name is told, with the scenes there are, before any window opens.
TEST(SceneViewWindow, AnUnknownSceneListsTheScenesAndFails)
{
    TempDir     home;
    GameProcess view(binaryDir() + "/tools/sceneview/sceneview", home.path(), "", {"enemys"});
    EXPECT_EQ(view.waitForExit(kExitSeconds), 2) << view.output();
    for (const char* scene : {"enemies", "ground", "air"}) EXPECT_NE(view.output().find(scene), std::string::npos);
}

} // namespace

// The sample boss level 1_boss from its arena: the boss's bar is fixed at the
// bottom of the screen, centred, its meter in the bar colour inside a white
// outline, filled by the boss's share of its hit points.
namespace {

bool barMeter(Screenshot::Pixel p) { return nearColour(p, 255, 80, 48, 30); }
bool barOutline(Screenshot::Pixel p) { return p.r > 240 && p.g > 240 && p.b > 240; }

// The meter's and the outline's columns in the bottom band of the virtual screen.
struct BarReading {
    int meterPixels = 0;
    int meterLeft = 1920, meterRight = -1;
    int outlineLeft = 1920, outlineRight = -1;
    float fill() const { return float(meterRight - outlineLeft + 1) / float(outlineRight - outlineLeft + 1); }
};

BarReading readBar(const Screenshot& shot)
{
    BarReading r;
    for (int y = 960; y < 1080; ++y) {
        for (int x = 0; x < 1920; ++x) {
            const Screenshot::Pixel p = shot.at(x, kLetterboxTop + y);
            if (barMeter(p)) {
                ++r.meterPixels;
                r.meterLeft = std::min(r.meterLeft, x);
                r.meterRight = std::max(r.meterRight, x);
            } else if (barOutline(p)) {
                r.outlineLeft = std::min(r.outlineLeft, x);
                r.outlineRight = std::max(r.outlineRight, x);
            }
        }
    }
    return r;
}

float number(SceneReport& report, const std::string& name)
{
    const auto& found = report.all(name);
    return found.empty() || found[0].empty() ? -1.0f : found[0][0];
}

} // namespace

TEST(SceneViewWindow, TheBossVolleyFliesOverTheArenaWithItsBarAtTheBottom)
{
    FrozenScene s;
    ASSERT_NO_FATAL_FAILURE(freeze("boss_volley", s));

    // One side volley: nine shots in a fan, each a pink and white orb.
    const auto& bullets = s.report.all("bullet");
    ASSERT_EQ(bullets.size(), 9u);
    for (const std::vector<float>& b : bullets) {
        EXPECT_GT(countPixels(s.shot, {b[0], b[1], 0.0f, 0.0f}, 16.0f,
                              [](Screenshot::Pixel p) { return p.r > 200 && p.b > 200; }),
                  60)
            << "a shot at " << b[0] << ", " << b[1];
    }
    // The full bar, centred along the bottom of the screen.
    EXPECT_FLOAT_EQ(number(s.report, "hp"), 1.0f);
    const BarReading bar = readBar(s.shot);
    EXPECT_GT(bar.meterPixels, 8000) << "the bar's meter";
    EXPECT_NEAR((bar.meterLeft + bar.meterRight) / 2, 960, 8) << "centred";
    EXPECT_GT(bar.meterRight - bar.meterLeft, 800);
    EXPECT_NEAR(bar.fill(), 1.0f, 0.02f);
}

TEST(SceneViewWindow, AGuardBreakBringsTheReinforcementsAndShortensTheBar)
{
    FrozenScene s;
    ASSERT_NO_FATAL_FAILURE(freeze("boss_phase", s));

    EXPECT_EQ(number(s.report, "phase"), 1.0f) << "the guard broke once";
    // The first phase block's reinforcements, each in its own colours by its box.
    ASSERT_FALSE(s.report.all("blaster").empty());
    ASSERT_FALSE(s.report.all("charger").empty());
    EXPECT_GT(countPixels(s.shot, s.report.box("blaster"), 20.0f,
                          [](Screenshot::Pixel p) { return nearColour(p, 0xd8, 0x48, 0x2a, 40); }),
              800)
        << "the blaster's red body";
    EXPECT_GT(countPixels(s.shot, s.report.box("charger"), 20.0f,
                          [](Screenshot::Pixel p) { return nearColour(p, 0xe0, 0x60, 0x2a, 40); }),
              800)
        << "the charger's orange body";
    // The boss in its first skin's violet, no longer tinted by an attack.
    EXPECT_GT(countPixels(s.shot, s.report.box("boss"), 40.0f,
                          [](Screenshot::Pixel p) { return nearColour(p, 0x5a, 0x2a, 0x86, 30); }),
              5000)
        << "the boss's body";
    // The bar stays in place, filled by the hit points left.
    const float hp = number(s.report, "hp");
    EXPECT_GT(hp, 0.4f);
    EXPECT_LT(hp, 0.61f);
    const BarReading bar = readBar(s.shot);
    EXPECT_NEAR((bar.outlineLeft + bar.outlineRight) / 2, 960, 8) << "the outline stays centred";
    EXPECT_NEAR(bar.fill(), hp, 0.02f) << "meter " << bar.meterLeft << " to " << bar.meterRight << ", outline "
                                       << bar.outlineLeft << " to " << bar.outlineRight;
}
