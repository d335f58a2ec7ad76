#pragma once
// The extras ("m_extras"): replays of the five story cutscenes, each "Locked"
// until the story has reached it. A replay fades the title out, plays the
// cutscene (skippable) and returns to this menu.

#include "game/screens/ListMenu.h"

inline constexpr int kExtrasCount = 5;
extern const char* const kExtrasItemKeys[kExtrasCount];
extern const char* const kExtrasCutsceneNames[kExtrasCount];
extern const int         kExtrasTextIds[kExtrasCount];

ListMenu* createExtrasMenu();
void      onExtrasItemChosen(MenuStack* stack, ListMenu* menu, ListMenuItem* item);
