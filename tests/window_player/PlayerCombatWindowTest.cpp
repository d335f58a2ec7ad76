// The player's fight in a real window (tools/playerview on its fixture level),
// on the keyboard through the game's default bindings.
//
// With the five abilities in the home's save the super's pickup is gone and a
// placed super_max lies in its place: the player punches (Z), runs right into
// the super_max, which fills the super meter, and fires the super (Left
// Control). The beam's boxes reach the stage's right edge, and a screenshot
// shows the beam from the player across to the screen's right edge
// (player-combat-super.ppm in the build folder).
//
// With an empty save the pickup waits there: running into it shows the
// ability view over the level (player-combat-ability.ppm); confirm returns,
// and the save written on the way out holds the super.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"
#include "tests/window_app/TitleRoad.h"

using namespace testing_support;
using title_road::countNear;
using title_road::Rgb;
using title_road::saveFolder;

namespace {

constexpr float  kStageRight = 2400.0f; // the fixture level's first stage
constexpr Rgb    kBeam{0x30, 0xd0, 0xff}; // "laserbeam_player_attack"
constexpr Rgb    kBackground{24, 26, 40};  // the view's backdrop

// The latest value of each report line the view prints.
struct Report {
    bool        seen = false;
    float       x = 0, y = 0, w = 0, h = 0; // the player's box on the virtual screen
    std::string attack;
    int         superMeter = -1;
    float       beamReach = -1.0f;
    float       beamX = 0, beamY = 0; // where the drawn beam starts on the virtual screen
    std::string view;
    int         viewReports = 0; // reports in a row that named this view, one every 10 steps
};

Report parse(const std::string& output)
{
    Report             r;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string        kind;
        words >> kind;
        int special = 0;
        if (kind == "player" && (words >> r.x >> r.y >> r.w >> r.h)) r.seen = true;
        else if (kind == "attack") words >> r.attack;
        else if (kind == "meters") words >> special >> r.superMeter;
        else if (kind == "beam") words >> r.beamReach >> r.beamX >> r.beamY;
        else if (kind == "view") {
            std::string view;
            words >> view;
            r.viewReports = view == r.view ? r.viewReports + 1 : 1;
            r.view = view;
        }
    }
    return r;
}

// Reads the view's reports until done holds or the window has drawn frames
// more frames; the last reading either way.
Report waitForReport(unsigned long window, const GameProcess& game, const std::function<bool(const Report&)>& done,
                     long frames)
{
    return readInFrames<Report>(window, [&] { return parse(game.output()); }, done, frames);
}

// The view started over a save with all five abilities or none, its window
// found and its first report in.
class PlayerCombatWindow : public ::testing::Test {
protected:
    void start(bool allAbilities)
    {
        ASSERT_TRUE(haveDisplay());
        SaveData save;
        if (allAbilities)
            for (const char* a : kAbilityNames) save.setAbility(a, true);
        ASSERT_EQ(std::system(("mkdir -p '" + saveFolder(home.path()) + "'").c_str()), 0);
        std::ofstream(saveFolder(home.path()) + "/savedata.xml") << save.toText();
        view = std::make_unique<GameProcess>(binaryDir() + "/tools/playerview/playerview", home.path());
        window = findWindow("Quelvaro", kStartSeconds);
        ASSERT_NE(window, 0u) << view->output();
        first = waitForReport(window, *view, [](const Report& r) { return r.seen; }, kFramesToSettle);
        ASSERT_TRUE(first.seen) << view->output();
    }

    // Holds the key down until the view's reports say done, then lets it go.
    Report holdUntil(const char* key, const std::function<bool(const Report&)>& done, long frames)
    {
        setKeyHeld(window, key, true);
        const Report r = waitForReport(window, *view, done, frames);
        setKeyHeld(window, key, false);
        return r;
    }

    TempDir                      home;
    std::unique_ptr<GameProcess> view;
    unsigned long                window = 0;
    Report                       first;
};

