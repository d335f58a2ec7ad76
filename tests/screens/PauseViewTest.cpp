// The pause screen: closing by the pause input or back on the pause menu only
// (as its prompt bar says), the closing step's menu input, continue, the
// restart with a fresh run, the exit, the music, and the skill list with its
// locks and pages and their page-turn prompt clear of the list's panel.

#include "engine/core/Files.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/save/SaveData.h"
#include "engine/assets/AssetStore.h"
#include "engine/text/Font.h"
#include "game/input/KeyGlyphs.h"
#include "game/screens/GameView.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/PauseView.h"
#include "game/screens/SkillListMenu.h"
#include "game/screens/TutorialPage.h"
#include "game/text/Language.h"
#include "game/text/TextLookup.h"
#include "tests/screens/SettingsHarness.h"
#include "tests/screens/ViewStackHarness.h"

using namespace screens_test;

// Puts a pause view over a placeholder game view. The world is declared before the views, so it is
// destroyed after them and the address given to the pause view stays valid for as long as that
// view lives.
class PauseViewTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        currentSaveData() = SaveData();
        views.push(new AppView("v_game"));
        pause = new PauseView(&world);
        views.push(pause);
    }
    // The save data is shared by the whole test program, so tutorials marked as seen here must not
    // reach later tests.
    void TearDown() override
    {
        currentSaveData() = SaveData();
        ScreensTest::TearDown();
    }
    MenuStack& menus() { return pause->menuStack(); }
    // Runs the views for 0.6 seconds, so that a menu change has ended before a test looks at the
    // top menu or sends it the next key.
    void       settle() { views.wait(0.6f); }

    GameWorld   world;
    ViewHarness views;
    // Belongs to the view stack once pushed. Tests that close the pause view go on through the
    // views alone, since this pointer may then lead to a freed object.
    PauseView*  pause = nullptr;
};

TEST_F(PauseViewTest, PauseInputOnThePauseMenuUnpauses)
{
    views.step();
    EXPECT_EQ(menus().top()->backPrompt(), getText(1)) << "the prompt bar says back continues";
    // Called for its side effect: it uses up the sounds started so far, so the next call returns
    // just those of the escape key.
    startedSounds();
    views.escape();
    EXPECT_EQ(views.top()->id(), "v_game");
    // The harness starts with the title view, so the stack was title, game and pause; closing one
    // of the three leaves two.
    EXPECT_EQ(views.size(), 2u);
    EXPECT_EQ(startedSounds(), (std::vector<std::string>{"menu/unpause"}));
}

// The pause input and confirm on "continue" in one step: the view closes once
// and the game view stays.
TEST_F(PauseViewTest, ClosingTakesTheStepsMenuInputWithIt)
{
    views.step();
    // If both keys closed a view, the game view would go as well and one view would be left
    // instead of two.
    views.step({kEscapeKey, kEnterKey});
    EXPECT_EQ(views.top()->id(), "v_game");
    EXPECT_EQ(views.size(), 2u);
}

TEST_F(PauseViewTest, ContinueUnpausesWithoutTheUnpauseSound)
{
    views.step();
    startedSounds();
    // Nothing is selected first, so this also relies on the pause menu opening with its cursor on
    // continue.
    views.confirm();
    EXPECT_EQ(views.top()->id(), "v_game");
    EXPECT_EQ(startedSounds(), (std::vector<std::string>{"menu/confirm"}));
}

TEST_F(PauseViewTest, OtherMenusTakeThePauseInputThemselves)
{
    const char* const doors[] = {"skill_list", "options", "restart", "exit_to_menu"};
    // All rounds use the same pause view, so each must end back on the pause menu for the next
    // door to be found.
    for (const char* door : doors) {
        SCOPED_TRACE(door);
        auto* list = dynamic_cast<ListMenu*>(menus().top());
        ASSERT_NE(list, nullptr);
        list->setSelected(list->indexOfItem(door));
        views.confirm();
        settle();
        EXPECT_NE(menus().top()->id(), "m_pause");
        // The same key that closes the view from the pause menu must act here as back for the open
        // menu.
        views.escape();
        settle();
        EXPECT_EQ(views.top(), pause) << "still paused";
        EXPECT_EQ(menus().top()->id(), "m_pause") << "back returns to the pause menu";
    }
}

TEST_F(PauseViewTest, OptionsInGameLockTheLanguage)
{
    auto* list = dynamic_cast<ListMenu*>(menus().top());
    list->setSelected(list->indexOfItem("options"));
    views.confirm();
    settle();
    auto* options = dynamic_cast<ListMenu*>(menus().top());
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->id(), "m_options");
    EXPECT_FALSE(options->itemByKey("language")->enabled);
}

