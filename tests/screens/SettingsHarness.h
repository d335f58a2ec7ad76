#pragma once
// The settings menus on a bare menu stack: a plain menu at the bottom standing
// in for the title screen's splash, one step of menu input at a time, and the
// transitions run out between steps; keys pressed through the keyboard's entry
// point for the menus that read keys themselves. Each test starts from default
// save data.

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Keyboard.h"
#include "game/save/SaveData.h"
#include "game/screens/ListMenu.h"
#include "game/screens/MenuStack.h"
#include "tests/screens/ScreensFixture.h"

namespace screens_test {

inline MenuInput moved(bool up, bool right, bool down, bool left)
{
    MenuInput in;
    in.up = up;
    in.right = right;
    in.down = down;
    in.left = left;
    return in;
}
inline MenuInput upInput() { return moved(true, false, false, false); }
inline MenuInput rightInput() { return moved(false, true, false, false); }
inline MenuInput downInput() { return moved(false, false, true, false); }
inline MenuInput leftInput() { return moved(false, false, false, true); }

class SettingsTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        currentSaveData() = SaveData();
        stack_ = std::make_unique<MenuStack>(new Menu("m_splash"));
    }
    void TearDown() override
    {
        stack_.reset();
        currentSaveData() = SaveData();
        ScreensTest::TearDown();
    }

    MenuStack& stack() { return *stack_; }
    Menu*      top() const { return stack_->top(); }
    template <typename T>
    T* topAs() const { return dynamic_cast<T*>(stack_->top()); }

    void push(Menu* menu) { stack_->push(menu, false); }
    // One step with this input, then steps without input until no transition runs.
    void step(MenuInput input = {})
    {
        stack_->update(kStep, input);
        endStep();
        settle();
    }
    void settle()
    {
        for (int i = 0; i < 120 && stack_->transition(); ++i) {
            stack_->update(kStep, MenuInput());
            endStep();
        }
        stack_->update(kStep, MenuInput()); // the step on which a transition ends takes no input
    }
    // One step with the keys pressed in it.
    void stepWithKeys(const std::vector<int>& keys, MenuInput input = {})
    {
        for (int key : keys) keyCallback(nullptr, key, 0, 1, 0);
        stack_->update(kStep, input);
        endStep();
        advanceInputStep();
        for (int key : keys) keyCallback(nullptr, key, 0, 0, 0);
        advanceInputStep();
        settle();
    }
    // Moves the cursor of the top list menu to the item with that key.
    void select(const std::string& key)
    {
        auto* list = dynamic_cast<ListMenu*>(top());
        ASSERT_NE(list, nullptr);
        const int index = list->indexOfItem(key);
        ASSERT_GE(index, 0) << key;
        list->setSelected(index);
    }
    void choose(const std::string& key)
    {
        select(key);
        step(pressed(true));
    }
    // The shown option text of an option item of the top list menu.
    std::string shownOption(const std::string& key)
    {
        auto*         list = dynamic_cast<ListMenu*>(top());
        ListMenuItem* item = list ? list->itemByKey(key) : nullptr;
        if (!item || item->optionIndex < 0 || item->optionIndex >= int(item->options.size())) return "?";
        return item->options[size_t(item->optionIndex)];
    }
    ListMenuItem* item(const std::string& key)
    {
        auto* list = dynamic_cast<ListMenu*>(top());
        return list ? list->itemByKey(key) : nullptr;
    }

private:
    std::unique_ptr<MenuStack> stack_;
};

} // namespace screens_test
