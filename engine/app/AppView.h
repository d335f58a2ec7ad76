#pragma once
// Base of every screen: logo, menus, loading, the game, pause, results, dialogue,
// cutscenes. Owned by the ViewStack once pushed.

#include <string>

#include "engine/audio/Audio.h"

class SpriteBatch;
class ViewStack;

class AppView {
public:
    static constexpr float kDimSeconds = 0.2f;
    static constexpr int   kDimAlpha = 128; // alpha of the fully dimmed overlay

    explicit AppView(std::string id) : id_(std::move(id)) {}
    virtual ~AppView() = default;

    virtual void update(float dt);
    virtual void render(SpriteBatch& batch);
    // True lets the view below be drawn first (the view shows through).
    virtual bool drawsBelow() const { return false; }
    // True when what shows through this view stands still while it is up (a
    // view over the paused level): the stack draws the views under it once
    // into a picture and shows that picture each frame (see ViewStack).
    virtual bool freezesBelow() const { return false; }
    virtual void getMusic(MusicState& out) const { out = MusicState(); }
    // True keeps the music of the view below.
    virtual bool musicFromBelow() const { return false; }

    const std::string& id() const { return id_; }
    ViewStack*         owner() const { return owner_; }
    void               startDim(bool fadeIn);
    bool               dimming() const { return dimming_; }
    float              dimTimer() const { return dimTimer_; }

private:
    friend class ViewStack;

    std::string id_;
    ViewStack*  owner_ = nullptr;
    bool        dimming_ = false;
    float       dimTimer_ = 0.0f;
};
