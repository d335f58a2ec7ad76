#pragma once
// The first screen until the full menus exist: the game's title, the version and
// the button prompts of the active device. Confirm opens the key listener for the
// jump action, the one settings path the player already has.

#include "game/screens/AppMenuView.h"

class TitleView : public AppMenuView {
public:
    TitleView();
    void update(float dt) override;
    void render(SpriteBatch& batch) override;
    void getMusic(MusicState& out) const override;

private:
    float seconds_ = 0.0f;
};

AppView* createMainMenuView();
