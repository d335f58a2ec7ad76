/*
 * Opens single screens of the game on demand, each in a fixed state fit for a screenshot. A table
 * of records ties a screen's name to its functions: the caller looks one up with findScreen, runs
 * its prepareSave on the save first, calls open once, then calls settled once a step until it
 * returns true. The open functions push views or menus onto the stack in the context; some then
 * step them to a chosen moment, others cover the level with a HoldView so it stops moving. Screens
 * over the title need the title view on top, those over a level need context.game set.
 */
#include "tools/screenview/Screens.h"

#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/app/ViewStack.h"
#include "engine/input/Keyboard.h"
#include "engine/render/SpriteBatch.h"
#include "game/level/GameWorld.h"
#include "game/level/Hud.h"
#include "game/level/LevelList.h"
#include "game/level/LevelResult.h"
#include "game/level/RunState.h"
#include "game/online/LeaderboardEntry.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/screens/AbilityInfoView.h"
#include "game/screens/AppMenuView.h"
#include "game/screens/ControlsMenu.h"
#include "game/screens/CutsceneView.h"
#include "game/screens/DisplayMenu.h"
#include "game/screens/GameLoseView.h"
#include "game/screens/GameView.h"
#include "game/screens/GameWinView.h"
#include "game/screens/KeyControlsMenu.h"
#include "game/screens/KeyListenerMenu.h"
#include "game/screens/LeaderboardMenu.h"
#include "game/screens/LevelSelectMenu.h"
#include "game/screens/ListMenu.h"
#include "game/screens/LoadingView.h"
#include "game/screens/MainMenuView.h"
#include "game/screens/NoticeBox.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/PauseView.h"
#include "game/screens/SkillListMenu.h"
#include "game/screens/TalkieView.h"
#include "game/screens/TutorialInfoView.h"
#include "game/text/TextLookup.h"
#include "tools/screenview/WideResult.h"

