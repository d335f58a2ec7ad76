// The level select: where the cursor starts and which moves it takes, the
// strip's scroll, starting a level (the pause, the darkening, a level that
// cannot be read and the box that says so), and the reveals queued after a
// won level; the information panel's rows keep their labels and values apart
// in every language.

#include <GLFW/glfw3.h>

#include "engine/app/ViewStack.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/text/Font.h"
#include "game/level/LevelList.h"
#include "game/level/LevelResult.h"
#include "game/screens/LevelSelectMenu.h"
#include "game/screens/LevelStart.h"
#include "game/screens/LoadingView.h"
#include "game/screens/MsgboxMenu.h"
#include "game/text/Language.h"
#include "game/text/TextLookup.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/TestSupport.h"

using namespace screens_test;

namespace {

// Callers vary the score and grade. The stage flags are all set, two of them unless stages says
// otherwise.
LevelRecord completeRecord(int64_t score, int32_t grade, size_t stages = 2)
{
    return LevelRecord::withValues(score, grade, 3000, std::vector<bool>(stages, true), true, "");
}

// Both flags may be set at once, which the case where right wins over left needs. The other inputs
// keep MenuInput's defaults.
MenuInput leftRight(bool left, bool right)
{
    MenuInput in;
    in.left = left;
    in.right = right;
    return in;
}

} // namespace

class LevelSelectTest : public GameScreensTest {
protected:
    // Completes every level before (world, level) in list order.
    void completeBefore(int world, int level)
    {
        // World and level are indices from 0: (1, 2) completes the six levels of the first world,
        // then 2_1 and 2_2, and leaves 2_3 as the next. (0, 0) returns at once. (4, 0) lies past
        // the last world, so the return is not reached and the whole list is completed.
        for (int w = 0; w < 4; ++w) {
            for (int l = 0; l < levelEntries.levelCount(w); ++l) {
                if (w > world || (w == world && l >= level)) return;
                // The tests do this before openSelect, because the menu picks its first cursor
                // from these records.
                app->saveData().submitLevelRecord(levelEntries.levelId(w, l), completeRecord(1000, gradeB));
            }
        }
    }
    LevelSelectMenu* openSelect()
    {
        // Each call puts a new menu on the title's stack and leaves earlier ones beneath it, so a
        // test that opens several has to use the pointer from the latest call.
        LevelSelectMenu* menu = createLevelSelectMenu();
        titleMenus().push(menu, false);
        return menu;
    }
    // One update of the menu alone, with its sounds.
    void update(LevelSelectMenu* menu, MenuInput input)
    {
        menu->update(kStep, input);
        endStep();
    }
    std::string cursorId(const LevelSelectMenu* menu)
    {
        return levelEntries.levelId(menu->cursorWorld(), menu->cursorLevel());
    }
};

TEST_F(LevelSelectTest, TheCursorStartsOnTheFirstOpenLevelNotYetDone)
{
    EXPECT_EQ(cursorId(openSelect()), "0_tutorial") << "a new save";
    completeBefore(1, 2);
    EXPECT_EQ(cursorId(openSelect()), "2_3");
    // With no open level left undone the cursor falls back to the first entry, not the last.
    completeBefore(4, 0);
    EXPECT_EQ(cursorId(openSelect()), "0_tutorial") << "everything done";
}

