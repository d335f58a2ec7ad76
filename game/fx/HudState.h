#pragma once
// The HUD's per-step record, filled by GameWorld::fillHudState: the dark
// overlay of the intro, the score, the exit arrow and the player's part
// (which the player will fill itself: for now the world copies its hit
// points and super meter).

#include <cstdint>

#include "engine/core/Colour.h"
#include "game/fx/PlayerHudState.h"

struct HudState {
    bool            fade = false;
    Colour          fadeColour;
    int64_t         score         = 0;
    bool            showExitArrow = false;
    PlayerHudState  player; // cleared without a player
};
