#pragma once
// The keyboard controls ("m_key_controls"): the ten keyboard actions, each with
// the key-cap picture of its key. Choosing an action opens the key listener,
// which writes the pressed key into this menu's working copy. Conflicts,
// "apply", "reset" and "cancel" work as in the gamepad menu; the key pictures
// and warnings are refreshed every step. The list scrolls, so "apply",
// "reset" and "cancel" lie below the first rows: the back input, shown on the
// prompt bar from the start, leaves as in the gamepad menu (asking first when
// a rebinding is not applied yet).

#include "game/save/Bindings.h"
#include "game/screens/ListMenu.h"

class KeyControlsMenu : public ListMenu, public ListMenuDelegate {
public:
    KeyControlsMenu();

    void update(float dt, MenuInput& input) override;
    void onItemChosen(MenuStack* owner, ListMenu* menu, ListMenuItem* item) override;
    void markConflicts();

    KeyBindings&       working() { return working_; }
    const KeyBindings& working() const { return working_; }

private:
    KeyBindings working_;
};

KeyControlsMenu*          createKeyControlsMenu();
std::vector<ListMenuItem> buildKeyControlItems();
