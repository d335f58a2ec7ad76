/*
 * Runs an ability pickup through waiting, taken, vanishing and gone. The save data picks the first
 * state at level start, update() moves it on by counting steps, and render() derives the icon's
 * height and size from the same state and counter. The poses join without a jump only because the
 * constants in render() agree where one state hands over to the next.
 */
#include "game/player/AbilityPickup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "game/fx/SpriteLookup.h"
#include "game/player/Player.h"
#include "game/player/Powerup.h"
#include "game/save/SaveData.h"
#include "game/tables/SoundDefs.h"
#include "game/world/IWorld.h"
#include "game/world/LevelHost.h"

namespace {

constexpr float   kPickupSize = 60.0f;
constexpr int32_t kTakenFrames = 42;       // steps of the pose before the ability is stored
constexpr int32_t kVanishFrames = 14;
constexpr HitPauseRequest kStoredPause{20, 0};
constexpr int32_t kRenderLayer = 16;
constexpr float   kIconScale = 0.25f;
constexpr float   kRaysScale = 0.3125f;
constexpr float   kHopHeight = 60.0f;      // units of the hop while taken ...
constexpr float   kRise = 80.0f;           // ... on top of the rise away
constexpr float   kRockAngle = 10.0f;      // degrees the icon rocks either way

} // namespace

AbilityPickup::AbilityPickup(IWorld* world, Vec2 position, std::string ability_)
    : Entity(world, position, kPickupSize, kPickupSize), ability(std::move(ability_))
{
    icon = "ability_" + ability;
    if (!theAssetStore || !theAssetStore->hasRegion(icon)) icon = "ability_placeholder";
}

int32_t AbilityPickup::renderLayers() const { return isActive() ? kRenderLayer : 0; }

// Decides from the save data alone, so a restarted level shows the pickup again only while its
// ability is not stored.
void AbilityPickup::onLevelStart()
{
    frame = 0;
    if (!currentSaveData().hasAbility(ability)) {
        state = kWaiting;
        return;
    }
    state = kGone;
    // The super, taken before, leaves its meter's worth to pick up instead.
    if (ability == "super" && world) world->entities().add(new Powerup(world, position, int32_t(PowerupKind::SuperMax)));
}

void AbilityPickup::update(float dt)
{
    // Counted before the switch, so a state entered with frame 0 sees 1 on its first step; the
    // ability is stored on the 42nd step after the touch.
    ++frame;
    Player* player = world ? world->player() : nullptr;
    switch (state) {
        case kWaiting:
            // A player dying of its last hit takes nothing: the pickup waits.
            if (player && !player->isOutOfHealth() &&
                player->collisionBox().intersects(Rect::centredSquare(position, kTouchSquare))) {
                state = kTaken;
                frame = 0;
                player->playAbilityPickup();
                playSound(sndPlayerAbilityPickup);
                // The super meter is filled at the touch, while the ability itself is stored only
                // when the pose ends.
                if (ability == "super") player->addMeters(0, kSuperMeterMax, false);
            }
            break;
        case kTaken:
            if (frame >= kTakenFrames) {
                // Stored before the view is asked for, so a view that can't open costs the player
                // nothing: the failure is logged and the pickup still vanishes.
                currentSaveData().setAbility(ability, true);
                LevelHost* host = levelHost();
                if (!host || !host->openAbilityInfo(world, ability)) logError("Ability \"%s\": no application is running to show it", ability.c_str());
                state = kVanishing;
                frame = 0;
                if (world) world->requestHitPause(kStoredPause);
            }
            break;
        case kVanishing:
            if (frame >= kVanishFrames) {
                state = kGone;
                frame = 0;
            }
            break;
        default: break;
    }
    Entity::update(dt);
}

void AbilityPickup::render(SpriteBatch& batch)
{
    Vec2  p = position;
    float iconScale = 1.0f, raysScale = 1.0f;
    if (state == kTaken) {
        const float t = float(frame) / kFramesPerSecond;
        // The hop spans 0.05 to 0.6 seconds and the growth 0.3 to 0.6. At f = 0.5 the icon is 60 +
        // 40 = 100 units up; at f = 1 the sine is back at zero and the rise of 80 remains.
        const float f = inverseLerp(t, 0.05f, 0.6f);
        const float g = inverseLerp(t, 0.3f, 0.6f);
        p.y -= std::sin(f * kPi) * kHopHeight + f * kRise;
        iconScale = 1.0f + 0.6f * g;
        raysScale = 1.0f + 1.2f * g;
    } else if (state == kVanishing) {
        // Goes on from the end of the taken pose: 80 units up, with the icon at 1.6 and the rays
        // at 2.2 times their size. Change these together with the factors above. The state ends at
        // step 14, so the icon is last drawn at 13/15, about 0.21 times its size.
        p.y -= kRise;
        const float u = std::min(float(frame) / 15.0f, 1.0f);
        iconScale = (1.0f - u) * 1.6f;
        raysScale = (1.0f - u) * 2.2f;
    }
    // The rays make a quarter turn per unit of age, and the icon below swings through a full rock
    // in two.
    batch.drawRegionCentred(sprite::region("ability_rays"), p, age * kPi / 2.0f, Vec2::splat(kRaysScale * raysScale),
                            colourWhite);
    Vec2 offset;
    if (ability == "spin") offset = Vec2(-3.0f, 0.0f);
    else if (ability == "crush") offset = Vec2(0.0f, -3.0f);
    batch.drawRegionCentred(sprite::region(icon), p + offset, std::sin(age * kPi) * toRadians(kRockAngle),
                            Vec2::splat(kIconScale * iconScale), colourWhite);
    Entity::render(batch);
}
