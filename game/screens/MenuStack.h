#pragma once
// The menus of one menu view, bottom first; only the top menu gets input. Owns
// its menus; popped menus are deleted after the step that popped them.

#include <vector>

#include "game/screens/Menu.h"

class MenuStack {
public:
    static constexpr float kTransitionSeconds = 0.25f; // cross-fade of an animated change

    explicit MenuStack(Menu* first);
    ~MenuStack();
    MenuStack(const MenuStack&) = delete;
    MenuStack& operator=(const MenuStack&) = delete;

    void   push(Menu* menu, bool animated);
    void   pop(bool animated);
    Menu*  top() const { return menus_.empty() ? nullptr : menus_.back(); }
    size_t size() const { return menus_.size(); }
    void   update(float dt, MenuInput& input);
    void   render(SpriteBatch& batch);
    // Seconds left of the running cross-fade; no menu gets input meanwhile.
    float  transitionLeft() const { return transitionLeft_; }

private:
    std::vector<Menu*> menus_;
    std::vector<Menu*> parked_;
    float              transitionLeft_ = 0.0f;
};
