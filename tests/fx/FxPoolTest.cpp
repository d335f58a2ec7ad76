// Particles and pools: timing against the pool clock, removal, frames of a
// sequence, how sprites and sparks lay out their vertices.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MathUtil.h"
#include "game/fx/FxPool.h"
#include "game/fx/FxSpark.h"
#include "game/fx/FxSprite2.h"
#include "tests/fx/FxTestAssets.h"

namespace {

constexpr float kPoolTol = 1e-3f;

// Records the t of every draw and the particle's id.
class ProbeParticle : public FxParticle {
public:
    ProbeParticle(int id_, float delay, float life, std::vector<std::pair<int, float>>& log_)
        : FxParticle(delay, life), id(id_), log(log_)
    {
    }
    void draw(SpriteBatch&, const FxValues&, float t) override { log.push_back({id, t}); }

    int                                  id;
    std::vector<std::pair<int, float>>&  log;
};

class FxPoolTest : public FxTestAssets {};

void expectNear(Vec2 actual, Vec2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, kPoolTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kPoolTol) << what;
}

Vec2 at(const BatchVertex& v) { return {v.x, v.y}; }

} // namespace

TEST_F(FxPoolTest, ParticleStartsAfterItsDelayAndDiesPastItsEnd)
{
    std::vector<std::pair<int, float>> drawn;
    FxPool pool(4);
    pool.update(2.0f);
    pool.add(std::make_unique<ProbeParticle>(1, 0.3f, 0.5f, drawn));
    EXPECT_FLOAT_EQ(pool.particles()[0]->start, 2.3f);

    pool.update(0.2f); // 2.2: still waiting
    pool.draw(*batch);
    EXPECT_TRUE(drawn.empty());

    pool.update(0.1f); // 2.3: its first instant
    pool.draw(*batch);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].second, 0.0f, kPoolTol);

    pool.update(0.5f); // 2.8: its last instant, still alive and drawn at t = 1
    EXPECT_EQ(pool.size(), 1);
    pool.draw(*batch);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn[1].second, 1.0f, kPoolTol);

    pool.update(1.0f / 60.0f); // past 2.8
    EXPECT_EQ(pool.size(), 0);
}

TEST_F(FxPoolTest, KeepsEveryParticleBeyondItsCapacityAndTheOrderOfTheLiving)
{
    std::vector<std::pair<int, float>> drawn;
    FxPool pool(2);
    const float lives[] = {1.0f, 0.1f, 1.0f, 0.1f, 1.0f};
    for (int i = 0; i < 5; ++i) pool.add(std::make_unique<ProbeParticle>(i, 0.0f, lives[i], drawn));
    EXPECT_EQ(pool.size(), 5);
    pool.update(0.5f);
    ASSERT_EQ(pool.size(), 3);
    pool.draw(*batch);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].first, 0);
    EXPECT_EQ(drawn[1].first, 2);
    EXPECT_EQ(drawn[2].first, 4);
}

TEST_F(FxPoolTest, PoolThatIsNotUpdatedStandsStill)
{
    std::vector<std::pair<int, float>> drawn;
    FxPool frozen(1), moving(1);
    frozen.add(std::make_unique<ProbeParticle>(0, 0.0f, 0.5f, drawn));
    moving.add(std::make_unique<ProbeParticle>(1, 0.0f, 0.5f, drawn));
    frozen.update(0.25f);
    moving.update(0.25f);
    for (int step = 0; step < 60; ++step) moving.update(1.0f / 60.0f); // a hit-pause: only one advances
    EXPECT_EQ(moving.size(), 0);
    ASSERT_EQ(frozen.size(), 1);
    frozen.draw(*batch);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].second, 0.5f, kPoolTol);
}

TEST_F(FxPoolTest, SequenceFramesByProgress)
{
    const SpriteFrames* dust = store->regionSequence("fx_dust");
    ASSERT_EQ(dust->size(), 6u);
    struct Case {
        float t;
        int   frame;
    };
    for (const Case& c : {Case{0.0f, 0}, Case{0.16f, 0}, Case{0.17f, 1}, Case{0.5f, 3}, Case{0.99f, 5},
                          Case{1.0f, 5}, Case{1.5f, 5}, Case{-0.5f, 0}}) {
        EXPECT_EQ(dust->frameAt(c.t), &(*dust)[size_t(c.frame)]) << "t " << c.t;
    }
    EXPECT_EQ(SpriteFrames().frameAt(0.5f), nullptr);
    EXPECT_EQ(SpriteFrames().randomFrame(), nullptr);
    for (int i = 0; i < 20; ++i) {
        const TextureRegion* frame = dust->randomFrame();
        EXPECT_TRUE(frame >= &dust->front() && frame <= &dust->back());
    }
}

TEST_F(FxPoolTest, SpriteDrawsAQuarterOfItsRegionAboutItsOrigin)
{
    const TextureRegion* spark = store->region("fx_hitspark"); // 64 x 16
    ASSERT_NE(spark, nullptr);
    auto sprite = FxSprite2::fromFrame(*spark, 0.0f, 1.0f);
    sprite->origin = {0.0f, 0.5f};
    sprite->setVec2Track(FxTrackName::Position, {100, 50}, {40, 0}, FxTrack::linear(0.0f, 1.0f));
    sprite->setVec2(FxTrackName::Scale, {2.0f, 2.0f});
    sprite->setColour(FxTrackName::Colour, Colour(255, 128, 0, 200));
    sprite->setFloat(FxTrackName::Alpha, 0.5f);
    FxPool pool(1);
    pool.add(std::move(sprite));
    pool.update(0.5f);
    pool.draw(*batch);

    const std::vector<BatchVertex> v = drawn();
    ASSERT_EQ(v.size(), 6u);
    // Halfway: x 120; 64 x 16 at scale 2 x 0.25 is 32 x 8, pivot at the left middle.
    expectNear(at(v[0]), {120, 46}, "top left");
    expectNear(at(v[1]), {152, 46}, "top right");
    expectNear(at(v[2]), {152, 54}, "bottom right");
    EXPECT_NEAR(v[0].r, 1.0f, kPoolTol);
    EXPECT_NEAR(v[0].g, 128.0f / 255.0f, kPoolTol);
    EXPECT_NEAR(v[0].a, 100.0f / 255.0f, kPoolTol); // trunc(0.5 x 200)
}

