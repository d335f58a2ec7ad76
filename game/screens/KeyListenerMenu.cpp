/*
 * Polls for a bindable key each step, stores it in the working copy shared with the controls menu,
 * then refreshes that menu and closes.
 */
#include "game/screens/KeyListenerMenu.h"

#include "game/input/BindingLabels.h"
#include "game/screens/KeyControlsMenu.h"
#include "game/screens/MenuStack.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int kPressAKeyText = 37;
constexpr int kCancelText = 10;

} // namespace

KeyListenerMenu::KeyListenerMenu(KeyControlsMenu* controls, KeyBindings* working, std::string action)
    : MsgboxMenu("m_key_listener", keyActionLabel(action), getText(kPressAKeyText), "", getText(kCancelText), ""),
      controls_(controls), working_(working), action_(std::move(action))
{
    setDelegate(this);
}

void KeyListenerMenu::update(float dt, MenuInput& input)
{
    const int32_t key = firstPressedBindableKey();
    // With no key pressed the box handles its own input, cancel included; a step that binds a key
    // skips that.
    if (key == -1) {
        MsgboxMenu::update(dt, input);
        return;
    }
    (*working_)[action_] = key;
    // The menu below shows the new key and any clash before it is uncovered.
    controls_->markConflicts();
    owner()->pop(true);
}

void KeyListenerMenu::onButton(MenuStack* stack, MsgboxMenu*, int button)
{
    if (button == 1) stack->pop(true);
}
