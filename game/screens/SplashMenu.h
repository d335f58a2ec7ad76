#pragma once
// The title splash: the game's logo pops in with its three sparkles and bobs,
// two small logos fade in at the bottom corners, and "Continue" waits for a
// press of start, which brings in the main menu. Every 20 seconds the logo
// sinks away and pops in again.

#include "game/screens/Menu.h"

class SplashMenu : public Menu {
public:
    static constexpr float kSparkleCycle = 20.0f; // seconds
    static constexpr float kPromptFadeSeconds = 0.2f;

    enum State : int32_t { starting = 0, waiting = 1, pressed = 2 };

    SplashMenu() : Menu("m_splash") {}

    int32_t kind() const override { return menuSelfDrawn; }
    void    update(float dt, MenuInput& input) override;
    void    render(SpriteBatch& batch, const MenuTransition* transition) override;
    void    backgroundState(MenuBackdrop& out) const override { out.world = 0; }

    int32_t state() const { return state_; }

private:
    int32_t state_ = starting;
    float   stateClock_ = 0.0f;
    float   sparkleClock_ = 0.0f;
    float   logosClock_ = 0.0f;
};

Menu* createSplashMenu();
// The title logo around the batch's origin: t seconds into its pop-in, sinking
// away by f (0..1), at alpha a.
void drawTitleLogo(SpriteBatch& batch, float t, float f, float a);
