/*
 * Holds the table of screens to check and the functions that bring each one up. A row's opener
 * starts from the bare title view and pushes menus onto the title's menu stack or views onto the
 * view stack. Screens that need a level go through ScreenSetup::level, which also steps the game
 * briefly before anything covers it. After the opener the row's settling steps are due, then its
 * finish function if it has one. fillSaveForScreens supplies the save data that the record screens
 * show.
 */
#include "tools/screencheck/Screens.h"

#include "engine/app/ViewStack.h"
#include "engine/core/Files.h"
#include "game/level/GameWorld.h"
#include "game/world/ComboFlags.h"
#include "game/level/Hud.h"
#include "game/level/LevelData.h"
#include "game/level/LevelList.h"
#include "game/level/LevelResult.h"
#include "game/level/RunState.h"
#include "game/online/LeaderboardEntry.h"
#include "game/player/Player.h"
#include "game/player/StyleBonusDefs.h"
#include "game/save/LevelGrade.h"
#include "game/save/SaveData.h"
#include "game/screens/AbilityInfoView.h"
#include "game/screens/AppMenuView.h"
#include "game/screens/ControlsMenu.h"
#include "game/screens/CreditsMenu.h"
#include "game/screens/DisplayMenu.h"
#include "game/screens/ExtrasMenu.h"
#include "game/screens/GameLoseView.h"
#include "game/screens/GameView.h"
#include "game/screens/GameWinView.h"
#include "game/screens/KeyControlsMenu.h"
#include "game/screens/KeyListenerMenu.h"
#include "game/screens/LanguageMenu.h"
#include "game/screens/LeaderboardMenu.h"
#include "game/screens/LevelSelectMenu.h"
#include "game/screens/LevelStart.h"
#include "game/screens/LoadingView.h"
#include "game/screens/LogoSplashMenu.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MainMenuView.h"
#include "game/screens/MenuStack.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/PauseView.h"
#include "game/screens/SkillListMenu.h"
#include "game/screens/SplashMenu.h"
#include "game/screens/NetworkRequestView.h"
#include "game/screens/TutorialInfoView.h"
#include "tools/screenview/WideResult.h"
#include "platform/store/StoreTesting.h"

