// Hud::draw: the in-game HUD over the level, in virtual-screen units (1920 x
// 1080), in a fixed order: tutorial prompt choice, low-health vignette (or,
// while the stage-clear panel shows, only that panel and the combo), the HUD's
// particle pool, the player panel of the layout "player" (super rays,
// portrait, super ring, lives, hearts, shots, energy meter), the checkpoint
// and alert banners, score, combo and hit counter, arrows to off-screen
// enemies and to the way on, every entity's own HUD overlay, and the tutorial
// box. Everything animated is a function of the HUD's timers and clock.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets/AssetStore.h"
#include "engine/assets/HudLayout.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Easing.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "game/fx/FxPool.h"
#include "game/level/Hud.h"
#include "game/fx/SpriteLookup.h"
#include "game/objects/TutorialPrompt.h"
#include "game/player/PlayerBullet.h"
#include "game/save/SaveData.h"
#include "game/text/TextLookup.h"
#include "game/world/Entity.h"
#include "game/level/GameWorld.h"

namespace {

constexpr float   kScreenW = 1920.0f, kScreenH = 1080.0f;
constexpr float   kHalfTexel = 0.5f;           // atlas pixels
constexpr Vec2    kHeartStep{56.0f, -15.5f};
constexpr Vec2    kBulletStep{13.0f, -3.5f};
constexpr float   kHeartPulse = 0.12f;         // scale added at the pulse's top
constexpr float   kLowEnergy = 100.0f;         // below this the empty meter blinks
constexpr float   kEnergySegment = 100.0f;     // units per meter segment
constexpr Vec2    kCheckpointCentre{960.0f, 150.0f};
constexpr float   kCheckpointPromptDrop = 150.0f; // moved down while the tutorial box shows
constexpr int     kCheckpointText = 144;
constexpr Vec2    kAlertCentre{960.0f, 540.0f};
constexpr float   kArrowInsetX = 153.6f, kArrowInsetY = 86.4f; // 8 % of the screen on each side
constexpr float   kGoArrowY = 440.0f;
constexpr float   kGoLeft = 320.0f, kGoRight = 1820.0f, kGoTop = 100.0f, kGoBottom = 1000.0f;
constexpr float   kGoBob = 32.0f;
constexpr float   kTutorialTop = 90.0f;
constexpr float   kTutorialSlide = 32.0f;
constexpr float   kTutorialBorder = 20.0f;
constexpr float   kTutorialMargin = 24.0f;
constexpr float   kTutorialGlow = 16.0f;       // the glow's widest reach beyond the margin
constexpr float   kColumnClearance = 12.0f;     // between the tutorial box and the column dropped below it
constexpr int32_t kTipFadeFrames = 30;
constexpr int32_t kTipHideStart = 6;
constexpr int     kRayCount = 8;
constexpr float   kRayTurnRate = 0.08f;        // turns per second

const char* const kEnergySegments[] = {"energy_meter_0", "energy_meter_1", "energy_meter_2", "energy_meter_3"};

Colour strength(const Colour& colour, float k)
{
    Colour c = colour;
    c.a = hudAlpha(float(colour.a) * k);
    return c;
}

Colour paletteStrength(const char* name, float k) { return strength(sprite::colour(name), k); }

const HudLayout& playerLayout()
{
    return theAssetStore ? theAssetStore->hudLayout("player") : HudLayout::none();
}

} // namespace

void Hud::draw(SpriteBatch& batch)
{
    const int32_t prompt = tutorialPrompt();
    drawVignette(batch);
    if (stageClearShown) {
        drawStageClear(batch);
        drawCombo(batch);
        return;
    }
    world.fxPool(int32_t(FxLayer::Hud)).draw(batch);
    drawPlayerPanel(batch);
    if (checkpointShown) drawCheckpointBanner(batch, prompt >= 0);
    if (alertShown) drawAlertBanner(batch);
    drawScore(batch, kHudScorePosition, state.score);
    drawCombo(batch);
    if (shownHits > 1) drawHitCounter(batch, kHudHitCounterPosition);
    if (!offscreenEnemies.empty()) drawOffscreenArrows(batch, offscreenEnemies);
    if (state.showGoArrow) drawGoArrow(batch);
    // The labels the overlays place keep out of the player's panel, the
    // tutorial box, the combo column and each other.
    const HudLayout& layout = playerLayout();
    overlayKeepOut_.panel = Rect(kHudPlayerOrigin.x, kHudPlayerOrigin.y, layout.width(), layout.height());
    overlayKeepOut_.tip = prompt >= 0 ? tutorialBoxArea() : Rect();
    overlayKeepOut_.column = comboColumnArea();
    overlayKeepOut_.labels.clear();
    // By index: an overlay does not change the list, but stays safe if it did.
    EntityList& entities = world.entities();
    overlayPass_ = true;
    for (size_t i = 0; i < entities.size(); ++i) entities.at(i)->drawHudOverlay(batch);
    overlayPass_ = false;
    if (prompt >= 0) drawTutorialBox(batch, prompt);
}

