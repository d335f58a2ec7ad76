/*
 * Owns a stack of menus, passes input to the top one and runs at most one transition at a time. A
 * menu popped with animation leaves the stack at once but lives on as the transition's outgoing
 * menu until that ends. Menus removed while an update is running are parked and deleted when the
 * outermost update finishes. Code that deletes a menu must first end a transition that points to
 * it, then go through retire.
 */
#include "game/screens/MenuStack.h"

MenuStack::MenuStack(Menu* first) { push(first, false); }

MenuStack::~MenuStack()
{
    clear();
    for (Menu* menu : parked_) delete menu;
}

void MenuStack::retire(Menu* menu)
{
    // A menu may pop itself from its own update; deleting it there would destroy the object whose
    // method is still running. A counter instead of a flag covers nested updates.
    if (updating_ > 0) {
        parked_.push_back(menu);
    } else {
        delete menu;
    }
}

void MenuStack::startTransition(Menu* outgoing, Menu* incoming, bool popping)
{
    // Ends the running transition first, so a menu it was popping is retired before its record is
    // replaced.
    endTransition();
    transition_ = std::make_unique<MenuTransition>();
    transition_->outgoing = outgoing;
    transition_->incoming = incoming;
    transition_->popping = popping;
    transition_->progress = 0.0f;
    transitionTime_ = 0.0f;
    transitionDuration_ = menuTransitionDuration(*transition_);
}

void MenuStack::endTransition()
{
    if (!transition_) return;
    std::unique_ptr<MenuTransition> ended = std::move(transition_);
    // After a push the outgoing menu is still on the stack and must survive; after a pop the
    // transition held the last pointer to it.
    if (ended->popping) retire(ended->outgoing);
}

void MenuStack::forgetTransitionOf(const Menu* menu)
{
    if (transition_ && (transition_->outgoing == menu || transition_->incoming == menu)) endTransition();
}

void MenuStack::push(Menu* menu, bool animated)
{
    menu->owner_ = this;
    // Must come before push_back, while top() is still the menu being covered.
    if (animated) startTransition(top(), menu, false);
    menus_.push_back(menu);
}

void MenuStack::pop(bool animated)
{
    // The bottom menu stays: a pop on a stack of one does nothing.
    if (menus_.size() < 2) return;
    Menu* removed = menus_.back();
    menus_.pop_back();
    if (animated) {
        startTransition(removed, top(), true);
    } else {
        forgetTransitionOf(removed);
        retire(removed);
    }
}

void MenuStack::popTo(const std::string& id, bool animated)
{
    if (menus_.empty() || top()->id() == id) return;
    size_t found = menus_.size();
    // Searches from the top, so of several menus with the same id the nearest one is found; find
    // starts at the bottom.
    for (size_t i = menus_.size(); i-- > 0;) {
        if (menus_[i]->id() == id) {
            found = i;
            break;
        }
    }
    if (found == menus_.size()) return;
    // The menus between the found one and the top go at once; then the top pops.
    while (menus_.size() > found + 2) {
        Menu* middle = menus_[menus_.size() - 2];
        menus_.erase(menus_.end() - 2);
        forgetTransitionOf(middle);
        retire(middle);
    }
    pop(animated);
}

void MenuStack::clear()
{
    while (!menus_.empty()) {
        Menu* menu = menus_.back();
        menus_.pop_back();
        forgetTransitionOf(menu);
        retire(menu);
    }
    endTransition();
}

Menu* MenuStack::find(const std::string& id) const
{
    for (Menu* menu : menus_) {
        if (menu->id() == id) return menu;
    }
    return nullptr;
}

void MenuStack::stickRepeat(float dt, MenuInput& input)
{
    const bool up = input.stick.y < -kStickHeld || input.up;
    const bool right = input.stick.x > kStickHeld || input.right;
    const bool down = input.stick.y > kStickHeld || input.down;
    const bool left = input.stick.x < -kStickHeld || input.left;

    // The timer counts every step's time, but a repeat waits for a step whose
    // keys were read anew: the catch-up steps of one slow frame see one poll,
    // and a tap held across them must move the cursor once.
    repeatTimer_ += dt;
    // Worked out before the presses because each press resets the timer; otherwise, with right and
    // down both held, the first would use up the repeat of the second.
    const bool due = input.fresh && repeatTimer_ >= kRepeatSeconds; // once for all four directions
    auto press = [&](bool held, bool& wasHeld) {
        // A direction newly held counts at once, even in a step without fresh input. Its timer
        // reset also delays the repeat of other held directions.
        const bool pressed = held && (!wasHeld || due);
        if (pressed) repeatTimer_ = 0.0f;
        wasHeld = held;
        return pressed;
    };
    input.up = press(up, heldUp_);
    input.right = press(right, heldRight_);
    input.down = press(down, heldDown_);
    input.left = press(left, heldLeft_);
}

void MenuStack::update(float dt, MenuInput input)
{
    ++updating_;
    // Runs during transitions as well, so a direction held throughout is not taken for a new press
    // when the menu gets input again. It changes this function's own copy of the input.
    stickRepeat(dt, input);
    if (!transition_) {
        if (Menu* menu = top()) menu->update(dt, input);
    } else {
        // The input of every transition step is dropped, the last one's too.
        transitionTime_ += dt;
        if (transitionTime_ > transitionDuration_) {
            endTransition();
        } else {
            // With a duration of 0.25 and steps of 0.1 the progress goes 0.4, 0.8, and the third
            // step ends the transition.
            transition_->progress = transitionTime_ / transitionDuration_;
        }
    }
    --updating_;
    if (updating_ == 0 && !parked_.empty()) {
        std::vector<Menu*> parked;
        // Swapped out first, so parked_ is already empty when the menus' destructors run.
        parked.swap(parked_);
        for (Menu* menu : parked) delete menu;
    }
}

void MenuStack::render(SpriteBatch& batch)
{
    if (transition_) {
        const MenuTransition* t = transition_.get();
        // The outgoing menu is drawn first, so the incoming one lies over it.
        if (t->outgoing) t->outgoing->render(batch, t);
        if (t->incoming) t->incoming->render(batch, t);
    } else if (Menu* menu = top()) {
        menu->render(batch, nullptr);
    }
}
