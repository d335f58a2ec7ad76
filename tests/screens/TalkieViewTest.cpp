// The talkie scene on a view stack: its timeline of phases, the voices and the
// shake sound, confirm and skip, the fade that ends it, the veil, the music
// index, and where portraits and the box are drawn: every speaker's face clear
// of the box, inside the screen's safe area.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/assets/AssetStore.h"
#include "engine/render/RenderDevice.h"
#include "game/save/SaveData.h"
#include "game/screens/TalkieView.h"
#include "game/tables/SafeArea.h"
#include "tests/screens/StoryViewHarness.h"
#include "tests/support/TestSupport.h"
#include "tools/datagen/AssetLists.h"
#include "tools/datagen/Faces.h"

using namespace screens_test;

namespace {

// Plays talkie scenes on a StoryStack in fixed steps of 1/60 s and compares the view's own state
// with the quads and sounds it leaves behind. stepUntil() and nextLine() bring a scene to a chosen
// line and phase, and the checks start from there. Queries for drawing and sounds use up what they
// report, so tests clear old entries first and render again before each further query. Times in
// seconds turn into step counts at 60 to the second.
constexpr int kStepsPerSecond = 60;

class TalkieViewTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        save.setScreenshake(0); // nothing moves, so places can be checked exactly
        setCurrentSaveData(&save);
    }
    // Withdraws the pointer to the save member before the fixture is destroyed; otherwise the
    // current save data would point at a dead object.
    void TearDown() override
    {
        setCurrentSaveData(nullptr);
        ScreensTest::TearDown();
    }

    // Steps until the condition holds; false after the limit.
    template <class Condition>
    static bool stepUntil(StoryStack& stack, Condition done, int limit = 10 * kStepsPerSecond)
    {
        // The condition is tested before each step, so one that already holds costs no step, and
        // the check after the loop covers the last step taken. The default limit is 10 * 60 = 600
        // steps.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            stack.step();
        }
        return done();
    }
    // From the current line's wait for confirm to the next line's first step;
    // the sounds started by that first step.
    std::vector<std::string> nextLine(StoryStack& stack, TalkieView& talkie)
    {
        // EXPECT is used in this helper because ASSERT needs a function that returns void.
        EXPECT_TRUE(stepUntil(stack, [&] { return talkie.phase() == TalkiePhase::AwaitConfirm; }));
        const int from = talkie.lineIndex();
        stack.step(true);
        // Stops just short of the end of the 0.6 s slide-out: 34 steps are 0.567 s, 35 are 0.583 s
        // and pass the 0.58 limit, and the 36th step switches lines. Sounds up to here, the
        // advance sound among them, are then thrown away, so the list returned holds only what the
        // new line's first step starts.
        EXPECT_TRUE(stepUntil(stack, [&] { return talkie.phase() == TalkiePhase::LineOut && talkie.phaseTime() >= 0.58f; }));
        startedSounds();
        stack.step();
        EXPECT_EQ(talkie.lineIndex(), from + 1);
        return startedSounds();
    }
    static bool has(const std::vector<std::string>& sounds, const std::string& path)
    {
        return std::find(sounds.begin(), sounds.end(), path) != sounds.end();
    }

    SaveData save;
};

TEST_F(TalkieViewTest, TheFirstLineComesAfterOneSecondWithoutAVoice)
{
    StoryStack stack(createTalkieView("preboss1"));
    // The stack hands out an AppView, so this unchecked cast relies on the scene just pushed still
    // being on top. It has to come before any step that could push a fade.
    auto&      talkie = *static_cast<TalkieView*>(stack.top());
    EXPECT_EQ(talkie.id(), "v_talkie");
    int steps = 0;
    while (talkie.lineIndex() == 0 && steps < 2 * kStepsPerSecond) {
        stack.step();
        ++steps;
    }
    // One second is 60 steps. The extra step allows for the summed float time falling just short
    // of 1.0; the loop's own cap of 120 ends it if the line does not come.
    EXPECT_GE(steps, kStepsPerSecond);
    EXPECT_LE(steps, kStepsPerSecond + 1);
    EXPECT_EQ(talkie.phase(), TalkiePhase::LineIn);
    EXPECT_TRUE(startedSounds().empty()) << "no voice for the first line";
    stack.steps(36); // 0.6 s of sliding in
    EXPECT_EQ(talkie.phase(), TalkiePhase::AwaitConfirm);
}

