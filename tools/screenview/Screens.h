#pragma once
// The screens tools/screenview opens, one record each: where it opens (over
// the title or over a running level), what the save holds for it, how it is
// opened, and, for screens that take some steps to come up (a loading view, a
// scene playing to its first hold), when it stands ready for a screenshot.

#include <string>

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
    bool (*settled)(ScreenContext& context); // null: ready once opened
    const char* help;
};

// The record of a screen name; null for none.
const ScreenDef* findScreen(const std::string& name);
// One line per screen, for the tool's usage text.
std::string      screenList();