void Hud::drawScreenFlash(SpriteBatch& batch)
{
    if (state.flash) batch.fillRect(Rect(0.0f, 0.0f, kScreenW, kScreenH), state.flashColour);
}

int32_t Hud::tutorialPrompt() const
{
    if (!currentSaveData().showTips()) return -1;
    for (int32_t i = 0; i < kTipCount; ++i)
        if (world.statFlagRecent(i)) return i;
    return -1;
}

void Hud::drawVignette(SpriteBatch& batch)
{
    if (vignetteAlpha <= 0.001f) return;
    const float  k = (0.5f * std::fabs(std::sin(0.9f * kPi * time)) + 0.5f) * vignetteAlpha;
    const Colour colour = paletteStrength("hud_lowhp_vignette", k);
    const TextureRegion* art = sprite::region("hud_lowhp_vignette"); // the bottom-left quarter
    if (!art) return;
    // Each quarter stretches the art several times over. Sampled up to its very
    // edge, the filter would blend in the atlas pixels beyond the art, a seam
    // along the screen's centre lines where the mirrored quarters meet: the
    // quarters sample from the edge pixels' centres, half a pixel in.
    const TextureRegion inner =
        TextureRegion::subRegion(*art, Rect(kHalfTexel, kHalfTexel, art->width - 2.0f * kHalfTexel,
                                            art->height - 2.0f * kHalfTexel));
    const float w = kScreenW / 2.0f, h = kScreenH / 2.0f;
    batch.drawRegion(inner, Rect(0.0f, 0.0f, w, h), colour, 2);
    batch.drawRegion(inner, Rect(0.0f, h, w, h), colour, 0);
    batch.drawRegion(inner, Rect(w, 0.0f, w, h), colour, 3);
    batch.drawRegion(inner, Rect(w, h, w, h), colour, 1);
}

