#pragma once
// The question when the back input leaves a controls menu whose working copy
// differs from the stored bindings ("m_controls_leave"): the changes are not
// applied yet. Confirm applies them and leaves (only while no two actions
// share an input), back returns to the menu with the changes still there, the
// third button discards them and leaves. The controls menu below pushes it;
// the box removes itself and, when leaving, the menu with it.

#include <functional>
#include <string>

#include "game/screens/MsgboxMenu.h"

class ControlsLeaveBox : public MsgboxMenu, public MsgboxMenuDelegate {
public:
    static constexpr const char* kId = "m_controls_leave";

    // title: the controls menu's own; apply stores its working copy.
    ControlsLeaveBox(const std::string& title, bool canApply, std::function<void()> apply);

    void onButton(MenuStack* owner, MsgboxMenu* box, int button) override;

private:
    std::function<void()> apply_;
};

// The back input of a controls menu on owner: leaves at once when nothing
// changed, else asks with a ControlsLeaveBox.
void leaveControlsMenu(MenuStack* owner, const std::string& title, bool changed, bool canApply,
                       std::function<void()> apply);