namespace {

// These counts are steps of 1/60 s, so 60 is one second. For a screen over a level they come on
// top of the kLevelSettle steps that ScreenSetup::level has already run.
constexpr int kMenuSettle = 60;         // a menu's transition and arrows
constexpr int kLevelSettle = 30;        // the level runs before a screen opens over it
constexpr int kTallySettle = 14 * 60;   // every row and the grade stamped
constexpr int kTalkieSettle = 20 + 150; // loading, then the first line written out
constexpr int kCutsceneSettle = 20 + 240; // loading, then the first caption up
constexpr int kLoadingSettle = 4;       // before the loading view swaps
constexpr int kNetworkSettle = 4 * 60;  // the veil, the spinner and the cancel prompt up
constexpr int kStageClearSettle = 2 * 60; // the title and every line in
constexpr int kAlertSettle = 60;
constexpr int kGameOverSettle = 90;     // the title and its prompt faded in
constexpr int kRetrySettle = 110;       // the life counter holding the new count
constexpr int64_t kSixDigitScore = 888888;
// At 60 frames a second this is 59 minutes, 59 seconds and 59 frames: 215999, one frame short of
// an hour.
constexpr int32_t kRecordFrames = 59 * 3600 + 59 * 60 + 59;

// Ten rows with wide contents: ranks 9990 to 9999, long names, and scores that fall by 1111 a row
// from 888888 to 878889, so the last one still has six digits. Row 4 is the player's own, with
// rank 9994 and score 884444.
std::vector<LeaderboardEntry> fullBoard()
{
    std::vector<LeaderboardEntry> rows;
    for (int i = 0; i < 10; ++i) {
        LeaderboardEntry e;
        e.globalRank = 9990 + i;
        e.name = i == 4 ? "Player" : "Wolfeschlegelstein " + std::to_string(i);
        e.score = kSixDigitScore - i * 1111;
        e.isMe = i == 4;
        rows.push_back(e);
    }
    return rows;
}

void mainMenu(const ScreenSetup& s) { s.titleMenus.push(createMainMenu(), false); }

// The main menu goes in first, so the given menu has it underneath. An opener that uses this must
// not push the main menu itself.
void overMainMenu(const ScreenSetup& s, Menu* menu)
{
    mainMenu(s);
    s.titleMenus.push(menu, false);
}

// The world comes back after the level's opening steps, with the game view already on the view
// stack.
GameWorld* levelWorld(const ScreenSetup& s, const char* id = "1_1") { return s.level(id)->world(); }

// The level as the lose, retry and game-over screens find it: lost. The game
// opens them only once its world stands in the game-over state, which hides
// the HUD and the lessons' cues; over a level still running they would show
// through the screens as no player sees them.
GameWorld* lostWorld(GameView* game)
{
    // The state is set after level() has run its steps, so the world plays those as a running
    // level and is lost only when the next screen opens.
    game->world()->setState(kStateGameOver);
    return game->world();
}
// Opens a level of its own. A caller that already has a GameView uses the overload above, or a
// second level would be pushed.
GameWorld* lostWorld(const ScreenSetup& s) { return lostWorld(s.level("1_1")); }

// The title a leaderboard page of "1_1" gets from the level select.
std::string boardTitle()
{
    // find fills world and index, which are used only when it succeeds; an unknown level gives an
    // empty title. The lookup is made each time a screen opens, so it follows level names rebuilt
    // for another language.
    int32_t world = 0, index = 0;
    return levelEntries.find("1_1", world, index) ? levelEntries.levelName(world, index) : "";
}

// A leaderboard page asked of a store that answers the first find with fault.
void askBoard(const ScreenSetup& s, store::testing::Fault fault)
{
    // The fault is set before the request view is pushed, because that view may ask the store as
    // soon as it is on the stack.
    overMainMenu(s, createLevelSelectMenu());
    store::testing::injectFault(store::testing::Operation::findBoard, fault);
    pushLeaderboardRequestView("1_1", 0, boardTitle(), &s.titleMenus, false);
}

// The game view, with whatever the level opened over it (a tutorial page) closed.
GameView* gameViewOnTop(const ScreenSetup& s)
{
    while (s.views.size() > 1 && s.views.top()->id() != "v_game") s.views.pop();
    // The loop also stops when a single view is left, whatever it is. The cast then gives null if
    // that view is not a GameView, so callers have to check.
    return dynamic_cast<GameView*>(s.views.top());
}

// The openers are stored as plain function pointers, so their lambdas can capture nothing and get
// what they need through ScreenSetup. A row that gives nullptr before its last value has no finish
// step and only needs that place filled to reach the scrolls flag.
const std::vector<ScreenEntry> kScreens = {
    {"logo", 30, [](const ScreenSetup& s) { s.titleMenus.push(createLogoSplashMenu(), false); }},
    {"splash", 120, [](const ScreenSetup& s) { s.titleMenus.push(createSplashMenu(), false); }},
    {"mainmenu", kMenuSettle, mainMenu},
    {"levelselect", 90, [](const ScreenSetup& s) { overMainMenu(s, createLevelSelectMenu()); }, nullptr, true},
    {"options", kMenuSettle,
     [](const ScreenSetup& s) {
         // On an option row, whose arrows swing beside its value.
         OptionsMenu* options = createOptionsMenu(false);
         overMainMenu(s, options);
         // The row is found by its item name, so moving or adding options does not change which
         // one is shown.
         options->setSelected(options->indexOfItem("flash"));
     }},
    {"display", kMenuSettle,
     [](const ScreenSetup& s) {
         // The options menu lies between the main menu and this one, as it does for the other
         // settings pages below.
         overMainMenu(s, createOptionsMenu(false));
         s.titleMenus.push(createDisplayMenu(), false);
     }},
    {"language", kMenuSettle,
     [](const ScreenSetup& s) {
         overMainMenu(s, createOptionsMenu(false));
         s.titleMenus.push(createLanguageMenu(), false);
     }},
    {"controls", kMenuSettle,
     [](const ScreenSetup& s) {
         overMainMenu(s, createOptionsMenu(false));
         s.titleMenus.push(createControlsMenu(), false);
     }},
    {"keycontrols", kMenuSettle,
     [](const ScreenSetup& s) {
         overMainMenu(s, createOptionsMenu(false));
         s.titleMenus.push(createKeyControlsMenu(), false);
     }},
    {"keylistener", kMenuSettle,
     [](const ScreenSetup& s) {
         overMainMenu(s, createOptionsMenu(false));
         // The listener is handed the controls menu and the address of its working() object, so
         // that menu is created first and stays beneath it on the stack.
         KeyControlsMenu* controls = createKeyControlsMenu();
         s.titleMenus.push(controls, false);
         s.titleMenus.push(new KeyListenerMenu(controls, &controls->working(), "superbeam"), false);
     }},
    {"extras", kMenuSettle, [](const ScreenSetup& s) { overMainMenu(s, createExtrasMenu()); }},
    {"credits", 5 * 60, [](const ScreenSetup& s) { overMainMenu(s, createCreditsMenu(false)); }, nullptr, true},
    {"leaderboard", kMenuSettle,
     [](const ScreenSetup& s) {
         overMainMenu(s, createLevelSelectMenu());
         s.titleMenus.push(createLeaderboardMenu("1_1", 0, boardTitle(), fullBoard()), false);
     }},
    {"notice", kMenuSettle,
     [](const ScreenSetup& s) {
         // The level select stays on the stack under the notice, and its strip of cells crosses
         // the screen's edges, so this row is marked as scrolling too.
         overMainMenu(s, createLevelSelectMenu());
         pushLevelUnreadableNotice(&s.titleMenus, "1_1");
     },
     nullptr, true},
    {"loading", kLoadingSettle,
     [](const ScreenSetup& s) {
         mainMenu(s);
         s.views.push(createGameLoadingView(loadLevelData(levelFilePath("1_1")), RunState()));
     }},
    {"hud", 150, [](const ScreenSetup& s) { s.level("0_tutorial"); },
     [](const ScreenSetup& s) {
         // A combo with its bonus lines while the level's first tip shows.
         GameView* game = gameViewOnTop(s);
         if (!game) return;
         // Done in finish and not in the opener, so that the tip and the bonus lines start after
         // the 150 settling steps and only kFinishSteps, 40 more, pass before the picture.
         GameWorld* world = game->world();
         world->showTip(0);
         if (Player* player = world->player()) {
             ComboTracker& combo = player->comboTracker();
             combo.addBonus(kStyleBonusKillHeavy, true);
             combo.addBonus(kStyleBonusKillStreak5, true);
             combo.addBonus(kStyleBonusKillLight, true);
         }
     }},
    {"stageclear", kStageClearSettle,
     [](const ScreenSetup& s) { levelWorld(s)->awardStageBonuses(ComboFlags()); }},
    {"alert", kAlertSettle, [](const ScreenSetup& s) { levelWorld(s)->hud().showAlertBanner(true); }},
    {"networkwait", kNetworkSettle,
     [](const ScreenSetup& s) { askBoard(s, store::testing::Fault::neverAnswers); }, nullptr, true},
    {"networkerror", kNetworkSettle, [](const ScreenSetup& s) { askBoard(s, store::testing::Fault::notFound); },
     nullptr, true},
    {"pause", kMenuSettle, [](const ScreenSetup& s) { s.views.push(new PauseView(levelWorld(s))); }},
    {"skilllist", kMenuSettle,
     [](const ScreenSetup& s) {
         // The skill list goes on the pause view's own menu stack, not on the title's, so the
         // pointer is kept to reach it.
         auto* pause = new PauseView(levelWorld(s));
         s.views.push(pause);
         pause->menuStack().push(new SkillListMenu(), false);
     }},
    {"lose", kMenuSettle, [](const ScreenSetup& s) { s.views.push(new GameLoseView(lostWorld(s))); }},
    {"retry", kRetrySettle,
     [](const ScreenSetup& s) {
         // The game view is kept because the life counter needs its level data and run state as
         // well as its world.
         GameView* game = s.level("1_1");
         auto*     lose = new GameLoseView(lostWorld(game));
         s.views.push(lose);
         lose->menuStack().push(new LifeDecrementMenu(&s.views, game->levelData(), game->world()->runState()),
                                false);
     }},
    {"exitbox", kMenuSettle,
     [](const ScreenSetup& s) {
         // The confirm box needs both the lose view and that view's menu stack, so the view is
         // pushed first and the box opens inside it.
         auto* lose = new GameLoseView(lostWorld(s));
         s.views.push(lose);
         pushExitConfirm(&lose->menuStack(), lose);
     }},
    {"gameover", kGameOverSettle, [](const ScreenSetup& s) { s.views.push(new GameOverView(lostWorld(s))); }},
    {"tally", kTallySettle,
     [](const ScreenSetup& s) {
         // The rows are filled from wideLevelResult() and not from play, since the level has run
         // for only half a second. They are built before the view is pushed, so it never steps
         // without them.
         auto* tally = new GameWinView(levelWorld(s), LevelRecord(), true, false);
         tally->buildRows(wideLevelResult());
         tally->buildTimeline();
         s.views.push(tally);
     }},
    {"tutorial", kMenuSettle,
     [](const ScreenSetup& s) { s.views.push(createTutorialInfoView(levelWorld(s), "basic_movement")); }},
    {"ability", 180, [](const ScreenSetup& s) { s.views.push(createAbilityInfoView(levelWorld(s), "spin")); }},
    {"talkie", kTalkieSettle,
     [](const ScreenSetup& s) {
         // What is pushed is a loading view, which gives way to the dialogue by itself. The
         // settling time covers both parts: 20 steps to load and 150 for the line, 170 in all.
         mainMenu(s);
         s.views.push(createTalkieLoadingView("preboss1"));
     }},
    {"cutscene", kCutsceneSettle,
     [](const ScreenSetup& s) {
         mainMenu(s);
         s.views.push(createCutsceneLoadingView("intro", true));
     }},
};

} // namespace

// Pushes the main menu too, so openers that call this do not call mainMenu as well. The 30 steps
// come to half a second of play, in which the level may open a page of its own, so the returned
// view need not be on top.
GameView* ScreenSetup::level(const std::string& id) const
{
    titleMenus.push(createMainMenu(), false);
    auto* game = new GameView(loadLevelData(levelFilePath(id)), RunState());
    views.push(game);
    // The level runs a moment before anything opens over it.
    for (int i = 0; i < kLevelSettle; ++i) views.update(1.0f / 60.0f);
    return game;
}

// The table lives as long as the program, so a caller may keep references to its rows.
const std::vector<ScreenEntry>& screenCatalogue() { return kScreens; }

void fillSaveForScreens(SaveData& save)
{
    // Every level gets the same record: 888888 points, grade S and the time of kRecordFrames.
    for (const std::string& id : levelIdsInPlayOrder()) {
        save.submitLevelRecord(id, LevelRecord::withValues(kSixDigitScore, gradeS, kRecordFrames, {true, true, true},
                                                           true, ""));
    }
    save.setHasPlayedIntro(true);
}
