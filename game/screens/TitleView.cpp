/*
 * Draws the title screen from rectangles and text, background first and the inherited menu last,
 * and asks for the menu track. Input takes a separate path: the base view is built around a small
 * menu, and a confirm that reaches that menu's update pushes the key listener for jump. The only
 * state added here is a count of seconds, which update advances and render turns into the pulse of
 * the confirm prompt.
 */
#include "game/screens/TitleView.h"

#include <cmath>

#include "engine/core/Constants.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "game/input/Bindings.h"
#include "game/input/KeyGlyphs.h"
#include "game/morvikApp.h"
#include "game/screens/KeyListenerMenu.h"
#include "game/text/TextLookup.h"

namespace {

constexpr Colour kBackground{24, 28, 48, 255};
constexpr Colour kStripe{40, 46, 78, 255};
constexpr Colour kAccent{255, 140, 40, 255};
constexpr float  kTitleSize = 200.0f;   // virtual units
constexpr float  kVersionSize = 36.0f;  // virtual units
constexpr float  kPromptTextSize = 40.0f;
constexpr float  kPulsePerSecond = 2.0f; // radians of the prompt's pulse
constexpr int    kConfirmText = 24;      // "Controls (Keyboard)"
constexpr int    kJumpText = 42;         // "Jump"

// The title menu: confirm opens the key listener for jump.
class TitleMenu : public Menu {
public:
    TitleMenu() : Menu("m_title") {}
    int32_t kind() const override { return menuSelfDrawn; }
    void update(float, MenuInput& input) override
    {
        if (input.confirm) owner()->push(new KeyListenerMenu(actionJump), true);
    }
};

} // namespace

TitleView::TitleView() : AppMenuView("v_mainmenu", new TitleMenu()) {}

AppView* createMainMenuView() { return new TitleView(); }

void TitleView::getMusic(MusicState& out) const
{
    out = MusicState();
    out.track = "Menu";
}

void TitleView::update(float dt)
{
    AppMenuView::update(dt);
    seconds_ += dt;
}

void TitleView::render(SpriteBatch& batch)
{
    batch.fillRect({0.0f, 0.0f, kVirtualWidth, kVirtualHeight}, kBackground);
    // Six stripes, each 40 high, start at y 120, 270 and so on down to 870.
    for (int i = 0; i < 6; ++i) {
        const float y = 120.0f + 150.0f * float(i);
        batch.fillRect({0.0f, y, kVirtualWidth, 40.0f}, kStripe);
    }
    const Rect safe = safeAreaRect();
    drawText(&batch, gameTitle, {kVirtualWidth / 2.0f, 360.0f}, 1, kTitleSize, kTextCentre | kTextMiddle, kAccent);
    drawText(&batch, gameVersion, {safe.right(), safe.bottom()}, 2, kVersionSize, kTextRight | kTextBottom,
             colourLightGrey);

    // Confirm: the prompt glyph of the active device, then its label, pulsing.
    const float alpha = 0.65f + 0.35f * std::sin(seconds_ * kPulsePerSecond);
    const Rect glyphs = promptGlyphsSize(promptConfirm);
    const std::string label = getText(kConfirmText);
    const float labelWidth = textWidth(label, 2, kPromptTextSize);
    // Glyphs, a gap of 16 and the label are centred as one group. With glyphs 60 wide and a label
    // of 324 the total is 400, so the group starts 200 left of the middle.
    const float total = glyphs.w + 16.0f + labelWidth;
    const Vec2 at{(kVirtualWidth - total) / 2.0f, 720.0f};
    drawPromptAlpha(batch, promptConfirm, at, alpha);
    // The sine keeps alpha between 0.3 and 1.0, so the cast stays within a byte, from about 76 to
    // 255. At 2 radians a second one pulse lasts about 3.14 s.
    drawText(&batch, label, {at.x + glyphs.w + 16.0f, at.y + glyphs.h / 2.0f}, 2, kPromptTextSize, kTextMiddle,
             Colour::grey(255, uint8_t(alpha * 255.0f)));

    // The key or button bound to jump, so a rebinding shows at once.
    const Rect jump = promptGlyphsSize(promptJump);
    // The glyph ends 8 left of the middle and its label starts 8 right of it, so a wider glyph
    // grows to the left and the label stays put.
    const Vec2 jumpAt{kVirtualWidth / 2.0f - jump.w - 8.0f, 820.0f};
    drawPrompt(batch, promptJump, jumpAt, colourWhite);
    drawText(&batch, getText(kJumpText), {kVirtualWidth / 2.0f + 8.0f, jumpAt.y + jump.h / 2.0f}, 2,
             kPromptTextSize, kTextMiddle, colourLightGrey);
    AppMenuView::render(batch);
}
