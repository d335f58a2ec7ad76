/*
 * Lays out and draws plain and list menus: the frame comes from the content size and the title's
 * width, the title hangs above that frame, and the panel art is placed by the frame's right edge.
 * During a transition, render blends this menu's frame with the other menu's and passes the
 * blended frame on to the items, so panel and items move together. Subclasses supply the content
 * size, the items and changes to the backdrop through virtual hooks.
 */
#include "game/screens/Menu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "game/input/KeyGlyphs.h"
#include "game/screens/MenuArt.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/MenuTransition.h"

namespace {

constexpr int   kTitleFontSlot = 1;
constexpr float kCompactTitleEdge = 960.0f; // titles ending right of this shrink
constexpr float kShadowOffset = 3.0f;       // pixels, at full title visibility
constexpr float kShadowFrom = 0.8f;         // title visibility where the shadow starts
// The panel art: 1080 wide, its visible part ends 120 right of the frame.
constexpr float kPanelWidth = 1080.0f;
constexpr float kPanelOverhang = 120.0f;
constexpr float kPanelMaxRight = 960.0f;
constexpr float kTitleClearance = 32.0f;    // panel beyond a title's end

} // namespace

Menu::Menu(std::string id) : id_(std::move(id)) {}

Menu::~Menu() = default;

void Menu::update(float, MenuInput&) {}

void Menu::renderItems(SpriteBatch&, const MenuFrame&, float) {}

void Menu::backgroundState(MenuBackdrop&) const {}

void Menu::setTitle(const std::string& text)
{
    title_ = text;
    titleImage_ = nullptr;
    // Cleared before measuring, or titleRect would measure the new text at the compact size left
    // by the previous title. The content starts at x 150, so a text wider than 810 at full size
    // becomes compact.
    compactTitle_ = false;
    compactTitle_ = titleRect().right() > kCompactTitleEdge;
}

void Menu::setTitleImage(const TextureRegion* image, const Rect& size)
{
    // The text title stays stored, but frameRect, titleRect and render prefer the image while it
    // is set. The pointer must stay valid as long as the menu may draw it.
    titleImage_ = image;
    titleImageSize_ = size;
}

void Menu::setPrompts(const std::string& confirm, const std::string& back, const std::string& third)
{
    confirmPrompt_ = confirm;
    backPrompt_ = back;
    thirdPrompt_ = third;
}

// titleRect calls this for its position, so the title's width is measured here directly; calling
// titleRect instead would recurse without end.
MenuFrame Menu::frameRect() const
{
    const Vec2 size = contentSize();
    // The panel holds the title too: a title wider than the items widens the
    // frame (not the items' column), so its end stays on the panel's art.
    float titleWidth = 0.0f;
    if (titleImage_) {
        titleWidth = titleImageSize_.w;
    } else if (!title_.empty()) {
        titleWidth = textWidth(title_, kTitleFontSlot, compactTitle_ ? kCompactTitleSize : kTitleSize);
    }
    // With items 600 wide and a title 800 wide this is max(690, 50 + 800 + 32 - 120 = 762) = 762.
    // The frame then ends at x 862 and the art at 982, 32 beyond the title's end at 950.
    const float width = std::max(size.x + kFramePadding, kContentInset + titleWidth + kTitleClearance - kPanelOverhang);
    MenuFrame f;
    f.frame = {kFrameOrigin.x, kFrameOrigin.y, width, size.y};
    f.content = {kFrameOrigin.x + kContentInset, kFrameOrigin.y, size.x, size.y};
    return f;
}

Rect Menu::titleRect() const
{
    Vec2 size;
    if (titleImage_) {
        size = {titleImageSize_.w, titleImageSize_.h};
    } else {
        const float s = compactTitle_ ? kCompactTitleSize : kTitleSize;
        size = {textWidth(title_, kTitleFontSlot, s), textLineHeight(kTitleFontSlot, s)};
    }
    const MenuFrame f = frameRect();
    // Measured upwards from the frame, so a taller title grows towards the top: an image 100 high
    // starts at y 150 and ends at 250, 50 above the frame.
    return {f.content.x, f.frame.y - kTitleGap - size.y, size.x, size.y};
}

