// The HUD's score pieces, straight onto the virtual screen: the score in the
// top-right corner, the combo panel (rank badge with its draining timer, the
// combo's points, the latest bonus lines), the hit counter with the chain's
// bonus, and the stage-clear panel. All but the score lean by kHudTilt; text
// is white and the accent is the world palette's "hud_secondary".

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets/AssetStore.h"
#include "engine/core/Easing.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "game/fx/SpriteLookup.h"
#include "game/level/GameWorld.h"
#include "game/level/Hud.h"
#include "game/player/StyleBonusDefs.h"
#include "game/text/TextLookup.h"

namespace {

constexpr Vec2    kComboPanel{1766.0f, 200.0f}; // the badge's centre
constexpr Vec2    kBonusColumn{-110.0f, -65.0f}; // from the panel
constexpr float   kLineStep = 40.0f;
constexpr float   kLinesGap = 12.0f;            // between the attack's line and the bonuses
constexpr int32_t kBonusLinesShown = 3;
constexpr float   kPointsDistance = 130.0f;     // the combo's points below the badge, in the tilted frame
constexpr Vec2    kChainBonusPosition{1856.0f, 576.0f};
// The combo column's reach, for the area it keeps (comboColumnArea).
constexpr float   kComboBadgeReach = 80.0f;      // the rank badge's half width at its pop
constexpr float   kLinePopScale = 1.25f;         // a line at the top of its pop
constexpr float   kPointsDescent = 24.0f;        // below the points' baseline
constexpr float   kScreenRight = 1920.0f;
constexpr float   kStageClearLinesTop = 84.0f;
constexpr float   kStageClearLineStep = 48.0f;
constexpr float   kStageClearPlateMargin = 32.0f; // the plate reaches this far past the title on either side
constexpr int     kHitsText = 145;
constexpr int     kKnockoutText = 131;
constexpr const char* kTimes = "\xC3\x97"; // the multiplication sign
// Where the multiplier sits beside the badge, by rank S, A, B, C.
constexpr float   kMultiplierX[4] = {70.0f, 85.0f, 80.0f, 75.0f};

struct RankArt {
    const char* letter;
    const char* background;
};
constexpr RankArt kRankArt[kRankCount] = {{"hud_rank_s", "hud_rank_bg_s"},
                                          {"hud_rank_a", "hud_rank_bg_a"},
                                          {"hud_rank_b", "hud_rank_bg_b"},
                                          {"hud_rank_c", "hud_rank_bg_c"},
                                          {"hud_rank_d", "hud_rank_bg_d"}};

// Pushes the batch's transform and moves it to position, tilted and scaled.
void tilted(SpriteBatch& batch, Vec2 position, float scale)
{
    batch.pushTransform();
    batch.transform(position, kHudTilt, Vec2::splat(scale));
}

std::string decimal(int64_t n)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(n));
    return text;
}

} // namespace

RankRegions rankRegions(int32_t rank)
{
    if (rank < 0 || rank >= kRankCount) return {};
    return {sprite::region(kRankArt[rank].letter), sprite::region(kRankArt[rank].background)};
}

Colour Hud::accent(float alpha) const
{
    Colour c = theAssetStore ? theAssetStore->worldPalette(world.worldIndex()).colour("hud_secondary") : colourWhite;
    c.a = hudAlpha(alpha);
    return c;
}

void Hud::drawScore(SpriteBatch& batch, Vec2 position, int64_t score)
{
    const std::string digits = decimal(score);
    const size_t      n = digits.size();
    const std::string zeros = n < 6 ? std::string(6 - n, '0') : std::string();
    const float       w = textWidth(digits, 3, 48.0f);
    drawText(&batch, digits, Vec2(position.x - w, position.y), 3, 48.0f, 0, hudWhite(255.0f));
    if (!zeros.empty()) {
        const float all = textWidth(zeros + digits, 3, 48.0f);
        drawText(&batch, zeros, Vec2(position.x - all, position.y), 3, 48.0f, 0, hudWhite(64.0f));
    }
}

