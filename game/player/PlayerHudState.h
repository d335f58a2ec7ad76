#pragma once
// What the HUD shows of one step: filled every step by GameWorld::fillHudState,
// which has the player fill its part (Player::fillHudStatus); the HUD only
// reads it. Without a player the world sets the hit points to 0 and the
// player's other fields keep the values of the last fill.

#include <cstdint>
#include <iterator>
#include <string>

#include "engine/core/Colour.h"
#include "game/player/ComboTracker.h"

struct PlayerHudState {
    std::string  mood;              // the portrait's mood (kHudMoods); empty: no portrait
    int32_t      hitPoints = 0;     // two make one heart
    int32_t      maxHitPoints = 0;
    int32_t      bullets = 0;       // shots available
    int32_t      bulletSlots = 0;   // shot slots shown
    float        heat = 0.0f;       // 0..1
    bool         overheated = false;
    float        overheatLeft = 0.0f; // part of the overheat still to run, 1..0
    int32_t      special = 0;       // energy meter, 0..400
    int32_t      superMeter = 0;    // 0..360; 360 is full
    ComboTracker combo;             // a copy of the player's
    int32_t      comboTimer = 0;    // steps left before the running combo ends
    int64_t      score = 0;         // the level's, with the running combo's points times its multiplier
    int32_t      hitCounter = 0;    // hits of the running hit chain, 0 without one
    bool         showGoArrow = false; // the way on to the next stage is open
    bool         flash = false;     // a full-screen wash this frame
    Colour       flashColour = colourWhite;
};

// The portrait's moods: each is the layout element "portrait_" + mood.
inline constexpr const char* kHudMoods[] = {"celebrate", "happy", "hit", "lowhp", "stars", "tough"};
inline constexpr int32_t     kHudMoodCount = int32_t(std::size(kHudMoods));
