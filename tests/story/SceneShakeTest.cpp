// The story scenes' shake: its presets by name, picks on every interval-th step
// drawn from the shared 15-bit source (length first), and the fall to rest.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/story/SceneShake.h"

namespace {

// One full turn: a raw draw of 0 gives angle 0 and a draw of 32767 gives the whole circle.
constexpr float kTwoPi = 6.2831853f;

TEST(SceneShake, EventStringsNameTheirPresets)
{
    // Lookup is exact: a capital letter, a trailing space or an empty name gives null, and so does
    // "none".
    const struct {
        const char*        name;
        const ShakePreset* preset;
    } cases[] = {{"normal", &kShakeNormal}, {"small", &kShakeSmall}, {"big", &kShakeBig}, {"bump", &kShakeBump},
                 {"rumble", &kShakeRumble}, {"none", nullptr},       {"Normal", nullptr}, {"", nullptr},
                 {"bump ", nullptr}};
    for (const auto& c : cases) EXPECT_EQ(findShakePreset(c.name), c.preset) << "'" << c.name << "'";
}

TEST(SceneShake, EachPickDrawsTheLengthBeforeTheAngle)
{
    // The expected offsets replay the generator by hand with the same seed, two draws per layer.
    // Reseeding before the shake is built puts it at the same point of the sequence, so an extra
    // or swapped draw in the constructor or in update would shift the values.
    seedRandomWith(1234);
    Vec2 expected[SceneShake::kLayers];
    for (Vec2& offset : expected) {
        // A raw 0 gives 0.5 and a raw 32767 gives 1.0, so a pick lies between half and full
        // amplitude.
        const float length = float(randomRaw()) / 32767.0f * 0.5f + 0.5f; // strength 1 before the decay
        const float angle = float(randomRaw()) / 32767.0f * kTwoPi;
        offset = Vec2(std::cos(angle), std::sin(angle)) * (length * kShakeBig.amplitude);
    }
    seedRandomWith(1234);
    SceneShake shake(kShakeBig);
    shake.update();
    EXPECT_EQ(shake.frame, 1);
    for (int i = 0; i < SceneShake::kLayers; ++i) {
        EXPECT_NEAR(shake.offsets[i].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(shake.offsets[i].y, expected[i].y, 1e-4f) << i;
    }
}

TEST(SceneShake, PicksEveryIntervalAndFallsToRestAtTheDecayEnd)
{
    const struct {
        const char*        name;
        const ShakePreset& preset;
    } cases[] = {{"normal", kShakeNormal}, {"small", kShakeSmall}, {"big", kShakeBig},
                 {"bump", kShakeBump},     {"rumble", kShakeRumble}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seedRandomWith(77);
        SceneShake shake(c.preset);
        // The loop index is the step before its update, so step 0 is already a pick. Running two
        // intervals past the decay end guarantees two picks in the resting part.
        for (int frame = 0; frame < c.preset.decayEnd + 2 * c.preset.interval; ++frame) {
            const Vec2 before = shake.offsets[0];
            shake.update();
            const Vec2  now = shake.offsets[0];
            const bool  picked = frame % c.preset.interval == 0;
            const float length = now.length();
            if (!picked) {
                // Between picks the offset is held unchanged, hence the exact comparison.
                EXPECT_EQ(now, before) << "frame " << frame;
            } else if (frame >= c.preset.decayEnd) {
                EXPECT_EQ(length, 0.0f) << "frame " << frame;
            } else {
                // Strength 1 until the decay starts, then falling (squared for some).
                float k = 1.0f - std::clamp(float(frame - c.preset.decayStart) /
                                                float(c.preset.decayEnd - c.preset.decayStart),
                                            0.0f, 1.0f);
                // Halfway through the decay k is 0.5. A squared preset turns that into 0.25, so
                // the length must lie between 0.125 and 0.25 of the amplitude.
                if (c.preset.squared) k *= k;
                EXPECT_GE(length, 0.5f * k * c.preset.amplitude - 1e-4f) << "frame " << frame;
                EXPECT_LE(length, 1.0f * k * c.preset.amplitude + 1e-4f) << "frame " << frame;
                EXPECT_GT(length, 0.0f) << "frame " << frame;
            }
        }
    }
}

TEST(SceneShake, TheNoneShakeNeverMoves)
{
    // A default-built shake has no preset to pick from, yet its step counter still advances.
    SceneShake shake;
    for (int i = 0; i < 10; ++i) shake.update();
    for (const Vec2& offset : shake.offsets) EXPECT_EQ(offset, Vec2());
    EXPECT_EQ(shake.frame, 10);
}

} // namespace
