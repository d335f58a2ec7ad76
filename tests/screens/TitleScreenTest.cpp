// The title screen: the maker's logo and the splash with their timing and
// presses, the title's music and background, the main menu's entries and its
// upload command, the box that tells of a damaged save file, the first-play
// order, and the fade-out view.

#include <GLFW/glfw3.h>

#include "engine/app/ViewStack.h"
#include "game/online/ScoreHash.h"
#include "game/screens/FadeOutView.h"
#include "game/screens/LevelSelectMenu.h"
#include "game/screens/LogoSplashMenu.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MainMenuView.h"
#include "game/screens/MsgboxMenu.h"
#include "game/screens/SplashMenu.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/TestSupport.h"

using namespace screens_test;

namespace {

// getMusic fills in a state it is handed, so each question starts from a fresh one and nothing
// carries over from an earlier answer.
MusicState musicOf(const AppView& view)
{
    MusicState music;
    view.getMusic(music);
    return music;
}

} // namespace

class TitleScreenTest : public GameScreensTest {
protected:
    // Looks the view up again on each call and casts it unchecked, so it may only be used while
    // "v_mainmenu" is on the view stack.
    MainMenuView& title() { return *static_cast<MainMenuView*>(views().find("v_mainmenu")); }
    // Steps until the top menu has that id and no transition runs; the steps taken.
    int runUntilSettledOn(const std::string& id, int limit = 1000)
    {
        // Both conditions matter: a new menu is already on top while its transition still runs.
        // Reaching the limit does not fail the test, it only ends the loop, so a caller that
        // depends on the arrival has to check the count or the top menu itself. Already settled
        // gives 0.
        int steps = 0;
        while ((titleMenus().top()->id() != id || titleMenus().transition()) && steps < limit) {
            step();
            ++steps;
        }
        return steps;
    }
    // From the start to the main menu, the quick way.
    void reachMainMenu()
    {
        // Thirty steps are half a second, past the logo's 0.4 s fade-in. The default limit of 1000
        // steps is over 16 seconds, longer than the logo's whole 4.9 s run, so the loop below
        // reaches the splash even if the logo leaves by itself.
        step(30); // the logo has faded in
        press(GLFW_KEY_ENTER);
        runUntilSettledOn("m_splash");
        // The splash needs a step of its own before it waits for a press.
        step();
        press(GLFW_KEY_ENTER);
        runUntilSettledOn("m_mainmenu");
    }
};

TEST_F(TitleScreenTest, WithoutInputTheLogoLeavesAfterFiveSecondsAndTheSplashFollows)
{
    EXPECT_EQ(titleMenus().top()->id(), "m_logosplash");
    EXPECT_TRUE(musicOf(title()).track.empty()) << "silent under the maker's logo";
    float seconds = 0.0f;
    // The ten-second cap turns a logo that never leaves into a failed time check instead of an
    // endless loop.
    while (titleMenus().top()->id() == "m_logosplash" && seconds < 10.0f) {
        step();
        seconds += kStep;
    }
    // Three steps of tolerance, one for each of the three phases, since time advances in whole
    // steps.
    EXPECT_NEAR(seconds, 0.4f + 4.0f + 0.5f, 3.0f * kStep) << "fade in, show, fade to black";
    ASSERT_NE(titleMenus().transition(), nullptr);
    const int steps = runUntilSettledOn("m_splash");
    EXPECT_NEAR(float(steps) * kStep, 0.5f, 2.0f * kStep) << "the black lifts over the transition";
    EXPECT_TRUE(musicOf(title()).track.empty()) << "still silent before the splash's first step";
    step();
    EXPECT_EQ(musicOf(title()).track, "Menu") << "the title's music once the splash waits";
}

TEST_F(TitleScreenTest, WhatTheLogoHidesIsNotDrawn)
{
    // Clears the recording and draws one frame, so the count belongs to that frame alone. It does
    // not step, so several calls in a row look at the same moment.
    auto drawn = [&](const std::string& region) {
        forgetDrawing();
        title().render(batch());
        return drawnRegion(region).size();
    };
    // The first frame is black: the overlay alone, neither the logo nor the art under it.
    forgetDrawing();
    title().render(batch());
    // Read before the first call of drawn, which clears the recording.
    const std::vector<DrawnQuad> fills = fullScreenFills();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_FLOAT_EQ(fills[0].alpha, 1.0f);
    EXPECT_EQ(drawn("ondrimel_splash"), 0u);
    EXPECT_EQ(drawn("menu_bg_0"), 0u);

    step(30);
    EXPECT_EQ(drawn("ondrimel_splash"), 1u) << "faded in";
    EXPECT_EQ(drawn("menu_bg_0"), 0u) << "covered by the logo's fill";

    while (titleMenus().top()->id() == "m_logosplash") step();
    ASSERT_NE(titleMenus().transition(), nullptr);
    EXPECT_EQ(drawn("menu_bg_0"), 1u) << "the black lifts over the art";
}