TEST_F(TalkieViewTest, ConfirmCountsOnlyWhileAwaitingAndAdvancesOneLine)
{
    StoryStack stack(createTalkieView("preboss1"));
    auto&      talkie = *static_cast<TalkieView*>(stack.top());
    for (int i = 0; i < kStepsPerSecond; ++i) stack.step(true); // the opening ignores it
    ASSERT_TRUE(stepUntil(stack, [&] { return talkie.lineIndex() == 1; }));
    while (talkie.phase() == TalkiePhase::LineIn) stack.step(true);
    // The step that ended the slide-in carried a confirm as well, so this also shows that such a
    // press is not carried over into the wait.
    EXPECT_EQ(talkie.phase(), TalkiePhase::AwaitConfirm);
    EXPECT_EQ(talkie.lineIndex(), 1);
    startedSounds();
    stack.step(true);
    EXPECT_EQ(talkie.phase(), TalkiePhase::LineOut);
    // The whole list is compared, so the confirm must start this one sound and nothing else.
    EXPECT_EQ(startedSounds(), std::vector<std::string>{"talkie/advance"});
    while (talkie.phase() == TalkiePhase::LineOut) stack.step(true);
    EXPECT_EQ(talkie.lineIndex(), 2) << "confirms while sliding out change nothing";
    EXPECT_EQ(talkie.phase(), TalkiePhase::LineIn);
}

TEST_F(TalkieViewTest, AVoicePlaysUnlessTheSpeakingSlotKeepsItsNameAndMood)
{
    StoryStack stack(createTalkieView("preboss1"));
    auto&      talkie = *static_cast<TalkieView*>(stack.top());
    ASSERT_TRUE(stepUntil(stack, [&] { return talkie.lineIndex() == 1; }));
    // Line 2: hidden Zid, cosmic, in a slot that was empty; it shakes.
    auto sounds = nextLine(stack, talkie);
    // Two sounds start in the same step, and has() accepts them in either order. The later lines
    // compare the whole list, so there an unwanted voice fails as surely as an absent one.
    EXPECT_TRUE(has(sounds, "talkie/zid/cosmic"));
    EXPECT_TRUE(has(sounds, "talkie/screenshake"));
    // Line 3: Dodov in slot 0 changes from angry to confused; no shake.
    sounds = nextLine(stack, talkie);
    EXPECT_EQ(sounds, std::vector<std::string>{"talkie/dodov/confused"});
    // Line 4: Zid speaks again as he was two lines ago, the same in his slot.
    sounds = nextLine(stack, talkie);
    EXPECT_EQ(sounds, std::vector<std::string>{"talkie/screenshake"}) << "a new shaking line, the same voice";
    // Line 5: the same slot, a new mood.
    sounds = nextLine(stack, talkie);
    EXPECT_EQ(sounds, std::vector<std::string>{"talkie/zid/happy"});
}

TEST_F(TalkieViewTest, AShakingLineShakesFromItsFirstStepEvenWithTheSettingAtZero)
{
    StoryStack stack(createTalkieView("preboss1"));
    auto&      talkie = *static_cast<TalkieView*>(stack.top());
    ASSERT_TRUE(stepUntil(stack, [&] { return talkie.lineIndex() == 1; }));
    EXPECT_EQ(talkie.shake().offsets[0], Vec2()) << "line 1 does not shake";
    nextLine(stack, talkie);
    // nextLine() returns after the new line's first step, so the count already stands at 1 and 47
    // more steps bring it to 48. That is longer than the 36 steps of sliding in, so the shake runs
    // on into the wait for confirm.
    EXPECT_EQ(talkie.shake().frame, 1);
    EXPECT_GT(talkie.shake().offsets[0].length(), 0.0f);
    stack.steps(47);
    EXPECT_EQ(talkie.shake().frame, 48);
    stack.step();
    EXPECT_EQ(talkie.shake().offsets[0], Vec2()) << "at rest from step 48";
}

