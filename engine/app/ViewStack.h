#pragma once
// The stack of screens. Only the top view updates; see-through views let the
// ones below draw first; each step the top view (or the one it defers to) picks
// the music. Views popped during an update are parked and deleted after it, so a
// view may pop itself from inside its own update.

#include <functional>
#include <string>
#include <vector>

#include "engine/app/AppView.h"

class ViewStack {
public:
    // Where each step's music wish goes; Audio::applyMusic unless a test replaces it.
    using MusicSink = std::function<void(const MusicState&)>;

    explicit ViewStack(AppView* first);
    ~ViewStack();
    ViewStack(const ViewStack&) = delete;
    ViewStack& operator=(const ViewStack&) = delete;

    void       push(AppView* view);
    void       pop();
    void       popTo(const std::string& id);
    AppView*   find(const std::string& id) const;
    AppView*   top() const;
    size_t     size() const { return views_.size(); }
    AppView*   at(size_t index) const { return views_[index]; }

    void       update(float dt);
    MusicState currentMusic() const;
    void       render(SpriteBatch& batch);

    void       setMusicSink(MusicSink sink) { musicSink_ = std::move(sink); }

private:
    void renderFrom(size_t index, SpriteBatch& batch);
    void deleteParked();

    std::vector<AppView*> views_;  // bottom first
    std::vector<AppView*> parked_; // popped, waiting for deletion
    MusicSink             musicSink_;
};
