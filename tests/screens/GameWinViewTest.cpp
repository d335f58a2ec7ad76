// The level-clear tally: its timeline, the step sounds and the skips that
// silence them, the count through the multipliers with its blip, the prompt's
// choices, the way out with and without a first clear, and the drawing rules
// (perfect badges eight to a line, the stamp by the number's width, the flash,
// every text on a plate, banner or speech box over the rays in every language).

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetStore.h"
#include "engine/text/Font.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelResult.h"
#include "game/save/SaveData.h"
#include "game/screens/AppMenuView.h"
#include "game/screens/CreditsMenu.h"
#include "game/screens/GameWinView.h"
#include "game/text/Language.h"
#include "tests/screens/ViewStackHarness.h"

using namespace screens_test;

namespace {

// A result with every multiplier known: base 1000, time +10%, one continue
// (-20%), hits taken, no perfect combo.
LevelResult sampleResult()
{
    LevelResult r;
    r.baseScore = 1000;
    r.timeBonus = true;
    r.timeMultiplier = 1.1f;
    r.continues = 1;
    r.noContinues = false;
    r.continueMultiplier = 0.8f;
    r.hitsTaken = 3;
    r.noHits = false;
    r.perfectStages = {true, false};
    // The count test expects this to end at 900, not at the plain product 1000 x 1.1 x 0.8 = 880,
    // so take the result from the function and not from a hand calculation.
    r.finalScore = applyScoreMultipliers(1000, {1.1f, 0.8f, 1.0f, 1.0f});
    r.grade = gradeB;
    // At 60 frames a second this is 75.5 s, shown as 01:15.50.
    r.frames = 4530;
    return r;
}

// Null means that no blip exists at the moment, which the count test also relies on. Look it up
// again after each step, since the instance goes when the blip stops.
const SoundInstance* blipInstance()
{
    for (const SoundInstance& i : Audio::instances()) {
        if (i.eventPath == "hud/levelclear/blip") return &i;
    }
    return nullptr;
}

} // namespace

// The save data is global, so it is emptied on both sides of every test; otherwise a setting such
// as the flashing effects would carry over into the next one.
class GameWinViewTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        currentSaveData() = SaveData();
    }
    void TearDown() override
    {
        currentSaveData() = SaveData();
        ScreensTest::TearDown();
    }
    GameWinView* open(bool newBest = false, bool firstClear = false)
    {
        views.push(new AppView("v_game"));
        auto* view = new GameWinView(&world, LevelRecord(), newBest, firstClear);
        // The known result takes the place of the empty record's. The rows come before the
        // timeline, because the sounds of the badge steps depend on the multipliers in the rows.
        view->buildRows(sampleResult());
        view->buildTimeline();
        views.push(view);
        return view;
    }
    // Steps until the tally clock reaches t.
    void runTo(GameWinView* view, float t)
    {
        // Stops on the first step at or past t, so the clock may stand slightly later than asked.
        // The limit of 2000 steps, about 33 s, only ends a clock that stalls; the latest time
        // asked for is 13.1.
        for (int i = 0; i < 2000 && view->tallyTime() < t && views.top() == view; ++i) views.step();
    }

    // Declared before the harness and so destroyed after it: the views are handed this world's
    // address.
    GameWorld   world;
    ViewHarness views;
};

