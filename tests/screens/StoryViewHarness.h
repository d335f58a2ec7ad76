#pragma once
// A view stack for the story scenes: a plain view at the bottom (standing in for
// the loading view the scenes return to), the scene on top, one fixed step at a
// time with the keys pressed in that step, and the music each step hands over.

#include <memory>
#include <vector>

#include "engine/app/ViewStack.h"
#include "engine/input/Keyboard.h"
#include "tests/screens/ScreensFixture.h"

namespace screens_test {

class StoryStack {
public:
    static constexpr int kEnter = 257;
    static constexpr int kSpace = 32;

    explicit StoryStack(AppView* scene) : stack_(new AppView("v_below"))
    {
        stack_.setMusicSink([this](const MusicState& music) { music_.push_back(music); });
        stack_.push(scene);
    }

    // One fixed step with confirm and/or the third button pressed in it.
    void step(bool confirm = false, bool third = false)
    {
        if (confirm) keyCallback(nullptr, kEnter, 0, 1, 0);
        if (third) keyCallback(nullptr, kSpace, 0, 1, 0);
        stack_.update(kStep);
        ScreensTest_endStep();
        advanceInputStep();
        if (confirm) keyCallback(nullptr, kEnter, 0, 0, 0);
        if (third) keyCallback(nullptr, kSpace, 0, 0, 0);
    }
    void steps(int count)
    {
        for (int i = 0; i < count; ++i) step();
    }

    ViewStack&                     views() { return stack_; }
    AppView*                       top() const { return stack_.top(); }
    size_t                         size() const { return stack_.size(); }
    const MusicState&              lastMusic() const { return music_.back(); }

private:
    static void ScreensTest_endStep() { Audio::update(); }

    ViewStack               stack_;
    std::vector<MusicState> music_;
};

} // namespace screens_test
