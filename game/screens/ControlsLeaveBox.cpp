/*
 * Asks before a changed controls menu is left and carries out the answer, acting as its own
 * delegate. Leaving takes two pops, one for the box and one for the menu under it.
 */
#include "game/screens/ControlsLeaveBox.h"

#include "game/screens/MenuStack.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int kNotAppliedText = 327;
constexpr int kApplyText = 9;
constexpr int kBackText = 4;
constexpr int kDiscardText = 328;

} // namespace

ControlsLeaveBox::ControlsLeaveBox(const std::string& title, bool canApply, std::function<void()> apply)
    : MsgboxMenu(kId, title, getText(kNotAppliedText), canApply ? getText(kApplyText) : "", getText(kBackText),
                 getText(kDiscardText)),
      apply_(std::move(apply))
{
    setDelegate(this);
}

void ControlsLeaveBox::onButton(MenuStack* owner, MsgboxMenu*, int button)
{
    if (!owner) return;
    if (button == 1) {
        owner->pop(true);
        return;
    }
    // Apply and discard share the pops below. The callback must run before them, because it reads
    // the working copy held by the menu about to go.
    if (button == 0 && apply_) apply_();
    // The box goes at once, the controls menu with its fade.
    owner->pop(false);
    owner->pop(true);
}

void leaveControlsMenu(MenuStack* owner, const std::string& title, bool changed, bool canApply,
                       std::function<void()> apply)
{
    if (!owner) return;
    if (!changed) {
        owner->pop(true);
        return;
    }
    owner->push(new ControlsLeaveBox(title, canApply, std::move(apply)), true);
}
