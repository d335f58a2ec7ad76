#include "game/screens/TitleView.h"

#include <cmath>

#include "engine/Constants.h"
#include "engine/SpriteBatch.h"

namespace {

constexpr Colour kBackground{24, 28, 48, 255};
constexpr Colour kAccent{255, 140, 40, 255};
constexpr float  kSpinPerSecond = 0.8f; // radians

} // namespace

TitleView::TitleView() : AppView("v_mainmenu") {}

AppView* createMainMenuView() { return new TitleView(); }

void TitleView::update(float dt)
{
    AppView::update(dt);
    seconds_ += dt;
}

void TitleView::render(SpriteBatch& batch)
{
    batch.fillRect({0.0f, 0.0f, kVirtualWidth, kVirtualHeight}, kBackground);
    batch.fillRect({160.0f, 160.0f, 400.0f, 240.0f}, colourRed);
    batch.fillTriangle({1360.0f, 400.0f}, {1760.0f, 400.0f}, {1560.0f, 160.0f}, colourGreen);
    batch.drawRectOutline({100.0f, 100.0f, 1720.0f, 880.0f}, colourWhite);
    batch.drawCircle({{960.0f, 540.0f}, 200.0f}, kAccent);
    batch.pushTransform();
    batch.transform({960.0f, 540.0f}, seconds_ * kSpinPerSecond, vec2One);
    batch.fillRect({-60.0f, -60.0f, 120.0f, 120.0f}, colourYellow);
    batch.popTransform();
    batch.fillRect({160.0f, 760.0f, 400.0f, 160.0f}, colourBlue);
    AppView::render(batch);
}
