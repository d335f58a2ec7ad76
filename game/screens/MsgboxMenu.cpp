#include "game/screens/MsgboxMenu.h"

#include "engine/audio/Audio.h"
#include "engine/core/Easing.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "engine/text/WordWrap.h"
#include "game/input/KeyGlyphs.h"
#include "game/screens/MenuArt.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/MenuTransition.h"

namespace {

constexpr int   kTitleFontSlot = 1;
constexpr float kBoxTitleSize = 64.0f; // not Menu::kTitleSize, which a member function would find first
constexpr int   kBodyFontSlot = 2;
constexpr float kBodySize = 40.0f;
constexpr float kBodyTop = 72.0f;       // first line below the box's top
constexpr float kPromptDrop = 20.0f;    // prompts below the last line
constexpr float kFadeSpeed = 2.0f;      // the box takes the first half of its transition
constexpr float kGrowFrom = 0.8f;       // scale at the start of the fade
constexpr float kOvershoot = 0.8f;
constexpr float kContentFrom = 0.4f;    // box visibility where the content starts
// The title's band: inside the art's rim, from its top to this far below the
// box's top, so the first line of the body starts clear below it. Only a box
// with a title has one.
constexpr float kBandInset = 12.0f;
constexpr float kBandBottom = 62.0f;

} // namespace

MsgboxMenu::MsgboxMenu(std::string id, const std::string& title, const std::string& text, const std::string& button0,
                       const std::string& button1, const std::string& button2)
    : Menu(std::move(id)), title_(title), buttonText_{button0, button1, button2}
{
    lines_ = wrapText(text, kBodyFontSlot, kBodySize, kWidth);
    while (int(lines_.size()) < kMinLines) lines_.push_back("");
    boxSize_ = {kWidth, kLineHeight * float(lines_.size()) + kChrome};
}

void MsgboxMenu::update(float, MenuInput& input)
{
    // One button per step: confirm before back before third.
    int button = -1;
    if (input.confirm && !buttonText_[0].empty()) {
        button = 0;
    } else if (input.back && !buttonText_[1].empty()) {
        button = 1;
    } else if (input.third && !buttonText_[2].empty()) {
        button = 2;
    }
    if (button < 0) return;
    if (delegate_) delegate_->onButton(owner(), this, button);
    Audio::playUiSound(button == 1 ? Audio::uiBack : Audio::uiConfirm);
}

void MsgboxMenu::render(SpriteBatch& batch, const MenuTransition* transition)
{
    const float a = menuTransitionAlpha(this, transition, kFadeSpeed);
    const Rect  box = Rect::centredOn({960.0f, 540.0f}, boxSize_.x, boxSize_.y);
    const Rect  outer = box.inflated(kArtMargin);
    const float s = easeOvershoot(a, kOvershoot) * (1.0f - kGrowFrom) + kGrowFrom;

    // The art takes the box's size: a body of more than three lines makes it taller.
    const Rect band{outer.x + kBandInset, outer.y + kBandInset, outer.w - 2.0f * kBandInset,
                    box.y + kBandBottom - outer.y - kBandInset};
    batch.pushTransform();
    batch.transform(outer.centre(), 0.0f, {s, s});
    if (const TextureRegion* art = menuRegion("menu_msgbox_bg"))
        batch.drawRegion(*art, outer.translated(-outer.centre().x, -outer.centre().y), whiteAlpha(a));
    if (const TextureRegion* art = title_.empty() ? nullptr : menuRegion("menu_msgbox_band"))
        batch.drawRegion(*art, band.translated(-outer.centre().x, -outer.centre().y), whiteAlpha(a));
    batch.popTransform();

    const float c = inverseLerp(a, kContentFrom, 1.0f);
    const Vec2  origin = box.topLeft();
    drawText(&batch, title_, {origin.x, band.centre().y}, kTitleFontSlot, kBoxTitleSize, kTextMiddle, whiteAlpha(c));
    for (size_t i = 0; i < lines_.size(); ++i) {
        drawText(&batch, lines_[i], origin + Vec2{0.0f, kBodyTop + kLineHeight * float(i)}, kBodyFontSlot, kBodySize,
                 0, paletteColour("menu_title", c));
    }
    const float promptY = origin.y + kBodyTop + kLineHeight * float(lines_.size()) + kPromptDrop;
    drawPromptBarAt(batch, c, promptY, (1920.0f - kWidth) / 2.0f, buttonText_[0], promptConfirm, buttonText_[1],
                    promptBack, {buttonText_[2]}, {promptThird});
}
