/*
 * Passes update and render on to a menu stack it owns, and empties that stack first when the view
 * is destroyed.
 */
#include "game/screens/AppMenuView.h"

#include "game/input/MenuInput.h"

AppMenuView::AppMenuView(std::string id, Menu* first)
    : AppView(std::move(id)), menus_(std::make_unique<MenuStack>(first))
{
}

AppMenuView::~AppMenuView()
{
    menus_->clear();
}

void AppMenuView::update(float dt)
{
    menus_->update(dt, pollMenuInput());
    AppView::update(dt);
}

void AppMenuView::render(SpriteBatch& batch)
{
    AppView::render(batch);
    menus_->render(batch);
}