TEST_F(TitleScreenTest, APressInTheLogosFirstFifthOfASecondIsIgnored)
{
    // One press on either side of the 0.2 s limit.
    const struct {
        float pressAt; // seconds after the logo is fully shown
        bool  leaves;
    } cases[] = {{0.1f, false}, {0.25f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressAt);
        // A new logo for each case, driven directly without the menu stack, so the ignored press
        // of the first case cannot affect the second.
        LogoSplashMenu logo;
        MenuInput      none;
        while (logo.state() == LogoSplashMenu::fadingIn) logo.update(kStep, none);
        // Starts one step in because the update with the press adds the last one: for 0.25 s about
        // 14 idle updates run, then the confirming one.
        for (float t = kStep; t < c.pressAt; t += kStep) logo.update(kStep, none);
        MenuInput confirm = pressed(true);
        logo.update(kStep, confirm);
        EXPECT_EQ(logo.state() == LogoSplashMenu::leaving, c.leaves);
    }
}

TEST_F(TitleScreenTest, StartOnTheSplashBringsTheMainMenuWithTheConfirmSound)
{
    step(30);
    press(GLFW_KEY_ENTER);
    runUntilSettledOn("m_splash");
    step();
    // Called for its effect, not its result: the check below expects exactly one sound, so those
    // started on the way here have to be taken off first.
    startedSounds();
    press(GLFW_KEY_SPACE);
    step();
    EXPECT_EQ(titleMenus().top()->id(), "m_splash") << "the press shows for a step";
    step();
    EXPECT_EQ(titleMenus().top()->id(), "m_mainmenu");
    EXPECT_EQ(startedSounds(), std::vector<std::string>{"menu/confirm"});
    // The main menu is on top already, but its transition may still run; Escape is pressed only
    // after it has ended.
    runUntilSettledOn("m_mainmenu");
    press(GLFW_KEY_ESCAPE);
    step();
    runUntilSettledOn("m_splash");
    auto* splash = static_cast<SplashMenu*>(titleMenus().top());
    EXPECT_EQ(splash->state(), SplashMenu::waiting) << "back on the splash, it waits for a press again";
}

// A save file the game could not read was kept aside and the game started as
// a new player: the first time the main menu comes up, a box says so, with
// the name the old file is kept under; once, even back from the splash.
TEST_F(TitleScreenTest, ADamagedSaveIsToldOnceOverTheMainMenu)
{
    testing_support::TempDir   home;
    // Has to be in place before loadSaveFile, which then finds the broken file written under this
    // folder.
    testing_support::ScopedEnv dataHome("XDG_DATA_HOME", home.path());
    // The text stops inside an attribute, so it is not well-formed XML.
    home.write("Quelvaro/savedata.xml", "<savedata><version>11</version><levels><level name=\"1_1\" sco");
    // What was loaded is not looked at again. The box depends on the failure being remembered
    // outside this object.
    SaveData loaded;
    testing::internal::CaptureStderr();
    loadSaveFile(loaded);
    testing::internal::GetCapturedStderr();

    step(30);
    press(GLFW_KEY_ENTER);
    runUntilSettledOn("m_splash");
    EXPECT_EQ(titleMenus().top()->id(), "m_splash") << "not over the logo or the splash";
    step();
    press(GLFW_KEY_ENTER);
    runUntilSettledOn("m_save_damaged");
    auto* box = dynamic_cast<MsgboxMenu*>(titleMenus().top());
    ASSERT_NE(box, nullptr) << titleMenus().top()->id();
    std::string text;
    // The box holds its text broken into lines; joined again, the file name can be searched for
    // wherever its line falls.
    for (const std::string& line : box->lines()) text += line + " ";
    EXPECT_NE(text.find("savedata.xml.bad"), std::string::npos) << text;
    press(GLFW_KEY_ENTER);
    step();
    // The low bound proves that the box really closed, as the helper would otherwise just stop at
    // its limit.
    EXPECT_LT(runUntilSettledOn("m_mainmenu"), 100);

    press(GLFW_KEY_ESCAPE);
    step();
    runUntilSettledOn("m_splash");
    step();
    press(GLFW_KEY_ENTER);
    runUntilSettledOn("m_mainmenu");
    // Another second, so that a box coming up late would be caught too.
    step(60);
    EXPECT_EQ(titleMenus().top()->id(), "m_mainmenu") << "told once";
}