TEST_F(TalkieViewTest, TheThirdButtonEndsTheTalkieFromAnyPhase)
{
    for (TalkiePhase phase : {TalkiePhase::Opening, TalkiePhase::LineIn, TalkiePhase::AwaitConfirm,
                              TalkiePhase::LineOut}) {
        SCOPED_TRACE(int(phase));
        StoryStack stack(createTalkieView("preboss3"));
        auto&      talkie = *static_cast<TalkieView*>(stack.top());
        if (phase != TalkiePhase::Opening) {
            ASSERT_TRUE(stepUntil(stack, [&] { return talkie.lineIndex() == 1; }));
            ASSERT_TRUE(stepUntil(stack, [&] { return talkie.phase() == TalkiePhase::AwaitConfirm; }));
            if (phase == TalkiePhase::LineOut) stack.step(true);
            if (phase == TalkiePhase::LineIn) nextLine(stack, talkie);
        }
        ASSERT_EQ(talkie.phase(), phase);
        const int line = talkie.lineIndex();
        stack.step(false, true);
        ASSERT_EQ(stack.top()->id(), "v_fadeout");
        EXPECT_EQ(talkie.lineIndex(), line);
        // 0.3 s is 18 steps, and one more is run. A size of 1 means the fade and the talkie have
        // both left the stack, so only the stack is read from here on.
        stack.steps(19); // the fade's 0.3 s
        ASSERT_EQ(stack.size(), 1u);
        EXPECT_EQ(stack.top()->id(), "v_below");
    }
}

TEST_F(TalkieViewTest, TheLastLinesSlideOutEndsItWithoutShowingTheTrailingLine)
{
    StoryStack stack(createTalkieView("preboss4"));
    auto&      talkie = *static_cast<TalkieView*>(stack.top());
    // The script's final entry is the trailing line, which is not shown, so the last visible index
    // is the size less two: 12 entries would give 10.
    const int  lastLine = int(talkie.script().size()) - 2;
    int        highest = 0;
    for (int i = 0; i < 100 * kStepsPerSecond && stack.top() == &talkie; ++i) {
        highest = std::max(highest, talkie.lineIndex());
        // Has to be noted before the step, because the finishing step already puts the fade on
        // top.
        const bool wasSlidingOutTheLast = talkie.lineIndex() == lastLine && talkie.phase() == TalkiePhase::LineOut;
        stack.step(talkie.phase() == TalkiePhase::AwaitConfirm);
        if (stack.top() != &talkie) {
            EXPECT_TRUE(wasSlidingOutTheLast);
            EXPECT_EQ(stack.top()->id(), "v_fadeout") << "pushed in the finishing step";
            EXPECT_EQ(talkie.lineIndex(), lastLine);
            // The talkie still lies under the fade here, so its state can be read: it stopped at
            // the full length of the slide-out instead of starting another line.
            EXPECT_FLOAT_EQ(talkie.phaseTime(), 0.6f);
        }
    }
    EXPECT_EQ(highest, lastLine);
    ASSERT_EQ(stack.top()->id(), "v_fadeout");
    stack.steps(19);
    EXPECT_EQ(stack.size(), 1u);
}

