#pragma once
// A view that owns a menu stack: each step it feeds one step of menu input to
// the stack, then dims as its base does.

#include <memory>

#include "engine/app/AppView.h"
#include "game/screens/MenuStack.h"

class AppMenuView : public AppView {
public:
    AppMenuView(std::string id, Menu* first);
    ~AppMenuView() override;

    void update(float dt) override;
    void render(SpriteBatch& batch) override;

    MenuStack& menuStack() { return *menus_; }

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
