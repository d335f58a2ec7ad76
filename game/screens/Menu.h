#pragma once
// A menu of a menu view. Only what the application needs so far: its id, its
// owner, and the per-step and drawing hooks; list menus, titles, prompts and
// transitions come with the screens.

#include <string>

#include "game/input/MenuInput.h"

class MenuStack;
class SpriteBatch;

class Menu {
public:
    explicit Menu(std::string id) : id_(std::move(id)) {}
    virtual ~Menu() = default;

    virtual void update(float dt, MenuInput& input) { (void)dt; (void)input; }
    virtual void render(SpriteBatch& batch) { (void)batch; }

    const std::string& id() const { return id_; }
    MenuStack*         owner() const { return owner_; }

private:
    friend class MenuStack;
    std::string id_;
    MenuStack*  owner_ = nullptr;
};
