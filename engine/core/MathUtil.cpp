/*
 * Computes scalar interpolation, damping, wrapping, jump speeds and fades as functions without
 * shared state. The Vec2 and Rect versions apply the scalar ones to each component.
 */
#include "engine/core/MathUtil.h"

#include <cmath>

#include "engine/core/Easing.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

float clamp(float v, float lo, float hi)
{
    if (v <= lo) return lo;
    if (v >= hi) return hi;
    return v;
}

float inverseLerp(float v, float a, float b)
{
    // With a equal to b, every number meets one of these two tests, so the division by zero is not
    // reached.
    if (v <= a) return 0.0f;
    if (v >= b) return 1.0f;
    return (v - a) / (b - a);
}

float lerp(float a, float b, float t) { return (b - a) * t + a; }

float damp(float current, float target, float base, float exponent)
{
    return current + (target - current) * (1.0f - std::pow(base, exponent));
}

float dampGeometric(float current, float target, float base, float exponent)
{
    const float ratio = current == 0.0f ? 0.0f : target / current;
    // Negated so that a NaN ratio also takes the linear path, as zero and negative ratios do.
    if (!(ratio > 0.0f)) return damp(current, target, base, exponent);
    // With base^exponent at 0.5, going from 1 toward 4 gives 4^0.5 = 2, half the way by ratio.
    return current * std::pow(ratio, 1.0f - std::pow(base, exponent));
}

float cyclePhase(float t, float period)
{
    if (period == 0.0f) return 0.0f;
    return (t - std::trunc(t / period) * period) / period;
}

float wrapValue(float a, float period)
{
    if (period == 0.0f) return 0.0f;
    // Lifts a negative value by whole periods: -1 with period 4 becomes 3. An exact multiple such
    // as -4 becomes 4, which the next line takes to 0.
    if (a < 0.0f) a += (std::trunc(std::fabs(a) / period) + 1.0f) * period;
    return a - std::trunc(a / period) * period;
}

bool sameSign(float a, float b) { return (a >= 0.0f && b >= 0.0f) || (a <= 0.0f && b <= 0.0f); }

float toRadians(float degrees) { return degrees / 180.0f * kPi; }

float toDegrees(float radians) { return radians / kPi * 180.0f; }

float ratePerSecond(float amount, int32_t frames)
{
    if (frames == 0) return 0.0f;
    return amount / static_cast<float>(frames) / (1.0f / kFramesPerSecond);
}

float jumpSpeedAt(float height, int32_t frames, int32_t frame)
{
    if (frames == 0) return 0.0f;
    const float duration = static_cast<float>(frames) / kFramesPerSecond;
    const float t = static_cast<float>(frame) / kFramesPerSecond;
    // Height 60 in 30 frames starts at 240 per second, is 120 at frame 15 and 0 at frame 30.
    return 2.0f * height / duration - (2.0f * height / (duration * duration)) * t;
}

float fadeEnvelope(float t, float fadeIn, float hold, float fadeOut)
{
    if (t < 0.0f || t >= 1.0f) return 0.0f;
    // A fadeIn of 0 never gets here, since t is at least 0, so nothing divides by it.
    if (t < fadeIn) return easeInOutSine(t / fadeIn);
    if (t < fadeIn + hold) return 1.0f;
    if (t < fadeIn + hold + fadeOut) return easeInOutSine(1.0f - (t - fadeIn - hold) / fadeOut);
    return 0.0f;
}

float fadeEnvelopeSine(float t, float fadeIn, float hold, float fadeOut)
{
    if (t < 0.0f || t >= 1.0f) return 0.0f;
    if (t < fadeIn) return std::sin(t / fadeIn * kHalfPi);
    if (t < fadeIn + hold) return 1.0f;
    if (t < fadeIn + hold + fadeOut) return std::cos((t - fadeIn - hold) / fadeOut * kHalfPi);
    return 0.0f;
}

Vec2 Vec2::lerp(Vec2 a, Vec2 b, float t) { return {::lerp(a.x, b.x, t), ::lerp(a.y, b.y, t)}; }

Vec2 Vec2::damp(Vec2 current, Vec2 target, float base, float exponent)
{
    return {::damp(current.x, target.x, base, exponent), ::damp(current.y, target.y, base, exponent)};
}

Rect Rect::lerp(const Rect& a, const Rect& b, float t)
{
    return {::lerp(a.x, b.x, t), ::lerp(a.y, b.y, t), ::lerp(a.w, b.w, t), ::lerp(a.h, b.h, t)};
}

float displayZoomFactor(const IEntity*) { return 1.0f; }