void Hud::drawPlayerPanel(SpriteBatch& batch)
{
    const HudLayout& layout = playerLayout();
    const bool       full = state.superMeter == kHudSuperFull;
    const Vec2       none{0.0f, 0.0f};
    const Colour     white = hudWhite(255.0f);
    auto draw = [&](const std::string& name, Colour colour) { layout.drawElement(name, none, vec2One, colour); };

    layout.begin(batch, kHudPlayerOrigin, 1.0f);

    // Eight rays that fade in over 0.2 s and turn about the portrait.
    if (full) {
        if (const TextureRegion* ray = sprite::region("hud_superbeam_ray")) {
            const Vec2   c = layout.elementRect("bg").centre();
            const Colour colour = paletteStrength("hud_super_ray", std::min(superReadyTime / 0.2f, 1.0f));
            for (int i = 0; i < kRayCount; ++i) {
                const float turns = 0.125f * float(i) + kRayTurnRate * superReadyTime;
                batch.drawRegionTransformed(*ray, c, turns * kTwoPi, Vec2(0.5f, 1.0f), vec2One, colour);
            }
        }
    }

    draw("bg", sprite::colour(full ? "hud_portrait_bg_super" : "hud_portrait_bg_default"));
    if (!state.mood.empty()) draw("portrait_" + state.mood, white);
    draw("super_bg", sprite::colour("hud_super_bg"));
    if (full) {
        draw("super_full", white);
    } else {
        // An eased fill that becomes linear from 0.6 on.
        const float f = float(state.superMeter) / float(kHudSuperFull);
        const float e = 1.0f - (1.0f - f) * (1.0f - f) * (1.0f - f);
        const float w = std::min(f / 0.6f, 1.0f);
        const float v = e + (f - e) * w;
        layout.drawElementRadial("super_fill", 0.4f, 0.4f + 0.55f * v, white);
    }
    if (full && superReadyTime < 1.0f)
        draw("super_full_mask", hudWhite(255.0f * (1.0f - inverseLerp(superReadyTime, 0.4f, 1.0f))));
    draw("frame", white);
    draw("lives_" + std::to_string(world.livesLeft()), white);

    // Hearts: two hit points each; the one holding the last point pulses.
    const int32_t hp = state.hitPoints;
    for (int32_t i = 0; i < state.maxHitPoints / 2; ++i) {
        const Vec2  offset = kHeartStep * float(i);
        const bool  last = hp == 2 * i + 1 || hp == 2 * i + 2;
        const float s = last ? 1.0f + kHeartPulse * std::fabs(std::sin(1.2f * kPi * time)) : 1.0f;
        if (hp >= 2 * i + 2) layout.drawElement("heart_full", offset, Vec2::splat(s), white);
        else if (hp == 2 * i + 1) layout.drawElement("heart_half", offset, Vec2::splat(s), white);
        layout.drawElement("heart_outline", offset, Vec2::splat(s), white);
    }

    // Shots, and over them the overheat's blinking layer.
    const Colour heatColour = playerBulletHudColour(state.heat);
    const Colour empty = sprite::colour("hud_bullet_empty");
    float w = 0.0f, s = 1.0f;
    if (state.overheated) {
        w = std::fabs(std::sin(1.5f * kPi * time));
        s = inverseLerp(state.overheatLeft, 0.0f, 0.1f);
    }
    Colour overheat = sprite::colour("hud_bullet_overheat");
    overheat.a = hudAlpha(w * 128.0f * s);
    for (int32_t i = 0; i < state.bulletSlots; ++i) {
        const Vec2 offset = kBulletStep * float(i);
        layout.drawElement("bullet", offset, vec2One, i < state.bullets ? heatColour : empty);
        if (state.overheated) layout.drawElement("bullet", offset, vec2One, overheat);
    }
    if (state.overheated) layout.drawElement("overheat", none, Vec2::splat(1.0f + 0.25f * w), hudWhite(s * 255.0f));

    // Energy: the empty part blinks while the meter is low.
    Colour warning{0, 0, 0, 0};
    if (float(state.special) < kLowEnergy) warning = paletteStrength("hud_special_low", std::fabs(std::sin(kTwoPi * time)));
    static const std::vector<std::string> segments(std::begin(kEnergySegments), std::end(kEnergySegments));
    static const std::vector<float>       sizes(segments.size(), kEnergySegment);
    layout.drawSegmentedMeter(energyTrail, segments, sizes, meterColours("hud_special", warning));
    draw("energy_outline", white);

    layout.end();
}

void Hud::drawCheckpointBanner(SpriteBatch& batch, bool promptShown)
{
    const float a = checkpointTimer;
    const float in = inverseLerp(a, 0.0f, 0.6f);
    const float out = inverseLerp(a, 2.1f, 2.5f);
    const float scale = easeOvershoot(in, 0.8f);
    const float alpha = (1.0f - out) * std::min(1.5f * in, 1.0f);
    const Vec2  centre = kCheckpointCentre + Vec2(0.0f, (promptShown ? kCheckpointPromptDrop : 0.0f) + 32.0f * out);
    const std::string text = getText(kCheckpointText);
    const float w = textWidth(text, 1, 64.0f) + 60.0f;
    const float x0 = std::round(-w / 2.0f);

    batch.pushTransform();
    batch.translate(centre);
    batch.scale(scale, scale);
    batch.drawRegionCentred(sprite::region("hud_checkpoint"), Vec2(x0, 0.0f), 0.0f, vec2One, hudWhite(alpha * 255.0f));
    drawText(&batch, text, Vec2(x0 + 60.0f, 0.0f), 1, 64.0f, kTextMiddle, hudWhite(alpha * 255.0f));
    batch.popTransform();
}

void Hud::drawAlertBanner(SpriteBatch& batch)
{
    // Drops in from four times its size, beats twice, collapses at the end.
    const float a = alertTimer;
    const float p = inverseLerp(a, 0.0f, 0.3f);
    const float q = inverseLerp(a, 0.3f, 1.85f);
    const float r = inverseLerp(a, 1.85f, 2.0f);
    const float scale = (4.0f - 3.0f * p) * (1.0f + 0.25f * std::fabs(std::sin(kTwoPi * q))) * (1.0f - r);
    batch.drawRegionCentred(sprite::region(alertFinal ? "hud_alert_final" : "hud_alert_arena"), kAlertCentre, 0.0f,
                            Vec2::splat(scale), hudWhite(220.0f * (p - r)));
}

