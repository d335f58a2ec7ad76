// The HUD's state and its step: the snapshot, the energy meter's trail, the
// kept combo, the hit counter, the banners, the vignette, the super-ready
// sparkles and the off-screen enemies.

#include "game/level/Hud.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/assets/HudLayout.h"
#include "game/level/GameWorld.h"
#include "game/player/Player.h"
#include "game/world/Entity.h"

namespace {

constexpr float   kCheckpointSeconds = 2.5f;
constexpr float   kAlertSeconds = 2.0f;
constexpr float   kStageClearSeconds = 3.5f;
constexpr float   kHitsDropSeconds = 0.8f;   // an ended chain's counter stays this long
constexpr float   kVignetteRate = 2.0f;      // strength per second
constexpr int32_t kSuperSparkleFrames = 6;   // steps between the super-ready bursts

// Advances a banner's timer; it hides once the timer reaches its length.
void advanceBanner(bool& shown, float& timer, float dt, float length)
{
    if (!shown) return;
    timer += dt;
    if (timer >= length) {
        shown = false;
        timer = 0.0f;
    }
}

} // namespace

Vec2 hudPortraitAnchor()
{
    const HudLayout& layout = theAssetStore ? theAssetStore->hudLayout("player") : HudLayout::none();
    return kHudPlayerOrigin + layout.elementRect("bg").centre();
}

Hud::Hud(GameWorld& world_) : world(world_) {}

void Hud::start()
{
    world.fillHudState(state);
    energyTrail.reset(kHudEnergyMax);
    energyTrail.value = float(state.special);
}

void Hud::update(float dt)
{
    const Player* player = world.player();
    time += dt;
    frameCount += 1;
    world.fillHudState(state);

    // Energy: a drop shows as a loss that fades.
    const float special = float(state.special);
    if (energyTrail.value > special) energyTrail.takeLoss(energyTrail.value - special);
    energyTrail.update(special, dt);

    // The combo: kept while it runs so that it can fade out after it ends;
    // after a stage's last kill it stays one second longer.
    if (state.combo.isRunning()) {
        keptCombo = state.combo;
        keptTimerFraction = float(state.comboTimer) / float(kHudComboFrames);
        comboEndTime = world.isStageClear(true) ? -1.0f : 0.0f;
    } else {
        comboEndTime += dt;
    }

    // The hit counter follows the chain and lingers once it has ended.
    hitsAge += dt;
    if (state.hitCounter > shownHits) {
        resetHitGroup();
        shownHits = state.hitCounter;
    } else if (state.hitCounter < shownHits) {
        hitsDropTime += dt;
        if (hitsDropTime >= kHitsDropSeconds) resetHitGroup();
    }

    advanceBanner(checkpointShown, checkpointTimer, dt, kCheckpointSeconds);
    advanceBanner(alertShown, alertTimer, dt, kAlertSeconds);
    advanceBanner(stageClearShown, stageClearTimer, dt, kStageClearSeconds);

    lowHealth = player && player->isHealthLow() && !player->isOutOfHealth() && !player->isSuperActive();
    const float towards = lowHealth ? 1.0f : 0.0f;
    const float step = kVignetteRate * dt;
    vignetteAlpha = std::clamp(vignetteAlpha < towards ? std::min(vignetteAlpha + step, towards)
                                                       : std::max(vignetteAlpha - step, towards),
                               0.0f, 1.0f);

    if (state.superMeter == kHudSuperFull) {
        superReadyTime += dt;
        if (frameCount % kSuperSparkleFrames == 0) world.spawnSuperbeamReadyFx(hudPortraitAnchor());
    } else {
        superReadyTime = 0.0f;
    }

    offscreenEnemies.clear();
    for (Entity* e : world.entities().items())
        if (e->isOfKind(kCategoryEnemy) && e->isOffscreen()) offscreenEnemies.push_back(e->position);
}

void Hud::resetHitGroup()
{
    shownHits = 0;
    hitsAge = 0.0f;
    hitsDropTime = 0.0f;
    chainBonus = 0;
}

void Hud::showCheckpointBanner()
{
    checkpointShown = true;
    checkpointTimer = 0.0f;
}

void Hud::showAlertBanner(bool final)
{
    alertShown = true;
    alertTimer = 0.0f;
    alertFinal = final;
}

void Hud::showStageClear(const std::vector<StageClearLine>& lines)
{
    stageClearShown = true;
    stageClearTimer = 0.0f;
    stageClearLines = lines;
}
