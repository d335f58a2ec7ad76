#pragma once
// A self-drawn menu that draws nothing and ignores input: the first menu of a
// view that shows its real menu only after an animation.

#include "game/screens/Menu.h"

class EmptyMenu : public Menu {
public:
    EmptyMenu() : Menu("m_empty") {}
    int32_t kind() const override { return menuSelfDrawn; }
    void    render(SpriteBatch&, const MenuTransition*) override {}
};

inline Menu* createEmptyMenu() { return new EmptyMenu(); }
