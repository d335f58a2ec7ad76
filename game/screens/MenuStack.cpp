#include "game/screens/MenuStack.h"

MenuStack::MenuStack(Menu* first) { push(first, false); }

MenuStack::~MenuStack()
{
    for (Menu* menu : parked_) delete menu;
    for (Menu* menu : menus_) delete menu;
}

void MenuStack::push(Menu* menu, bool animated)
{
    menu->owner_ = this;
    menus_.push_back(menu);
    if (animated) transitionLeft_ = kTransitionSeconds;
}

void MenuStack::pop(bool animated)
{
    if (menus_.empty()) return;
    parked_.push_back(menus_.back());
    menus_.pop_back();
    if (animated) transitionLeft_ = kTransitionSeconds;
}

void MenuStack::update(float dt, MenuInput& input)
{
    if (transitionLeft_ > 0.0f) {
        transitionLeft_ = transitionLeft_ > dt ? transitionLeft_ - dt : 0.0f;
    } else if (Menu* menu = top()) {
        menu->update(dt, input);
    }
    std::vector<Menu*> parked;
    parked.swap(parked_);
    for (Menu* menu : parked) delete menu;
}

void MenuStack::render(SpriteBatch& batch)
{
    if (Menu* menu = top()) menu->render(batch);
}