TEST_F(TalkieViewTest, TheMusicIndexFollowsTheCurrentLinesMood)
{
    StoryStack stack(createTalkieView("preboss1"));
    auto&      talkie = *static_cast<TalkieView*>(stack.top());
    // One step comes first because lastMusic() takes the back of a list that the music sink fills,
    // and an empty list has no back.
    stack.step();
    EXPECT_TRUE(stack.lastMusic().talkie);
    EXPECT_EQ(stack.lastMusic().track, "talkie/music");
    EXPECT_EQ(stack.lastMusic().index, 0) << "opening";
    ASSERT_TRUE(stepUntil(stack, [&] { return talkie.lineIndex() == 1; }));
    EXPECT_EQ(stack.lastMusic().index, 1) << "normal";
    nextLine(stack, talkie);
    EXPECT_EQ(stack.lastMusic().index, 2) << "cosmic";
    while (talkie.lineIndex() < 11) nextLine(stack, talkie);
    EXPECT_EQ(stack.lastMusic().index, 0) << "none";

    StoryStack sad(createTalkieView("preboss4"));
    auto&      scene = *static_cast<TalkieView*>(sad.top());
    ASSERT_TRUE(stepUntil(sad, [&] { return scene.lineIndex() == 1; }));
    EXPECT_EQ(sad.lastMusic().index, 3) << "sad";
}

TEST_F(TalkieViewTest, TheCosmicVeilRisesOnItsLinesAndFallsQuicklyAfter)
{
    StoryStack stack(createTalkieView("preboss2"));
    auto&      talkie = *static_cast<TalkieView*>(stack.top());
    ASSERT_TRUE(stepUntil(stack, [&] { return talkie.lineIndex() == 1; }));
    while (talkie.lineIndex() < 6) nextLine(stack, talkie); // the first of three cosmic lines
    // One step into the first cosmic line. The veil rises by 0.8 a second, so a step adds about
    // 0.0133 and the full rise takes 1 / 0.8 = 1.25 s, or 75 steps.
    EXPECT_NEAR(talkie.cosmicOverlay(), 0.8f / 60.0f, 1e-5f);
    // With the step already taken this makes 75, where the float sum may lie a hair under 1. The
    // next step must then stop at exactly 1 and not run past it.
    stack.steps(74);
    EXPECT_GT(talkie.cosmicOverlay(), 0.99f) << "nearly full after 1.25 s";
    stack.step();
    EXPECT_EQ(talkie.cosmicOverlay(), 1.0f);
    forgetDrawing();
    talkie.render(batch());
    const auto veil = fullScreenFills();
    ASSERT_FALSE(veil.empty());
    // A full overlay is not opaque: its value of 1 is drawn with an alpha of 160/255, about 0.63.
    EXPECT_NEAR(veil.front().alpha, 160.0f / 255.0f, 1e-4f);
    while (talkie.lineIndex() < 9) nextLine(stack, talkie);
    stack.steps(9);
    EXPECT_EQ(talkie.cosmicOverlay(), 0.0f) << "gone within 0.16 s";
}

TEST_F(TalkieViewTest, PortraitsStandInTheirSlotsAndTheBoxFacesItsSpeaker)
{
    StoryStack stack(createTalkieView("preboss1"));
    auto&      talkie = *static_cast<TalkieView*>(stack.top());
    ASSERT_TRUE(stepUntil(stack, [&] { return talkie.lineIndex() == 1; }));
    while (talkie.lineIndex() < 7) nextLine(stack, talkie); // Dodov angry, Reruvu worried speaking
    ASSERT_TRUE(stepUntil(stack, [&] { return talkie.phase() == TalkiePhase::AwaitConfirm; }));
    forgetDrawing();
    talkie.render(batch());
    // Each query uses up the recorded quads, so the scene is rendered again before asking for the
    // next region.
    const auto dodov = drawnRegion("talkie_actor_dodov_angry");
    talkie.render(batch());
    const auto reruvu = drawnRegion("talkie_actor_reruvu_worried");
    talkie.render(batch());
    const auto box = drawnRegion("talkie_dialogue");
    ASSERT_EQ(dodov.size(), 1u);
    ASSERT_EQ(reruvu.size(), 1u);
    ASSERT_EQ(box.size(), 1u);
    const float w = dodov[0].bounds.w, h = dodov[0].bounds.h;
    EXPECT_EQ(dodov[0].bounds, Rect(40.0f, 1120.0f - h, w, h));
    EXPECT_FALSE(dodov[0].mirrored);
    EXPECT_FLOAT_EQ(dodov[0].alpha, 1.0f);
    const float rw = reruvu[0].bounds.w;
    // The right slot measures from the screen's right edge, 1920, and its -100 pushes the picture
    // 100 past it: a width of 700 would put x at 1920 - 700 + 100 = 1320. Using Dodov's h also
    // requires both portraits to be equally tall.
    EXPECT_EQ(reruvu[0].bounds, Rect(1920.0f - rw + 100.0f, 1120.0f - h, rw, h)) << "mirrored placement of -100";
    EXPECT_TRUE(reruvu[0].mirrored);
    EXPECT_EQ(box[0].bounds.x, 600.0f - 100.0f) << "the right speaker's box";
    EXPECT_EQ(box[0].bounds.y, 780.0f - 100.0f);

    // Line 8: Reruvu leaves slot 1 for Zid; Dodov stays put at full alpha.
    stack.step(true);
    // With the confirm step this is still early in the 36-step slide-out, so the leaving portrait
    // is still drawn, but shifted and paler.
    stack.steps(6);
    talkie.render(batch());
    const auto leaving = drawnRegion("talkie_actor_reruvu_worried");
    talkie.render(batch());
    const auto staying = drawnRegion("talkie_actor_dodov_angry");
    ASSERT_EQ(leaving.size(), 1u);
    EXPECT_GT(leaving[0].bounds.x, 1920.0f - rw + 100.0f) << "slides out to the right";
    EXPECT_LT(leaving[0].alpha, 1.0f);
    ASSERT_EQ(staying.size(), 1u);
    EXPECT_EQ(staying[0].bounds.x, 40.0f);
    EXPECT_FLOAT_EQ(staying[0].alpha, 1.0f);
}

