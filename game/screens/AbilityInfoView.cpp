/*
 * Runs the whole screen from one timer that starts below zero. update advances it, sets off the
 * one-time start effects when it reaches zero and accepts confirm later; render works out each
 * fade and slide from the same timer, so no animation state is kept. Both look the ability up in
 * one table, and a name without a row gives empty texts and no tutorial instead of an error.
 */
#include "game/screens/AbilityInfoView.h"

#include <algorithm>
#include <cmath>

#include "engine/app/ViewStack.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Easing.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "game/input/MenuInput.h"
#include "game/screens/MenuArt.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/TutorialInfoView.h"
#include "game/tables/SoundDefs.h"
#include "game/text/TextLookup.h"

namespace {

// Ability and tutorial names differ, so neither can be derived from the other: "spin" leads to
// "special_uppercut".
constexpr AbilityInfo kAbilityInfos[] = {
    {"drill", 146, 147, 148, "special_drill"},  {"spin", 149, 150, 151, "special_uppercut"},
    {"aerial_dash", 152, 153, 154, "special_dash"}, {"crush", 155, 156, 157, "special_crush"},
    {"super", 158, 159, 160, "super"},
};

constexpr float kTiltDegrees = -10.0f;   // of the whole layout
constexpr float kRockDegrees = 10.0f;    // the picture's rocking
constexpr Vec2  kTextOrigin{-392.0f, -92.0f};
constexpr float kTextSlide = 32.0f;      // pixels the texts move while appearing
constexpr Vec2  kPictureCentre{-488.0f, 0.0f};
constexpr float kPictureScale = 1.25f;
constexpr float kPictureOvershoot = 1.2f;
constexpr int   kTextFontSlot = 1;
constexpr float kSmallSize = 64.0f;
constexpr float kNameSize = 128.0f;
constexpr float kLeadInAdvance = 56.0f;
constexpr float kNameAdvance = 120.0f;

} // namespace

const AbilityInfo* findAbilityInfo(const std::string& ability)
{
    for (const AbilityInfo& info : kAbilityInfos) {
        if (ability == info.ability) return &info;
    }
    return nullptr;
}

AbilityInfoView::AbilityInfoView(GameWorld* world, std::string ability)
    : AppView(kId), world_(world), ability_(std::move(ability))
{
}

AbilityInfoView* createAbilityInfoView(GameWorld* world, const std::string& ability)
{
    return new AbilityInfoView(world, ability);
}

void AbilityInfoView::update(float dt)
{
    timer_ += dt;
    if (!started_ && timer_ >= 0.0f) {
        started_ = true;
        startDim(true);
        Audio::play(sndHudAbilityPickup, {0.0f, 0.0f});
    }
    if (timer_ >= kConfirmFrom && pollMenuInput().confirm) {
        Audio::playUiSound(Audio::uiConfirm);
        // Going back to the game first puts the tutorial directly above the level instead of above
        // this view.
        ViewStack* stack = owner();
        stack->popTo("v_game");
        if (const AbilityInfo* info = findAbilityInfo(ability_)) {
            stack->push(createTutorialInfoView(world_, info->tutorial));
        }
        return;
    }
    AppView::update(dt);
}

void AbilityInfoView::render(SpriteBatch& batch)
{
    AppView::render(batch);
    if (timer_ < 0.0f) return;
    const float b = inverseLerp(timer_, 0.2f, 0.6f); // picture
    const float c = inverseLerp(timer_, 0.8f, 1.2f); // texts
    const float d = inverseLerp(timer_, 1.8f, 2.0f); // prompt

    const AbilityInfo* info = findAbilityInfo(ability_);
    const std::string  leadIn = info ? getText(info->leadIn) : std::string();
    const std::string  name = info ? getText(info->name) : std::string();
    const std::string  trailing = info ? getText(info->trailing) : std::string();
    const std::string  pictureName = "ability_" + ability_;
    // Without an asset store or a picture of its own, the ability shows the placeholder.
    const TextureRegion* picture =
        menuRegion(theAssetStore && theAssetStore->hasRegion(pictureName) ? pictureName : "ability_placeholder");

    batch.pushTransform();
    // From here to popTransform, positions count from the screen's centre, which is why the text
    // and picture constants are negative.
    batch.transform({960.0f, 540.0f}, toRadians(kTiltDegrees), {1.0f, 1.0f});
    // The slide eases out while the alpha rises twice as fast: at timer 1.0, c is 0.5, so the
    // texts are already opaque but have moved about 22.6 of their 32 pixels.
    Vec2         q{kTextOrigin.x + kTextSlide * std::sin(c * kPi / 2.0f), kTextOrigin.y};
    const Colour text = whiteAlpha(std::min(2.0f * c, 1.0f));
    // An ability without a lead-in leaves no gap: the name moves up into its place.
    if (!leadIn.empty()) {
        drawText(&batch, leadIn, q, kTextFontSlot, kSmallSize, 0, text);
        q.y += kLeadInAdvance;
    }
    drawText(&batch, name, q, kTextFontSlot, kNameSize, 0, text);
    q.y += kNameAdvance;
    if (!trailing.empty()) drawText(&batch, trailing, q, kTextFontSlot, kSmallSize, 0, text);
    if (picture) {
        const float s = easeOvershoot(b, kPictureOvershoot) * kPictureScale;
        // The rocking swings 10 degrees either way and repeats every 2 seconds.
        batch.drawRegionCentred(*picture, kPictureCentre, toRadians(kRockDegrees) * std::sin(timer_ * kPi), {s, s},
                                colourWhite);
    }
    batch.popTransform();
    // Drawn after popTransform, so the prompt stays level while the layout above it is tilted.
    drawContinuePrompt(batch, d);
}

void AbilityInfoView::getMusic(MusicState& out) const { out = halfVolumeMusicOf(world_); }