MenuBackdrop Menu::queryBackdrop() const
{
    MenuBackdrop backdrop;
    backdrop.world = 0;
    backdrop.showCharacter = kind() == menuList;
    backdrop.scroll = kDefaultScroll;
    // Called after the defaults are filled in, so an override needs to write just the fields it
    // wants to change.
    backgroundState(backdrop);
    return backdrop;
}

void Menu::drawPrompts(SpriteBatch& batch, float alpha) const
{
    if (confirmPrompt_.empty() && backPrompt_.empty() && thirdPrompt_.empty()) return;
    // The third prompt goes in as a list of one, which puts it in the middle between the margins,
    // at x 960.
    drawPromptBar(batch, alpha, confirmPrompt_, promptConfirm, backPrompt_, promptBack, {thirdPrompt_},
                  {promptThird});
}

void Menu::render(SpriteBatch& batch, const MenuTransition* transition)
{
    if (kind() == menuSelfDrawn) return;
    const MenuTransitionLook look = menuTransitionCurve(this, transition);
    MenuFrame f = frameRect();
    float panel = 1.0f;

    if (transition && look.panelMorph > 0.0f) {
        const Menu* other = transition->outgoing == this ? transition->incoming : transition->outgoing;
        MenuFrame o = other ? other->frameRect() : f;
        if (!other || other->kind() == menuSelfDrawn) {
            // Nothing to glide to: the panel slides out (or in) with the fade.
            o = f;
            panel = look.alpha;
        }
        // A morph of 0 keeps this menu's own frame and 1 gives the other's; the content is blended
        // by the same amount to stay aligned with the panel.
        f.frame = Rect::lerp(f.frame, o.frame, look.panelMorph);
        f.content = Rect::lerp(f.content, o.content, look.panelMorph);
    }
    if (look.showPanel) drawMenuPanel(batch, f, panel);

    if (look.titleAlpha > 0.0f) {
        Rect r = titleRect();
        // Rounded so that the slide moves the title by whole pixels.
        r.x += std::round(look.titleSlide * kTitleSlide);
        if (titleImage_) {
            batch.drawRegion(*titleImage_, {r.x, r.y, titleImageSize_.w, titleImageSize_.h},
                             paletteColour("menu_title", look.titleAlpha));
        } else if (!title_.empty()) {
            const float s = compactTitle_ ? kCompactTitleSize : kTitleSize;
            // The shadow comes out from under the title in the last fifth of the fade: at title
            // alpha 0.9 it has half its alpha and lies 1.5 pixels off, at 1 it is full and 3
            // pixels off.
            const float g = inverseLerp(look.titleAlpha, kShadowFrom, 1.0f);
            const Vec2  baseline = r.bottomLeft();
            if (g > 0.001f) {
                drawText(&batch, title_, baseline + Vec2{kShadowOffset, kShadowOffset} * g, kTitleFontSlot, s,
                         kTextBaseline, paletteColour("menu_title_shadow", g));
            }
            drawText(&batch, title_, baseline, kTitleFontSlot, s, kTextBaseline,
                     paletteColour("menu_title", look.titleAlpha));
        }
    }
    // Gets the blended frame, not frameRect's, so the items travel with the panel.
    if (look.alpha > 0.0f) renderItems(batch, f, look.alpha);
    drawPrompts(batch, look.alpha);
}

void drawMenuPanel(SpriteBatch& batch, const MenuFrame& frame, float t)
{
    if (t <= 0.001f) return;
    const TextureRegion* art = menuRegion("menu_bg");
    if (!art) return;
    // At the cap of 960 the art's left edge lies exactly at x 0 when t is 1; a larger value would
    // open a gap at the screen's left side. At t 0 the art lies wholly off screen, at x -1080.
    const float right = std::min(frame.frame.right(), kPanelMaxRight);
    batch.drawRegionAt(*art, {t * (right + kPanelOverhang) - kPanelWidth, 0.0f}, colourWhite);
}
