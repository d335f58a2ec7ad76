#pragma once
// Every screen and state a player meets, one record each, for the two screen
// tools: tools/screenview opens one of them by name, tools/screencheck opens
// them all one after another in every language. A record says where the
// screen opens (over the title or over a level run a moment), what the save
// holds for it, how it is opened, and when it stands finished for its
// picture: after some steps of the game (a menu's transition, a fade) and,
// for screens that take their own time to come up (a loading view, a scene
// playing to its first hold), once it says it is settled.

#include <string>
#include <vector>

class GameView;
class SaveData;
class ViewStack;

struct ScreenContext {
    ViewStack&  views;
    GameView*   game = nullptr; // the level below, for screens over a level
    std::string argument;       // the screen's own argument; empty for its default
};

struct ScreenDef {
    const char* name;
    const char* level;          // the level it opens over; null: over the title
    const char* stage;          // the stage the level starts at; null: its first
    void (*prepareSave)(SaveData& save, const std::string& argument); // null: a new player's save
    void (*open)(ScreenContext& context);
    bool (*settled)(ScreenContext& context); // null: ready once its steps have run
    const char* help;
    int         settleSteps = 0; // steps of 1/60 s the game runs after the opening
    // Its texts move across the screen's edges on purpose (the credits' roll,
    // the level select's strip of cells): leaving the screen is no finding.
    bool scrolls = false;
};

const std::vector<ScreenDef>& screenTable();
// The record of a screen name; null for none.
const ScreenDef* findScreen(const std::string& name);
// One line per screen, for the tools' usage text.
std::string      screenList();

// Opens the screen over the title view, the only view of views with its menu
// stack emptied: its level first, when it has one, run a moment as it runs
// before any screen opens over it.
ScreenContext openScreen(const ScreenDef& screen, ViewStack& views, const std::string& argument);
