#pragma once
// The gamepad controls ("m_controls"): one of the six pad inputs for each of
// the six pad actions. The menu edits a copy of the stored bindings; an action
// that shares its input with another is marked with a warning icon and "apply"
// is disabled while any does; "apply" stores the copy, "reset" puts the
// defaults into it, "cancel" leaves without storing. The back input, shown on
// the prompt bar, leaves as well: at once when nothing changed, else after
// asking whether to apply or discard the changes (ControlsLeaveBox). The list
// scrolls, so that its last rows stay above the prompt bar.

#include "game/save/Bindings.h"
#include "game/screens/ListMenu.h"

inline constexpr const char* kWarningIcon = "menu_icon_warning";
inline constexpr float       kControlsSpacer = 16.0f; // virtual units above apply

class ControlsMenu : public ListMenu, public ListMenuDelegate {
public:
    ControlsMenu();

    void onItemChosen(MenuStack* owner, ListMenu* menu, ListMenuItem* item) override;
    // Options and warnings follow the working copy; "apply" only without conflicts.
    void markConflicts();

    const PadBindings& working() const { return working_; }

private:
    PadBindings working_;
};

ControlsMenu*             createControlsMenu();
std::vector<ListMenuItem> buildPadControlItems();