TEST_F(FxPoolTest, SpriteScaleAxesAngleAndAnimation)
{
    const SpriteFrames* dust = store->regionSequence("fx_dust"); // 32 x 32 frames
    auto sprite = std::make_unique<FxSprite2>(*dust, 0.0f, 1.0f);
    sprite->setVec2(FxTrackName::Scale, {4.0f, 4.0f});
    sprite->setFloat(FxTrackName::ScaleX, 2.0f);
    sprite->setFloat(FxTrackName::ScaleY, 0.5f);
    sprite->setFloat(FxTrackName::Angle, kHalfPi);
    FxPool pool(1);
    pool.add(std::move(sprite));
    pool.update(0.5f);
    pool.draw(*batch);
    const std::vector<BatchVertex> v = drawn();
    ASSERT_EQ(v.size(), 6u);
    // 64 wide, 16 high, centred on the origin and turned a quarter: 16 across, 64 down.
    expectNear(at(v[0]), {8, -32}, "top left turned");
    expectNear(at(v[2]), {-8, 32}, "bottom right turned");
    // Halfway through the life the fourth frame of six shows.
    const TextureRegion& frame3 = (*dust)[3];
    EXPECT_NEAR(v[0].u, frame3.uLeft, 1e-5f);
    EXPECT_NEAR(v[0].v, frame3.vTop, 1e-5f);
}

TEST_F(FxPoolTest, SparkRunsOutHoldsAndShrinksIntoItsFrontPoint)
{
    const TextureRegion cap = sparkCapRegion(*store->region("fx_circle"));
    EXPECT_FLOAT_EQ(cap.width, 64.0f);
    EXPECT_FLOAT_EQ(cap.height, 32.0f);
    auto spark = std::make_unique<FxSpark>(cap, Vec2(10, 20), 0.0f, 100.0f, 8.0f, 0.0f, 1.0f);
    spark->setTracks(FxTrack::linear(0.0f, 0.3f), FxTrack::linear(0.6f, 1.0f));
    spark->setColours(Colour(255, 0, 0, 255), Colour(0, 0, 255, 255));
    FxPool pool(1);
    pool.add(std::move(spark));

    struct Case {
        float time;
        float backX, frontX;
    };
    // Root x 10, length 100 to the right.
    for (const Case& c : {Case{0.15f, 10, 60}, Case{0.3f, 10, 110}, Case{0.6f, 10, 110}, Case{0.8f, 60, 110},
                          Case{1.0f, 110, 110}}) {
        clearBatch();
        pool.update(c.time - pool.time());
        pool.draw(*batch);
        const std::vector<BatchVertex> v = drawn();
        ASSERT_EQ(v.size(), 6u + 12u) << c.time; // two triangles, two cap quads
        // Triangle (back + n, back - n, front + n), n = (0, 4) for a streak along +x.
        expectNear(at(v[0]), {c.backX, 24}, "back + n");
        expectNear(at(v[1]), {c.backX, 16}, "back - n");
        expectNear(at(v[2]), {c.frontX, 24}, "front + n");
        // The caps' flat edges sit on the end points: the back cap's pivot is the
        // middle of its bottom edge, turned to face backwards.
        const Vec2 backCapCentre = (at(v[6]) + at(v[8])) * 0.5f;
        const Vec2 frontCapCentre = (at(v[12]) + at(v[14])) * 0.5f;
        EXPECT_LT(backCapCentre.x, c.backX) << c.time;
        EXPECT_GT(frontCapCentre.x, c.frontX) << c.time;
    }
    // The colour runs from red to blue over the life.
    const std::vector<BatchVertex> last = drawn();
    EXPECT_NEAR(last[0].r, 0.0f, kPoolTol);
    EXPECT_NEAR(last[0].b, 1.0f, kPoolTol);
}

TEST_F(FxPoolTest, SparkDriftsAlongItsDirection)
{
    const TextureRegion cap = sparkCapRegion(*store->region("fx_circle"));
    auto spark = std::make_unique<FxSpark>(cap, Vec2(0, 0), kHalfPi, 10.0f, 4.0f, 0.0f, 0.5f); // pointing down
    spark->setTracks(FxTrack::linear(0.0f, 0.01f), FxTrack::linear(0.99f, 1.0f));
    spark->setSpeed(64.0f);
    FxPool pool(1);
    pool.add(std::move(spark));
    pool.update(0.25f); // t 0.5: drift 0.5 x 64 x 0.5 = 16 down
    pool.draw(*batch);
    const std::vector<BatchVertex> v = drawn();
    ASSERT_GE(v.size(), 3u);
    // back + n with n = (-2, 0) for a streak pointing down.
    expectNear(at(v[0]), {-2, 16}, "back moved 16 down");
    expectNear(at(v[2]), {-2, 26}, "front moved 16 down");
}
