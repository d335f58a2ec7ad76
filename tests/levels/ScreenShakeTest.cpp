// Screen shake: trauma, its square as the strength, the directional push and
// the setting's scale.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/morvikApp.h"
#include "game/world/ScreenShake.h"

namespace {

// Holds the saved screen shake setting at a given value for one scope. The old value is read in
// the initializer list, before the body overwrites it, and the destructor puts it back so that
// later tests see the setting they started with.
struct ShakeSetting {
    explicit ShakeSetting(int32_t value) : old(currentSaveData().screenshake()) { currentSaveData().setScreenshake(value); }
    ~ShakeSetting() { currentSaveData().setScreenshake(old); }
    int32_t old;
};

} // namespace

TEST(ScreenShake, FullTraumaShakesUpToFortyUnitsAndFourDegreesAndStopsWithinASecond)
{
    seedRandomWith(7);
    ShakeSetting setting(10);
    ScreenShake  shake;
    shake.add(Vec2(1.0f, 0.0f), {1.0f, 0.0f});
    EXPECT_FLOAT_EQ(shake.trauma(), 1.0f);
    shake.add(Vec2(1.0f, 0.0f), {0.5f, 0.0f});
    EXPECT_FLOAT_EQ(shake.trauma(), 1.0f); // capped

    float largestAngle = 0.0f;
    for (int step = 0; step < 60; ++step) {
        shake.update(1.0f / 60.0f);
        // Read after the update, so the bound uses the trauma already decayed by this step.
        const float c = shake.trauma() * shake.trauma();
        // Noise in [-1, 1] per channel, the push is 0 (strength 0).
        EXPECT_LE(std::fabs(shake.offset().x), 40.0f * c + 1e-4f);
        EXPECT_LE(std::fabs(shake.offset().y), 40.0f * c + 1e-4f);
        EXPECT_LE(std::fabs(shake.angle()), toRadians(4.0f) * c + 1e-6f);
        largestAngle = std::max(largestAngle, std::fabs(shake.angle()));
    }
    EXPECT_GT(largestAngle, 0.0f);
    // Sixty float steps of 1/60 may not add up to exactly one second; this extra step uses up any
    // trauma left by rounding.
    shake.update(0.05f);
    EXPECT_FLOAT_EQ(shake.trauma(), 0.0f);
    EXPECT_EQ(shake.offset(), Vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(shake.angle(), 0.0f);
}

TEST(ScreenShake, ThePushEasesTowardTheHitsDirection)
{
    ShakeSetting setting(10);
    // Same noise, with and without a push: the difference is the push alone.
    seedRandomWith(3);
    ScreenShake pushed;
    // The same seed is set again right before the second construction. The updates below alternate
    // between the two shakes, so equal noise depends on the random draws being made at
    // construction.
    seedRandomWith(3);
    ScreenShake still;
    pushed.add(Vec2(0.0f, 1.0f), {1.0f, 2.0f});
    still.add(Vec2(0.0f, 1.0f), {1.0f, 0.0f});
    float smoothed = 0.0f;
    for (int step = 1; step <= 5; ++step) {
        const float dt = 0.1f;
        pushed.update(dt);
        still.update(dt);
        const float trauma = 1.0f - dt * float(step);
        // The push closes 1 - 0.03^dt of its gap to strength * 40 * trauma squared. In step 1
        // trauma is 0.9, the target 64.8 and the share about 0.296, giving about 19.2.
        smoothed += (2.0f * 40.0f * trauma * trauma - smoothed) * (1.0f - std::pow(0.03f, dt));
        const Vec2 push = pushed.offset() - still.offset();
        EXPECT_NEAR(push.x, 0.0f, 1e-4f);
        EXPECT_NEAR(push.y, smoothed, 1e-3f) << step;
    }
}

TEST(ScreenShake, TheSettingScalesOffsetAndAngle)
{
    struct Case {
        int32_t setting;
        float   scale;
    };
    for (const Case c : {Case{0, 0.0f}, Case{5, 0.5f}, Case{10, 1.0f}}) {
        seedRandomWith(11);
        ScreenShake reference;
        seedRandomWith(11);
        ScreenShake scaled;
        for (ScreenShake* s : {&reference, &scaled}) {
            // Trauma falls from 0.8 to 0.6, so the shake is still running when read, with noise
            // and push both in the offset.
            s->add(Vec2(1.0f, 0.0f), {0.8f, 1.0f});
            s->update(0.2f);
        }
        Vec2  full;
        float fullAngle;
        {
            // Both shakes were updated before either setting here applies, so the scale has to
            // take effect when offset and angle are read.
            ShakeSetting setting(10);
            full      = reference.offset();
            fullAngle = reference.angle();
        }
        ShakeSetting setting(c.setting);
        EXPECT_NEAR(scaled.offset().x, full.x * c.scale, 1e-4f) << c.setting;
        EXPECT_NEAR(scaled.offset().y, full.y * c.scale, 1e-4f) << c.setting;
        EXPECT_NEAR(scaled.angle(), fullAngle * c.scale, 1e-6f) << c.setting;
    }
}
