#pragma once
// The stack of screens. Only the top view updates; see-through views let the
// ones below draw first; each step the top view (or the one it defers to) picks
// the music. Views popped during an update are parked and deleted after it, so a
// view may pop itself from inside its own update.
//
// The views under a view that freezes them (AppView::freezesBelow, the pause
// screen over the level) do not change while it is up, so they are drawn once,
// copied from the window into a texture of its size, and in the frames after
// that copy is shown, one texel a pixel without blending (the same pixels),
// instead of drawing them again. They are drawn again when the stack changes
// or the window's size does; the copy is let go when no frozen view shows. A
// device that cannot copy the window draws them each frame as before.

#include <functional>
#include <string>
#include <vector>

#include "engine/app/AppView.h"
#include "engine/core/Vec2.h"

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
    // Off: frozen views are drawn every frame like any other (for comparisons).
    void       setFreezing(bool on) { freezing_ = on; }
    // The texture holding the frozen views' picture, 0 when none is kept.
    uint32_t   frozenPicture() const { return frozen_.texture; }

private:
    struct FrozenPicture {
        uint32_t texture = 0; // the window's copy, 0 for none
        Vec2i    size;        // its pixels: the window's when drawn
        uint64_t changes = 0; // the stack's change count when drawn
        size_t   views = 0;   // how many views, from the bottom of the run, it shows
        size_t   first = 0;
        int32_t  textureAfter = 0; // on unit 0 after the views were drawn
    };

    void renderFrom(size_t index, SpriteBatch& batch);
    // Shows views [first, end) from their copy, or draws and copies them when
    // it is not up to date; false (nothing drawn) when the device cannot copy.
    bool showFrozen(size_t first, size_t end, SpriteBatch& batch);
    void releaseFrozen();
    void deleteParked();

    std::vector<AppView*> views_;  // bottom first
    std::vector<AppView*> parked_; // popped, waiting for deletion
    MusicSink             musicSink_;
    uint64_t              changes_ = 0; // pushes and pops so far
    bool                  freezing_ = true;
    FrozenPicture         frozen_;
};