void Hud::drawCombo(SpriteBatch& batch)
{
    // Below the tutorial box while it shows.
    const Vec2 drop(0.0f, stageClearShown ? 0.0f : tutorialColumnDrop());
    if (state.combo.isRunning()) {
        drawComboPanel(batch, state.combo, float(state.comboTimer) / float(kHudComboFrames), drop, 1.0f);
    } else if (keptCombo.isRunning() && comboEndTime < 0.8f) {
        // The ended panel holds still a moment, then slides down while it fades.
        const float b = inverseLerp(inverseLerp(comboEndTime, 0.0f, 0.8f), 0.3f, 1.0f);
        drawComboPanel(batch, keptCombo, keptTimerFraction, drop + Vec2(0.0f, 32.0f * b), 1.0f - b);
    }
}

void Hud::drawComboPanel(SpriteBatch& batch, const ComboTracker& combo, float timerFraction, Vec2 offset, float alpha)
{
    const Vec2 p = kComboPanel + offset;
    drawRankBadge(batch, p, combo, timerFraction, alpha);

    const float down = kHudTilt + kHalfPi; // straight below the badge in the tilted frame
    tilted(batch, p + Vec2(std::cos(down), std::sin(down)) * kPointsDistance, 1.0f);
    drawText(&batch, decimal(combo.scoreWithMultiplier()), Vec2(0.0f, 0.0f), 1, 64.0f, kTextCentre | kTextBaseline,
             hudWhite(alpha * 255.0f));
    batch.popTransform();

    Vec2 cursor = p + kBonusColumn;
    if (!combo.hits.empty()) {
        drawComboLine(batch, cursor, combo.hits.front(), false, alpha);
        cursor.y += kLineStep;
    }
    cursor.y += kLinesGap;
    int32_t shown = 0;
    for (const ComboEntry& entry : combo.bonuses) {
        if (shown == kBonusLinesShown) break;
        if (!entry.visible) continue;
        drawComboLine(batch, cursor, entry, true, alpha);
        cursor.y += kLineStep;
        ++shown;
    }
}

void Hud::drawRankBadge(SpriteBatch& batch, Vec2 p, const ComboTracker& combo, float timerFraction, float alpha)
{
    const Colour      full = accent(alpha * 0.8f * 255.0f);
    const Colour      faint = accent(alpha * 0.3f * 255.0f);
    const int32_t     rank = combo.rank();
    const RankRegions art = rankRegions(rank);
    const float       pop = fadeEnvelopeSine(inverseLerp(combo.rankAge, 0.0f, 0.4f), 0.4f, 0.2f, 0.4f);
    tilted(batch, p, 1.0f + 0.25f * pop);

    // The timer drains from the top, shown only after its first tenth.
    const float drained = inverseLerp(1.0f - timerFraction, 0.1f, 1.0f);
    if (const TextureRegion* bg = art.background) {
        const Rect r(-bg->width / 2.0f, -bg->height / 2.0f, bg->width, bg->height);
        if (drained <= 0.001f) {
            batch.drawRegion(*bg, r, full);
        } else if (drained >= 0.999f) {
            batch.drawRegion(*bg, r, faint);
        } else {
            const float split = drained * bg->height;
            batch.drawRegion(TextureRegion::subRegion(*bg, Rect(0.0f, 0.0f, bg->width, split)),
                             Rect(r.x, r.y, r.w, split), faint);
            batch.drawRegion(TextureRegion::subRegion(*bg, Rect(0.0f, split, bg->width, bg->height - split)),
                             Rect(r.x, r.y + split, r.w, r.h - split), full);
        }
    }
    batch.drawRegionCentred(art.letter, Vec2(0.0f, 0.0f), 0.0f, vec2One, hudWhite(alpha * 255.0f));

    // The multiplier shows for 1.2 s after the rank changes and fades by 1.6 s.
    const int32_t m = rankMultiplier(rank);
    const float   fade = 1.0f - inverseLerp(combo.rankAge, 1.2f, 1.6f);
    if (m > 1 && fade > 0.001f && rank >= 0 && rank < 4)
        drawText(&batch, decimal(m) + kTimes, Vec2(kMultiplierX[rank], 60.0f), 1, 64.0f, kTextCentre | kTextMiddle,
                 hudWhite(alpha * 255.0f * fade));
    batch.popTransform();
}