TEST_F(GameWinViewTest, TimelineStartsWhereTheTallyExpectsThem)
{
    GameWinView* view = open();
    // Each multiplier row repeats one pattern: the badge comes 0.5 s after the slide, the count
    // 0.2 s after the badge, and the next row slides in 1.9 s after this one. Time starts at 3.8,
    // continues at 5.7, hits at 7.6 and combo at 9.5. The new_highscore step keeps its place even
    // though this view has no new best.
    const std::pair<const char*, float> starts[] = {
        {"title", 0.4f},           {"levelname", 1.0f},         {"dodov", 2.2f},           {"score_slide_in", 2.6f},
        {"score_scoreup", 2.8f},   {"divider0", 3.4f},          {"time_slide_in", 3.8f},   {"time_badge", 4.3f},
        {"time_scoreup", 4.5f},    {"continues_slide_in", 5.7f}, {"continues_badge", 6.2f}, {"continues_scoreup", 6.4f},
        {"hits_slide_in", 7.6f},   {"hits_badge", 8.1f},        {"hits_scoreup", 8.3f},    {"divider1", 9.1f},
        {"combo_slide_in", 9.5f},  {"combo_badge", 10.0f},      {"combo_scoreup", 10.2f},  {"rank", 11.6f},
        {"new_highscore", 12.0f},  {"talkie", 13.0f},           {"prompt", 13.0f},
    };
    // The size catches an extra step, the loop below a missing or shifted one.
    EXPECT_EQ(view->steps().size(), std::size(starts));
    for (const auto& [name, start] : starts) {
        ASSERT_TRUE(view->steps().count(name)) << name;
        EXPECT_NEAR(view->steps().at(name).start, start, 1e-4f) << name;
    }
    EXPECT_EQ(view->steps().at("rank").sound.eventPath, "hud/levelclear/rank");
    // The badge's sound follows its multiplier: 0.8 is a penalty, 1.1 a bonus, and hits taken give
    // neither a badge nor a sound.
    EXPECT_EQ(view->steps().at("continues_badge").sound.eventPath, "hud/levelclear/penalty");
    EXPECT_EQ(view->steps().at("time_badge").sound.eventPath, "hud/levelclear/bonus");
    EXPECT_EQ(view->steps().at("hits_badge").sound.eventPath, "");
}

TEST_F(GameWinViewTest, TextsAndSounds)
{
    EXPECT_EQ(levelTimeText(4530), "01:15.50") << "hundredths survive";
    EXPECT_EQ(formatMultiplierPercent(1.1f), "+10%");
    EXPECT_EQ(formatMultiplierPercent(1.0f), "+0%");
    // 0.6f lies slightly above 0.6, so the difference is a hair short of -40 percent; cutting off
    // the fraction instead of rounding could show -39%.
    EXPECT_EQ(formatMultiplierPercent(0.6f), "-40%");
    // Indexed by grade from 0 to 6: the two best share one sound, grade 2 has its own and the rest
    // share the plain stamp.
    const char* const rankSounds[] = {"hud/levelclear/rank_s", "hud/levelclear/rank_s", "hud/levelclear/rank_a",
                                      "hud/levelclear/rank",   "hud/levelclear/rank",   "hud/levelclear/rank",
                                      "hud/levelclear/rank"};
    for (int grade = 0; grade <= 6; ++grade) EXPECT_EQ(levelClearRankSound(grade).eventPath, rankSounds[grade]);
    GameWinView* view = open();
    EXPECT_EQ(view->timeText(), "01:15.50");
    EXPECT_EQ(view->continuesBadge(), "levelclear_badge_bad");
    EXPECT_EQ(view->continuesMultiplierText(), "-20%");
    EXPECT_EQ(view->hitsBadge(), "");
    EXPECT_EQ(view->perfectBadges(), (std::vector<std::string>{"levelclear_perfect_good", "levelclear_perfect_none"}));
}