TEST_F(TitleScreenTest, TheCharacterFadesUnderSelfDrawnMenusAndReturnsAsAnotherPicture)
{
    reachMainMenu();
    step(30);
    EXPECT_FLOAT_EQ(title().background().characterAlpha, 1.0f) << "shown beside the main menu";
    const int before = title().background().characterVariant;
    titleMenus().push(createLevelSelectMenu(), false);
    // 14 steps are about 0.23 s, just short of the quarter second; the two more below make about
    // 0.27 s. The picture may change only once it is invisible, so the variant is compared on both
    // sides.
    step(14);
    EXPECT_GT(title().background().characterAlpha, 0.0f);
    EXPECT_EQ(title().background().characterVariant, before);
    step(2);
    EXPECT_FLOAT_EQ(title().background().characterAlpha, 0.0f) << "gone after a quarter second";
    EXPECT_NE(title().background().characterVariant, before);
}

TEST_F(TitleScreenTest, TheBackgroundFollowsTheLevelSelectCursorsWorld)
{
    reachMainMenu();
    auto* select = createLevelSelectMenu();
    select->setCursor(2, 1); // "3_2"
    titleMenus().push(select, false);
    step();
    EXPECT_EQ(title().background().world, 2);
    const float target = levelBackdropScroll(2, 1);
    // Taken after the first step, so the 60 steps below are measured from here: of a distance of
    // 100, about 6 would be left.
    const float start = title().background().scroll;
    step(60);
    // After one second 6 % of the distance is left.
    EXPECT_NEAR(target - title().background().scroll, (target - start) * 0.06f, 0.05f);
    snapTitleBackground(&title());
    EXPECT_FLOAT_EQ(title().background().scroll, target);
    EXPECT_EQ(findTitleMenu("m_levelselect"), select);
    EXPECT_EQ(findTitleMenu("m_options"), nullptr);
}

TEST_F(TitleScreenTest, PlayOpensTheLevelSelectOnceTheIntroHasPlayed)
{
    app->saveData().setHasPlayedIntro(true);
    reachMainMenu();
    press(GLFW_KEY_ENTER);
    step();
    EXPECT_EQ(titleMenus().top()->id(), "m_levelselect");
    EXPECT_NE(titleMenus().transition(), nullptr) << "the level select slides in";
    // The level select is a menu inside the title view; no other view was pushed.
    EXPECT_EQ(views().size(), 1u);
}

TEST_F(TitleScreenTest, MainMenuOffersTheUploadCommandOnlyWithPendingScores)
{
    reachMainMenu();
    const std::string thirdGlyph = "key_space";
    forgetDrawing();
    title().render(batch());
    EXPECT_TRUE(drawnRegion(thirdGlyph).empty()) << "no third prompt without pending scores";
    testing::internal::CaptureStdout();
    press(GLFW_KEY_SPACE);
    step();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // One stored score with a hash that does not match.
    app->saveData().submitLevelRecord("1_1", LevelRecord::withValues(500, 3, 100, {}, true, std::string(40, 'a')));
    // Without a pending score the command would not be offered, and the checks below would say
    // nothing about the hash.
    ASSERT_TRUE(hasPendingScores(app->saveData()));
    step(31);
    title().render(batch());
    const std::vector<DrawnQuad> glyph = drawnRegion(thirdGlyph);
    ASSERT_EQ(glyph.size(), 1u);
    EXPECT_NEAR(glyph[0].centre().y, 960.0f, 20.0f);
    testing::internal::CaptureStdout();
    press(GLFW_KEY_SPACE);
    step();
    // The whole output is compared, so a second message or another count fails as well.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "warning: 1 scores could not validate!\n");
}

TEST_F(TitleScreenTest, AFadeOutRemovesItselfAndHandsOver)
{
    views().push(new AppView("v_below"));
    views().push(createFadeOutView(false, nullptr));
    // 17 steps are about 0.28 s and 19 about 0.32 s, on either side of the fade's 0.3 s.
    step(17);
    EXPECT_EQ(views().top()->id(), "v_fadeout");
    step(2);
    EXPECT_EQ(views().top()->id(), "v_below") << "only itself after 0.3 s";

    views().push(createFadeOutView(true, new AppView("v_next")));
    step(19);
    EXPECT_EQ(views().top()->id(), "v_next");
    // The title and "v_next"; had "v_below" stayed, there would be three.
    EXPECT_EQ(views().size(), 2u) << "the view below went with it";
    EXPECT_EQ(views().find("v_below"), nullptr);
}
