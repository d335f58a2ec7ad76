#pragma once
// The title's main menu: play (the level select, or on a save's first play the
// intro and the tutorial), options, extras, credits and exit; back returns to
// the splash. With scores waiting for upload it offers the upload command on
// the third button.

#include "game/screens/ListMenu.h"

class MainMenu : public ListMenu {
public:
    MainMenu();

    void update(float dt, MenuInput& input) override;
    void render(SpriteBatch& batch, const MenuTransition* transition) override;
};

MainMenu* createMainMenu();
// The main menu's callback, by the chosen item's key.
void onMainMenuItemChosen(MenuStack* stack, ListMenu* menu, ListMenuItem* item);
