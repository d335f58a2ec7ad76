/*
 * Evaluates each curve directly from t without clamping it.
 */
#include "engine/core/Easing.h"

#include <cmath>

#include "engine/core/MathUtil.h"

float easeOne(float) { return 1.0f; }

float easeZero(float) { return 0.0f; }

float easeReverse(float t) { return 1.0f - t; }

float easeOutSine(float t) { return std::sin(t * kHalfPi); }

float easePulse(float t) { return std::sin(t * kPi); }

float easeInOutSine(float t) { return std::sin((t - 0.5f) * kPi) * 0.5f + 0.5f; }

float easeOvershoot(float t, float amount)
{
    // The product is 0 at both t = 0 and t = 1, so amount never moves the ends.
    return std::sin(t * kPi) * std::cos(t * kHalfPi) * amount + std::sin(t * kHalfPi);
}