TEST_F(PauseViewTest, ExitLeavesForTheTitle)
{
    auto* list = dynamic_cast<ListMenu*>(menus().top());
    list->setSelected(list->indexOfItem("exit_to_menu"));
    views.confirm();
    settle();
    // Checked before the second confirm, which has to answer this menu and not choose the pause
    // menu's item again.
    ASSERT_EQ(menus().top()->id(), "m_exit_to_menu");
    views.confirm();
    EXPECT_EQ(views.top()->id(), "v_mainmenu");
    // The game and pause views are both gone: three views down to the title alone.
    EXPECT_EQ(views.size(), 1u);
}

TEST_F(PauseViewTest, MusicIsTheLevelsAtHalfVolume)
{
    views.step();
    EXPECT_EQ(views.music().track, world.music().track);
    EXPECT_FLOAT_EQ(views.music().volume, world.music().volume * 0.5f);
}

TEST(PauseRestart, StartsTheLevelOverWithAFreshRun)
{
    ViewHarness views;
    RunState    run;
    // Values a fresh run must not keep: 3 continues and a score of 1234 have to come back as 0, so
    // a run state carried over would show.
    run.lives = 2;
    run.continues = 3;
    run.score = 1234;
    auto* game = new GameView(loadLevelData(levelFilePath("1_1")), run);
    views.push(game);
    // Without this check the zero expected after the restart would prove nothing, as the world
    // might never have taken the 3.
    ASSERT_EQ(game->world()->runState().continues, 3);
    // The old world is marked: a fresh one starts its count from nothing.
    // (Its view's address tells nothing: a new view may take the freed one's.)
    constexpr int32_t kOldFrames = 12345;
    game->world()->setFrameCount(kOldFrames);
    auto* pause = new PauseView(game->world());
    views.push(pause);
    auto* list = dynamic_cast<ListMenu*>(pause->menuStack().top());
    list->setSelected(list->indexOfItem("restart"));
    views.confirm();
    views.wait(0.6f);
    ASSERT_EQ(pause->menuStack().top()->id(), "m_restart_level");
    views.confirm();

    ASSERT_EQ(views.size(), 2u);
    // The old game and pause views may be freed by now, so everything from here on is read through
    // the view on top.
    auto* fresh = dynamic_cast<GameView*>(views.top());
    ASSERT_NE(fresh, nullptr);
    EXPECT_LT(fresh->world()->frameCount(), kOldFrames) << "a new world, not the old one";
    const RunState& now = fresh->world()->runState();
    EXPECT_EQ(now.lives, kStartingLives);
    EXPECT_EQ(now.continues, 0);
    EXPECT_EQ(now.score, 0);
}

class SkillListTest : public PauseViewTest {
protected:
    // Pushes the list straight onto the pause view's menus, without going through the pause menu's
    // item. The pointer is good until the list is popped.
    SkillListMenu* open()
    {
        menus().push(new SkillListMenu(), false);
        return dynamic_cast<SkillListMenu*>(menus().top());
    }
    void move(MenuInput input)
    {
        menus().update(kStep, input);
        // Lets the audio system finish the step; otherwise the same sound in the next move could
        // be held back and two page turns would be heard as one.
        endStep();
        MenuInput none;
        for (int i = 0; i < 20; ++i) menus().update(kStep, none); // let the held direction go
    }
};

TEST_F(SkillListTest, SkillsOpenAsTheirTutorialsAreSeen)
{
    SaveData save;
    struct Case {
        const char* name;
        const char* seen; // tutorial recorded before asking
        bool        available;
    };
    // Movement and punching need no tutorial. Dashing opens after either of its two tutorials,
    // while super stays closed even after the one tried here.
    const Case cases[] = {
        {"basic_movement", "", true},     {"punch", "", true},
        {"shoot", "", false},             {"shoot", "shoot", true},
        {"dash_all", "", false},          {"dash_all", "dash_enemies", true},
        {"dash_all", "dash_bullet_eater", true},
        {"dash_enemies", "dash_enemies", false}, // not a skill of the list
        {"super", "special_meter", false},
    };
    for (const Case& c : cases) {
        // A new save for each case keeps an earlier case's tutorial from opening this skill; an
        // empty name records nothing.
        SaveData s;
        if (*c.seen) s.setTutorialViewSeen(c.seen, true);
        EXPECT_EQ(isSkillAvailable(s, c.name), c.available) << c.name << " after " << c.seen;
    }

    currentSaveData().setTutorialViewSeen("dash_bullet_eater", true);
    SkillListMenu* list = open();
    EXPECT_EQ(list->items()[3].label, "Dodging");
    EXPECT_TRUE(list->items()[3].enabled);
    EXPECT_EQ(list->items()[2].label, "Locked");
    EXPECT_FALSE(list->items()[2].enabled);
    // One step down from 1 would land on 2, which is locked, so the cursor has to go on to 3.
    list->setSelected(1);
    move(downInput());
    EXPECT_EQ(list->selected(), 3) << "the cursor skips the locked shooting";
    menus().update(kStep, MenuInput());
    EXPECT_EQ(list->shownKey(), "tutorial3");
    EXPECT_EQ(list->skillPages().title, "Dodging");
}

