// Timing curves, animated values and the effect definitions. Expected values
// are worked out from the closed formulas by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/fx/FxEasing.h"
#include "game/fx/FxInfo.h"
#include "game/fx/FxInfoTable.h"
#include "game/fx/FxTrack.h"

namespace {

// Tighter than the emitter's tolerance, since the values here are small and result from few
// operations.
constexpr float kTrackTol = 1e-5f;
// A separate constant, so the expected values do not depend on the engine's own maths header.
constexpr float kPiF = 3.14159265f;

float radians(float degrees) { return degrees * kPiF / 180.0f; }

} // namespace

TEST(FxTrack, WeightAtWindowEdgesAndOutside)
{
    struct Case {
        const char* what;
        FxTrack     track;
        float       t;
        float       expected;
    };
    // Inside the window the weight is (t - start) / (end - start): at t = 0.5 that is 0.3 / 0.4 =
    // 0.75. Outside it is held at the nearer end.
    const FxTrack window = FxTrack::linear(0.2f, 0.6f);
    const FxTrack sine = FxTrack::eased(easeOutSine, 0.5f, 1.0f);
    // Holding the easing's end values, rather than 0 and 1, matters for this curve: before its
    // window the weight is 1, so a particle begins with the full delta applied and loses it later.
    const FxTrack reverse = FxTrack::eased(easeReverse, 0.4f, 1.0f);
    // The first three arguments are the shares of rise, hold and fall, here adding up to 1. At t =
    // 0.875 the fall is (0.875 - 0.75) / 0.25 = 0.5 through, which gives cos(45 degrees).
    const FxTrack pulse = FxTrack::pulsed(0.25f, 0.5f, 0.25f, 0.0f, 1.0f);
    const FxTrack early = FxTrack::eased(easeOutSine, 0.0f, 0.2f);
    const Case cases[] = {
        {"before a linear window", window, 0.0f, 0.0f},
        {"at its start", window, 0.2f, 0.0f},
        {"inside", window, 0.5f, 0.75f},
        {"at its end", window, 0.6f, 1.0f},
        {"after it", window, 1.0f, 1.0f},
        {"eased at its start is easing(0)", sine, 0.5f, 0.0f},
        {"eased halfway", sine, 0.75f, std::sin(0.5f * kPiF / 2.0f)},
        {"eased at its end is easing(1)", sine, 1.0f, 1.0f},
        {"reversed before its window is easing(0)", reverse, 0.1f, 1.0f},
        {"reversed after its window is easing(1)", reverse, 1.0f, 0.0f},
        {"pulse at the window's start", pulse, 0.0f, 0.0f},
        {"pulse rising", pulse, 0.125f, std::sin(0.5f * kPiF / 2.0f)},
        {"pulse holding", pulse, 0.5f, 1.0f},
        {"pulse falling", pulse, 0.875f, std::cos(0.5f * kPiF / 2.0f)},
        {"pulse at the window's end", pulse, 1.0f, 0.0f},
        {"a short window reaches its end value", early, 0.2f, 1.0f},
        {"and holds it for the rest of the life", early, 0.9f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(evaluateTrack(c.track, c.t), c.expected, kTrackTol) << c.what;
}

TEST(FxTrack, PulseInsideALaterWindow)
{
    // The envelope runs over the local progress of the window, not over t.
    const FxTrack late = FxTrack::pulsed(0.5f, 0.0f, 0.5f, 0.5f, 1.0f);
    // The window covers 0.5 to 1. At t = 0.75 local progress is 0.5, where the rise ends and, with
    // no hold, the peak is reached. At t = 0.625 progress is 0.25, half of the rise.
    EXPECT_EQ(evaluateTrack(late, 0.25f), 0.0f);
    EXPECT_NEAR(evaluateTrack(late, 0.75f), 1.0f, kTrackTol);
    EXPECT_NEAR(evaluateTrack(late, 0.625f), std::sin(0.5f * kPiF / 2.0f), kTrackTol);
}

TEST(FxTrack, ValuesOfEachKind)
{
    // A new value is constant by default, so it returns its start whatever its track says.
    FxTrackValue fixed;
    fixed.from = FxValue::ofVec2({3, 4});
    fixed.track = FxTrack::linear(0.0f, 0.5f); // never consulted
    EXPECT_EQ(fixed.valueAt(0.9f).asVec2(), Vec2(3, 4));

    FxTrackValue moving;
    // Without clearing this flag the delta and the track would be ignored.
    moving.constant = 0;
    moving.from = FxValue::ofVec2({10, -20});
    moving.delta = FxValue::ofVec2({100, 40});
    moving.track = FxTrack::linear(0.0f, 0.5f);
    EXPECT_EQ(moving.valueAt(0.25f).kind, FxValueKind::Vec2);
    // At t = 0.25 the weight is 0.5, giving 10 + 50 = 60 and -20 + 20 = 0. Past the window the
    // full delta applies: 110.
    EXPECT_NEAR(moving.valueAt(0.25f).asVec2().x, 60.0f, kTrackTol);
    EXPECT_NEAR(moving.valueAt(0.25f).asVec2().y, 0.0f, kTrackTol);
    EXPECT_NEAR(moving.valueAt(1.0f).asVec2().x, 110.0f, kTrackTol);

    // Colours are fractions of 255 and come back as the same bytes.
    const Colour c(200, 100, 51, 128);
    // The conversion back to bytes truncates, so a fraction that came out slightly low would lose
    // a whole step, 200 becoming 199. This checks that such rounding does no harm for these bytes.
    EXPECT_EQ(FxValue::ofColour(c).asColour(), c);
    FxTrackValue fade;
    fade.constant = 0;
    fade.from = FxValue::ofColour({255, 255, 255, 255});
    fade.delta = FxValue::ofColour({0, 0, 0, 0});
    // Written straight into the components because a Colour holds unsigned bytes and cannot
    // express a negative change.
    fade.delta.v[3] = -1.0f; // alpha runs out
    EXPECT_EQ(fade.valueAt(0.5f).asColour(), Colour(255, 255, 255, 127)); // 127.5 truncated
    EXPECT_EQ(fade.valueAt(1.0f).asColour().a, 0);
}

TEST(FxEasing, CurvesOfTheEffects)
{
    struct Case {
        const char*    what;
        EasingFunction f;
        float          u;
        float          expected;
    };
    // Midpoints are chosen where the closed form is easy to check. Cubic out at 0.5 is 1 - 0.125 =
    // 0.875. The swell is half risen at 0.1 and half gone at 0.7, so it rises until 0.2 and falls
    // from 0.4. The wobble completes a swing to both sides within half of its range, so it swings
    // twice in all.
    const Case cases[] = {
        {"linear", easeLinear, 0.3f, 0.3f},
        {"out cubic start", easeOutCubic, 0.0f, 0.0f},
        {"out cubic half", easeOutCubic, 0.5f, 0.875f},
        {"out cubic end", easeOutCubic, 1.0f, 1.0f},
        {"swell rising", easeSwell, 0.1f, std::sin(0.5f * kPiF / 2.0f)},
        {"swell holding", easeSwell, 0.3f, 1.0f},
        {"swell falling", easeSwell, 0.7f, std::cos(0.5f * kPiF / 2.0f)},
        {"swell gone", easeSwell, 1.0f, 0.0f},
        {"pop start", easePop, 0.0f, 0.5f},
        {"pop half", easePop, 0.5f, (1.25f + 0.5f) * 0.5f},
        {"pop end", easePop, 1.0f, 0.0f},
        {"wobble quarter swing", easeWobble, 0.125f, 1.0f},
        {"wobble back", easeWobble, 0.25f, 0.0f},
        {"wobble other side", easeWobble, 0.375f, -1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.f(c.u), c.expected, kTrackTol) << c.what;
}

TEST(FxInfoTable, TwentySixNamedDefinitions)
{
    const auto& table = fxInfoTable();
    // Adding or removing a definition means changing this number, and the same number in the
    // lookup test below.
    EXPECT_EQ(table.size(), 26u);
    std::set<std::string> names;
    for (const NamedFxInfo& entry : table) {
        // Searching backwards from position 0 can match at the very beginning only, so this tests
        // for the prefix.
        EXPECT_EQ(std::string(entry.name).rfind("FxInfo_", 0), 0u) << entry.name;
        // The insertion reports false when the name is already present, which exposes duplicates
        // that a lookup by name could not tell apart.
        EXPECT_TRUE(names.insert(entry.name).second) << "twice: " << entry.name;
        // Compares addresses: the lookup must return the table's own entry and not a copy.
        EXPECT_EQ(findFxInfo(entry.name), &entry.info) << entry.name;
        EXPECT_FALSE(entry.info.sprite.empty()) << entry.name;
        EXPECT_LE(entry.info.count.x, entry.info.count.y) << entry.name;
    }
}

TEST(FxInfoTable, UnknownNamesFindNothingAndAddNothing)
{
    // Near misses of a real name: the bare prefix, one letter short, one letter extra, changed
    // case and no prefix. They rule out lookups that match partially or ignore case.
    for (const char* name : {"", "FxInfo_", "FxInfo_hitSpar", "FxInfo_hitSparks", "fxinfo_hitSpark",
                             "FxInfo_HitSpark", "hitSpark"}) {
        EXPECT_EQ(findFxInfo(name), nullptr) << name;
        // The second query catches a lookup that inserts a default entry for an unknown key and
        // would then find it. The size check after the loop covers the same mistake.
        EXPECT_EQ(findFxInfo(name), nullptr) << "asked again: " << name;
    }
    EXPECT_EQ(fxInfoTable().size(), 26u);
    EXPECT_NE(findFxInfo("FxInfo_hitSpark"), nullptr);
}

TEST(FxInfoTable, SpotValuesWithAnglesInRadians)
{
    const FxInfo* portal = findFxInfo("FxInfo_dashportal");
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(portal->mode, FxEmitMode::Scatter);
    // Angles in the table are already radians, so 360 degrees must read as about 6.2832. An entry
    // left in degrees would miss by a wide margin.
    EXPECT_NEAR(portal->angle.max, radians(360), kTrackTol);
    EXPECT_NEAR(portal->spin.min, radians(-72), kTrackTol);
    EXPECT_TRUE(portal->alphaTrack.pulse);
    EXPECT_FLOAT_EQ(portal->alphaTrack.attack, 0.4f);
    EXPECT_FLOAT_EQ(portal->alphaEnd.max, 0.9f);

    const FxInfo* bounce = findFxInfo("FxInfo_enemy_stun_floorBounce");
    ASSERT_NE(bounce, nullptr);
    EXPECT_EQ(bounce->count, Vec2i(7, 7));
    EXPECT_NEAR(bounce->spread, radians(120), kTrackTol);
    EXPECT_EQ(bounce->ellipse, Vec2(1.2f, 0.6f));
    // Easings are plain function pointers, so equality means that the very same function is used,
    // not merely a similar curve.
    EXPECT_EQ(bounce->positionTrack.easing, easeOutSine);

    const FxInfo* skull = findFxInfo("FxInfo_player_kill_skull");
    ASSERT_NE(skull, nullptr);
    EXPECT_NEAR(skull->spin.max, radians(3), kTrackTol);
    EXPECT_EQ(skull->angleTrack.easing, easeWobble);
    EXPECT_TRUE(skull->additiveEndScale);
    EXPECT_FLOAT_EQ(skull->delay.min, 0.2f);

    const FxInfo* spark = findFxInfo("FxInfo_hitSpark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->origin, Vec2(0.0f, 0.5f));
    EXPECT_EQ(spark->endYScale.max, 0.0f);
    EXPECT_FLOAT_EQ(spark->positionTrack.start, 0.85f);

    EXPECT_EQ(findFxInfo("FxInfo_player_kill_ring")->positionTrack.easing, easeZero);
    EXPECT_EQ(findFxInfo("FxInfo_enemy_spawn_major")->positionTrack.easing, easeOutCubic);
    EXPECT_EQ(findFxInfo("FxInfo_healthUp_sparkles")->alphaTrack.easing, easePulse);
}

TEST(FxInfo, ScaleByTouchesSizesAndAdditiveFactorsOnly)
{
    struct Case {
        const char* name;
        bool        additive;
    };
    for (const Case& c : {Case{"FxInfo_enemy_stun_floorBounce", false}, Case{"FxInfo_player_kill_sparkles", true},
                          Case{"FxInfo_enemy_warning", true}}) {
        // A reference to the shared entry serves as the baseline; scaleBy works on the copy made
        // below.
        const FxInfo& original = *findFxInfo(c.name);
        // Guards the case list: if a definition switched its kind of end scale, the axis
        // expectations below would be the wrong ones.
        ASSERT_EQ(original.additiveEndScale, c.additive) << c.name;
        FxInfo scaled = original;
        scaled.scaleBy(1.15f);
        // Checks both ends of a range against one factor. Passing 1 turns it into a check that the
        // field was left alone. A radius of 24, for instance, has to become 27.6 under 1.15.
        auto expectScaled = [&](const FxRange& before, const FxRange& after, float f, const char* field) {
            EXPECT_NEAR(after.min, before.min * f, kTrackTol) << c.name << " " << field;
            EXPECT_NEAR(after.max, before.max * f, kTrackTol) << c.name << " " << field;
        };
        expectScaled(original.radius, scaled.radius, 1.15f, "radius");
        expectScaled(original.offset, scaled.offset, 1.15f, "offset");
        expectScaled(original.travel, scaled.travel, 1.15f, "travel");
        expectScaled(original.scale, scaled.scale, 1.15f, "scale");
        expectScaled(original.endScale, scaled.endScale, 1.15f, "endScale");
        // Additive axis values are sizes of their own and have to grow too. Otherwise they are
        // factors: scaling them along with the scale they multiply would enlarge the result by
        // 1.15 * 1.15 = 1.3225.
        const float axis = c.additive ? 1.15f : 1.0f;
        expectScaled(original.xScale, scaled.xScale, axis, "xScale");
        expectScaled(original.yScale, scaled.yScale, axis, "yScale");
        expectScaled(original.endXScale, scaled.endXScale, axis, "endXScale");
        expectScaled(original.endYScale, scaled.endYScale, axis, "endYScale");
        // Nothing else moves.
        expectScaled(original.delay, scaled.delay, 1.0f, "delay");
        expectScaled(original.life, scaled.life, 1.0f, "life");
        expectScaled(original.alpha, scaled.alpha, 1.0f, "alpha");
        expectScaled(original.angle, scaled.angle, 1.0f, "angle");
        // Exact equality is right here, because fields that scaleBy leaves alone undergo no
        // arithmetic.
        EXPECT_EQ(scaled.ellipse, original.ellipse);
        EXPECT_EQ(scaled.count, original.count);
        EXPECT_EQ(scaled.spread, original.spread);
    }
    // The table's entry itself never changes.
    EXPECT_FLOAT_EQ(findFxInfo("FxInfo_enemy_stun_floorBounce")->radius.min, 24.0f);
}
