/*
 * Edits a private copy of the saved key bindings. Choosing an action opens a listener that writes
 * into working_, and markConflicts turns that copy into key pictures, warnings and the state of
 * "apply". The saved bindings change only through "apply" or the callback given to
 * leaveControlsMenu, so "cancel" just pops the menu.
 */
#include "game/screens/KeyControlsMenu.h"

#include "game/input/BindingLabels.h"
#include "game/input/KeyGlyphs.h"
#include "game/save/SaveData.h"
#include "game/screens/ControlsLeaveBox.h"
#include "game/screens/ControlsMenu.h"
#include "game/screens/KeyListenerMenu.h"
#include "game/screens/MenuStack.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int kTitleText = 36;
constexpr int kBackText = 4;
constexpr int kApplyText = 9;
constexpr int kCancelText = 10;
constexpr int kResetText = 11;

} // namespace

// The action name follows actionItemPrefix in each row's key, so onItemChosen can tell these rows
// from the fixed ones and cut the name back out.
std::vector<ListMenuItem> buildKeyControlItems()
{
    std::vector<ListMenuItem> items;
    for (const std::string& action : keyActionNames()) {
        items.push_back(ListMenuItem::button(actionItemPrefix + action, keyActionLabel(action)));
    }
    items.push_back(ListMenuItem::spacer(kControlsSpacer));
    items.push_back(ListMenuItem::button("apply", getText(kApplyText)));
    items.push_back(ListMenuItem::button("reset", getText(kResetText)));
    items.push_back(ListMenuItem::button("cancel", getText(kCancelText)));
    return items;
}

KeyControlsMenu::KeyControlsMenu()
    : ListMenu("m_key_controls", getText(kTitleText), buildKeyControlItems(), static_cast<ListMenuDelegate*>(this)),
      working_(currentSaveData().keyBindings())
{
    setScrolling(true);
    addBackItem("back");
    setPrompts("", getText(kBackText), "");
    // Runs last, since it needs both the rows built by the base class and the filled working_.
    markConflicts();
}

KeyControlsMenu* createKeyControlsMenu() { return new KeyControlsMenu(); }

// Compares each action with all others, so both sides of a clash are flagged: with two actions on
// key 30 and a third on 31, the first two get the warning, the third an empty icon, and "apply" is
// disabled.
void KeyControlsMenu::markConflicts()
{
    const std::vector<std::string> actions = keyActionNames();
    bool                           anyConflict = false;
    for (const std::string& action : actions) {
        const int32_t key = working_[action];
        bool          conflict = false;
        for (const std::string& other : actions) {
            if (other != action && working_[other] == key) conflict = true;
        }
        anyConflict |= conflict;
        if (ListMenuItem* item = itemByKey(actionItemPrefix + action)) {
            item->rightIcon = keyDisplayName(key);
            item->leftIcon = conflict ? kWarningIcon : "";
        }
    }
    if (ListMenuItem* apply = itemByKey("apply")) apply->enabled = !anyConflict;
}

void KeyControlsMenu::update(float dt, MenuInput& input)
{
    // Before the base update, so that "apply" already matches working_ there.
    markConflicts();
    ListMenu::update(dt, input);
}

void KeyControlsMenu::onItemChosen(MenuStack* owner, ListMenu*, ListMenuItem* item)
{
    const std::string& key = item->key;
    const std::string  prefix = actionItemPrefix;
    if (key.compare(0, prefix.size(), prefix) == 0) {
        owner->push(new KeyListenerMenu(this, &working_, key.substr(prefix.size())), true);
    } else if (key == "apply") {
        currentSaveData().setKeyBindings(working_);
        owner->pop(true);
    } else if (key == "reset") {
        // Touches the working copy only; the defaults still need applying.
        working_ = defaultKeyBindings();
        markConflicts();
    } else if (key == "cancel") {
        owner->pop(true);
    } else if (key == "back") {
        const ListMenuItem* apply = itemByKey("apply");
        // The callback captures this menu, which must still exist when it runs.
        leaveControlsMenu(owner, title(), !working_.equals(currentSaveData().keyBindings()), apply && apply->enabled,
                          [this] { currentSaveData().setKeyBindings(working_); });
    }
}
