#pragma once
// A view that shows a stack of menus: each step it samples one step of menu
// input for the stack, then runs its own dimming; it draws the dimming, then
// the menus. The title screen, the pause screen and the lose screen are menu
// views.

#include <memory>

#include "engine/app/AppView.h"
#include "game/screens/MenuStack.h"

class AppMenuView : public AppView {
public:
    // The view owns first from here on.
    AppMenuView(std::string id, Menu* first);
    ~AppMenuView() override;

    void update(float dt) override;
    void render(SpriteBatch& batch) override;

    MenuStack& menuStack() { return *menus_; }
    const MenuStack& menuStack() const { return *menus_; }

private:
    std::unique_ptr<MenuStack> menus_;
};

// Message boxes over whatever view is below, keeping its picture and music.
class MsgboxMenuView : public AppMenuView {
public:
    explicit MsgboxMenuView(Menu* first) : AppMenuView("v_app_msgbox", first) {}
    bool drawsBelow() const override { return true; }
    bool musicFromBelow() const override { return true; }
};