TEST_F(LevelSelectTest, LeftAndRightStepThroughOpenLevelsAcrossWorlds)
{
    // Each case completes the levels before doneUpTo, puts the cursor on start and gives the input
    // for one update. Both pairs are (world, level) indices, so {0, 5} is 1_boss and {1, 0} is
    // 2_1. A refused move leaves the cursor where it was and makes no sound.
    const struct {
        const char* name;
        int         doneUpTo[2]; // complete every level before this one
        int         start[2];
        MenuInput   input;
        std::string cursor;
        std::vector<std::string> sounds;
    } cases[] = {
        {"right is refused while 1_1 is locked", {0, 0}, {0, 0}, leftRight(false, true), "0_tutorial", {}},
        {"right from 1_boss to 2_1", {1, 1}, {0, 5}, leftRight(false, true), "2_1", {"menu/toggle"}},
        {"left from 2_1 to 1_boss", {1, 1}, {1, 0}, leftRight(true, false), "1_boss", {"menu/toggle"}},
        {"right wins over left", {0, 3}, {0, 1}, leftRight(true, true), "1_2", {"menu/toggle"}},
        {"nothing before the tutorial", {0, 3}, {0, 0}, leftRight(true, false), "0_tutorial", {}},
        {"nothing after the last boss", {4, 0}, {3, 4}, leftRight(false, true), "4_boss", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The save is shared by the cases. Without the reset, levels completed for one case would
        // still be open in the next, and the refused move could pass for the wrong reason.
        app->saveData().setDefaults();
        completeBefore(c.doneUpTo[0], c.doneUpTo[1]);
        LevelSelectMenu* menu = openSelect();
        menu->setCursor(c.start[0], c.start[1]);
        // The result is dropped on purpose: this empties the list of sounds so that the check
        // below sees those of the one update.
        startedSounds();
        update(menu, c.input);
        EXPECT_EQ(cursorId(menu), c.cursor);
        EXPECT_EQ(startedSounds(), c.sounds);
    }
}

TEST_F(LevelSelectTest, TheCursorCellStaysAt768ExceptNearTheEnds)
{
    // The whole list is completed so that the cursor may stand on each level in the table.
    completeBefore(4, 0);
    LevelSelectMenu* menu = openSelect();
    const float      lastX = levelCellX(3, 4);
    // In the middle of the strip the scroll is the cell's x less 768. At either end the scroll
    // stops and the cell moves away from 768 instead: the first stays at its own x of 228, and the
    // last comes to rest at 1920 - 108 - 130 = 1682.
    const struct {
        int   world, level;
        float centre; // on screen
    } cases[] = {
        {0, 0, levelCellX(0, 0)},           // the strip starts at scroll 0
        {1, 2, 768.0f},
        {2, 0, 768.0f},
        {3, 4, 1920.0f - 108.0f - 130.0f},  // the last cell and its margin meet the edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(levelEntries.levelId(c.world, c.level));
        menu->setCursor(c.world, c.level);
        EXPECT_FLOAT_EQ(levelCellX(c.world, c.level) - menu->scroll(), c.centre);
    }
    EXPECT_FLOAT_EQ(levelCellX(0, 0), 228.0f);
    EXPECT_FLOAT_EQ(levelCellX(0, 1) - levelCellX(0, 0), 234.0f + 120.0f) << "a gap after the tutorial";
    EXPECT_FLOAT_EQ(levelCellX(1, 0) - levelCellX(0, 5), 234.0f + 120.0f) << "and after each world";
    // The last case means something only if the strip is wider than the screen; otherwise there
    // would be no right end to scroll to.
    EXPECT_GT(lastX, 1920.0f);
    EXPECT_FLOAT_EQ(levelBackdropScroll(0, 0), 1.5f);
    EXPECT_FLOAT_EQ(levelBackdropScroll(3, 4), 3.0f);
}

TEST_F(LevelSelectTest, ConfirmDarkensTheScreenAndAnUnreadableLevelStaysHereWithABox)
{
    // An empty data folder makes the level file impossible to find, while the menu itself still
    // opens and takes the confirm.
    testing_support::TempDir noLevels;
    setDataFolders(noLevels.path());
    LevelSelectMenu* menu = openSelect();
    step();
    press(GLFW_KEY_ENTER);
    step();
    // The confirm does not start the level at once. It queues a start event, and the updates that
    // follow run the darkening from it.
    ASSERT_EQ(menu->queue().size(), 1u);
    EXPECT_EQ(menu->queue().front().kind, LevelSelectEvent::start);
    step();
    EXPECT_FLOAT_EQ(menu->infoFade(), 0.0f) << "the panel hides while an event is queued";

    // 47 steps after the press: the darkening runs from 0.75 s towards black at 0.95 s.
    step(45);
    forgetDrawing();
    views().render(batch());
    const std::vector<DrawnQuad> dark = fullScreenFills();
    ASSERT_FALSE(dark.empty());
    // 47 / 60 is 0.783 s, which is 0.033 s into a darkening of 0.2 s, so the alpha is about 0.17.
    EXPECT_NEAR(dark.back().alpha, (47.0f / 60.0f - 0.75f) / 0.2f, 0.01f);

    testing::internal::CaptureStderr();
    // Two more steps make 49, or 0.817 s, just past the 0.8 s at which a level starts, so the
    // failed read falls inside the captured output.
    step(2);
    const std::string log = testing::internal::GetCapturedStderr();
    // The real folders come back before the checks, so that a failed assertion cannot leave the
    // following tests with an empty data folder.
    setDataFolders(testing_support::sourceDir());
    EXPECT_TRUE(menu->queue().empty());
    EXPECT_NE(log.find("0_tutorial"), std::string::npos) << log;
    EXPECT_EQ(views().size(), 1u) << "no level pushed";
    // The player is told, over the level select, which confirm puts back.
    auto* box = dynamic_cast<MsgboxMenu*>(titleMenus().top());
    ASSERT_NE(box, nullptr) << titleMenus().top()->id();
    // rfind with position 0 matches only at the very start, so the box has to open with the
    // level's title.
    EXPECT_EQ(box->lines().front().rfind("Tutorial:", 0), 0u) << box->lines().front();
    step(60);
    press(GLFW_KEY_ENTER);
    step(60);
    EXPECT_EQ(titleMenus().top(), menu);
}

// A file that is there but holds no level document is as unreadable.
TEST_F(LevelSelectTest, ALevelFileThatIsNoLevelIsUnreadable)
{
    testing_support::TempDir data;
    // Three different files: markup that breaks off, well-formed markup with the wrong root, and
    // an empty level root. The last is enough to be readable, so the check concerns the document
    // and its root, not its contents.
    data.write("data/levels/1_1.xml", "<level><entity>");
    data.write("data/levels/1_2.xml", "<savedata/>");
    data.write("data/levels/1_3.xml", "<level/>");
    setDataFolders(data.path());
    EXPECT_FALSE(levelFileReadable("1_1"));
    EXPECT_FALSE(levelFileReadable("1_2"));
    EXPECT_TRUE(levelFileReadable("1_3"));
    setDataFolders(testing_support::sourceDir());
}

TEST_F(LevelSelectTest, ABossLevelStartsFourFifthsOfASecondAfterConfirmWithItsSceneFirst)
{
    completeBefore(0, 5);
    LevelSelectMenu* menu = openSelect();
    ASSERT_EQ(cursorId(menu), "1_boss");
    step();
    press(GLFW_KEY_ENTER);
    step();
    // The step that took the key press counts as the first. The limit of 120 steps, two seconds,
    // makes a level that never starts fail the test instead of hanging it.
    int steps = 1;
    while (views().size() == 1 && steps < 120) {
        step();
        ++steps;
    }
    // 0.8 s is 48 steps, and the leeway of one and a half accepts 47 to 49.
    EXPECT_NEAR(float(steps) * kStep, 0.8f, 1.5f * kStep);
    ASSERT_EQ(views().size(), 3u);
    EXPECT_NE(dynamic_cast<GameLoadingView*>(views().at(1)), nullptr);
    EXPECT_NE(dynamic_cast<TalkieLoadingView*>(views().at(2)), nullptr) << "the dialogue scene's loading view on top";
    EXPECT_EQ(titleMenus().top(), menu) << "the level select waits under the level";
}

TEST_F(LevelSelectTest, AFirstClearRevealsItsGradeTheUnlockAndMovesTheCursor)
{
    completeBefore(0, 2);
    LevelSelectMenu* menu = openSelect();
    ASSERT_EQ(cursorId(menu), "1_2");
    app->saveData().submitLevelRecord("1_2", completeRecord(4000, gradeA));
    // The menu opened before the record was submitted, so the refresh is what lets it find the
    // difference and queue the reveals.
    refreshLevelSelect();

    // The kinds are copied before the first update, because the updates use the queue up.
    std::vector<int32_t> kinds;
    for (const LevelSelectEvent& e : menu->queue()) kinds.push_back(e.kind);
    using E = LevelSelectEvent;
    EXPECT_EQ(kinds, (std::vector<int32_t>{E::pause, E::completed, E::pause, E::unlock, E::pause, E::moveCursor,
                                           E::pause, E::rebuild}));
    EXPECT_FALSE(menu->queue()[1].topRank);

    // Input waits while the queue runs; the sounds come as the events start.
    startedSounds();
    std::vector<std::string> sounds;
    float seconds = 0.0f;
    while (!menu->queue().empty() && seconds < 5.0f) {
        // Left is held throughout. If input were taken during the reveals, the cursor would wander
        // from 1_2 towards 1_1.
        update(menu, leftRight(true, false));
        for (const std::string& s : startedSounds()) sounds.push_back(s);
        seconds += kStep;
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"hud/levelclear/rank", "hud/levelselect/unlock"}));
    // The lengths add up to 1.95 s. Each of the eight events may end up to a step late, hence the
    // leeway of eight steps.
    EXPECT_NEAR(seconds, 0.25f + 0.6f + 0.2f + 0.5f + 0.2f + 0.2f, 8.0f * kStep);
    EXPECT_EQ(cursorId(menu), "1_3") << "moved on by the queue, not by the held left";
    EXPECT_TRUE(menu->data().isUnlocked("1_3"));
    EXPECT_EQ(menu->data().records.at("1_2").rank, gradeA);
}

