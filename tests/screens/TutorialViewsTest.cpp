// The tutorial pages and the ability view over a level: page turns and their
// timing, the seen flag on the last page, a tutorial without pages, the
// ability view's confirm and the tutorial it opens, and the page drawing.

#include "engine/app/ViewStack.h"
#include "engine/input/Keyboard.h"
#include "engine/text/WordWrap.h"
#include "game/level/GameWorld.h"
#include "game/objects/SkillInfo.h"
#include "game/save/SaveData.h"
#include "game/screens/AbilityInfoView.h"
#include "game/screens/TutorialInfoView.h"
#include "game/screens/TutorialPage.h"
#include "game/text/TextLookup.h"
#include "tests/screens/ScreensFixture.h"

using namespace screens_test;

namespace {

// Opens the tutorial and ability views over a plain bottom view, feeds them fixed steps and key
// presses, and checks which view ends up on top. A press goes in before the stack's update, so the
// view sees it in that same step. What a view leaves behind is read from the save data, the music
// handed to the sink and the sounds started. The save data is shared by the whole process, so the
// fixture resets it around each test. The page table, the prompt box and the page drawing are
// checked directly, without a stack.
constexpr int kEnter = 257;

// A level's view at the bottom ("v_game"), the view under test above it.
class OverLevel {
public:
    explicit OverLevel(AppView* view) : stack_(new AppView("v_game"))
    {
        // The sink captures this, so an OverLevel has to stay where it was built: a copy would go
        // on writing into the first one's music_.
        stack_.setMusicSink([this](const MusicState& music) { music_ = music; });
        stack_.push(view);
    }
    // The press is sent before the update and the release after the input step has advanced, so
    // the key counts as down for the whole of this step's update.
    void step(bool confirm = false)
    {
        if (confirm) keyCallback(nullptr, kEnter, 0, 1, 0);
        stack_.update(kStep);
        Audio::update();
        advanceInputStep();
        if (confirm) keyCallback(nullptr, kEnter, 0, 0, 0);
    }
    // Steps until the time has passed (whole steps, rounded to the nearest).
    void wait(float seconds)
    {
        // The cast truncates, so the added half keeps a product just under a whole number from
        // losing a step: 0.1 s gives int(6.5) = 6 steps.
        for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i) step();
    }
    ViewStack&        views() { return stack_; }
    AppView*          top() { return stack_.top(); }
    const MusicState& music() const { return music_; }

private:
    ViewStack  stack_;
    MusicState music_;
};

} // namespace

class TutorialViewsTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // Seen flags live in the shared save data. Left over from another test, they would spoil
        // the checks that a tutorial is still unseen.
        currentSaveData() = SaveData();
    }
    void TearDown() override
    {
        currentSaveData() = SaveData();
        ScreensTest::TearDown();
    }
};

TEST_F(TutorialViewsTest, SkillPagesFollowTheTable)
{
    const SkillInfo shoot = buildSkillInfoPages("shoot");
    EXPECT_EQ(shoot.title, "Shooting");
    ASSERT_EQ(shoot.pages.size(), 3u);
    EXPECT_EQ(shoot.pages[1].prompt.title, "Lock-on Shot");
    EXPECT_TRUE(shoot.pages[2].prompt.empty());
    EXPECT_EQ(shoot.pages[2].text, getText(188));

    const SkillInfo dash = buildSkillInfoPages("dash_all");
    ASSERT_EQ(dash.pages.size(), 2u);
    EXPECT_EQ(dash.pages[0].prompt.glyphs, dash.pages[1].prompt.glyphs);
    EXPECT_EQ(dash.pages[0].prompt.title, "Dodge");
    EXPECT_EQ(dash.pages[0].prompt.text, "") << "the dodge prompt goes without its hint";

    EXPECT_EQ(buildSkillInfoPages("super").pages.size(), 2u);
    // Names are matched by exact case: "punch" has a page, as the one-page test relies on, while
    // "Punch" gives an empty title and no pages.
    const SkillInfo none = buildSkillInfoPages("Punch");
    EXPECT_EQ(none.title, "");
    EXPECT_TRUE(none.pages.empty());
}

