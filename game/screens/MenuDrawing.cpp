/*
 * Draws the prompts, banner and spinner that several screens share, keeping no state between
 * calls. The prompt functions build on one another: the bar works out a centre for each prompt and
 * hands it to drawButtonPrompt, which measures the glyphs and text and places them around that
 * centre. Positions are in a 1920 by 1080 space. Art is looked up by name at each call and left
 * out when it is missing.
 */
#include "game/screens/MenuDrawing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "game/input/KeyGlyphs.h"
#include "game/screens/MenuArt.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int   kPromptFontSlot = 2;
constexpr float kPromptTextSize = 40.0f;
constexpr float kPromptGap = 16.0f;     // between glyphs and text
constexpr int   kContinueText = 1;      // "Continue"

constexpr int   kBannerFontSlot = 1;
constexpr float kBannerTextSize = 100.0f;
constexpr float kBannerPadding = 48.0f; // art beyond the text's end
constexpr float kBannerArtRight = 1440.0f;
constexpr float kBannerDrop = 3.0f;
constexpr float kBannerShadow = 12.0f;

constexpr float kPromptBandHeight = 72.0f;
constexpr float kPromptBandBorder = 24.0f; // the plate art's corners, kept when it stretches

constexpr float kSpinnerStepsPerSecond = 8.0f;
constexpr float kSpinnerStepDegrees = 45.0f;

// Width of a prompt's group: glyphs, gap, text.
float promptWidth(const std::string& text, int kind, Rect* glyphs)
{
    *glyphs = promptGlyphsSize(kind);
    // The glyph size also goes back to the caller, which needs it to place the text behind the
    // glyphs.
    return glyphs->w + kPromptGap + textWidth(text, kPromptFontSlot, kPromptTextSize);
}

} // namespace

void drawButtonPrompt(SpriteBatch& batch, Vec2 centre, float alpha, const std::string& text, int kind)
{
    Rect        g;
    const float width = promptWidth(text, kind, &g);
    const float left = centre.x - width / 2.0f;
    // Glyphs and label are rounded separately, each from the unrounded left edge, so both land on
    // whole pixels. A group 301 wide centred on 960 has its left edge at 809.5.
    const Vec2  glyphs = Vec2{left, centre.y - g.h / 2.0f}.rounded();
    const Vec2  label = Vec2{left + g.w + kPromptGap, centre.y}.rounded();
    drawPromptAlpha(batch, kind, glyphs, alpha);
    drawText(&batch, text, label, kPromptFontSlot, kPromptTextSize, kTextMiddle, whiteAlpha(alpha));
}

void drawCentredPrompt(SpriteBatch& batch, float alpha, const std::string& text, int kind)
{
    drawButtonPrompt(batch, {960.0f, kPromptBarY}, alpha, text, kind);
}

void drawContinuePrompt(SpriteBatch& batch, float alpha)
{
    drawCentredPrompt(batch, alpha, getText(kContinueText), promptConfirm);
}

void drawPromptBarAt(SpriteBatch& batch, float alpha, float y, float margin, const std::string& text1, int kind1,
                     const std::string& text2, int kind2, const std::vector<std::string>& texts,
                     const std::vector<int>& kinds)
{
    // With the usual margin of 200 the bar runs from x 200 to 1720.
    const float right = 1920.0f - margin;
    Rect        g;
    if (!text1.empty()) {
        // drawButtonPrompt takes a centre, so the width is measured first to make the group end at
        // the margin: a group 300 wide is centred on 1570 and spans 1420 to 1720.
        const float width = promptWidth(text1, kind1, &g);
        drawButtonPrompt(batch, {right - width / 2.0f, y}, alpha, text1, kind1);
    }
    if (!text2.empty()) {
        const float width = promptWidth(text2, kind2, &g);
        drawButtonPrompt(batch, {margin + width / 2.0f, y}, alpha, text2, kind2);
    }
    // Empty entries count here too, so the others do not shift when one prompt comes or goes.
    const size_t n = texts.size();
    for (size_t i = 0; i < n; ++i) {
        if (texts[i].empty()) continue;
        // Splits the span into n + 1 equal parts: three entries with a margin of 200 are centred
        // on 580, 960 and 1340. Their widths are not considered, so long texts can meet.
        const float x = float(i + 1) / float(n + 1) * (right - margin) + margin;
        // A kinds list shorter than the texts is allowed; the remaining entries get the third
        // button's glyphs.
        drawButtonPrompt(batch, {x, y}, alpha, texts[i], i < kinds.size() ? kinds[i] : promptThird);
    }
}

void drawPromptBar(SpriteBatch& batch, float alpha, const std::string& text1, int kind1, const std::string& text2,
                   int kind2, const std::vector<std::string>& texts, const std::vector<int>& kinds)
{
    drawPromptBarAt(batch, alpha, kPromptBarY, kPromptBarMargin, text1, kind1, text2, kind2, texts, kinds);
}

void drawPromptBand(SpriteBatch& batch, float alpha)
{
    const TextureRegion* plate = menuRegion("levelclear_plate");
    // A missing plate skips the band; the prompts are drawn by a separate call and do not depend
    // on it.
    if (!plate || alpha <= 0.001f) return;
    // Past the screen's sides, so only its top and foot show their rims.
    batch.drawNineSlice(*plate,
                        {-kPromptBandBorder, kPromptBarY - kPromptBandHeight / 2.0f, 1920.0f + 2.0f * kPromptBandBorder,
                         kPromptBandHeight},
                        kPromptBandBorder, whiteAlpha(alpha));
}

void drawTitleBanner(SpriteBatch& batch, Vec2 position, const std::string& text, int world, float alpha)
{
    const float width = textWidth(text, kBannerFontSlot, kBannerTextSize);
    // The art's right end follows the text. For a text 600 wide at x 200 the end is 848, so the
    // art starts at 848 - 1440 = -592. From an end of 1440 on, the cap holds the art at x 0.
    const Vec2  banner{std::min(position.x + width + kBannerPadding, kBannerArtRight) - kBannerArtRight,
                      position.y + kBannerDrop};
    if (const TextureRegion* art = menuRegion("menu_levelselect_title")) {
        // The same art in the world's background colour, 12 pixels right and down; it goes first
        // so that the banner covers all but its edge.
        batch.drawRegionAt(*art, banner + Vec2{kBannerShadow, kBannerShadow},
                           worldColour(world, "level_select_bg", alpha));
        batch.drawRegionAt(*art, banner, worldColour(world, "level_select_fg", alpha));
    }
    // Outside the art's condition, so the text shows even without a banner.
    drawText(&batch, text, position, kBannerFontSlot, kBannerTextSize, 0, whiteAlpha(alpha));
}

void drawSpinner(SpriteBatch& batch, Vec2 centre, float time, float alpha)
{
    const TextureRegion* spinner = menuRegion("spinner");
    if (!spinner) return;
    // The floor holds each angle for an eighth of a second: at time 0.3 it gives 2 steps, or 90
    // degrees. Eight steps make a full turn, so a turn takes one second.
    const float angle = toRadians(std::floor(time * kSpinnerStepsPerSecond) * kSpinnerStepDegrees);
    batch.drawRegionCentred(*spinner, centre, angle, {1.0f, 1.0f}, whiteAlpha(alpha));
}
