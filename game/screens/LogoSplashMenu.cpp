/*
 * Drives the logo screen from one state and one clock. update adds dt to the clock and moves on
 * through enter, which zeroes it, so each duration counts from the start of its own state. render
 * turns the same pair into the opacity of a dark overlay drawn above the logo.
 */
#include "game/screens/LogoSplashMenu.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "game/input/ActivePad.h"
#include "game/screens/MenuArt.h"
#include "game/screens/MenuStack.h"
#include "game/screens/MenuTransition.h"
#include "game/screens/SplashMenu.h"

namespace {

// A screen filled with an opaque colour needs no blending, which a software
// rasteriser pays for at every pixel.
void fillScreen(SpriteBatch& batch, Colour colour)
{
    const Rect screen{0.0f, 0.0f, 1920.0f, 1080.0f};
    if (colour.a < 255) {
        batch.fillRect(screen, colour);
        return;
    }
    // The batch is shared with later drawing, so the blend mode found here is put back after the
    // fill.
    const BlendMode blending = batch.blendMode();
    batch.setBlendMode(BlendMode::None);
    batch.fillRect(screen, colour);
    batch.setBlendMode(blending);
}

} // namespace

Menu* createLogoSplashMenu() { return new LogoSplashMenu(); }

void LogoSplashMenu::enter(State state)
{
    state_ = state;
    stateClock_ = 0.0f;
}

void LogoSplashMenu::update(float dt, MenuInput& input)
{
    stateClock_ += dt;
    switch (state_) {
    case fadingIn:
        if (stateClock_ >= kFadeInSeconds) enter(shown);
        break;
    case shown: {
        // A press is tested per step and not remembered: one at 0.1 s is lost, one at 0.3 s leaves
        // at once.
        const bool pressed = input.confirm || input.back || firstPadWithButtonPressed() != -1;
        if ((pressed && stateClock_ >= kGraceSeconds) || stateClock_ >= kShowSeconds) enter(leaving);
        break;
    }
    case leaving:
        // The clock runs on after the push, so this condition would hold again on each later step;
        // handedOver_ keeps a second splash from being pushed.
        if (stateClock_ >= kLeaveSeconds && !handedOver_) {
            handedOver_ = true;
            owner()->push(createSplashMenu(), true);
        }
        break;
    }
}

bool LogoSplashMenu::coversScreen() const { return paletteEntry("ondrimel_splash").a == 255; }

void LogoSplashMenu::render(SpriteBatch& batch, const MenuTransition* transition)
{
    float overlay = 0.0f;
    if (state_ == fadingIn) overlay = 1.0f - inverseLerp(stateClock_, 0.0f, kFadeInSeconds);
    if (state_ == leaving) overlay = inverseLerp(stateClock_, 0.0f, kFadeOutSeconds);
    if (transition) overlay *= menuTransitionAlpha(this, transition, 1.0f);
    const Colour dark = paletteColour("screen_overlay_dark", overlay);
    // Under an opaque overlay (the first frames of the fade-in, the last of the
    // fade-out) the logo would not show: only the overlay is filled.
    if (!transition && dark.a < 255) {
        fillScreen(batch, paletteEntry("ondrimel_splash"));
        if (const TextureRegion* logo = menuRegion("ondrimel_splash")) {
            // Whole coordinates keep the logo's pixels unblurred: a width of 301 gives 809.5,
            // rounded to 810.
            const Vec2 topLeft{std::round(960.0f - logo->width / 2.0f), std::round(540.0f - logo->height / 2.0f)};
            batch.drawRegionAt(*logo, topLeft, colourWhite);
        }
    }
    if (overlay > 0.001f) fillScreen(batch, dark);
}
