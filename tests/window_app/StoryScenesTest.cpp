// The story scenes in a real window. A fresh save's first play runs the intro:
// it holds at its first wait with the "Next" prompt, confirms take it to its
// end, the tutorial follows, and the save written at quit holds the intro as
// played. Over a save whose first world is complete but for its boss, the
// boss level starts with its dialogue scene (portraits over the district and
// the dialogue box), the third button skips it and the level loads.
// Screenshots are kept in the build folder (story-<stage>.ppm).

#include <gtest/gtest.h>

#include <string>

#include "game/save/SaveData.h"
#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"
#include "tests/window_app/TitleRoad.h"

using namespace testing_support;
using namespace title_road;

namespace {

// Sample colours (tools/datagen): the intro's hero and robot, Dodov's and
// Zid's portraits and the dialogue box.
constexpr Rgb kIntroHero{0xff, 0x9a, 0x3c};
constexpr Rgb kIntroRobot{0x8a, 0x8f, 0x99};
constexpr Rgb kDodov{0xff, 0x9a, 0x3c};
constexpr Rgb kZid{0x9b, 0x59, 0xd0};
constexpr Rgb kDialogueBox{0xf4, 0xee, 0xe6};

Screenshot saved(const Screenshot& shot, const std::string& name)
{
    shot.savePpm(binaryDir() + "/story-" + name + ".ppm");
    return shot;
}

// The intro at a hold: hero and robot in the frame, a prompt at the bottom right.
bool isIntroHold(const Screenshot& s)
{
    return countNear(s, 160, 140, 1760, 940, kIntroHero) > 5000 && countNear(s, 160, 140, 1760, 940, kIntroRobot) > 5000 &&
           countNear(s, 1300, 960, 1920, 1080, kWhite, 60) > 300;
}

// The intro's hold prompt ("Next", or "Continue" at the end) in white at the
// bottom right, over the intro's picture (not the loading screen's "Loading").
bool isAtPrompt(const Screenshot& s)
{
    return countNear(s, 1300, 960, 1920, 1080, kWhite, 60) > 300 && !isLoadingScreen(s);
}

// Frames the intro may play between two holds, and the tutorial's load after
// it: each frame runs one step at least, and no stretch lasts 30 s.
constexpr long kFramesToPlay = 1800;

// Dodov stands at the left, the box over all but his head; the box's body.
bool hasDodovAndBox(const Screenshot& s)
{
    return countNear(s, 0, 480, 480, 700, kDodov) > 8000 && countNear(s, 0, 0, 1920, 1080, kDialogueBox) > 100000;
}

// Zid on the right, clear of the box of a line Dodov speaks.
bool hasBothPortraits(const Screenshot& s)
{
    return hasDodovAndBox(s) && countNear(s, 1440, 480, 1920, 1080, kZid) > 40000;
}

} // namespace

TEST(StoryScenes, AFreshSavesFirstPlayRunsTheIntroAndRemembersIt)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    GameProcess game(binaryDir() + "/quelvaro", home.path());
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << game.output();
    ASSERT_NO_FATAL_FAILURE(walkToMainMenu(window));
    ASSERT_TRUE(focusWindow(window)) << "an unfocused window would pause the tutorial";

    // "play" on a fresh save: the intro, which holds at its first wait.
    const Screenshot hold = saved(tapWhenSettled(window, "Return", isIntroHold), "intro-hold");
    ASSERT_TRUE(isIntroHold(hold)) << "no intro\n" << game.output();
    EXPECT_GT(countNear(hold, 1300, 960, 1920, 1080, kWhite, 60), 300) << "no Next prompt";

    // Confirm at each hold, once, to the end; the tutorial's loading goes on.
    // A hold takes confirm at once, and its prompt goes with it.
    Screenshot level;
    for (int holds = 0; holds < 30 && !isWorldOneLevel(level); ++holds) {
        const Screenshot shot = waitForScreenInFrames(
            window, [](const Screenshot& s) { return isWorldOneLevel(s) || isAtPrompt(s); }, kFramesToPlay);
        if (isWorldOneLevel(shot)) {
            level = shot;
            break;
        }
        ASSERT_TRUE(isAtPrompt(shot)) << "the intro neither holds nor ends, after " << holds << " holds";
        ASSERT_TRUE(tapAndSee(window, "Return", [] { return !isAtPrompt(takeScreenshot()); }))
            << "confirm did not take the intro on from hold " << holds;
    }
    saved(level, "tutorial");
    EXPECT_TRUE(isWorldOneLevel(level)) << "no tutorial after the intro";

    requestClose(window);
    ASSERT_EQ(game.waitForExit(kExitSeconds), 0) << game.output();
    EXPECT_TRUE(SaveData::fromText(readFile(saveFolder(home.path()) + "/savedata.xml")).hasPlayedIntro());
}

TEST(StoryScenes, TheFirstBossStartsWithItsDialogueWhichTheThirdButtonSkips)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir home;
    writeSeededSave(home.path(), {"0_tutorial", "1_1", "1_2", "1_3", "1_4"});
    GameProcess game(binaryDir() + "/quelvaro", home.path());
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << game.output();
    ASSERT_NO_FATAL_FAILURE(walkToLevelSelect(window));
    ASSERT_TRUE(focusWindow(window)) << "an unfocused window would pause the level";

    // The cursor waits on "1_boss"; confirm leads to its dialogue scene: the
    // first line's speaker over the district, the box below.
    const Screenshot first = saved(tapWhenSettled(window, "Return", hasDodovAndBox), "talkie-first");
    ASSERT_TRUE(hasDodovAndBox(first)) << "no dialogue scene";

    // The next line, once the first has slid in and waits for confirm: Zid
    // answers from the other side.
    ASSERT_TRUE(hasBothPortraits(saved(tapWhenSettled(window, "Return", hasBothPortraits), "talkie")))
        << "no second portrait";

    // The third button skips the rest; the boss level loads and runs.
    EXPECT_TRUE(isWorldOneLevel(saved(tapWhenSettled(window, "space", isWorldOneLevel), "boss")))
        << "the boss level did not start";

    requestClose(window);
    ASSERT_EQ(game.waitForExit(kExitSeconds), 0) << game.output();
}
