/*
 * Edits a working copy of the pad bindings through a list of option rows. Each choice or reset
 * changes the copy and then calls markConflicts, which brings the rows, warning icons and apply
 * button back in line with it. The stored bindings change only through apply, whether chosen here
 * or in the leave box.
 */
#include "game/screens/ControlsMenu.h"

#include <algorithm>

#include "game/input/BindingLabels.h"
#include "game/save/SaveData.h"
#include "game/screens/ControlsLeaveBox.h"
#include "game/screens/MenuStack.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int kTitleText = 35;
constexpr int kApplyText = 9;
constexpr int kCancelText = 10;
constexpr int kResetText = 11;
constexpr int kBackText = 4;

} // namespace

// Each row's key is the prefix plus the action name, which is how markConflicts finds the row and
// onItemChosen finds the action. The options stand in padInputList order, so an option index is
// also an index into that list.
std::vector<ListMenuItem> buildPadControlItems()
{
    std::vector<std::string> inputs;
    for (PadInput input : padInputList()) inputs.push_back(padButtonName(input));
    std::vector<ListMenuItem> items;
    for (const std::string& action : padActionNames()) {
        items.push_back(ListMenuItem::optionList(actionItemPrefix + action, padActionLabel(action), inputs));
    }
    items.push_back(ListMenuItem::spacer(kControlsSpacer));
    items.push_back(ListMenuItem::button("apply", getText(kApplyText)));
    items.push_back(ListMenuItem::button("reset", getText(kResetText)));
    items.push_back(ListMenuItem::button("cancel", getText(kCancelText)));
    return items;
}

ControlsMenu::ControlsMenu()
    : ListMenu("m_controls", getText(kTitleText), buildPadControlItems(), static_cast<ListMenuDelegate*>(this)),
      working_(currentSaveData().padBindings())
{
    // Ten rows reach past the prompt bar at the screen's foot: the list scrolls.
    setScrolling(true);
    addBackItem("back");
    setPrompts("", getText(kBackText), "");
    // The rows were built without a selection; this first pass sets them from the copied bindings.
    markConflicts();
}

ControlsMenu* createControlsMenu() { return new ControlsMenu(); }

void ControlsMenu::markConflicts()
{
    const std::vector<std::string> actions = padActionNames();
    const std::vector<PadInput>    inputs = padInputList();
    bool                           anyConflict = false;
    for (const std::string& action : actions) {
        ListMenuItem* item = itemByKey(actionItemPrefix + action);
        const PadInput value = working_[action];
        bool conflict = false;
        for (const std::string& other : actions) {
            // Each action is compared with all the others, so when two share an input both get the
            // icon, not just the later one.
            if (other != action && working_[other] == value) conflict = true;
        }
        anyConflict |= conflict;
        if (!item) continue;
        const auto at = std::find(inputs.begin(), inputs.end(), value);
        // An input outside the list selects no option, shown as -1; onItemChosen ignores such an
        // index and keeps the binding.
        item->optionIndex = at == inputs.end() ? -1 : int32_t(at - inputs.begin());
        item->leftIcon = conflict ? kWarningIcon : "";
    }
    if (ListMenuItem* apply = itemByKey("apply")) apply->enabled = !anyConflict;
}

void ControlsMenu::onItemChosen(MenuStack* owner, ListMenu*, ListMenuItem* item)
{
    const std::string& key = item->key;
    const std::string  prefix = actionItemPrefix;
    if (key.compare(0, prefix.size(), prefix) == 0) {
        const std::vector<PadInput> inputs = padInputList();
        const int                   index = item->optionIndex;
        if (index >= 0 && size_t(index) < inputs.size()) working_[key.substr(prefix.size())] = inputs[size_t(index)];
        markConflicts();
    } else if (key == "apply") {
        currentSaveData().setPadBindings(working_);
        owner->pop(true);
    } else if (key == "reset") {
        // Only the copy is reset, so cancel can still undo this.
        working_ = defaultPadBindings();
        markConflicts();
    } else if (key == "cancel") {
        owner->pop(true);
    } else if (key == "back") {
        const ListMenuItem* apply = itemByKey("apply");
        // The lambda may hold this because the menu stays on the stack under the box until after
        // apply has run.
        leaveControlsMenu(owner, title(), !working_.equals(currentSaveData().padBindings()), apply && apply->enabled,
                          [this] { currentSaveData().setPadBindings(working_); });
    }
}