TEST_F(SkillListTest, PagesTurnWithinTheSkillAndSoundOnlyOnAChange)
{
    SkillListMenu* list = open();
    ASSERT_EQ(list->skillPages().pages.size(), 3u); // basic movement
    startedSounds();
    move(leftInput());
    EXPECT_EQ(list->pageIndex(), 0);
    EXPECT_TRUE(startedSounds().empty()) << "nothing to turn on the first page";
    // Three pages have the indexes 0 to 2: the first two moves go to 1 and 2, and the third finds
    // no page to turn to.
    move(rightInput());
    move(rightInput());
    move(rightInput());
    EXPECT_EQ(list->pageIndex(), 2);
    EXPECT_EQ(startedSounds(), (std::vector<std::string>{"menu/toggle", "menu/toggle"}))
        << "two turns sound, the move past the last page does not";
    EXPECT_GT(list->pageTimer(), 0.5f) << "a turn keeps the slide's clock";

    list->setSelected(1);
    // The new selection is taken up in an update, so the clock checked below holds no more than
    // about this one step.
    menus().update(kStep, MenuInput());
    EXPECT_EQ(list->pageIndex(), 0) << "another skill starts on its first page";
    EXPECT_LT(list->pageTimer(), 0.02f);
}

// The page-turn prompt of a skill with several pages stands under the pages it
// turns, centred on them and clear of the list's panel, in every language.
TEST_F(SkillListTest, ThePageTurnPromptStandsUnderThePagesClearOfThePanel)
{
    for (const LanguageRow& row : kLanguageTable) {
        SCOPED_TRACE(row.code);
        // The language sets the words and the store's fonts the letters; both must be in place
        // before the list is opened and measured.
        chooseLanguage(std::string(row.code));
        theAssetStore->selectFontsForLanguageCode(std::string(row.code));
        SkillListMenu* list = open();
        ASSERT_GE(list->skillPages().pages.size(), 2u);
        std::vector<DrawnText> texts;
        // The observer writes into a vector local to this round, so it has to be taken off again
        // before the round ends.
        setTextDrawObserver([&](const DrawnText& t) { texts.push_back(t); });
        forgetDrawing();
        list->render(batch(), nullptr);
        setTextDrawObserver(nullptr);
        const std::vector<DrawnQuad> panel = drawnRegion("menu_bg");
        std::vector<DrawnQuad> glyphs;
        for (const std::string& glyph : promptGlyphNames(promptLeftRight)) {
            // Each look for a region empties the record of drawn quads, so the list is drawn again
            // for every glyph.
            list->render(batch(), nullptr);
            for (const DrawnQuad& q : drawnRegion(glyph))
                if (q.centre().y > kPromptBarY - 60.0f) glyphs.push_back(q); // the page's own prompt shows keys too
        }
        ASSERT_EQ(panel.size(), 1u);
        // With no glyph found, the measurements below would cover the words alone and could pass
        // without the keys.
        ASSERT_FALSE(glyphs.empty());
        const auto prompt = std::find_if(texts.begin(), texts.end(),
                                         [](const DrawnText& t) { return t.text == getText(14); });
        ASSERT_NE(prompt, texts.end());
        // Starts with the extent of the words; the loop widens it by each glyph, so the whole
        // prompt is measured against the panel and the page centre.
        float left = prompt->corners[0].x, right = prompt->corners[1].x;
        for (const DrawnQuad& q : glyphs) left = std::min(left, q.bounds.x), right = std::max(right, q.bounds.right());
        EXPECT_GT(left, panel[0].bounds.right()) << "the prompt meets the panel";
        EXPECT_NEAR((left + right) / 2.0f, tutorialPageCentreX(1), 1.0f) << "centred under the pages";
        menus().pop(false);
    }
    // Language and fonts are shared by the program, and other tests compare English labels such as
    // "Dodging".
    chooseLanguage("en");
    theAssetStore->selectFontsForLanguageCode("en");
}