TEST_F(PlayerCombatWindow, PunchesTakesTheSuperMaxAndFiresTheSuperToTheStageEdge)
{
    start(true);
    if (HasFatalFailure()) return;
    EXPECT_EQ(first.superMeter, 0);

    // Each key is held until the view reports what it did: a press and its
    // release within one frame are never seen.
    EXPECT_EQ(holdUntil("z", [](const Report& r) { return r.attack == "punch0"; }, 10 * kFramesASecond).attack, "punch0");
    const Report full = holdUntil("Right", [](const Report& r) { return r.superMeter == kSuperMeterMax; }, 10 * kFramesASecond);
    ASSERT_EQ(full.superMeter, kSuperMeterMax) << "took the super_max\n" << view->output();
    const Report beam = holdUntil("Control_L", [](const Report& r) { return r.beamReach > 0.0f; }, 10 * kFramesASecond);
    EXPECT_FLOAT_EQ(beam.beamReach, kStageRight) << view->output();
    // The drawn beam runs from the player to the screen's edge: rows a little
    // above its bright core, which is white.
    const int  row = int(beam.beamY) - 30;
    const int  x0 = int(beam.beamX) + 200;
    const auto beamAcross = [&](const Screenshot& s) {
        return countNear(s, x0, row - 4, 1920, row + 4, kBeam, 40) > (1920 - x0) * 4;
    };
    ASSERT_LT(x0, 1800) << view->output();
    const Screenshot shot = waitForScreenInFrames(window, beamAcross, 5 * kFramesASecond);
    shot.savePpm(binaryDir() + "/player-combat-super.ppm");
    EXPECT_TRUE(beamAcross(shot)) << "the beam on the screen\n" << view->output();

    requestClose(window);
    EXPECT_EQ(view->waitForExit(kExitSeconds), 0) << view->output();
}

TEST_F(PlayerCombatWindow, TouchingTheAbilityPickupShowsTheAbilityView)
{
    start(false);
    if (HasFatalFailure()) return;
    // The level's backdrop before.
    EXPECT_GT(countNear(takeScreenshot(), 0, 0, 1920, 400, kBackground, 6), 500000);

    const Report shown = holdUntil("Right", [](const Report& r) { return r.view == "v_abilityinfo"; }, 10 * kFramesASecond);
    ASSERT_EQ(shown.view, "v_abilityinfo") << view->output();
    EXPECT_EQ(shown.superMeter, kSuperMeterMax) << "the super fills its meter at once";
    // Over the darkened level.
    const auto darkened = [](const Screenshot& s) { return countNear(s, 0, 0, 1920, 400, kBackground, 6) < 10000; };
    const Screenshot over = waitForScreenInFrames(window, darkened, kFramesToLeave);
    over.savePpm(binaryDir() + "/player-combat-ability.ppm");
    EXPECT_TRUE(darkened(over)) << "the level darkened";

    // The view takes confirm 2.6 s of its steps after it opened (156 steps, at
    // most 10 before its first report): the key goes down once the view has
    // been reported for 170 steps, however long they took, and stays down
    // until the view is gone.
    const Report ready = waitForReport(
        window, *view, [](const Report& r) { return r.view == "v_abilityinfo" && r.viewReports >= 18; },
        kFramesToLeave);
    ASSERT_GE(ready.viewReports, 18) << view->output();
    const Report after = holdUntil("Return", [](const Report& r) { return r.view != "v_abilityinfo"; }, 10 * kFramesASecond);
    EXPECT_NE(after.view, "v_abilityinfo") << view->output();
    requestClose(window);
    EXPECT_EQ(view->waitForExit(kExitSeconds), 0) << view->output();

    std::ifstream     file(saveFolder(home.path()) + "/savedata.xml");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_TRUE(SaveData::fromText(text.str()).hasAbility("super")) << text.str();
}

} // namespace
