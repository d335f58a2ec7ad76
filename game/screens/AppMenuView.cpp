#include "game/screens/AppMenuView.h"

#include "game/input/MenuInput.h"

AppMenuView::AppMenuView(std::string id, Menu* first)
    : AppView(std::move(id)), menus_(std::make_unique<MenuStack>(first))
{
}

AppMenuView::~AppMenuView() = default;

void AppMenuView::update(float dt)
{
    MenuInput input = pollMenuInput();
    menus_->update(dt, input);
    AppView::update(dt);
}

void AppMenuView::render(SpriteBatch& batch)
{
    AppView::render(batch);
    menus_->render(batch);
}
