// The emitter: counts, directions and their spread, start and end points per
// mode, scales, angles, colours and alpha, and what a broken definition emits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/MathUtil.h"
#include "game/fx/FxEmitter.h"
#include "game/fx/FxInfoTable.h"
#include "game/fx/FxPool.h"
#include "game/fx/FxSprite2.h"
#include "game/world/Entity.h"
#include "game/world/EntityList.h"
#include "tests/fx/FxTestAssets.h"

namespace {

// Absolute tolerance for positions, lengths and scales that went through float sines and products.
// The largest coordinates compared here are a few hundred pixels, where float rounding stays well
// below it.
constexpr float kTol = 1e-3f;

// Smallest concrete entity for a particle to follow: no skeleton and no render layers. An instance
// handed to an EntityList must come from new, because the list deletes removed entities itself.
class Marker : public Entity {
public:
    explicit Marker(Vec2 p) : Entity(nullptr, p, 20, 40) {}
    EntityKind typeId() const override { return kCategoryObject; }
    int32_t    renderLayers() const override { return 0; }
};

class FxEmitterTest : public FxTestAssets {
protected:
    // Returns a copy, so a test can pin counts or ranges without changing the shared table entry.
    // An unknown name records a failure and yields a default definition instead of a null
    // dereference. ASSERT_NE is no option here, since it needs a function returning void.
    FxInfo copyOf(const char* name)
    {
        const FxInfo* info = findFxInfo(name);
        EXPECT_NE(info, nullptr) << name;
        return info ? *info : FxInfo();
    }
    // The cast is unchecked: it holds as long as the pool contains nothing but FxSprite2
    // particles, as spawnFx leaves it. The index is not checked either, so a test has to establish
    // the pool size first.
    const FxSprite2& sprite(int i) const { return static_cast<const FxSprite2&>(*pool.particles()[size_t(i)]); }
    Vec2  startOf(int i) const { return sprite(i).track(FxTrackName::Position).from.asVec2(); }
    // Adds the full delta to the start, which is the value at weight 1. For an easing or pulse
    // that returns to 0 this is the farthest point, not the place where the particle finishes.
    Vec2  endOf(int i) const { return startOf(i) + sprite(i).track(FxTrackName::Position).delta.asVec2(); }
    float angleOf(int i) const { return sprite(i).track(FxTrackName::Angle).from.asFloat(); }
    Colour colourOf(int i) const { return sprite(i).track(FxTrackName::Colour).from.asColour(); }
    Vec2  valueAt(int i, FxTrackName name, float t) const { return sprite(i).track(name).valueAt(t).asVec2(); }

    FxPool pool{64};
};

} // namespace

TEST_F(FxEmitterTest, CountIsDrawnOnlyWhenTheRangeIsOpenAndExcludesItsMax)
{
    struct Case {
        const char* name;
        int         lowest, highest;
    };
    // The last case has an open range, so its result varies from 12 to 15. The other two give one
    // fixed count, so lowest and highest coincide.
    for (const Case& c : {Case{"FxInfo_enemy_spawn_minor", 1, 1}, Case{"FxInfo_player_land", 4, 4},
                          Case{"FxInfo_levelClear_confetti", 12, 15}}) {
        const FxInfo info = copyOf(c.name);
        // Passed in each case so that a definition emitting inside a rectangle would have one as
        // well.
        const Rect   rect(0, 0, 40, 40);
        std::set<int> seen;
        // If the four counts 12 to 15 are equally likely, one of them stays unseen in 300 runs
        // with a chance of 0.75 to the power 300, practically zero. The seed set by the fixture
        // makes the draws repeatable as well.
        for (int run = 0; run < 300; ++run) {
            // A capacity of 0 does not limit the pool, so its size after the call is exactly the
            // number emitted.
            FxPool fresh(0);
            spawnFx(fresh, {0, 0}, &rect, nullptr, {1, 0}, info);
            seen.insert(fresh.size());
        }
        // The set is ordered, so its first and last elements are the smallest and largest counts.
        // It cannot be empty, since each run inserts one.
        EXPECT_EQ(*seen.begin(), c.lowest) << c.name;
        EXPECT_EQ(*seen.rbegin(), c.highest) << c.name;
    }
    FxInfo none = copyOf("FxInfo_player_land");
    none.count = {0, 0};
    spawnFx(pool, {0, 0}, nullptr, nullptr, {1, 0}, none);
    EXPECT_EQ(pool.size(), 0);
}

