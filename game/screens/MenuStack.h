#pragma once
// The menus of one menu view, bottom first; only the top menu gets input. An
// animated push or pop runs one transition between the old and the new top
// menu, during which (and on the step it ends) no menu gets input. Held
// directions become presses here: one on the step a direction is taken, then
// one every 0.25 s while it stays held, on a step that read the keys anew.
//
// The stack owns its menus. A menu removed while the stack updates (a menu's
// own update popping itself, or popping to a menu further down) is parked and
// deleted after the update, so no menu is deleted under its own feet; outside
// an update removals delete at once. A popped menu of an animated pop lives on
// until its transition ends.

#include <memory>
#include <string>
#include <vector>

#include "game/screens/Menu.h"
#include "game/screens/MenuTransition.h"

class MenuStack {
public:
    static constexpr float kRepeatSeconds = 0.25f; // between repeated presses of a held direction
    static constexpr float kStickHeld = 0.5f;      // stick deflection that counts as held

    explicit MenuStack(Menu* first);
    ~MenuStack();
    MenuStack(const MenuStack&) = delete;
    MenuStack& operator=(const MenuStack&) = delete;

    void  push(Menu* menu, bool animated);
    // Needs at least two menus; does nothing with one.
    void  pop(bool animated);
    // The topmost menu of that id becomes the top; nothing when it already is
    // or when no menu has the id.
    void  popTo(const std::string& id, bool animated);
    void  clear();
    Menu* top() const { return menus_.empty() ? nullptr : menus_.back(); }
    // The lowest menu of that id, or null.
    Menu* find(const std::string& id) const;
    size_t size() const { return menus_.size(); }
    Menu* at(size_t index) const { return menus_[index]; }
    const MenuTransition* transition() const { return transition_.get(); }

    void  update(float dt, MenuInput input);
    void  render(SpriteBatch& batch);
    // Rewrites the held directions of input into presses of this step.
    void  stickRepeat(float dt, MenuInput& input);

private:
    void startTransition(Menu* outgoing, Menu* incoming, bool popping);
    void endTransition();
    // Removes a menu that left the stack: at once, or after the running update.
    void retire(Menu* menu);
    // A transition that shows a menu about to go away ends first.
    void forgetTransitionOf(const Menu* menu);

    std::unique_ptr<MenuTransition> transition_;
    std::vector<Menu*>              menus_;
    float                           transitionTime_ = 0.0f;
    float                           transitionDuration_ = 0.0f;
    float                           repeatTimer_ = kRepeatSeconds;
    bool                            heldUp_ = false;
    bool                            heldRight_ = false;
    bool                            heldDown_ = false;
    bool                            heldLeft_ = false;
    int                             updating_ = 0;
    std::vector<Menu*>              parked_;
};