void Hud::drawOffscreenArrows(SpriteBatch& batch, const std::vector<Vec2>& positions)
{
    const TextureRegion* arrow = sprite::region("hud_offscreen_arrow"); // points along +x
    if (!arrow) return;
    const Rect bounds(kArrowInsetX, kArrowInsetY, kScreenW - 2.0f * kArrowInsetX, kScreenH - 2.0f * kArrowInsetY);
    for (Vec2 position : positions) {
        const Vec2 s = world.camera().worldToScreen(position);
        const Vec2 c = Rect::clampPoint(s, bounds);
        const Vec2 d = (s - c).normalized();
        batch.drawRegionCentred(*arrow, c, d.angle(), vec2One, hudWhite(255.0f));
    }
}

void Hud::drawGoArrow(SpriteBatch& batch)
{
    const TextureRegion* go = sprite::region("hud_go");
    if (!go) return;
    const float x = world.camera().worldToScreen(Vec2(world.stageRect().right(), 0.0f)).x;
    Rect        r(x - go->width / 2.0f, kGoArrowY - go->height / 2.0f, go->width, go->height);
    if (r.x < kGoLeft) r.x = kGoLeft;
    else if (r.right() > kGoRight) r.x = kGoRight - r.w;
    if (r.y < kGoTop) r.y = kGoTop;
    else if (r.bottom() >= kGoBottom) r.y = kGoBottom - r.h;
    r.x -= kGoBob * std::fabs(std::sin(kPi * time));
    batch.drawRegion(*go, r, hudWhite(255.0f));
}

Rect Hud::tutorialBoxAtRest(int32_t i) const
{
    const Rect size = drawPromptBox(nullptr, Vec2(0.0f, 0.0f), makeAbilityPrompt(i), hudWhite(255.0f));
    return Rect(960.0f - size.w / 2.0f, kTutorialTop, size.w, size.h);
}

float Hud::tutorialBoxAlpha(int32_t i) const
{
    const TipRecord& tip = world.tip(i);
    const float      fadeIn = inverseLerp(float(tip.shownSteps), 0.0f, float(kTipFadeFrames));
    const float      fadeOut = inverseLerp(float(tip.hiddenSteps), float(kTipHideStart), float(kTipFadeFrames));
    return fadeIn - fadeOut;
}

Rect Hud::tutorialBoxArea() const
{
    const int32_t i = tutorialPrompt();
    if (i < 0) return Rect();
    const Rect box = tutorialBoxAtRest(i).inflated(kTutorialMargin + kTutorialGlow);
    return Rect(box.x, box.y - kTutorialSlide, box.w, box.h + 2.0f * kTutorialSlide);
}

float Hud::tutorialColumnDrop() const
{
    const int32_t i = tutorialPrompt();
    if (i < 0) return 0.0f;
    const float bottom = tutorialBoxAtRest(i).bottom() + kTutorialMargin + kTutorialGlow;
    return std::max(0.0f, bottom + kColumnClearance - kHudComboColumnTop) * clamp(tutorialBoxAlpha(i), 0.0f, 1.0f);
}

void Hud::drawTutorialBox(SpriteBatch& batch, int32_t i)
{
    const TipRecord& tip = world.tip(i);
    const float      fadeIn = inverseLerp(float(tip.shownSteps), 0.0f, float(kTipFadeFrames));
    const float      fadeOut = inverseLerp(float(tip.hiddenSteps), float(kTipHideStart), float(kTipFadeFrames));
    const float      alpha = fadeIn - fadeOut;
    const TutorialPrompt prompt = makeAbilityPrompt(i);
    const Rect       rest = tutorialBoxAtRest(i);
    // It slides down into place as it shows and on down as it goes.
    const Vec2 at(rest.x, kTutorialTop - kTutorialSlide + kTutorialSlide * std::sin(fadeIn * kHalfPi) +
                              kTutorialSlide * std::sin(fadeOut * kHalfPi));
    const Rect box(at.x, at.y, rest.w, rest.h);
    if (const TextureRegion* panel = sprite::region("hud_tutorial_box")) {
        const float glow = kTutorialMargin + std::fabs(kTutorialGlow * std::sin(1.4f * kPi * time));
        batch.drawNineSlice(*panel, box.inflated(glow), kTutorialBorder, hudWhite(alpha * 255.0f * 0.4f));
        batch.drawNineSlice(*panel, box.inflated(kTutorialMargin), kTutorialBorder, hudWhite(alpha * 255.0f * 0.8f));
    }
    drawPromptBox(&batch, at, prompt, hudWhite(alpha * 255.0f));
}
