#pragma once
// Waits for the key the player presses next and binds it to one action; back
// leaves without a change. Escape and Enter never bind (they stay back and
// confirm).

#include <string>

#include "game/screens/Menu.h"

class KeyListenerMenu : public Menu {
public:
    explicit KeyListenerMenu(std::string action);
    int32_t kind() const override { return menuSelfDrawn; }
    void    update(float dt, MenuInput& input) override;
    void    render(SpriteBatch& batch, const MenuTransition* transition) override;

    const std::string& action() const { return action_; }

private:
    std::string action_;
};
