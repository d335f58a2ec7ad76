// Enemy: how an enemy looks. The skeleton is drawn by Entity; here the render
// pass by weight class and state, the tint of a hit flash, of live attack
// boxes and of special armour, the squash of a shrugged-off hit, the fan of
// alert icons over the head when an attack starts, and the health bar the HUD
// draws over the world.

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetNames.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/HudLayout.h"
#include "engine/core/Easing.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "game/enemies/Enemy.h"
#include "game/tables/SafeArea.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/IWorld.h"

namespace {

// No entry of kWeightLooks uses this value, so the icons get a pass of their own, apart from the
// body's.
constexpr int32_t kAlertPass = 0x10000;
constexpr int32_t kTintSwapFrames = 6;          // live attack colours swap this often
constexpr Colour  kArmourTint{255, 0, 255, 128}; // special armour: translucent magenta
// The counter starts at a constant of the same name in EnemyDamage.cpp, also 12. The two must stay
// equal: a longer start would make the angle in updateLook negative and the squash begin inverted.
constexpr float   kSquashFrames = 12.0f;
constexpr float   kSquashX = 0.12f;
constexpr float   kSquashY = 0.06f;
constexpr float   kAlertTailFrames = 10.0f;     // the fade after the Attack ends
constexpr float   kAlertGrowSeconds = 0.25f;
constexpr float   kAlertPopSeconds = 0.5f;
constexpr float   kAlertOvershoot = 1.2f;
constexpr float   kAlertIconScale = 0.25f;
constexpr float   kAlertFan = 0.4f * kPi;       // -36 to +36 degrees
constexpr float   kHpBarFadeFrames = 10.0f;
constexpr float   kHpBarGap = 8.0f;             // below the enemy's feet, units
constexpr float   kScreenCentreX = 960.0f;
const char* const kWarningBone = "VFX_warning";

// By weight class: the render pass while attacking and otherwise, the alert
// icon, how many and how far out, and the health bar's layout.
struct WeightLook {
    int32_t     attackPass;
    int32_t     idlePass;
    const char* alertRegion;
    // At least 2, because drawAlert divides by this count less one.
    int32_t     alertIcons;
    float       alertRadius;
    const char* hpLayout;
};

// Indexed by weight class, so the rows must keep the order light, medium, heavy, boss that
// weightFromName produces.
constexpr WeightLook kWeightLooks[] = {
    {0x400, 0x100, "enemyAlert_light", 3, 24.0f, "enemy_hp_sm"},
    {0x200, 0x40, "enemyAlert_medium", 3, 32.0f, "enemy_hp_md"},
    {0x80, 0x20, "enemyAlert_heavy", 3, 48.0f, "enemy_hp_he"},
    {0x8, 0x8, "enemyAlert_heavy", 4, 64.0f, "enemy_hp_boss"},
};

const WeightLook& lookOf(int32_t weight) { return kWeightLooks[weight >= 0 && weight < 4 ? weight : 0]; }

const Colour& paletteColour(AssetName name)
{
    // The function returns a reference, so the fallback has to outlive the call.
    static const Colour fallback = colourWhite;
    return theAssetStore ? theAssetStore->palette().colour(assetName(name)) : fallback;
}

void logOnce(const std::string& what)
{
    // Keyed by the whole text, so two kinds with the same problem are each reported, while a
    // message repeated every frame appears once.
    static std::set<std::string> reported;
    if (reported.insert(what).second) logError("%s", what.c_str());
}

} // namespace

// An attack moves a light enemy from pass 0x100 to 0x400 and back afterwards; a boss stays in 0x8
// either way.
int32_t Enemy::drawLayer() const
{
    const WeightLook& look = lookOf(params_.weight);
    return currentActionState() == kEnemyAttack ? look.attackPass : look.idlePass;
}

// Meant to run once per frame: each call uses up one squash frame and rebuilds the scale and draw
// mode from nothing, so no tint or squash lingers from the call before.
void Enemy::updateLook()
{
    if (!skeleton) return;
    // Only bit 0, the mirror for facing left, is rewritten; the other flip bits survive.
    flipFlags = (flipFlags & ~1) | (facing_ == -1 ? 1 : 0);
    axisScale = {1.0f, 1.0f};
    if (!warningBoneLooked) {
        // Set before the search, so a rig without the bone is not searched again each frame.
        warningBoneLooked = true;
        warningBone = skeleton->findBone(kWarningBone);
        if (!warningBone)
            logOnce("Enemy \"" + entityKindName(typeId()) + "\": the rig has no bone \"" + kWarningBone +
                    "\": no alert icons");
    }

    const EnemyAction* action = currentAction();
    drawMode = action ? action->drawMode : DrawMode::normal();
    // A hidden action stays hidden whatever else is going on. Otherwise the first match wins: hit
    // flash, then live attack boxes, then armour, so a hit still shows on an armoured enemy.
    if (drawMode.mode != DrawMode::kHidden) {
        if (flashFrames > 0) {
            drawMode = DrawMode::masked(paletteColour(AssetName::enemy_hitstun));
        } else if (currentActionState() == kEnemyAttack && action->attackBoxes) {
            // Frames 0 to 5 of the action take the first colour, 6 to 11 the second, 12 the first
            // again.
            const bool even = (actionFrame_ / kTintSwapFrames) % 2 == 0;
            drawMode = DrawMode::masked(
                paletteColour(even ? AssetName::enemy_hitboxActive0 : AssetName::enemy_hitboxActive1));
        } else if (armourMode == kArmourSpecial && armourUp) {
            drawMode = DrawMode::masked(kArmourTint);
        }
    }

    if (squashFrames > 0) {
        --squashFrames;
        // The angle runs from 15 degrees on the first frame to 180 on the last. With 6 frames left
        // it is 90, giving 1.12 wide and normal height; with 0 left the width is normal and the
        // height 0.94, and the next call restores 1.
        const float t = (1.0f - float(squashFrames) / kSquashFrames) * kPi;
        axisScale = {1.0f + kSquashX * std::sin(t), 1.0f + kSquashY * std::cos(t)};
    }
}

