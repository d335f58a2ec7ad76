// Scalar math, easing, random numbers and gradient noise. Expected values come
// from the closed formulas, written out independently of the code.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "engine/core/Easing.h"
#include "engine/core/MathUtil.h"
#include "engine/core/PerlinNoise.h"
#include "engine/core/Random.h"
#include "engine/core/Rect.h"

namespace {

// Absolute slack for results around 0 to 1. Checks on values near 100 use wider limits of their
// own, since float spacing grows with the value.
constexpr float kTolerance = 1e-5f;
// Kept in double so that expected values are rounded to float just once, at the end.
constexpr double kPiD = 3.14159265358979323846;

} // namespace

TEST(MathUtil, ClampAndInterpolation)
{
    EXPECT_EQ(clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(clamp(2.0f, 0.0f, 3.0f), 2.0f);
    // The value comes first, then the range: 3 in 2..4 gives (3 - 2) / (4 - 2) = 0.5. For 9 the
    // quotient would be 3.5, so the result is held at 1.
    EXPECT_EQ(inverseLerp(2.0f, 2.0f, 4.0f), 0.0f);
    EXPECT_EQ(inverseLerp(3.0f, 2.0f, 4.0f), 0.5f);
    EXPECT_EQ(inverseLerp(9.0f, 2.0f, 4.0f), 1.0f);
    EXPECT_EQ(inverseLerp(1.0f, 1.0f, 1.0f), 0.0f); // empty range: no division
    EXPECT_EQ(lerp(2.0f, 4.0f, 1.5f), 5.0f);        // not clamped
    EXPECT_EQ(Vec2::lerp({0, 10}, {10, 20}, 0.5f), Vec2(5, 15));
    EXPECT_EQ(Rect::lerp({0, 0, 10, 10}, {10, 20, 30, 40}, 0.5f), Rect(5, 10, 20, 25));
}

TEST(MathUtil, DampingLeavesBaseToThePowerOfTheTime)
{
    // After one second base of the distance remains; after two, base squared.
    EXPECT_NEAR(damp(0.0f, 100.0f, 0.25f, 1.0f), 75.0f, 1e-4f);
    // 0.25 squared is 0.0625, so 6.25 of the 100 remain and the value is 93.75.
    EXPECT_NEAR(damp(0.0f, 100.0f, 0.25f, 2.0f), 100.0f - 100.0f * 0.0625f, 1e-4f);
    // Two half steps land where one whole step does.
    const float half = damp(damp(10.0f, 50.0f, 0.1f, 0.5f), 50.0f, 0.1f, 0.5f);
    // From 10 toward 50 the distance is 40, and one second at base 0.1 leaves 4 of it, giving 46.
    // Because split steps agree with a whole one, movement doesn't depend on the frame rate.
    EXPECT_NEAR(half, damp(10.0f, 50.0f, 0.1f, 1.0f), 1e-4f);
    const Vec2 v = Vec2::damp({0, 0}, {100, -100}, 0.25f, 1.0f);
    EXPECT_NEAR(v.x, 75.0f, 1e-4f);
    EXPECT_NEAR(v.y, -75.0f, 1e-4f);

    // Geometric: halfway on a log scale from 1 to 4 is 2.
    EXPECT_NEAR(dampGeometric(1.0f, 4.0f, 0.5f, 1.0f), 2.0f, 1e-5f);
    // Without a log scale it still moves toward the target instead of NaN.
    EXPECT_NEAR(dampGeometric(0.0f, 4.0f, 0.5f, 1.0f), 2.0f, 1e-5f);
    // A negative start has no logarithm. Only the absence of NaN is required here; the value
    // itself is left open.
    EXPECT_FALSE(std::isnan(dampGeometric(-1.0f, 4.0f, 0.5f, 1.0f)));
}

TEST(MathUtil, PhasesWrapsAndSigns)
{
    // Results lie from 0 up to but not including the range: 725 loses two turns and gives 5, and
    // 360 itself gives 0. A range of zero gives 0, where a plain fmod would give NaN.
    EXPECT_FLOAT_EQ(wrapValue(-1.0f, 360.0f), 359.0f);
    EXPECT_FLOAT_EQ(wrapValue(725.0f, 360.0f), 5.0f);
    EXPECT_FLOAT_EQ(wrapValue(-360.0f, 360.0f), 0.0f);
    EXPECT_FLOAT_EQ(wrapValue(360.0f, 360.0f), 0.0f);
    EXPECT_FLOAT_EQ(wrapValue(5.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(cyclePhase(2.5f, 1.0f), 0.5f);
    // Unlike wrapValue, the phase keeps the sign of its input, so -0.25 isn't turned into 0.75.
    EXPECT_FLOAT_EQ(cyclePhase(-0.25f, 1.0f), -0.25f);
    EXPECT_FLOAT_EQ(cyclePhase(1.0f, 0.0f), 0.0f);
    EXPECT_TRUE(sameSign(0.0f, -3.0f));
    EXPECT_TRUE(sameSign(0.0f, 3.0f));
    EXPECT_TRUE(sameSign(-1.0f, -3.0f));
    EXPECT_FALSE(sameSign(1.0f, -3.0f));
    EXPECT_NEAR(toRadians(180.0f), kPiD, 1e-6);
    EXPECT_NEAR(toDegrees(kHalfPi), 90.0f, 1e-4f);
}

TEST(MathUtil, JumpAndRates)
{
    EXPECT_NEAR(jumpSpeedAt(100.0f, 30, 30), 0.0f, 1e-3f);
    // The arguments are height, length in frames and current frame. Thirty frames are half a
    // second at 60 per second, and a speed falling evenly to zero must start at 2 * 100 / 0.5 =
    // 400.
    EXPECT_NEAR(jumpSpeedAt(100.0f, 30, 0), 400.0f, 1e-3f);
    // The speed integrated over the jump gives its height.
    float height = 0.0f;
    // 600 frames last 10 seconds, so each adds its speed times 10 / 600. Sampling at the start of
    // each frame overshoots slightly, to about 100.17, which the tolerance of 0.5 allows for.
    for (int frame = 0; frame < 600; ++frame) height += jumpSpeedAt(100.0f, 600, frame) / 600.0f * 10.0f;
    EXPECT_NEAR(height, 100.0f, 0.5f);
    EXPECT_EQ(jumpSpeedAt(100.0f, 0, 0), 0.0f);
    EXPECT_NEAR(ratePerSecond(10.0f, 60), 10.0f, 1e-4f);
    // The amount is scaled by 60 / frames, so 10 over 30 frames is 20 per second.
    EXPECT_NEAR(ratePerSecond(10.0f, 30), 20.0f, 1e-4f);
    EXPECT_EQ(ratePerSecond(10.0f, 0), 0.0f);
}

TEST(MathUtil, FadeEnvelopes)
{
    struct Case {
        float t, eased, sine;
    };
    // fadeIn 0.2, hold 0.5, fadeOut 0.2.
    const Case cases[] = {
        {-0.1f, 0.0f, 0.0f},
        {0.0f, 0.0f, 0.0f},
        {0.1f, 0.5f, float(std::sin(kPiD / 4))},
        {0.5f, 1.0f, 1.0f},
        {0.8f, 0.5f, float(std::cos(kPiD / 4))},
        {0.95f, 0.0f, 0.0f},
        {1.0f, 0.0f, 0.0f},
        {3.0f, 0.0f, 0.0f},
    };
    // The fade-in ends at 0.2, the hold at 0.7 and the fade-out at 0.9. Times 0.1 and 0.8 are thus
    // the midpoints of the two fades, where the eased curve gives 0.5 and the sine one about
    // 0.707.
    for (const Case& c : cases) {
        EXPECT_NEAR(fadeEnvelope(c.t, 0.2f, 0.5f, 0.2f), c.eased, kTolerance) << c.t;
        EXPECT_NEAR(fadeEnvelopeSine(c.t, 0.2f, 0.5f, 0.2f), c.sine, kTolerance) << c.t;
    }
    // No fade-in: full at once, without dividing by zero.
    EXPECT_EQ(fadeEnvelope(0.0f, 0.0f, 0.5f, 0.5f), 1.0f);
}

TEST(Easing, CurvesAtTheirKeyPoints)
{
    struct Case {
        EasingFunction curve;
        float          t, expected;
    };
    const Case cases[] = {
        {easeOne, 0.3f, 1.0f},
        {easeZero, 0.3f, 0.0f},
        {easeReverse, 0.25f, 0.75f},
        {easeOutSine, 0.0f, 0.0f},
        {easeOutSine, 1.0f, 1.0f},
        {easeOutSine, 0.5f, float(std::sin(kPiD / 4))},
        {easePulse, 0.0f, 0.0f},
        {easePulse, 0.5f, 1.0f},
        {easePulse, 1.0f, 0.0f},
        {easeInOutSine, 0.0f, 0.0f},
        {easeInOutSine, 0.25f, float(0.5 - 0.5 * std::sqrt(0.5))},
        {easeInOutSine, 0.5f, 0.5f},
        {easeInOutSine, 1.0f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve(c.t), c.expected, kTolerance) << c.t;

    // The amount may shape the curve in between, but both ends stay fixed, so an animation starts
    // and lands exactly whatever the overshoot.
    for (float amount : {0.0f, 1.0f, 3.0f}) {
        EXPECT_NEAR(easeOvershoot(0.0f, amount), 0.0f, kTolerance);
        EXPECT_NEAR(easeOvershoot(1.0f, amount), 1.0f, kTolerance);
    }
    EXPECT_NEAR(easeOvershoot(0.8f, 1.0f), 1.13f, 0.005f);
}

TEST(Random, RawDrawsStayInFifteenBits)
{
    // A fixed seed makes a failing draw repeatable.
    seedRandomWith(1234);
    std::set<int> seen;
    int32_t largest = 0;
    for (int i = 0; i < 20000; ++i) {
        const int32_t r = randomRaw();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, kRandomMax);
        largest = std::max(largest, r);
        const float f = random01();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        const float c = randomCentred(4.0f);
        ASSERT_GE(c, -2.0f);
        ASSERT_LE(c, 2.0f);
        // The upper bound is excluded: -3 to 4 makes eight values, which is the size expected of
        // the set at the end.
        const int32_t n = randomInt(-3, 5);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 5);
        seen.insert(n);
        ASSERT_LT(randomIndex(7), 7);
        const int32_t s = randomSign();
        ASSERT_TRUE(s == 1 || s == -1);
        ASSERT_NEAR(randomDirection().length(), 1.0f, 1e-5f);
        const float a = randomAngle();
        ASSERT_GE(a, 0.0f);
        ASSERT_LE(a, kTwoPi);
    }
    EXPECT_GT(largest, 30000); // the whole 15-bit range is used
    EXPECT_EQ(seen.size(), 8u);
}

TEST(Random, DegenerateRangesDoNotCrash)
{
    for (int i = 0; i < 100; ++i) {
        // A range of one value gives that value, while an empty or reversed one gives its first
        // argument.
        EXPECT_EQ(randomInt(3, 4), 3);
        EXPECT_EQ(randomInt(5, 5), 5);
        EXPECT_EQ(randomInt(9, 2), 9);
        EXPECT_EQ(randomIndex(0), 0);
        EXPECT_EQ(randomIndex(-4), 0);
    }
    // The width of this range, 2^32 - 1, doesn't fit a signed 32-bit integer, so a plain int32_t
    // subtraction would overflow.
    const int32_t wide = randomInt(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
    EXPECT_FLOAT_EQ(randomRange(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameSequence)
{
    seedRandomWith(77);
    std::vector<int32_t> first;
    for (int i = 0; i < 10; ++i) first.push_back(randomRaw());
    seedRandomWith(77);
    for (int32_t expected : first) EXPECT_EQ(randomRaw(), expected);
}

TEST(Random, RectRandomPointDrawsYFirst)
{
    const Rect r(10, 20, 100, 50);
    seedRandomWith(5);
    // The two draws are taken by hand, then the seed is set again so that randomPoint gets the
    // same pair. The first must land in y and the second in x; swapping them would change the
    // points a given seed produces.
    const float v = random01();
    const float u = random01();
    seedRandomWith(5);
    const Vec2 p = Rect::randomPoint(r);
    EXPECT_FLOAT_EQ(p.x, 10 + u * 100);
    EXPECT_FLOAT_EQ(p.y, 20 + v * 50);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(r.containsPoint(Rect::randomPoint(r)));
}

TEST(Random, WeightedIndexFollowsTheWeights)
{
    seedRandomWith(99);
    for (int i = 0; i < 200; ++i) {
        // When all weights are zero the last index comes back. Otherwise an entry of weight zero
        // must not be picked, wherever it stands in the list.
        EXPECT_EQ(weightedRandomIndex({0.0f, 0.0f, 0.0f}), 2);
        EXPECT_EQ(weightedRandomIndex({0.0f, 5.0f}), 1);
        const int32_t pick = weightedRandomIndex({0.0f, 1.0f, 0.0f, 1.0f});
        ASSERT_TRUE(pick == 1 || pick == 3);
    }
    // Index 0 is also the answer for no weights at all, so a caller must check for an empty list
    // before using it.
    EXPECT_EQ(weightedRandomIndex(std::vector<float>{}), 0);
    EXPECT_EQ(weightedRandomIndex(nullptr, 3), 0);

    // 1 : 3 over many draws.
    const std::vector<float> weights = {1.0f, 3.0f};
    int ones = 0;
    constexpr int kDraws = 40000;
    // The index is 0 or 1, so summing the picks counts the ones. The expected share is 3 / 4, and
    // the 0.02 slack is about nine standard deviations at this number of draws.
    for (int i = 0; i < kDraws; ++i) ones += weightedRandomIndex(weights);
    EXPECT_NEAR(double(ones) / kDraws, 0.75, 0.02);
}

TEST(PerlinNoise, SmoothBoundedAndSeeded)
{
    const PerlinNoise a(42);
    const PerlinNoise same(42);
    const PerlinNoise other(43);
    // Zero on the lattice.
    for (int i = -3; i < 300; i += 7) EXPECT_EQ(a.noise(float(i), float(i * 2), 5.0f), 0.0f);

    // Two seeds may agree at single points, so one difference anywhere in the run is enough.
    bool differs = false;
    float largest = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        // The uneven steps keep the samples moving through different parts of the lattice cells,
        // with x running from -200 to about 485.
        const float x = i * 0.137f - 200.0f;
        const float y = i * 0.071f;
        const float n = a.noise2(x, y);
        ASSERT_LE(std::fabs(n), 1.05f);
        largest = std::max(largest, std::fabs(n));
        ASSERT_EQ(n, same.noise2(x, y));
        // The two-argument form must match the z = 0 slice exactly, not just closely.
        ASSERT_EQ(n, a.noise(x, y, 0.0f));
        differs = differs || n != other.noise2(x, y);
        // A small step moves the value a little.
        ASSERT_LT(std::fabs(a.noise2(x + 0.001f, y) - n), 0.01f);
    }
    EXPECT_TRUE(differs);
    // A noise that was zero everywhere would pass the bound and smoothness checks; this one rules
    // it out.
    EXPECT_GT(largest, 0.3f);
    // Coordinates this large don't fit any standard integer type, so converting them directly to
    // find a lattice cell would be undefined.
    EXPECT_FALSE(std::isnan(a.noise(1e30f, -1e30f, 0.5f)));
}
