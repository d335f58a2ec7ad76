#pragma once
// The language menu ("m_language"): the 11 languages, each name in its own
// script and font, the current one marked. A new choice switches the whole
// game at once (saved code, texts, level names, fonts) and rebuilds the title
// screen's menus in the new language with the cursor kept on the chosen row.
// Reachable from the title screen only.

#include "game/screens/ListMenu.h"

struct LanguageMenuRow {
    const char* code;
    int         textId;  // the name, the same in every language
    int         fontSet; // FontSet of the name's script
};

// The menu's own order (it differs from the language table's).
inline constexpr int kLanguageMenuRows = 11;
extern const LanguageMenuRow kLanguageMenuOrder[kLanguageMenuRows];

ListMenu* createLanguageMenu();
void      onLanguageItemChosen(MenuStack* stack, ListMenu* menu, ListMenuItem* item);
// Switches the game to the language of code: saved setting, current language,
// level names and fonts.
void      switchLanguage(const std::string& code);