// Each line of the four scenes at rest: the face of every portrait shown (the
// round head of its art, as the sample art draws it) stands clear of the
// dialogue box and its name tab, inside the screen's safe area, and the box
// ends inside it too.
TEST_F(TalkieViewTest, EveryFaceStandsClearOfTheBoxInsideTheSafeArea)
{
    // Keyed by region name, to get from a drawn portrait back to the size and text its head is
    // computed from.
    std::map<std::string, assetlists::RegionSpec> portraits;
    for (const auto& region : assetlists::readRegionList(testing_support::sourceDir() + "/tools/datagen/regions.txt"))
        if (region.shape == "portrait") portraits[region.name] = region;
    const Rect safe = safeAreaRect();
    for (const char* name : {"preboss1", "preboss2", "preboss3", "preboss4"}) {
        StoryStack stack(createTalkieView(name));
        auto&      talkie = *static_cast<TalkieView*>(stack.top());
        // Starts at 1 to pass over the opening entry, and the + 1 leaves out the trailing one,
        // since neither comes to rest waiting for confirm.
        for (int line = 1; line + 1 < int(talkie.script().size()); ++line) {
            ASSERT_TRUE(stepUntil(stack, [&] {
                return talkie.lineIndex() == line && talkie.phase() == TalkiePhase::AwaitConfirm;
            })) << name << " line " << line;
            SCOPED_TRACE(std::string(name) + " line " + std::to_string(line));
            forgetDrawing();
            talkie.render(batch());
            const auto box = drawnRegion("talkie_dialogue");
            ASSERT_EQ(box.size(), 1u);
            EXPECT_LE(box[0].bounds.bottom(), safe.bottom()) << "the box ends inside the safe area";
            for (const TalkieActor& actor : talkie.script()[size_t(line)].actors) {
                if (actor.name.empty()) continue;
                const std::string region = "talkie_actor_" + actor.name + "_" + actor.mood;
                talkie.render(batch());
                const auto drawn = drawnRegion(region);
                ASSERT_EQ(drawn.size(), 1u) << region;
                ASSERT_EQ(portraits.count(region), 1u) << region;
                const assetlists::RegionSpec& art = portraits[region];
                float x0, y0, x1, y1;
                // Yields the head's bounds in the art's own coordinates. They are added to the
                // drawn position unscaled below, so the check holds only while portraits are drawn
                // at the art's size.
                ASSERT_TRUE(datagen::portraitHead(float(art.width), float(art.height), art.text, x0, y0, x1, y1));
                const Rect& at = drawn[0].bounds;
                // Mirroring swaps left and right, so the face's left edge lies x1 in from the
                // picture's right edge. With a right edge at 2020 and a head from 200 to 500, the
                // face starts at 1520 and is still 300 wide; the vertical place does not change.
                const Rect  face = drawn[0].mirrored ? Rect(at.right() - x1, at.y + y0, x1 - x0, y1 - y0)
                                                     : Rect(at.x + x0, at.y + y0, x1 - x0, y1 - y0);
                EXPECT_TRUE(safe.containsRect(face)) << region << " face at " << face.x << ", " << face.y << " outside the safe area";
                EXPECT_FALSE(face.intersects(box[0].bounds)) << region << " face at " << face.x << ", " << face.y << " under the box";
            }
            // Sends the scene on; the next round's stepUntil() then waits through the slide-out
            // and slide-in, about 72 steps and far below its limit of 600.
            stack.step(true);
        }
    }
}