TEST_F(TutorialViewsTest, PromptBoxMeasures)
{
    // No glyphs: the title line and the text's wrapped lines, 40 each.
    TutorialPrompt prompt{{}, "Title", getText(202)};
    const size_t   lines = wrapText(prompt.text, 1, 40.0f, 720.0f).size();
    // With a single line the test could not tell a height that grows per line from a fixed one.
    // Two lines give 64 + 2 * 40 = 144.
    ASSERT_GE(lines, 2u);
    const Rect box = drawPromptBox(nullptr, {10.0f, 20.0f}, prompt, colourWhite);
    EXPECT_EQ(box.x, 10.0f);
    EXPECT_EQ(box.y, 20.0f);
    EXPECT_EQ(box.w, 720.0f);
    EXPECT_EQ(box.h, 64.0f + 40.0f * float(lines));
    // A glyph row too wide for the title puts the title on a line of its own.
    TutorialPrompt wide{std::vector<int32_t>(40, 1), "Punch", ""};
    EXPECT_EQ(drawPromptBox(nullptr, {0.0f, 0.0f}, wide, colourWhite).h, 124.0f);
    EXPECT_TRUE(makeAbilityPrompt(17).empty());
    EXPECT_EQ(makeAbilityPrompt(16).title, "Super Beam KO");
}

TEST_F(TutorialViewsTest, OnePageTutorialIsSeenOnItsConfirm)
{
    OverLevel level(createTutorialInfoView(nullptr, "punch"));
    // This confirm comes in the view's first step, while the page is still moving in. It must be
    // dropped, not remembered until the page is there.
    level.step(true);
    level.wait(0.5f);
    EXPECT_EQ(level.top()->id(), "v_tutorialinfo") << "confirm is taken only once the page is in";
    EXPECT_FALSE(currentSaveData().hasSeenTutorialView("punch"));
    // 1 + 30 + 24 = 55 steps have now passed, a little over 0.9 s, and the next confirm is
    // accepted.
    level.wait(0.4f);
    level.step(true);
    EXPECT_EQ(level.top()->id(), "v_game");
    EXPECT_TRUE(currentSaveData().hasSeenTutorialView("punch"));
    EXPECT_EQ(currentSaveData().dirtyLevel(), 2) << "saved at once";
}

TEST_F(TutorialViewsTest, ThreePagesTurnInOnePointSixSeconds)
{
    // The raw pointer is read only while the view is on the stack. After the last confirm the
    // checks go through level instead.
    auto* view = createTutorialInfoView(nullptr, "shoot");
    OverLevel level(view);
    level.wait(0.8f);
    ASSERT_EQ(view->phase(), TutorialInfoView::phaseShown);
    level.step(true);
    EXPECT_EQ(view->phase(), TutorialInfoView::phaseOut);
    level.wait(0.5f);
    level.step(true); // ignored during the turn
    // The step with the ignored confirm counts towards the turn as well: 30 + 1 + 66 = 97 steps
    // since the accepted confirm, just over 1.6 s.
    level.wait(1.1f);
    EXPECT_EQ(view->pageIndex(), 1);
    EXPECT_EQ(view->phase(), TutorialInfoView::phaseShown);
    level.step(true);
    level.wait(1.6f);
    EXPECT_EQ(view->pageIndex(), 2);
    // Reaching the last page does not record the tutorial; the confirm on that page does.
    EXPECT_FALSE(currentSaveData().hasSeenTutorialView("shoot"));
    level.step(true);
    EXPECT_EQ(level.top()->id(), "v_game");
    EXPECT_TRUE(currentSaveData().hasSeenTutorialView("shoot"));
}

TEST_F(TutorialViewsTest, TutorialWithoutPagesClosesUnrecorded)
{
    // With no page to show there is nothing to confirm, so the view leaves in its first step, and
    // neither a seen entry nor a pending save may remain.
    OverLevel level(createTutorialInfoView(nullptr, "no_such_skill"));
    level.step();
    EXPECT_EQ(level.top()->id(), "v_game");
    EXPECT_TRUE(currentSaveData().tutorialViewsSeen().empty());
    EXPECT_EQ(currentSaveData().dirtyLevel(), 0);
}

