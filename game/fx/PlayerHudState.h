#pragma once
// The player's part of the HUD's per-step record: what the meters, the ammo
// row, the portrait and the combo panel show. Player::fillHudStatus writes it
// every step; the HUD only reads it.

#include <cstdint>
#include <string>

#include "engine/core/Colour.h"
#include "game/player/ComboTracker.h"

struct PlayerHudState {
    int64_t      score = 0;       // the player adds the running combo's points times its multiplier
    std::string  expression;      // portrait: "happy", "lowhp", "stars", "hit", "celebrate" ...
    int32_t      hitPoints = 0;
    int32_t      maxHitPoints = 0;
    int32_t      ammo = 0;
    int32_t      maxAmmo = 0;
    float        heat = 0.0f;     // 0 full gun .. 1 empty
    bool         recharging = false;
    bool         overheated = false;
    float        overheatBar = 0.0f; // 1 just overheated .. 0 ready
    int32_t      specialMeter = 0;   // 0..400
    int32_t      superMeter = 0;     // 0..360
    ComboTracker combo;
    int32_t      comboTimeout = 0;   // steps left before the combo ends
    int32_t      hitChain = 0;       // hits of the running hit chain, 0 without one
    bool         damageFlash = false;
    Colour       damageFlashColour;
};