TEST_F(TalkieViewTest, TheOpeningFadesInFromDark)
{
    StoryStack stack(createTalkieView("preboss1"));
    auto&      talkie = *static_cast<TalkieView*>(stack.top());
    const struct {
        int   steps; // after these many steps
        float alpha; // of the dark fill, 0..1
    } cases[] = {{6, 1.0f}, {24, 0.5f}, {37, 0.0f}};
    int done = 0;
    for (const auto& c : cases) {
        // The step counts in the table are totals from the start, so only the difference is run:
        // 6, then 18, then 13. The rows must stay in ascending order.
        stack.steps(c.steps - done);
        done = c.steps;
        forgetDrawing();
        talkie.render(batch());
        const auto fills = fullScreenFills();
        ASSERT_FALSE(fills.empty()) << c.steps;
        EXPECT_NEAR(fills.back().alpha, c.alpha, 0.03f) << c.steps;
    }
}

TEST_F(TalkieViewTest, ANameWithoutAScriptFadesOutAtOnce)
{
    // Capturing starts before the view is created, because the name is expected in the log before
    // any step or drawing has happened.
    testing::internal::CaptureStderr();
    StoryStack stack(createTalkieView("preboss5"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("preboss5"), std::string::npos) << log;
    auto& talkie = *static_cast<TalkieView*>(stack.top());
    // Drawing has to work even before the first step, with no script to show. Nothing is compared;
    // the call only has to return.
    talkie.render(batch());
    stack.step();
    EXPECT_EQ(stack.top()->id(), "v_fadeout");
    EXPECT_EQ(stack.lastMusic().index, 0);
    stack.steps(19);
    EXPECT_EQ(stack.size(), 1u);
}

TEST_F(TalkieViewTest, AMissingRegionIsSkippedWithOneLogLine)
{
    StoryStack stack(createTalkieView("preboss1"));
    auto&      talkie = *static_cast<TalkieView*>(stack.top());
    ASSERT_TRUE(stepUntil(stack, [&] { return talkie.lineIndex() == 1; }));
    AssetStore  empty;
    AssetStore* real = theAssetStore;
    // The global store is swapped for a local one and put back before the checks. No ASSERT may
    // stand in between, as its early return would leave the pointer on a destroyed object.
    theAssetStore = &empty;
    testing::internal::CaptureStderr();
    talkie.render(batch());
    // The second drawing asks for the same regions again, to show that the message is not repeated
    // with every frame.
    talkie.render(batch());
    const std::string log = testing::internal::GetCapturedStderr();
    theAssetStore = real;
    for (const char* name : {"talkie_bg_world1", "talkie_actor_dodov_angry", "talkie_dialogue"}) {
        const size_t first = log.find(name);
        EXPECT_NE(first, std::string::npos) << name;
        // Searching from one past the first hit finds a second mention. If there was no first hit,
        // npos + 1 wraps to 0 and the search again finds nothing, so only the check above fails.
        EXPECT_EQ(log.find(name, first + 1), std::string::npos) << name << " logged twice";
    }
}

} // namespace
