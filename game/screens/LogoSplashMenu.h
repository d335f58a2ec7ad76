#pragma once
// The maker's logo at start-up: fades in from black, stays until a press (after
// a short grace) or for four seconds, fades to black and hands over to the title
// splash, whose transition lifts the black.

#include "game/screens/Menu.h"

class LogoSplashMenu : public Menu {
public:
    static constexpr float kFadeInSeconds = 0.4f;
    static constexpr float kGraceSeconds = 0.2f; // presses before this are ignored
    static constexpr float kShowSeconds = 4.0f;
    static constexpr float kFadeOutSeconds = 0.3f;
    static constexpr float kLeaveSeconds = 0.5f; // black before the splash comes

    enum State : int32_t { fadingIn = 0, shown = 1, leaving = 2 };

    LogoSplashMenu() : Menu("m_logosplash") {}

    int32_t kind() const override { return menuSelfDrawn; }
    void    update(float dt, MenuInput& input) override;
    void    render(SpriteBatch& batch, const MenuTransition* transition) override;
    void    backgroundState(MenuBackdrop& out) const override { out.world = 0; }
    bool    coversScreen() const override;

    int32_t state() const { return state_; }

private:
    void enter(State state);

    int32_t state_ = fadingIn;
    float   stateClock_ = 0.0f;
    bool    handedOver_ = false;
};

Menu* createLogoSplashMenu();
