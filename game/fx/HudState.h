#pragma once
// The HUD's per-step record, filled by GameWorld::fillHudState: the dark
// overlay of the intro, the score, the exit arrow and the player's part
// (which the player fills itself).

#include <cstdint>

#include "engine/core/Colour.h"
#include "engine/core/Vec2.h"

struct HudPlayerStatus {
    bool    present      = false;
    Vec2    position;
    int32_t hitPoints    = 0;
    int32_t maxHitPoints = 0;
    int32_t superMeter   = 0;
    int32_t comboPoints  = 0;
};

struct HudState {
    bool            fade = false;
    Colour          fadeColour;
    int64_t         score         = 0;
    bool            showExitArrow = false;
    HudPlayerStatus player;
};
