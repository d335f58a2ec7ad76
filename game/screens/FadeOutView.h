#pragma once
// A see-through view that darkens the screen over 0.3 s, then removes itself
// (and the view below when asked) and hands over to the next view, if any.

#include "engine/app/AppView.h"

class FadeOutView : public AppView {
public:
    static constexpr float kSeconds = 0.3f;

    // next: pushed when the fade ends; owned until then (may be null).
    FadeOutView(bool popBelow, AppView* next);
    ~FadeOutView() override;

    void update(float dt) override;
    void render(SpriteBatch& batch) override;
    bool drawsBelow() const override { return true; }

private:
    bool     popBelow_;
    AppView* next_;
    float    timer_ = 0.0f;
};

FadeOutView* createFadeOutView(bool popBelow, AppView* next);