void Hud::drawComboLine(SpriteBatch& batch, Vec2 cursor, const ComboEntry& entry, bool isBonus, float alpha)
{
    // Pops in over 0.3 s; slides 12 down while fading between 1.6 s and 2 s.
    const float in = inverseLerp(entry.age, 0.0f, 0.3f);
    const float out = inverseLerp(entry.age, 1.6f, 2.0f);
    if (out >= 0.999f) return;
    const float pop = fadeEnvelopeSine(in, 0.4f, 0.1f, 0.5f);
    tilted(batch, cursor, 1.0f + 0.25f * pop);
    drawBonusPill(batch, Vec2(0.0f, 12.0f * out), styleBonusCaption(entry.key), "+" + decimal(entry.points),
                  isBonus ? entry.count : 0, std::string(), alpha * (1.0f - out));
    batch.popTransform();
}

float Hud::bonusPillWidth(const std::string& caption, const std::string& pointsText, int32_t count)
{
    const float wp = textWidth(pointsText, 2, 40.0f);
    const float wc = textWidth(caption, 3, 40.0f);
    if (count <= 1) return wp + 12.0f + wc;
    return wp + 16.0f + textWidth(decimal(count) + "x", 1, 30.0f) + 10.0f + wc;
}

Rect Hud::comboColumnArea() const
{
    const ComboTracker* combo = state.combo.isRunning()                              ? &state.combo
                                : keptCombo.isRunning() && comboEndTime < 0.8f ? &keptCombo
                                                                                     : nullptr;
    if (!combo) return Rect();
    const Vec2 p = kComboPanel + Vec2(0.0f, tutorialColumnDrop());
    float      left = p.x - kComboBadgeReach;
    auto       reach = [&](const ComboEntry& entry, bool isBonus) {
        const float w = bonusPillWidth(styleBonusCaption(entry.key), "+" + decimal(entry.points), isBonus ? entry.count : 0);
        left = std::min(left, p.x + kBonusColumn.x - kLinePopScale * w);
    };
    if (!combo->hits.empty()) reach(combo->hits.front(), false);
    int32_t shown = 0;
    for (const ComboEntry& entry : combo->bonuses) {
        if (shown == kBonusLinesShown) break;
        if (!entry.visible) continue;
        reach(entry, true);
        ++shown;
    }
    // From the column's top to below the points under the badge.
    const float top = p.y - kComboPanel.y + kHudComboColumnTop;
    return Rect(left, top, kScreenRight - left, p.y + kPointsDistance + kPointsDescent - top);
}

void Hud::drawBonusPill(SpriteBatch& batch, Vec2 offset, const std::string& caption, const std::string& pointsText,
                        int32_t count, const std::string& icon, float alpha)
{
    // Right-aligned on the offset, growing to the left: caption, count, points.
    const float       a = alpha * 255.0f;
    const float       wp = textWidth(pointsText, 2, 40.0f);
    const float       wc = textWidth(caption, 3, 40.0f);
    const std::string countText = count > 1 ? decimal(count) + "x" : std::string();
    float             xCount = 0.0f, xCaption = -wp - 12.0f - wc;
    if (count > 1) {
        const float wn = textWidth(countText, 1, 30.0f);
        xCount = -wp - 16.0f - wn;
        xCaption = xCount - 10.0f - wc;
        if (const TextureRegion* pill = sprite::region("hud_combo_counter_pill"))
            batch.drawThreeSlice(*pill, Rect(offset.x + xCount, offset.y - 16.0f, wn, 16.0f).inflatedXY(7.0f, 5.0f),
                                 accent(a));
    }
    drawText(&batch, caption, offset + Vec2(xCaption, 0.0f), 3, 40.0f, kTextBaseline, hudWhite(a));
    drawText(&batch, pointsText, offset + Vec2(-wp, 0.0f), 2, 40.0f, kTextBaseline, hudWhite(a));
    if (count > 1) drawText(&batch, countText, offset + Vec2(xCount, 0.0f), 1, 30.0f, kTextBaseline, hudWhite(a));
    if (!icon.empty()) {
        if (const TextureRegion* art = sprite::region(icon)) {
            Colour colour = sprite::colour("hud_icon");
            colour.a = hudAlpha(a);
            const Vec2 c = offset + Vec2(xCaption - 28.0f, -12.0f);
            batch.drawRegion(*art, Rect(c.x - 20.0f, c.y - 20.0f, 40.0f, 40.0f), colour);
        }
    }
}