TEST_F(TutorialViewsTest, LevelMusicPlaysAtHalfVolumeBelow)
{
    // Declared before level, so the world outlives the view that was given its address.
    GameWorld world;
    OverLevel level(createTutorialInfoView(&world, "punch"));
    level.step();
    const MusicState full = world.music();
    EXPECT_EQ(level.music().track, full.track);
    EXPECT_FLOAT_EQ(level.music().volume, full.volume * 0.5f);
}

TEST_F(TutorialViewsTest, AbilityViewLeadsIntoItsTutorial)
{
    OverLevel level(createAbilityInfoView(nullptr, "super"));
    level.wait(0.6f);
    EXPECT_EQ(startedSounds(), (std::vector<std::string>{"hud/tutorial/abilityPickup"}));
    level.wait(1.9f);
    // 36 + 114 steps make 2.5 s, so this confirm falls short of the 2.6 s. Six more steps bring
    // the count to 157, past the 156 that 2.6 s takes.
    level.step(true);
    EXPECT_EQ(level.top()->id(), "v_abilityinfo") << "confirm waits 2.6 s";
    level.wait(0.1f);
    level.step(true);
    ASSERT_EQ(level.top()->id(), "v_tutorialinfo");
    auto* tutorial = dynamic_cast<TutorialInfoView*>(level.top());
    EXPECT_EQ(tutorial->name(), "super");
    EXPECT_EQ(tutorial->pages().pages.size(), 2u);
    // The two are the level and the tutorial: the ability view is replaced, not covered, so
    // closing the tutorial leads straight back to the level.
    EXPECT_EQ(level.views().size(), 2u) << "the ability view is gone";

    OverLevel other(createAbilityInfoView(nullptr, "laser"));
    other.wait(2.7f);
    other.step(true);
    EXPECT_EQ(other.top()->id(), "v_game") << "an unknown ability opens no tutorial";
}

TEST_F(TutorialViewsTest, PageDrawsItsPictureOrItsFrameAndTheMarkers)
{
    SkillInfo info = buildSkillInfoPages("super");
    forgetDrawing();
    drawTutorialPage(batch(), 1, info, 1, 1.0f, {0.0f, 0.0f}, 1.0f, true, 0.0f);
    const auto picture = drawnRegion("hud_tutorial_superbeam_2");
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(picture[0].bounds.x, 960.0f);
    EXPECT_EQ(picture[0].bounds.y, 96.0f + 84.0f);
    // The page is drawn afresh before each look at a region, so the counts that follow are those
    // of one drawing.
    drawTutorialPage(batch(), 1, info, 1, 1.0f, {0.0f, 0.0f}, 1.0f, true, 0.0f);
    EXPECT_EQ(drawnRegion("hud_tutorial_page_active").size(), 1u);
    drawTutorialPage(batch(), 1, info, 1, 1.0f, {0.0f, 0.0f}, 1.0f, true, 0.0f);
    const auto arrows = drawnRegion("hud_tutorial_page_arrow");
    ASSERT_EQ(arrows.size(), 2u);
    // One arrow image serves both sides; the first one drawn is its mirror image.
    EXPECT_TRUE(arrows[0].mirrored);
    EXPECT_FALSE(arrows[1].mirrored);
    drawTutorialPage(batch(), 0, info, 1, 1.0f, {0.0f, 0.0f}, 1.0f, false, 0.0f);
    EXPECT_TRUE(drawnRegion("hud_tutorial_page_arrow").empty()) << "arrows only when asked";

    // A picture the atlases lack draws its frame instead.
    info.pages[1].image = "hud_tutorial_missing";
    forgetDrawing();
    drawTutorialPage(batch(), 0, info, 1, 1.0f, {0.0f, 0.0f}, 1.0f, false, 0.0f);
    EXPECT_TRUE(drawnRegion("hud_tutorial_superbeam_2").empty());
}