bool Enemy::drawAlert(SpriteBatch& batch, int32_t pass)
{
    // Every refusal comes before pushTransform, so the push and pop below stay paired.
    if (pass != kAlertPass || !alertActive || !skeleton || !warningBone) return false;
    const WeightLook&    look = lookOf(params_.weight);
    const TextureRegion* region = theAssetStore ? theAssetStore->region(look.alertRegion) : nullptr;
    if (!region) return false;

    const Vec2  p = boneToWorld(warningBone);
    const float t = float(alertFrames) / kFramesPerSecond;
    const float tail = float(alertTailFrames) / kAlertTailFrames;
    // Fading runs half again as fast as the tail: 4 tail frames give 0.6, and from 7 on the icons
    // are fully transparent.
    const float fade = std::min(tail * 1.5f, 1.0f);
    // The tail takes up to half off the growth, so fully spread icons sink back to sin 45 degrees,
    // about 0.71 of the radius, while their size halves.
    const float grow = inverseLerp(t, 0.0f, kAlertGrowSeconds) - tail * 0.5f;
    const float pop = inverseLerp(t, 0.0f, kAlertPopSeconds);
    const float size = easeOvershoot(pop, kAlertOvershoot) * (1.0f - tail * 0.5f) * kAlertIconScale;
    const float distance = look.alertRadius * std::sin(grow * kPi / 2.0f);
    Colour      colour = colourWhite;
    // Clamped before the cast, since converting a float outside the range of uint8_t is undefined.
    colour.a = uint8_t(std::clamp((1.0f - fade) * 255.0f, 0.0f, 255.0f));

    batch.pushTransform();
    for (int32_t i = 0; i < look.alertIcons; ++i) {
        // Spreads the icons evenly from end to end: three stand at -36, 0 and 36 degrees, four at
        // -36, -12, 12 and 36.
        const float a = float(i) / float(look.alertIcons - 1) * kAlertFan - kAlertFan / 2.0f;
        // Angle 0 of the fan means straight up, hence the quarter turn taken off for the position,
        // while the icon itself is rotated by the plain angle.
        batch.drawRegionTransformed(*region, p + Vec2::polar(a - kHalfPi, distance), a, {0.5f, 1.0f},
                                    {size, size}, colour);
    }
    batch.popTransform();
    return true;
}

void Enemy::drawHpBar(SpriteBatch& batch)
{
    if (!isActiveState() || hpBarFrames < 1 || !theAssetStore || !world) return;
    const WeightLook& look = lookOf(params_.weight);
    const HudLayout&  layout = theAssetStore->hudLayout(look.hpLayout);
    // Compared by address: none() is the shared layout that stands for a missing one.
    if (&layout == &HudLayout::none()) {
        logOnce(std::string("Enemy health bar: no HUD layout \"") + look.hpLayout + "\"");
        return;
    }
    // Fades over the last 10 frames: with 5 left the alpha is 0.5.
    const float alpha = inverseLerp(float(hpBarFrames), 0.0f, kHpBarFadeFrames);
    Vec2        origin;
    if (params_.weight == kWeightBoss) {
        // The boss's bar stands still at the bottom of the screen.
        origin = {kScreenCentreX - layout.width() / 2.0f, safeAreaRect().bottom() - layout.height()};
    } else {
        // The gap is added in world units before the conversion, half the layout's width in screen
        // units after it. Position is the body's centre, so half the height reaches the feet.
        origin = world->camera().worldToScreen(position + Vec2(0.0f, height / 2.0f + kHpBarGap)) -
                 Vec2(layout.width() / 2.0f, 0.0f);
    }
    const HitpointsComponent* hp = hitpoints();
    // A missing component or a maximum of 0 gives an empty meter rather than a division by zero; 3
    // of 4 points fill 0.75.
    const float filled = hp && hp->maxHp > 0 ? float(hp->hp) / float(hp->maxHp) : 0.0f;
    // The draw calls below name neither batch nor origin, so they must stay between begin and end.
    layout.begin(batch, origin, alpha);
    layout.drawElementPart("meter", 0.0f, filled, paletteColour(AssetName::hud_enemy_hp));
    layout.drawElement("outline", {0.0f, 0.0f}, {1.0f, 1.0f}, colourWhite);
    layout.end();
}
