/*
 * Turns an ability id into glyphs and texts, and lays them out in a box of fixed width.
 * makeAbilityPrompt copies a table row and looks up its texts; drawPromptBox moves a cursor past
 * the glyph row, the title and the wrapped lines. The cursor moves the same way with or without a
 * batch, so a measured box matches a drawn one.
 */
#include "game/objects/TutorialPrompt.h"

#include <iterator>

#include "engine/text/Font.h"
#include "engine/text/WordWrap.h"
#include "game/input/KeyGlyphs.h"
#include "game/text/TextLookup.h"
#include "game/world/TutorialAbility.h"

namespace {

constexpr int   kFontSlot = 1;
constexpr float kTextAlpha = 0.9f;   // the second line is a little fainter
constexpr float kTitleMiddle = 30.0f; // the title's vertical centre below the line's top

// Holds text ids rather than strings, so the constant table is independent of the language; the
// lookup happens when a prompt is made.
struct AbilityPromptRow {
    std::vector<int32_t> glyphs;
    int                  title;
    int                  text; // 0: none
};

// The row number is the ability id: row 3 is kTutorialLauncher, shown as up plus attack. The
// assertion below compares only the counts, so a change of order in the enum must be repeated here
// by hand.
const AbilityPromptRow kAbilityPrompts[] = {
    {{promptMove}, 161, 0},
    {{promptAttack}, 162, 0},
    {{promptAttack, promptAttack, promptAttack, promptAttack}, 163, 0},
    {{promptUp, promptPlus, promptAttack}, 164, 165},
    {{promptShoot}, 166, 0},
    {{promptMove, promptPlus, promptShoot}, 167, 0},
    {{promptJump}, 168, 0},
    {{promptDown, promptPlus, promptJump}, 169, 0},
    {{promptJump, promptJump}, 170, 0},
    {{promptDash}, 171, 172},
    {{promptDash}, 171, 173},
    {{promptDash}, 171, 174},
    {{promptSpecial}, 175, 180},
    {{promptUp, promptPlus, promptSpecial}, 176, 180},
    {{promptMove, promptPlus, promptSpecial}, 177, 181},
    {{promptDown, promptPlus, promptSpecial}, 178, 180},
    {{promptSuperbeam}, 179, 0},
};
static_assert(std::size(kAbilityPrompts) == size_t(kTutorialAbilityCount), "one prompt per tutorial ability");

} // namespace

TutorialPrompt makeAbilityPrompt(int32_t abilityId)
{
    // Guards the table index; kTutorialAbilityCount itself is already one past the last row.
    if (abilityId < 0 || abilityId >= kTutorialAbilityCount) return {};
    const AbilityPromptRow& row = kAbilityPrompts[abilityId];
    return {row.glyphs, getText(row.title), row.text ? getText(row.text) : std::string()};
}

Rect drawPromptBox(SpriteBatch* batch, Vec2 topLeft, const TutorialPrompt& prompt, Colour colour)
{
    Vec2 cursor = topLeft;
    const std::vector<std::string> lines =
        prompt.text.empty() ? std::vector<std::string>() : wrapText(prompt.text, kFontSlot, kPromptTextSize, kPromptBoxWidth);

    float width = 0.0f;
    for (int32_t glyph : prompt.glyphs) {
        if (batch) drawPrompt(*batch, glyph, cursor, colour);
        const float step = promptGlyphsSize(glyph).w + kPromptGlyphGap;
        cursor.x += step;
        width += step;
    }
    if (!prompt.glyphs.empty()) {
        // Each glyph added a gap after itself; taking the last one back leaves the true width of
        // the row.
        cursor.x -= kPromptGlyphGap;
        width -= kPromptGlyphGap;
        // A 200 unit glyph row with a 500 unit title needs 200 + 16 + 500 = 716 and fits in 720;
        // with a title of 510 it needs 726, and the title goes below the glyphs.
        if (width + kPromptTitleGap + textWidth(prompt.title, kFontSlot, kPromptTitleSize) > kPromptBoxWidth) {
            cursor.x = topLeft.x;
            cursor.y += kPromptTitleWrap;
        } else {
            cursor.x += kPromptTitleGap;
        }
    }
    if (batch) {
        drawText(batch, prompt.title, cursor + Vec2{0.0f, kTitleMiddle}, kFontSlot,
                 kPromptTitleSize, kTextMiddle, colour);
    }
    cursor.x = topLeft.x;
    cursor.y += kPromptTitleHeight;
    Colour faint = colour;
    // The conversion cuts off the fraction: an alpha of 255 becomes 229.
    faint.a = uint8_t(float(colour.a) * kTextAlpha);
    for (const std::string& line : lines) {
        if (batch) drawText(batch, line, cursor, kFontSlot, kPromptTextSize, 0, faint);
        cursor.y += kPromptTextSize;
    }
    // The width is the full box width whatever the content; the height is what the cursor covered.
    // Two lines of text give 64 + 2 * 40 = 144, or 204 when the title moved below the glyphs.
    return {topLeft.x, topLeft.y, kPromptBoxWidth, cursor.y - topLeft.y};
}
