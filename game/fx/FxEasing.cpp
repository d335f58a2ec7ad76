/*
 * Turns a track's progress into a weight, each curve depending on u alone; a weight can pass 1
 * (easePop) or drop below 0 (easeWobble).
 */
#include "game/fx/FxEasing.h"

#include <cmath>

#include "engine/core/MathUtil.h"

namespace {
constexpr float kSwellAttack = 0.2f;
constexpr float kSwellHold = 0.2f;
constexpr float kSwellRelease = 0.6f;
constexpr float kPopOvershoot = 1.25f;
} // namespace

float easeLinear(float u) { return u; }

float easeOutCubic(float u)
{
    const float r = 1.0f - u;
    return 1.0f - r * r * r;
}

// The three parts add up to 1, so the fall ends exactly at u = 1.
float easeSwell(float u) { return fadeEnvelopeSine(u, kSwellAttack, kSwellHold, kSwellRelease); }

float easePop(float u) { return (std::sin(kPi * u) * kPopOvershoot + 0.5f) * (1.0f - u); }

float easeWobble(float u) { return std::sin(4.0f * kPi * u); }