TEST_F(LevelSelectTest, AWeakerReplayQueuesNoGradeReveal)
{
    completeBefore(0, 3);
    LevelSelectMenu* menu = openSelect();
    menu->setCursor(0, 1);
    // The record on file has score 1000 and grade B, so this one is turned down and the refresh
    // finds nothing to reveal, only the closing rebuild.
    EXPECT_FALSE(app->saveData().submitLevelRecord("1_1", completeRecord(10, gradeD)));
    menu->refresh();
    ASSERT_EQ(menu->queue().size(), 1u);
    EXPECT_EQ(menu->queue().front().kind, LevelSelectEvent::rebuild);
}

// A six-digit best score and a five-digit one below its next rank: on both
// levels' panels, in every language, each row's value starts clear to the
// right of its label.
TEST_F(LevelSelectTest, ThePanelsLabelsAndValuesStayApartAtTheWidestScore)
{
    constexpr int kYourScoreText = 83, kNextRankText = 84;
    constexpr float kGap = 16.0f;
    // With the top grade there is no next rank and the panel shows one score row; the D grade on
    // 1_2 brings the second row.
    app->saveData().submitLevelRecord("1_1", completeRecord(888888, gradeS));
    app->saveData().submitLevelRecord("1_2", completeRecord(10000, gradeD));
    for (const LanguageRow& row : kLanguageTable) {
        SCOPED_TRACE(row.code);
        chooseLanguage(std::string(row.code));
        // The fonts have to follow the language, or the widths would be measured with the wrong
        // glyphs.
        theAssetStore->selectFontsForLanguageCode(std::string(row.code));
        for (const char* id : {"1_1", "1_2"}) {
            LevelSelectMenu* menu = openSelect();
            int world = 0, level = 0;
            ASSERT_TRUE(levelEntries.find(id, world, level));
            menu->setCursor(world, level);
            // A new menu's panel fades in, so the updates run until it is fully shown, for 60
            // steps at most.
            for (int i = 0; i < 60 && menu->infoFade() < 1.0f; ++i) update(menu, MenuInput());
            std::vector<DrawnText> texts;
            setTextDrawObserver([&](const DrawnText& t) { texts.push_back(t); });
            menu->render(batch(), nullptr);
            // The observer holds a reference to texts, so it has to go before texts leaves scope.
            setTextDrawObserver(nullptr);
            forgetDrawing();
            int rows = 0;
            // This relies on the panel drawing each value straight after its label. The loop stops
            // one short so that texts[i + 1] exists.
            for (size_t i = 0; i + 1 < texts.size(); ++i) {
                if (texts[i].text != getText(kYourScoreText) && texts[i].text != getText(kNextRankText)) continue;
                ++rows;
                const DrawnText& value = texts[i + 1];
                EXPECT_GE(value.corners[0].x, texts[i].corners[1].x + kGap)
                    << id << ": \"" << texts[i].text << "\" meets \"" << value.text << "\"";
            }
            // Without this count the gap check would also pass if no label were found at all.
            EXPECT_EQ(rows, std::string(id) == "1_1" ? 1 : 2) << id;
            titleMenus().pop(false);
        }
    }
    // Language and fonts outlast the test, so English is put back for those that follow.
    chooseLanguage("en");
    theAssetStore->selectFontsForLanguageCode("en");
}
