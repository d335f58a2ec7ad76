#pragma once
// The first screen until the menus exist: the game's title over a few shapes.

#include "engine/AppView.h"

class TitleView : public AppView {
public:
    TitleView();
    void update(float dt) override;
    void render(SpriteBatch& batch) override;

private:
    float seconds_ = 0.0f;
};

AppView* createMainMenuView();