namespace {

// One step in seconds. The step counts below are in sixtieths of a second, so 180 steps are three
// seconds and 14 * 60 are fourteen.
constexpr float kStep = 1.0f / 60.0f;
constexpr int   kAbilityShown = 180;      // steps until the ability view stands still
constexpr int   kTallyShown = 14 * 60;
constexpr float kRetryShownAt = 0.6f;     // seconds into the life counter's animation
constexpr int   kSkipPromptShown = 90;    // steps of a scene until its skip prompt has faded in
constexpr int   kLevelSettle = 120;       // steps of a placed level before it is held
constexpr int   kTipShown = 40;           // steps of a tip until it stands still
constexpr float kBannerHeld = 1.0f;       // seconds into the alert banner
constexpr int   kSaveFailedText = 324;

// Six-digit scores on every level, the widest the level select shows.
constexpr int64_t kWideScore = 888888;

// The view below, drawn and not stepped: what it shows stands still.
class HoldView : public AppView {
public:
    HoldView() : AppView("v_hold") {}
    void update(float) override {}
    bool drawsBelow() const override { return true; }
};

// One menu drawn alone over the view below, stepped to a moment and held there.
class HeldMenuView : public AppView {
public:
    HeldMenuView(Menu* menu, float seconds) : AppView("v_held_menu"), menu_(menu)
    {
        MenuInput none;
        // Blank input goes in with each step, so time passes but nothing is chosen. At 0.6 seconds
        // the loop runs about 36 steps; zero or less runs none and leaves the menu as built.
        for (float t = 0.0f; t < seconds; t += kStep) menu_->update(kStep, none);
    }
    void update(float) override {}
    void render(SpriteBatch& batch) override { menu_->render(batch, nullptr); }
    bool drawsBelow() const override { return true; }

private:
    // Owned here because this menu goes onto no menu stack; it is freed with the view.
    std::unique_ptr<Menu> menu_;
};

// One step of a view with a key pressed in it, as the game's loop runs one.
void stepWithKey(AppView& view, int key)
{
    // The press goes in before the update so the view can read it in this very step. The release
    // follows once the input step has advanced, so the next call can press the same key anew. Key
    // 0 stands for no key.
    if (key) keyCallback(nullptr, key, 0, GLFW_PRESS, 0);
    view.update(kStep);
    advanceInputStep();
    if (key) keyCallback(nullptr, key, 0, GLFW_RELEASE, 0);
}

// "name:number" into its two parts; the defaults where a part is missing.
std::string argumentName(const std::string& argument, const char* fallback)
{
    // Without a colon, find gives npos and substr takes the whole text. "preboss1:3" gives
    // "preboss1", while ":3" gives an empty name and so the fallback.
    const std::string name = argument.substr(0, argument.find(':'));
    return name.empty() ? fallback : name;
}
int argumentNumber(const std::string& argument, int fallback)
{
    // Only a missing colon gives the fallback. What follows a colon goes through atoi, so
    // "intro:end" reads as 0.
    const size_t colon = argument.find(':');
    return colon == std::string::npos ? fallback : std::atoi(argument.c_str() + colon + 1);
}

// The cast is not checked: the title must be the top view, so use this before any other view is
// pushed.
AppMenuView& titleView(ScreenContext& c) { return *dynamic_cast<AppMenuView*>(c.views.top()); }

void selectRow(ListMenu* menu, const std::string& key)
{
    // A key the menu does not have leaves the selection as the menu set it.
    if (!key.empty() && menu->indexOfItem(key) >= 0) menu->setSelected(menu->indexOfItem(key));
}

// Over the title, under the options menu, as the player reaches these menus.
ListMenu* pushOptions(ScreenContext& c)
{
    ListMenu* options = createOptionsMenu(false);
    titleView(c).menuStack().push(options, false);
    return options;
}
// Works on the top view, so it has to run while the title is still on top; openNotice calls it
// before pushing its box for that reason.
void settleTitle(ScreenContext& c) { snapTitleBackground(c.views.top()); }

void openOptions(ScreenContext& c)
{
    selectRow(pushOptions(c), c.argument);
    settleTitle(c);
}

void openDisplay(ScreenContext& c)
{
    pushOptions(c);
    ListMenu* display = createDisplayMenu();
    selectRow(display, c.argument);
    titleView(c).menuStack().push(display, false);
    settleTitle(c);
}

void openKeyControls(ScreenContext& c)
{
    pushOptions(c);
    KeyControlsMenu* controls = createKeyControlsMenu();
    selectRow(controls, c.argument);
    titleView(c).menuStack().push(controls, false);
    settleTitle(c);
}

void openPadControls(ScreenContext& c)
{
    pushOptions(c);
    ControlsMenu* controls = createControlsMenu();
    selectRow(controls, c.argument);
    titleView(c).menuStack().push(controls, false);
    settleTitle(c);
}

void openKeyListener(ScreenContext& c)
{
    pushOptions(c);
    KeyControlsMenu* controls = createKeyControlsMenu();
    MenuStack&       menus = titleView(c).menuStack();
    menus.push(controls, false);
    // The listener is handed pointers to the controls menu and to its working bindings, so that
    // menu has to stay alive beneath it.
    menus.push(new KeyListenerMenu(controls, &controls->working(), c.argument.empty() ? "superbeam" : c.argument),
               false);
    settleTitle(c);
}

void recordEveryLevel(SaveData& save, const std::string&)
{
    for (const std::string& id : levelIdsInPlayOrder())
        save.submitLevelRecord(id, LevelRecord::withValues(kWideScore, gradeA, 3600, {true, false, true}, true, ""));
}

void openLevelSelect(ScreenContext& c)
{
    LevelSelectMenu* select = createLevelSelectMenu();
    // For "2:3", atoi stops at the colon and gives world 2, and argumentNumber gives 3. A bare "2"
    // puts the second value at 0.
    if (!c.argument.empty()) select->setCursor(std::atoi(c.argument.c_str()), argumentNumber(c.argument, 0));
    titleView(c).menuStack().push(select, false);
    settleTitle(c);
}

void openLeaderboard(ScreenContext& c)
{
    std::vector<LeaderboardEntry> rows;
    for (int i = 0; i < 10; ++i) {
        LeaderboardEntry row;
        row.globalRank = i + 1;
        row.name = i == 3 ? "Quelvaro-Spielerin mit langem Namen" : "Player " + std::to_string(i + 1);
        // Scores fall by 1111 a row, from 888888 to 878889, so they stay six digits wide and agree
        // with the ranks. The fourth row is the player's own and carries the long name.
        row.score = kWideScore - 1111 * i;
        row.isMe = i == 3;
        rows.push_back(row);
    }
    int world = 1, level = 1;
    titleView(c).menuStack().push(createLeaderboardMenu(levelEntries.levelId(world, level), 0,
                                                        levelEntries.levelName(world, level), rows),
                                  false);
    settleTitle(c);
}

// Over the options menu, where a failed save is told as the player leaves it.
void openNotice(ScreenContext& c)
{
    pushOptions(c);
    settleTitle(c);
    // The box is a view of its own on the view stack, not a menu on the title's stack, so the
    // options menu stays in place under it.
    auto* box = new MsgboxMenuView(new NoticeBox("m_save_failed", getText(kSaveFailedText)));
    box->startDim(true);
    c.views.push(box);
}

// c.game is used unchecked here and in the other level screens, so their records in kScreens must
// name a level.
void openLose(ScreenContext& c) { c.views.push(new GameLoseView(c.game->world())); }

void openExitBox(ScreenContext& c)
{
    auto* lose = new GameLoseView(c.game->world());
    c.views.push(lose);
    pushExitConfirm(&lose->menuStack(), lose);
}

void openRetry(ScreenContext& c)
{
    RunState run;
    run.lives = 3;
    // "0.3" stops the counter after about 18 steps. Text that is not a number reads as 0, which
    // shows the menu before its first step.
    const float seconds = c.argument.empty() ? kRetryShownAt : float(std::atof(c.argument.c_str()));
    c.views.push(new HeldMenuView(new LifeDecrementMenu(nullptr, c.game->levelData(), run), seconds));
}

void openPause(ScreenContext& c)
{
    auto* pause = new PauseView(c.game->world());
    c.views.push(pause);
}

void openRestartBox(ScreenContext& c)
{
    auto* pause = new PauseView(c.game->world());
    c.views.push(pause);
    ListMenuItem restart = ListMenuItem::button("restart", "");
    // Calls the pause view's own handler as if its restart row had been chosen, so the question
    // comes up by the game's path. The item is a local and lives only for this call.
    pause->onItemChosen(&pause->menuStack(), nullptr, &restart);
}

void everySkillSeen(SaveData& save, const std::string&)
{
    // Marked in the save before the game starts, so the flags are in place when openSkills builds
    // its list. A skill missing from these names keeps the flag of a new save.
    for (const char* skill : {"shoot", "dash_enemies", "special_meter", "special_drill", "special_uppercut",
                              "special_dash", "special_crush", "super", "rage_attacks", "style_points"})
        save.setTutorialViewSeen(skill, true);
}

void openSkills(ScreenContext& c)
{
    auto* pause = new PauseView(c.game->world());
    c.views.push(pause);
    auto* skills = new SkillListMenu();
    if (!c.argument.empty()) skills->setSelected(std::atoi(c.argument.c_str()));
    pause->menuStack().push(skills, false);
}

void openTally(ScreenContext& c)
{
    auto* tally = new GameWinView(c.game->world(), LevelRecord(), true, false);
    // The rows come from the fixed wide result instead of the level's own score, and they are
    // built before the timeline.
    tally->buildRows(wideLevelResult());
    tally->buildTimeline();
    c.views.push(tally);
    // All 840 steps run inside this one call and go to the tally alone, so the level beneath does
    // not advance with them.
    for (int i = 0; i < kTallyShown; ++i) tally->update(kStep);
}

void openAbility(ScreenContext& c)
{
    AbilityInfoView* ability = createAbilityInfoView(c.game->world(), c.argument.empty() ? "spin" : c.argument);
    c.views.push(ability);
    for (int i = 0; i < kAbilityShown; ++i) ability->update(kStep);
}

void openTutorial(ScreenContext& c)
{
    c.views.push(createTutorialInfoView(c.game->world(), c.argument.empty() ? "basic_movement" : c.argument));
}

// The low-health vignette over a flat grey, as the HUD of an empty level draws
// it, so nothing behind it hides a seam.
class VignetteView : public AppView {
public:
    VignetteView() : AppView("v_vignette") {}
    void render(SpriteBatch& batch) override
    {
        batch.fillRect({0.0f, 0.0f, 1920.0f, 1080.0f}, kFlatGrey);
        // Set before each draw. This view never updates its world, so the vignette stays at full
        // strength from frame to frame.
        world_.hud().vignetteAlpha = 1.0f;
        world_.hud().draw(batch);
    }

private:
    static constexpr Colour kFlatGrey{128, 128, 128, 255};
    GameWorld               world_;
};

void openVignette(ScreenContext& c) { c.views.push(new VignetteView()); }

// The level with its player put at x (world units; where it stands, when x is
// not a number), run until the camera has come along and the level's opening
// has faded, then held.
void placePlayer(ScreenContext& c, float x)
{
    GameWorld* world = c.game->world();
    Player*    player = world->player();
    // x == x is false only for NaN, which callers pass to leave the player where it stands.
    // Compiler options that assume there are no NaNs would break this test.
    if (player && x == x) {
        player->position = {x, player->position.y};
        // Old speed would otherwise carry the player away from x during the steps below.
        player->velocity = {0.0f, 0.0f};
    }
    for (int i = 0; i < kLevelSettle; ++i) c.game->update(kStep);
}

// The tutorial level where its HUD is busiest: the player by the follow drone
// and the shooting wall, a tip on show, and a combo with two bonus lines.
void openTutorialHud(ScreenContext& c)
{
    placePlayer(c, c.argument.empty() ? std::nanf("") : float(std::atof(argumentName(c.argument, "").c_str())));
    GameWorld* world = c.game->world();
    // "700:2" puts the player at 700 with tip 2, "700" alone keeps tip 4, and an empty argument
    // leaves the player in place, also with tip 4.
    const int  tip = argumentNumber(c.argument, 4);
    world->showTip(tip);
    // Ticks the tips alone, so the level stays where placePlayer left it while the tip comes up.
    for (int i = 0; i < kTipShown; ++i) world->tickTips();
    c.views.push(new HoldView());
    Hud&          hud = world->hud();
    ComboTracker& combo = hud.state.combo;
    // Written after the level's last step, so the timers below stay at their full value. The
    // totals match the entries: 10 + 25 + 100 is 135, and 0.5 + 0.5 + 0.6 is 1.6, or 160 in
    // hundredths.
    combo.points = 135;
    combo.style = 160;
    combo.timeoutFrames = kComboTimeoutFrames;
    combo.hits = {ComboEntry{"punch1", 10, 1, 1, 0.5f}};
    combo.bonuses = {ComboEntry{"enemy_kill", 25, 1, 1, 0.5f}, ComboEntry{"kill_streak_5", 100, 1, 1, 0.6f}};
    hud.state.comboTimer = kComboTimeoutFrames;
}

void openWall(ScreenContext& c)
{
    placePlayer(c, c.argument.empty() ? 900.0f : float(std::atof(c.argument.c_str())));
    c.views.push(new HoldView());
}

void openStageClear(ScreenContext& c)
{
    c.views.push(new HoldView());
    Hud& hud = c.game->world()->hud();
    hud.showStageClear({{getText(132), 500, "hud_icon_perfectCombo"}, {getText(133), 1000, "hud_icon_noDamage"}});
    // Set after showStageClear so that call cannot overwrite it; with the hold view on top, the
    // panel then stays at this moment.
    hud.stageClearTimer = 2.0f;
}

void openBanner(ScreenContext& c)
{
    c.views.push(new HoldView());
    Hud& hud = c.game->world()->hud();
    // Only the exact word "arena" passes false; any other argument, or none, gives the last-stage
    // banner.
    hud.showAlertBanner(c.argument != "arena");
    hud.alertTimer = kBannerHeld;
}

void openTalkie(ScreenContext& c) { c.views.push(createTalkieLoadingView(argumentName(c.argument, "preboss1"))); }

// Confirms line after line until the wanted one waits for confirm.
bool talkieSettled(ScreenContext& c)
{
    auto* talkie = dynamic_cast<TalkieView*>(c.views.top());
    // The loading view is still on top at first. Returning false has the caller ask again on its
    // next step, until the scene has taken its place.
    if (!talkie) return false;
    const int wanted = argumentNumber(c.argument, 1);
    // Enter is pressed only while a line waits for it; other steps just let the text run on. The
    // cap is 3600 steps, a minute of scene time, for each call.
    for (int i = 0; i < 60 * 60 && talkie->lineIndex() < wanted; ++i)
        stepWithKey(*talkie, talkie->phase() == TalkiePhase::AwaitConfirm ? GLFW_KEY_ENTER : 0);
    // No key is pressed here, so the wanted line stays up while its text and the skip prompt come
    // in. If it is not waiting by then, the next call presses nothing more and gives it another 90
    // steps.
    for (int i = 0; i < kSkipPromptShown; ++i) stepWithKey(*talkie, 0);
    return talkie->phase() == TalkiePhase::AwaitConfirm;
}

void openCutscene(ScreenContext& c)
{
    c.views.push(createCutsceneLoadingView(argumentName(c.argument, "intro"), true));
}

// The cutscene at its first hold (or its end's hold with ":end").
bool cutsceneSettled(ScreenContext& c)
{
    auto* scene = dynamic_cast<CutsceneView*>(c.views.top());
    if (!scene) return false;
    const bool toEnd = c.argument.find(":end") != std::string::npos;
    // Without ":end" the loop stops at the first hold, before Enter is ever pressed. With it,
    // Enter passes each hold until one that has endAfterWait set.
    for (int i = 0; i < 60 * 60 && !(scene->waiting() && (!toEnd || scene->endAfterWait())); ++i)
        stepWithKey(*scene, scene->waiting() ? GLFW_KEY_ENTER : 0);
    for (int i = 0; i < kSkipPromptShown; ++i) stepWithKey(*scene, 0);
    return true;
}

// Entries follow ScreenDef's field order: name, level, stage, prepareSave, open, settled, help. A
// new screen needs only its functions and a row here; lookup and usage text both read this table.
const ScreenDef kScreens[] = {
    {"options", nullptr, nullptr, nullptr, openOptions, nullptr, "the options menu of the title (ARGUMENT: the row to select)"},
    {"display", nullptr, nullptr, nullptr, openDisplay, nullptr, "the display menu over it (ARGUMENT: the row)"},
    {"keycontrols", nullptr, nullptr, nullptr, openKeyControls, nullptr, "the keyboard controls (ARGUMENT: the row)"},
    {"padcontrols", nullptr, nullptr, nullptr, openPadControls, nullptr, "the gamepad controls (ARGUMENT: the row)"},
    {"keylistener", nullptr, nullptr, nullptr, openKeyListener, nullptr,
     "the key rebinding box (ARGUMENT: the action, \"superbeam\" by default)"},
    {"levelselect", nullptr, nullptr, recordEveryLevel, openLevelSelect, nullptr,
     "the level select, six-digit records on every level (ARGUMENT: WORLD:LEVEL of the cursor)"},
    {"leaderboard", nullptr, nullptr, nullptr, openLeaderboard, nullptr, "a leaderboard page of ten rows"},
    {"notice", nullptr, nullptr, nullptr, openNotice, nullptr, "the notice that the save failed, over the options menu"},
    {"talkie", nullptr, nullptr, nullptr, openTalkie, talkieSettled,
     "a dialogue scene at a line waiting for confirm (ARGUMENT: NAME:LINE, \"preboss1:1\" by default)"},
    {"cutscene", nullptr, nullptr, nullptr, openCutscene, cutsceneSettled,
     "a cutscene at its first hold (ARGUMENT: NAME, \"intro\" by default; NAME:end for its last hold)"},
    {"vignette", nullptr, nullptr, nullptr, openVignette, nullptr, "the low-health vignette over a flat grey"},
    {"lose", "1_1", nullptr, nullptr, openLose, nullptr, "the lose screen (\"Try Again?\") of level 1_1"},
    {"exitbox", "1_1", nullptr, nullptr, openExitBox, nullptr, "the exit question over the lose screen"},
    {"retry", "1_1", nullptr, nullptr, openRetry, nullptr, "the life counter of a retry (ARGUMENT: seconds into it)"},
    {"pause", "1_1", nullptr, nullptr, openPause, nullptr, "the pause menu"},
    {"restartbox", "1_1", nullptr, nullptr, openRestartBox, nullptr, "the restart question over the pause menu"},
    {"skills", "1_1", nullptr, everySkillSeen, openSkills, nullptr,
     "the pause menu's skill list, every skill open (ARGUMENT: the row)"},
    {"tally", "1_1", nullptr, nullptr, openTally, nullptr, "the level-clear tally at its prompt, with wide values"},
    {"ability", "1_1", nullptr, nullptr, openAbility, nullptr, "the ability view (ARGUMENT: the ability, \"spin\" by default)"},
    {"tutorial", "1_1", nullptr, nullptr, openTutorial, nullptr,
     "the first page of a tutorial (ARGUMENT: its name, \"basic_movement\" by default)"},
    {"hud", "0_tutorial", "s3", nullptr, openTutorialHud, nullptr,
     "the tutorial level's HUD at its shooting lesson, with a tip and combo lines (ARGUMENT: X:TIP to put the player at X, tip 4 by default)"},
    {"wall", "0_tutorial", nullptr, nullptr, openWall, nullptr,
     "the tutorial level with the player at x (ARGUMENT, 900 by default: the high brick wall)"},
    {"stageclear", "0_tutorial", nullptr, nullptr, openStageClear, nullptr, "the HUD's stage-clear panel"},
    {"banner", "1_boss", nullptr, nullptr, openBanner, nullptr,
     "the HUD's alert banner of a level's last stage (ARGUMENT \"arena\": of another arena)"},
};

} // namespace

const ScreenDef* findScreen(const std::string& name)
{
    // Exact, case-sensitive match. The pointer leads into the static table, so callers may keep it
    // for the whole run.
    for (const ScreenDef& screen : kScreens)
        if (name == screen.name) return &screen;
    return nullptr;
}

std::string screenList()
{
    std::string list;
    for (const ScreenDef& screen : kScreens) {
        char line[256];
        // Names are padded to 12 characters to line up the help texts; the longest now has 11. A
        // line over 255 characters would be cut and lose its line break.
        std::snprintf(line, sizeof line, "  %-12s %s\n", screen.name, screen.help);
        list += line;
    }
    return list;
}
