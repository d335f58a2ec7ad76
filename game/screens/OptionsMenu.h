#pragma once
// The options: in-game tips, sound and music volume, screen shake, flashing
// effects, and the doors to the controls, display and language menus. Every
// change goes into SaveData the moment it is made; the save file follows by the
// deferred save once the player has left the options (and language) menus.
// Opened in game (from the pause menu) the language item is disabled.

#include "game/screens/ListMenu.h"

class OptionsMenu : public ListMenu {
public:
    static constexpr const char* kId = "m_options";
    static constexpr const char* kVersionLabel = "v1.0.5";
    static constexpr float       kVersionSize = 40.0f; // virtual units

    using ListMenu::ListMenu;
    void render(SpriteBatch& batch, const MenuTransition* transition) override;
};

// A new options menu with the current settings; the caller pushes it, animated.
OptionsMenu* createOptionsMenu(bool inGame);
void         onOptionsItemChosen(MenuStack* stack, ListMenu* menu, ListMenuItem* item);
// "0%" .. "100%" for the setting values 0..10.
std::vector<std::string> percentOptions();
// Off at 0, On at 1.
std::vector<std::string> offOnOptions();
