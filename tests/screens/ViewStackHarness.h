#pragma once
// A view stack for the screens over a level: the title's view id at the bottom,
// views pushed above it, one fixed step at a time with keys pressed in that
// step through the keyboard's entry point, and the music each step hands over.

#include <vector>

#include "engine/app/ViewStack.h"
#include "engine/input/Keyboard.h"
#include "game/input/ActivePad.h"
#include "tests/screens/ScreensFixture.h"

namespace screens_test {

inline constexpr int kEnterKey = 257;
inline constexpr int kEscapeKey = 256;

class ViewHarness {
public:
    // The window counts as focused, so game views do not pause by themselves.
    ViewHarness() : stack_(new AppView("v_mainmenu"))
    {
        setWindowFocusHook([] { return true; });
        stack_.setMusicSink([this](const MusicState& music) { music_ = music; });
    }
    ~ViewHarness() { setWindowFocusHook(nullptr); }
    void push(AppView* view) { stack_.push(view); }
    void step(const std::vector<int>& keys = {})
    {
        for (int key : keys) keyCallback(nullptr, key, 0, 1, 0);
        stack_.update(kStep);
        Audio::update();
        advanceInputStep();
        for (int key : keys) keyCallback(nullptr, key, 0, 0, 0);
        if (!keys.empty()) advanceInputStep();
    }
    void confirm() { step({kEnterKey}); }
    void escape() { step({kEscapeKey}); }
    // Steps until about that much time has passed.
    void wait(float seconds)
    {
        for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i) step();
    }
    ViewStack&        views() { return stack_; }
    AppView*          top() { return stack_.top(); }
    size_t            size() const { return stack_.size(); }
    const MusicState& music() const { return music_; }

private:
    ViewStack  stack_;
    MusicState music_;
};

} // namespace screens_test