void Hud::drawHitCounter(SpriteBatch& batch, Vec2 position)
{
    // When a chain ends the count shrinks a little and its bonus slides in
    // under it; both fade between 0.6 s and 0.8 s.
    const float popIn = inverseLerp(hitsAge, 0.0f, 0.3f);
    const float dropIn = inverseLerp(hitsDropTime, 0.0f, 0.2f);
    const float dropOut = inverseLerp(hitsDropTime, 0.6f, 0.8f);
    const float alpha = 1.0f - dropOut;
    const float scale = (1.0f + 0.25f * fadeEnvelopeSine(popIn, 0.4f, 0.1f, 0.5f)) * (1.0f - 0.2f * dropIn);
    const Vec2  base(24.0f * dropOut, 0.0f);
    const Vec2  column(0.0f, tutorialColumnDrop()); // below the tutorial box, with the combo panel
    const std::string label = getText(kHitsText);
    const std::string countText = decimal(shownHits);
    const float       xLabel = -textWidth(label, 1, 64.0f) - 4.0f;

    tilted(batch, position + column, scale);
    struct Pass {
        Vec2   shift;
        Colour colour;
    };
    for (const Pass& pass : {Pass{Vec2(5.0f, 5.0f), accent(alpha * 255.0f)}, Pass{Vec2(0.0f, 0.0f), hudWhite(alpha * 255.0f)}}) {
        drawText(&batch, countText, base + Vec2(xLabel, 0.0f) + pass.shift, 1, 128.0f, kTextRight | kTextBaseline,
                 pass.colour);
        drawText(&batch, label, base + Vec2(0.0f, -8.0f) + pass.shift, 1, 64.0f, kTextRight | kTextBaseline,
                 pass.colour);
    }
    batch.popTransform();

    if (dropIn > 0.001f && chainBonus > 0) {
        tilted(batch, kChainBonusPosition + column, 1.0f);
        drawBonusPill(batch, Vec2(48.0f * std::sin(dropIn * kHalfPi) - 48.0f + 24.0f * dropOut, 0.0f), std::string(),
                      "+" + decimal(chainBonus), 0, std::string(), dropIn - dropOut);
        batch.popTransform();
    }
}

void Hud::drawStageClear(SpriteBatch& batch)
{
    const float t = stageClearTimer;
    const float in = inverseLerp(t, 0.0f, 0.8f);
    const float out = inverseLerp(t, 3.1f, 3.5f);
    const Vec2  base = kHudStageClearPosition + Vec2(0.0f, 32.0f * out);
    const Vec2  slide(96.0f * easeOvershoot(in, 0.8f) - 96.0f, 0.0f);
    const float scale = 2.0f - std::min(3.0f * in, 1.0f);
    const float alpha = (1.0f - out) * std::min(1.5f * in, 1.0f);
    const std::string title = getText(kKnockoutText);
    const float       tw = textWidth(title, 1, 100.0f);

    tilted(batch, base, scale);
    if (const TextureRegion* bg = sprite::region("hud_stageclear_bg")) {
        // A title longer than the plate stretches it, so the plate still ends past it.
        const Vec2  at = Vec2(-tw, 0.0f) + slide + Vec2(-kStageClearPlateMargin, -bg->height / 2.0f);
        const float width = std::max(bg->width, tw + 2.0f * kStageClearPlateMargin);
        batch.drawRegion(*bg, Rect(at.x, at.y, width, bg->height), accent(alpha * 0.8f * 255.0f));
    }
    drawText(&batch, title, Vec2(-tw, 0.0f) + slide, 1, 100.0f, kTextMiddle, hudWhite(alpha * 255.0f));
    batch.popTransform();

    // The lines come one after another, 0.2 s apart, each sliding in from the left.
    for (size_t k = 0; k < stageClearLines.size(); ++k) {
        const StageClearLine& line = stageClearLines[k];
        const float inK = inverseLerp(t, 0.7f + 0.2f * float(k), 1.1f + 0.2f * float(k));
        tilted(batch, base + Vec2(0.0f, kStageClearLinesTop + kStageClearLineStep * float(k)), scale);
        drawBonusPill(batch, Vec2(48.0f * std::sin(inK * kHalfPi) - 48.0f, 0.0f), line.caption,
                      "+" + decimal(line.points), 0, line.icon, inK * alpha);
        batch.popTransform();
    }
}