TEST_F(GameWinViewTest, SkipsJumpAheadAndSilenceWhatTheyPass)
{
    struct Case {
        float at;       // clock when confirm is pressed
        float expected; // clock right after
    };
    // The skips land 0.1 s before a step: from 1.0 to 2.5, ahead of the score at 2.6, and from 3.0
    // to 11.5, ahead of the rank at 11.6. Before the title at 0.4 and after the rank, confirm
    // moves nothing.
    const Case cases[] = {{0.3f, 0.3f}, {1.0f, 2.5f}, {3.0f, 11.5f}, {12.0f, 12.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        ViewHarness fresh;
        fresh.push(new AppView("v_game"));
        auto* view = new GameWinView(&world, LevelRecord(), false, false);
        view->buildRows(sampleResult());
        view->buildTimeline();
        fresh.push(view);
        // Stops one step short, because the step that carries the confirm press brings the clock
        // to about c.at itself.
        for (int i = 0; i < 2000 && view->tallyTime() + kStep < c.at; ++i) fresh.step();
        // Reading the started sounds also empties the list, so what the tally played on the way
        // here does not count below.
        startedSounds();
        fresh.confirm();
        EXPECT_NEAR(view->tallyTime(), std::max(c.expected, c.at), 2.0f * kStep);
        if (c.expected == 11.5f) {
            fresh.step();
            EXPECT_TRUE(startedSounds().empty()) << "the skipped steps make no sound";
            EXPECT_EQ(view->displayedScore(), view->scoreStages()[4]) << "the count lands on the final score";
            // Ten more steps, about 0.17 s, carry the clock from just past 11.5 over the rank's
            // start at 11.6.
            for (int i = 0; i < 10; ++i) fresh.step();
            const auto sounds = startedSounds();
            EXPECT_NE(std::find(sounds.begin(), sounds.end(), "hud/levelclear/rank"), sounds.end())
                << "the stamp still sounds";
        }
    }
}

TEST_F(GameWinViewTest, CountDropsWithContinuesAndTheBlipFollowsTheNumber)
{
    GameWinView* view = open();
    const int64_t* stages = view->scoreStages();
    // Stage 0 is the base score, and each later stage follows one more multiplier in row order, so
    // stage 4 is the final score. Hits and combo are both 1.0 here and leave the 900 alone.
    EXPECT_EQ(stages[0], 1000);
    EXPECT_EQ(stages[1], 1100);
    EXPECT_EQ(stages[2], 900);
    EXPECT_EQ(stages[4], 900);
    // The count starts at 6.4, so 0.05 s in, the number is strictly between 1100 and 900.
    runTo(view, 6.45f); // inside continues' scoreup
    const int64_t during = view->displayedScore();
    EXPECT_LT(during, 1100);
    EXPECT_GT(during, 900);
    ASSERT_NE(blipInstance(), nullptr) << "the number changes, the blip sounds";
    float intensity = -1.0f;
    blipInstance()->eventInstance.getParameter("intensity", &intensity);
    // The intensity is the shown number's share of the threshold, capped at 1: a count of 1000
    // against 2000 would give 0.5. With no threshold there is nothing to divide by, and full
    // intensity is expected.
    if (view->sThreshold() > 0) {
        EXPECT_FLOAT_EQ(intensity, std::min(float(during) / float(view->sThreshold()), 1.0f));
    } else {
        EXPECT_FLOAT_EQ(intensity, 1.0f);
    }
    runTo(view, 7.3f); // between two scoreups: the number stands still
    views.step();
    EXPECT_EQ(blipInstance(), nullptr) << "the blip stops in the first still step";
}

TEST_F(GameWinViewTest, PromptChoicesDependOnANewBest)
{
    GameWinView* plain = open(false);
    // The prompt starts at 13.0; its choices are tested just after that.
    runTo(plain, 13.1f);
    views.escape();
    EXPECT_EQ(views.top(), plain) << "without a new best back does nothing";
    views.confirm();
    EXPECT_EQ(views.top()->id(), "v_mainmenu");

    // Leaving has uncovered the main menu again, so open() can build a second game and tally on
    // the same stack.
    GameWinView* best = open(true);
    runTo(best, 13.1f);
    views.confirm();
    ASSERT_EQ(views.top()->id(), "v_network_request") << "confirm submits a new best";
    // The request has to try to start, and fail, before confirm can close its error. The tally
    // stays on the stack underneath, so best is still valid afterwards.
    views.step();
    views.confirm(); // without the store: past the communication error
    EXPECT_EQ(views.top(), best);
    views.escape();
    EXPECT_EQ(views.top()->id(), "v_mainmenu") << "skip leaves without submitting";
}

TEST_F(GameWinViewTest, LeavingAfterABossPlaysItsCutsceneOnlyOnTheFirstClear)
{
    struct Case {
        const char* level;
        bool        firstClear;
        const char* top;     // view on top after leaving
        bool        credits; // the credits wait on the title
    };
    // The cutscene needs both a boss level and a first clear, and shows as the loading view. Only
    // the last boss also puts the credits on the title, where they wait under the cutscene.
    const Case cases[] = {
        {"1_boss", true, "v_loading", false},
        {"1_boss", false, "v_mainmenu", false},
        {"1_2", true, "v_mainmenu", false},
        {"4_boss", true, "v_loading", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + (c.firstClear ? " first" : " again"));
        // A real title view is needed at the bottom, since the credits go onto its own menu stack.
        ViewStack views(new AppMenuView("v_mainmenu", new Menu("m_mainmenu")));
        views.push(new AppView("v_game"));
        LevelData level;
        level.name = c.level;
        GameWorld boss(level, RunState(), false, nullptr);
        endStep();
        startedSounds();
        leaveLevelAfterWin(views, boss, c.firstClear);
        EXPECT_EQ(views.top()->id(), c.top);
        auto* title = dynamic_cast<AppMenuView*>(views.at(0));
        EXPECT_EQ(title->menuStack().top()->id(), c.credits ? "m_credits" : "m_mainmenu");
        if (c.credits) {
            EXPECT_TRUE(dynamic_cast<CreditsMenu*>(title->menuStack().top())->afterEnding());
        }
        const auto sounds = startedSounds();
        const bool confirmed = std::find(sounds.begin(), sounds.end(), "menu/confirm") != sounds.end();
        // The confirm sound belongs to the direct way to the main menu; a cutscene starts without
        // it.
        EXPECT_EQ(confirmed, std::string(c.top) == "v_mainmenu");
    }
}

TEST_F(GameWinViewTest, PerfectBadgesWrapAfterEight)
{
    GameWinView* view = open();
    LevelResult  r = sampleResult();
    r.perfectStages.assign(10, true);
    // Building the rows again is not enough: the timeline is rebuilt too, so that both describe
    // the ten stages.
    view->buildRows(r);
    view->buildTimeline();
    // The badges have been in since 10.0 and the rank is still to come at 11.6.
    runTo(view, 11.0f);
    forgetDrawing();
    view->render(batch());
    const auto badges = drawnRegion("levelclear_perfect_good");
    ASSERT_EQ(badges.size(), 10u);
    EXPECT_FLOAT_EQ(badges[0].bounds.x, 125.0f);
    EXPECT_FLOAT_EQ(badges[0].bounds.y, 820.0f);
    // Badge i stands at x = 125 + 92 * (i % 8) and y = 820 + 92 * (i / 8), so badge 7 ends the
    // first line at 769 and badge 8 starts the second at 125, 912.
    EXPECT_FLOAT_EQ(badges[7].bounds.x, 125.0f + 7.0f * 92.0f);
    EXPECT_FLOAT_EQ(badges[8].bounds.x, 125.0f);
    EXPECT_FLOAT_EQ(badges[8].bounds.y, 912.0f);
}

TEST_F(GameWinViewTest, StampFollowsTheNumbersWidth)
{
    GameWinView* view = open();
    runTo(view, 12.5f);
    forgetDrawing();
    view->render(batch());
    const auto stamp = drawnRegion("levelrank_big_b");
    ASSERT_EQ(stamp.size(), 1u);
    // Measured with the font and size expected for the number, so the test holds for whatever
    // digits are shown: the stamp's centre keeps 96 from the number's right edge.
    const float width = textWidth(view->displayedScoreText(), 2, 128.0f);
    EXPECT_NEAR(stamp[0].centre().x, 1030.0f + width + 96.0f, 0.5f);
    EXPECT_NEAR(stamp[0].centre().y, 444.0f, 0.5f);
}

TEST_F(GameWinViewTest, FlashOnlyWithFlashingEffects)
{
    for (const bool flashing : {true, false}) {
        SCOPED_TRACE(flashing);
        currentSaveData().setFlashingEffects(flashing);
        ViewHarness fresh;
        auto*       view = new GameWinView(&world, LevelRecord(), false, false);
        fresh.push(view);
        // A single step, because the flash is looked for at the very start of the tally.
        fresh.step();
        forgetDrawing();
        view->render(batch());
        // The background fills the screen; the flash fills it once more.
        EXPECT_EQ(fullScreenFills().size(), flashing ? 2u : 1u);
    }
}

// At the prompt, in every language, with a new best and every badge: each text
// the tally draws stands on a backing that keeps it readable over the turning
// rays (a plate, the title's banner or the one-liner's speech box).
TEST_F(GameWinViewTest, EveryTextStandsOnItsBackingOverTheRays)
{
    // Long numbers make the texts wide, which is the hard case for the plates behind them.
    LevelResult wide = sampleResult();
    wide.baseScore = 88888;
    wide.perfectStages = {true, false, true};
    wide.finalScore = 888888;
    for (const LanguageRow& row : kLanguageTable) {
        SCOPED_TRACE(row.code);
        chooseLanguage(std::string(row.code));
        // The language changes the words and this call the fonts that draw them; both are needed
        // for the true text widths.
        theAssetStore->selectFontsForLanguageCode(std::string(row.code));
        ViewHarness fresh;
        fresh.push(new AppView("v_game"));
        auto* view = new GameWinView(&world, LevelRecord(), true, false);
        view->buildRows(wide);
        view->buildTimeline();
        fresh.push(view);
        // Waits for the prompt's progress rather than for a clock time, so that it is fully in
        // place when drawn.
        for (int i = 0; i < 2000 && view->progress("prompt") < 1.0f; ++i) fresh.step();
        ASSERT_FLOAT_EQ(view->progress("prompt"), 1.0f);

        std::vector<DrawnText> texts;
        setTextDrawObserver([&](const DrawnText& t) { texts.push_back(t); });
        forgetDrawing();
        view->render(batch());
        // The observer holds a reference to the local texts, so it must be gone before they are.
        // It also keeps the renders below from recording every text again.
        setTextDrawObserver(nullptr);
        std::vector<Rect> backings = joined(drawnRegionPieces("levelclear_plate"));
        for (const char* art : {"menu_levelselect_title", "levelclear_talkie_world1"}) {
            // Reading a region takes the recorded drawing away, so each piece of art needs a new
            // render.
            view->render(batch());
            for (const Rect& r : joined(drawnRegion(art))) backings.push_back(r);
        }
        // Without this, a render that drew no text would pass the loop below.
        ASSERT_GE(texts.size(), 10u);
        for (const DrawnText& t : texts) {
            Rect box{t.corners[0].x, t.corners[0].y, 0.0f, 0.0f};
            // Grows an empty box at the first corner over all the corners, so a slanted text is
            // covered too.
            for (const Vec2& c : t.corners) box = Rect::united(box, Rect{c.x, c.y, 0.0f, 0.0f});
            // One backing must hold the whole box, give or take a unit; lying half on each of two
            // does not count.
            const bool backed = std::any_of(backings.begin(), backings.end(),
                                            [&](const Rect& b) { return b.inflated(1.0f).containsRect(box); });
            EXPECT_TRUE(backed) << "\"" << t.text << "\" at " << box.x << ", " << box.y << " stands on the rays";
        }
    }
    // The language and the fonts are global and the fixture resets only the save data, so English
    // is put back here.
    chooseLanguage("en");
    theAssetStore->selectFontsForLanguageCode("en");
}
