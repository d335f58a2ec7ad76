#pragma once
// The screen effect behind the player's super beam: a tinted veil over the
// view and twenty streaks that slide along the beam's direction, each once per
// its period, brightest half-way. The streaks are drawn at random once per
// program run, the first time they are asked for, and every level reuses them.

#include <array>
#include <cstdint>

#include "engine/core/Vec2.h"

inline constexpr int32_t kSuperBeamStreakCount = 20;
inline constexpr int32_t kSuperBeamLanes = 4;

struct SuperBeamStreak {
    Vec2    offset;         // from the view's centre
    int32_t lane = 0;       // 0..3: width and brightness
    float   length = 0.0f;  // world units
    float   travel = 0.0f;  // world units slid per period
    float   period = 0.0f;  // seconds
    float   phase = 0.0f;   // seconds
};

const std::array<SuperBeamStreak, kSuperBeamStreakCount>& superBeamStreaks();