TEST_F(FxEmitterTest, DirectionsDivideTheSpreadIntoJitteredSlots)
{
    // Zero spread: every particle flies exactly along the emission direction.
    FxInfo narrow = copyOf("FxInfo_hitSpark"); // aligned to its direction
    narrow.count = {5, 5};
    // The direction need not have unit length: (0, -3) still gives the angle -90 degrees, which
    // points up because y grows downwards.
    spawnFx(pool, {0, 0}, nullptr, nullptr, {0, -3}, narrow);
    ASSERT_EQ(pool.size(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(angleOf(i), -kHalfPi) << i;

    // A full turn over 16: slots of 22.5 degrees from half a slot past a0 - 180,
    // each moved at most 0.6 of a slot either way.
    FxPool ring(16);
    // Copied from the narrow definition to keep its alignment to the direction. Without that, the
    // Angle track would not reveal where each particle flies.
    FxInfo round = narrow;
    round.count = {16, 16};
    round.spread = kTwoPi;
    const float a0 = 0.3f;
    spawnFx(ring, {0, 0}, nullptr, nullptr, Vec2::unitFromAngle(a0), round);
    ASSERT_EQ(ring.size(), 16);
    const float slot = kTwoPi / 16.0f;
    for (int i = 0; i < 16; ++i) {
        const float theta = static_cast<const FxSprite2&>(*ring.particles()[size_t(i)])
                                .track(FxTrackName::Angle).from.asFloat();
        // For i = 0 the centre is 0.3 - 3.1416 + 0.1963 = -2.645, with a tolerance of 0.236. For i
        // = 15 it is 3.245, beyond pi, so the emitter has to leave angles unwrapped for this
        // comparison to hold. Neighbouring centres lie 0.393 apart, so two jittered particles may
        // even change order.
        const float centre = a0 - kPi + (float(i) + 0.5f) * slot;
        EXPECT_LE(std::fabs(theta - centre), 0.6f * slot + 1e-4f) << i;
    }
    // A zero direction counts as angle 0.
    FxPool flat(1);
    FxInfo one = narrow;
    one.count = {1, 1};
    spawnFx(flat, {0, 0}, nullptr, nullptr, {0, 0}, one);
    EXPECT_FLOAT_EQ(static_cast<const FxSprite2&>(*flat.particles()[0]).track(FxTrackName::Angle).from.asFloat(),
                    0.0f);
}

TEST_F(FxEmitterTest, StartAndEndPointsByMode)
{
    // Radial with an ellipse: offsets along the direction, squashed, around the point.
    FxInfo puff = copyOf("FxInfo_enemy_stun_floorBounce");
    puff.alignToDirection = true; // to read each particle's direction back
    // Closed ranges replace the random draws, so the distances are known: each particle starts 24
    // out and ends at 24 + 40 = 64.
    puff.radius = {24, 24};
    puff.travel = {40, 40};
    const Vec2 p(100, 200);
    spawnFx(pool, p, nullptr, nullptr, {0, -1}, puff);
    ASSERT_EQ(pool.size(), 7);
    for (int i = 0; i < pool.size(); ++i) {
        // The angle read back is the direction before squashing; the ellipse acts on the offsets
        // alone. A particle flying straight up, u = (0, -1), starts at y = 200 - 24 * 0.6 = 185.6
        // and ends at 200 - 64 * 0.6 = 161.6.
        const Vec2 u = Vec2::unitFromAngle(angleOf(i));
        EXPECT_NEAR(startOf(i).x, p.x + u.x * 24 * 1.2f, kTol) << i;
        EXPECT_NEAR(startOf(i).y, p.y + u.y * 24 * 0.6f, kTol) << i;
        EXPECT_NEAR(endOf(i).x, p.x + u.x * 64 * 1.2f, kTol) << i;
        EXPECT_NEAR(endOf(i).y, p.y + u.y * 64 * 0.6f, kTol) << i;
    }

    // Scatter without offset starts at the point and travels along the direction.
    FxPool marks(1);
    spawnFx(marks, {10, 20}, nullptr, nullptr, {1, 0}, copyOf("FxInfo_enemy_warning"));
    ASSERT_EQ(marks.size(), 1);
    const FxTrackValue& position = marks.particles()[0]->track(FxTrackName::Position);
    EXPECT_EQ(position.from.asVec2(), Vec2(10, 20));
    EXPECT_NEAR(position.delta.asVec2().x, 20.0f, kTol);
    EXPECT_NEAR(position.delta.asVec2().y, 0.0f, kTol);

    // InRect ignores the point: anywhere in the rectangle.
    FxInfo glints = copyOf("FxInfo_spikes");
    glints.count = {30, 30};
    const Rect cell(400, 300, 40, 32);
    FxPool spikes(30);
    // The point lies far outside the cell, so a start that took it into account would fail the
    // containment check below.
    spawnFx(spikes, {5000, 5000}, &cell, nullptr, {0, -1}, glints);
    ASSERT_EQ(spikes.size(), 30);
    for (const auto& particle : spikes.particles()) {
        const FxTrackValue& track = particle->track(FxTrackName::Position);
        EXPECT_TRUE(cell.containsPoint(track.from.asVec2()));
        // Only the start has to lie in the rectangle; travel of up to 8 may carry a glint across
        // its edge.
        EXPECT_LE(track.delta.asVec2().length(), 8.0f + kTol);
    }
}

TEST_F(FxEmitterTest, InRectWithoutARectangleAndMissingArtEmitNothingAndReportOnce)
{
    // Capturing begins before the first spawn, because a report is expected from the first failing
    // call alone and would otherwise be missed.
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) spawnFx(pool, {0, 0}, nullptr, nullptr, {0, -1}, copyOf("FxInfo_spikes"));
    FxInfo lost = copyOf("FxInfo_hitSpark");
    lost.sprite = "fx_not_in_any_atlas";
    FxInfo lostFrames = copyOf("FxInfo_player_land");
    // This definition plays a sequence, so the name is a base to which frame numbers are added.
    // The report is therefore expected to name the first frame, fx_no_frames_0.
    lostFrames.sprite = "fx_no_frames_";
    for (int i = 0; i < 3; ++i) {
        spawnFx(pool, {0, 0}, nullptr, nullptr, {0, -1}, lost);
        spawnFx(pool, {0, 0}, nullptr, nullptr, {0, -1}, lostFrames);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(pool.size(), 0);
    auto occurrences = [&](const std::string& what) { return testing_support::occurrences(log, what); };
    // The art for this name exists in the test atlas, so what is reported here is the absent
    // rectangle, identified by the definition's sprite name.
    EXPECT_EQ(occurrences("fx_trap_spikes_"), 1u) << log;
    EXPECT_EQ(occurrences("fx_not_in_any_atlas"), 1u) << log;
    EXPECT_EQ(occurrences("fx_no_frames_0"), 1u) << log;
}

TEST_F(FxEmitterTest, ScalesAngleAndFramesOfTheSkullAndTheSpark)
{
    // Additive end scale from nothing: (0, 0) to (1.2, 1.2) and back on its pulse.
    spawnFx(pool, {50, 60}, nullptr, nullptr, {0, -1}, copyOf("FxInfo_player_kill_skull"));
    ASSERT_EQ(pool.size(), 1);
    // A particle's start is the pool clock plus its delay, here 0 + 0.2.
    EXPECT_FLOAT_EQ(pool.particles()[0]->start, 0.2f);
    EXPECT_FLOAT_EQ(pool.particles()[0]->duration, 1.8f);
    EXPECT_EQ(valueAt(0, FxTrackName::Scale, 0.0f), Vec2(0, 0));
    // With a start scale of 0 a multiplied end scale would stay 0 for the whole life, so reaching
    // 1.2 shows that the end value is added.
    EXPECT_NEAR(valueAt(0, FxTrackName::Scale, 0.5f).x, 1.2f, kTol);
    EXPECT_NEAR(valueAt(0, FxTrackName::Scale, 0.5f).y, 1.2f, kTol);
    EXPECT_NEAR(valueAt(0, FxTrackName::Scale, 1.0f).x, 0.0f, kTol);
    EXPECT_NEAR(endOf(0).y, 20.0f, kTol); // 40 up
    EXPECT_FALSE(sprite(0).animated);
    // It wobbles by its spin, at most 3 degrees either way.
    const FxTrackValue& angle = sprite(0).track(FxTrackName::Angle);
    EXPECT_EQ(angle.from.asFloat(), 0.0f);
    EXPECT_NEAR(angle.delta.asFloat(), toRadians(3.0f), kTol);
    // The wobble reaches +1 at an eighth of its window and -1 at three eighths. These times apply
    // to t directly only because the angle's window spans the whole life.
    EXPECT_NEAR(angle.valueAt(0.125f).asFloat(), toRadians(3.0f), kTol);
    EXPECT_NEAR(angle.valueAt(0.375f).asFloat(), -toRadians(3.0f), kTol);

    // Multiplied end scale: the spark thins to nothing.
    FxPool sparks(1);
    spawnFx(sparks, {0, 0}, nullptr, nullptr, {1, 0}, copyOf("FxInfo_hitSpark"));
    const FxTrackValue& scale = sparks.particles()[0]->track(FxTrackName::Scale);
    const Vec2 s0 = scale.from.asVec2();
    EXPECT_GE(s0.x, 1.5f - kTol);
    EXPECT_LE(s0.x, 2.25f + kTol);
    EXPECT_NEAR(scale.valueAt(1.0f).asVec2().y, 0.0f, kTol);
    // The end factors act per axis: a spark starting at x scale 2 still has 2 at the end, while
    // its y scale is multiplied by 0.
    EXPECT_NEAR(scale.valueAt(1.0f).asVec2().x, s0.x, kTol);

    // A sequence plays; a sequence with randomFrame shows one of its frames.
    FxPool dust(8), confetti(16);
    spawnFx(dust, {0, 0}, nullptr, nullptr, {0, -1}, copyOf("FxInfo_player_land"));
    EXPECT_TRUE(static_cast<const FxSprite2&>(*dust.particles()[0]).animated);
    spawnFx(confetti, {0, 0}, nullptr, nullptr, {0, -1}, copyOf("FxInfo_levelClear_confetti"));
    // The range check below compares addresses, so it needs the frames to lie contiguously and
    // each sprite to point into the store's own sequence rather than at a copied region.
    const SpriteFrames* frames = store->regionSequence("fx_confetti_");
    for (const auto& particle : confetti.particles()) {
        const auto& s = static_cast<const FxSprite2&>(*particle);
        EXPECT_FALSE(s.animated);
        EXPECT_TRUE(s.region >= &frames->front() && s.region <= &frames->back());
    }
}

TEST_F(FxEmitterTest, ColoursAndAlpha)
{
    // A random colour list: each particle its own colour of the list.
    spawnFx(pool, {0, 0}, nullptr, nullptr, {0, -1}, copyOf("FxInfo_levelClear_confetti"));
    std::set<uint32_t> colours;
    for (int i = 0; i < pool.size(); ++i) {
        const Colour c = colourOf(i);
        EXPECT_TRUE(c == Colour(255, 0, 0) || c == Colour(0, 255, 0) || c == Colour(0, 0, 255));
        // Packs red, green and blue into one ordered integer, for example ff0000 in hexadecimal
        // for red, so a set can count distinct colours. Alpha is left out.
        colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    }
    // Were the three colours equally likely, twelve particles would all match about once in
    // 177,000 calls, so two distinct ones are a cautious demand.
    EXPECT_GE(colours.size(), 2u);

    // One named colour for the whole call; an empty name is white.
    FxPool dust(4), flash(1);
    spawnFx(dust, {0, 0}, nullptr, nullptr, {0, -1}, copyOf("FxInfo_player_land"));
    for (const auto& particle : dust.particles())
        EXPECT_EQ(particle->track(FxTrackName::Colour).from.asColour(), Colour(128, 128, 128));
    spawnFx(flash, {0, 0}, nullptr, nullptr, {1, 0}, copyOf("FxInfo_hitSpark"));
    EXPECT_EQ(flash.particles()[0]->track(FxTrackName::Colour).from.asColour(), colourWhite);

    // Fading alpha runs from its start to its end along its track; otherwise it stays.
    FxPool glint(1);
    FxInfo spikes = copyOf("FxInfo_spikes");
    const Rect cell(0, 0, 40, 32);
    spawnFx(glint, {0, 0}, &cell, nullptr, {0, -1}, spikes);
    const FxTrackValue& alpha = glint.particles()[0]->track(FxTrackName::Alpha);
    EXPECT_EQ(alpha.constant, 0);
    EXPECT_EQ(alpha.from.asFloat(), 0.0f);
    // The delta is end minus start, and with a start of 0 it equals the drawn end alpha, somewhere
    // from 0.6 to 0.8.
    EXPECT_GE(alpha.delta.asFloat(), 0.6f - kTol);
    EXPECT_LE(alpha.delta.asFloat(), 0.8f + kTol);
    EXPECT_TRUE(alpha.track.pulse);
    EXPECT_EQ(flash.particles()[0]->track(FxTrackName::Alpha).constant, 1);
}

TEST_F(FxEmitterTest, FollowingParticlesMoveWithTheirEntityUntilItIsGone)
{
    EntityList list;
    auto*      marker = new Marker({100, 100});
    list.add(marker);
    FxInfo glow = copyOf("FxInfo_healthUp_glow");
    // Long enough for the particle to survive both one-second updates below.
    glow.life = {10, 10};
    // For a following particle the point is an offset from the entity, so it is drawn at y = 100 -
    // 8 = 92.
    spawnFx(pool, {0, -8}, nullptr, marker, {0, 0}, glow);
    ASSERT_EQ(pool.size(), 1);
    // Draws afresh and averages two opposite corners of the quad, which gives its centre whatever
    // its scale or rotation. With too few vertices it returns a zero vector after the recorded
    // failure, so no missing corner is read.
    auto centreDrawn = [&] {
        clearBatch();
        pool.draw(*batch);
        const std::vector<BatchVertex> v = drawn();
        EXPECT_EQ(v.size(), 6u);
        return v.size() < 6 ? Vec2() : Vec2((v[0].x + v[2].x) / 2, (v[0].y + v[2].y) / 2);
    };
    pool.update(1.0f);
    Vec2 c = centreDrawn();
    EXPECT_NEAR(c.x, 100.0f, kTol);
    EXPECT_NEAR(c.y, 92.0f, kTol);

    // The pool is not updated after this move, so the new place can show only if the entity's
    // position is read while drawing.
    marker->position = {300, 50};
    c = centreDrawn();
    EXPECT_NEAR(c.x, 300.0f, kTol);
    EXPECT_NEAR(c.y, 42.0f, kTol);

    // The removal takes effect in the list's next update, which frees the object; marker must not
    // be touched after that.
    marker->remove();
    list.update(1.0f / 60.0f); // deleted now
    EXPECT_EQ(list.size(), 0u);
    // By now the entity is freed. The particle has to stay at the last place it knew, (300, 42),
    // and drop its reference.
    pool.update(1.0f);
    c = centreDrawn();
    EXPECT_NEAR(c.x, 300.0f, kTol);
    EXPECT_NEAR(c.y, 42.0f, kTol);
    EXPECT_FALSE(static_cast<const FxSprite2&>(*pool.particles()[0]).follow);
}
