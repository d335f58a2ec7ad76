#pragma once
// The box that waits for the key to bind to one action of the keyboard
// controls: the first bindable key pressed goes into the owner's working copy
// and the box closes; back cancels without a change. There is no time limit.
// Escape and Enter never bind (they stay back and confirm).

#include <string>

#include "game/save/Bindings.h"
#include "game/screens/MsgboxMenu.h"

class KeyControlsMenu;

class KeyListenerMenu : public MsgboxMenu, public MsgboxMenuDelegate {
public:
    // controls lies below on the same stack; working is its copy (neither owned).
    KeyListenerMenu(KeyControlsMenu* controls, KeyBindings* working, std::string action);

    void update(float dt, MenuInput& input) override;
    void onButton(MenuStack* owner, MsgboxMenu* box, int button) override;

    const std::string& action() const { return action_; }

private:
    KeyControlsMenu* controls_;
    KeyBindings*     working_;
    std::string      action_;
};
