/*
 * Counts up to kSeconds under a darkening overlay, then trades places with the next view on the
 * owner's stack.
 */
#include "game/screens/FadeOutView.h"

#include "engine/app/ViewStack.h"
#include "engine/render/SpriteBatch.h"
#include "game/screens/MenuArt.h"

FadeOutView::FadeOutView(bool popBelow, AppView* next) : AppView("v_fadeout"), popBelow_(popBelow), next_(next) {}

FadeOutView::~FadeOutView() { delete next_; }

FadeOutView* createFadeOutView(bool popBelow, AppView* next) { return new FadeOutView(popBelow, next); }

void FadeOutView::update(float dt)
{
    timer_ += dt;
    if (timer_ < kSeconds) return;
    timer_ = kSeconds;
    ViewStack* views = owner();
    // Without an owner the timer stays full and the hand-over is tried again next update.
    if (!views) return;
    views->pop();
    if (popBelow_) views->pop();
    if (next_) {
        AppView* next = next_;
        // Cleared before the push, so the destructor won't delete a view the stack now holds.
        next_ = nullptr;
        views->push(next);
    }
}

void FadeOutView::render(SpriteBatch& batch)
{
    batch.fillRect({0.0f, 0.0f, 1920.0f, 1080.0f}, paletteColour("screen_overlay_dark", timer_ / kSeconds));
}
