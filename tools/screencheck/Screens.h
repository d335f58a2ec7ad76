#pragma once
// Every screen and state a player meets, each opened from the title view in
// its finished state: the title's menus, the level select, the settings, the
// extras, credits and a leaderboard page, the message boxes, the loading
// screen, the HUD with a tip and a combo's bonus lines, pause and its skill
// list, the lose, game-over and level-clear screens, the tutorial and ability
// pages, a dialogue line and a cutscene.

#include <string>
#include <vector>

class AppMenuView;
class GameView;
class MenuStack;
class SaveData;
class ViewStack;

// What a screen is opened with: the view stack holding only the title view,
// whose menu stack is empty.
struct ScreenSetup {
    ViewStack&   views;
    AppMenuView& title;
    MenuStack&   titleMenus;

    // Pushes the game view on a level (its world steps with the screen's settling).
    GameView* level(const std::string& id) const;
};

inline constexpr int kFinishSteps = 40; // what finish shows fades in

struct ScreenEntry {
    const char* name;
    int         settleSteps; // steps of 1/60 s before the screen stands finished
    void (*open)(const ScreenSetup&);
    // Run once the screen has settled, before kFinishSteps more and the picture.
    void (*finish)(const ScreenSetup&) = nullptr;
    // Its texts move across the screen's edges on purpose (the credits' roll,
    // the level select's strip of cells): leaving the screen is no finding.
    bool scrolls = false;
};

const std::vector<ScreenEntry>& screenCatalogue();
// Results the save shows on the screens: every level cleared with a six-digit
// score, so the level select, the extras and the records are full.
void fillSaveForScreens(SaveData& save);
