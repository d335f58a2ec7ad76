// The world's effect spawns: on which frames they emit, how many particles go
// into which pool, and the broken inputs that must make nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/MathUtil.h"
#include "game/enemies/Enemy.h"
#include "game/fx/FxEntitySprite.h"
#include "game/fx/FxPool.h"
#include "game/fx/FxSpark.h"
#include "game/fx/FxSprite2.h"
#include "game/fx/HitFxKind.h"
#include "game/level/GameWorld.h"
#include "game/player/BulletDef.h"
#include "game/player/FxPlayerBullet.h"
#include "tests/fx/FxTestAssets.h"

namespace {

// Calls the world's spawn methods directly and counts what arrives in each effect pool. A test
// usually clears the pools, spawns once and then checks sizes, particle types or the tracks that
// hold position, scale and colour. Where numbers are random, the spawn is repeated and the
// smallest and largest counts are compared. The last two tests go further: one draws a particle at
// chosen moments of its life, the other watches which pools keep time during a hit pause.
class Body : public Entity {
public:
    Body(GameWorld* world, Vec2 p, float w, float h) : Entity(world, p, w, h) {}
    EntityKind typeId() const override { return kCategoryObject; }
    int32_t    renderLayers() const override { return 0; }
};

class WorldSpawnsTest : public FxTestAssets {
protected:
    FxPool& pool(FxLayer layer) { return world.fxPool(int32_t(layer)); }
    int     sizeOf(FxLayer layer) { return pool(layer).size(); }
    int     total()
    {
        // Adds up all the pools, so a test can also show that nothing went into a pool it did not
        // expect.
        int n = 0;
        for (int i = 0; i < int(FxLayer::Count); ++i) n += world.fxPool(i).size();
        return n;
    }
    // Ends the particles by moving every pool 100 s ahead, past their lifetimes. The pools' clocks
    // move on too, so a later check of a particle's start has to subtract the pool's time.
    void clearPools()
    {
        for (int i = 0; i < int(FxLayer::Count); ++i) world.fxPool(i).update(100.0f);
    }
    // Weight is the part that varies. The size stays 40 x 60, which the warning line test relies
    // on, and the enemy is added to the world's entities.
    Enemy* enemyOfWeight(int32_t weight)
    {
        EnemyParams params;
        params.weight = weight;
        params.width = 40;
        params.height = 60;
        auto* enemy = new Enemy(&world, {500, 400}, kKindGrunt, params);
        world.entities().add(enemy);
        return enemy;
    }
    template <class T>
    int countOf(FxLayer layer)
    {
        int n = 0;
        // The cast gives null for other particle types, so each match adds 1. Types derived from T
        // would count as well.
        for (const auto& p : pool(layer).particles()) n += dynamic_cast<const T*>(p.get()) != nullptr;
        return n;
    }

    GameWorld world;
};

} // namespace

TEST_F(WorldSpawnsTest, HitFxKindsMatchWholeNamesOnly)
{
    struct Case {
        const char* name;
        HitFxKind   kind;
    };
    // A beginning of a name, a name with more behind it, a trailing space and a different case all
    // give None, as does the empty name.
    for (const Case& c : {Case{"none", HitFxKind::None}, Case{"dir_sm", HitFxKind::DirSmall},
                          Case{"dir_nm", HitFxKind::DirNormal}, Case{"dir_big", HitFxKind::DirBig},
                          Case{"splash_nm", HitFxKind::SplashNormal}, Case{"splash_big", HitFxKind::SplashBig},
                          Case{"omni", HitFxKind::Omni}, Case{"dir", HitFxKind::None},
                          Case{"dir_sm ", HitFxKind::None}, Case{"Omni", HitFxKind::None},
                          Case{"omnis", HitFxKind::None}, Case{"", HitFxKind::None}})
        EXPECT_EQ(hitFxKindFromName(c.name), c.kind) << "\"" << c.name << "\"";
}

TEST_F(WorldSpawnsTest, GatesByFrame)
{
    Body player(&world, {100, 100}, 36, 72);
    struct Gate {
        const char*                   what;
        std::function<void(int32_t)> spawn;
        std::vector<int32_t>          expected; // frames 0..40 that emit
    };
    Enemy* enemy = enemyOfWeight(0);
    // Jump dust stops after frame 8, although 12 would fit its rhythm of four. The others repeat
    // over the whole range: every 5, 30 and 2 frames.
    const Gate gates[] = {
        {"jump dust", [&](int32_t f) { world.spawnJumpDust(player, f); }, {0, 4, 8}},
        {"enemy spawn", [&](int32_t f) { world.spawnEnemySpawnFx(*enemy, f); }, {0, 5, 10, 15, 20, 25, 30, 35, 40}},
        {"spikes", [&](int32_t f) { world.spawnSpikesFx(Rect(0, 200, 80, 40), f); }, {0, 30}},
        {"boost", [&](int32_t f) { world.spawnJumppadBoostFx(player, f); },
         {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40}},
    };
    for (const Gate& gate : gates) {
        std::vector<int32_t> emitted;
        for (int32_t f = 0; f <= 40; ++f) {
            // Without this the particles of earlier frames would make every later frame look like
            // one that emits.
            clearPools();
            gate.spawn(f);
            if (total() > 0) emitted.push_back(f);
        }
        EXPECT_EQ(emitted, gate.expected) << gate.what;
    }
}

TEST_F(WorldSpawnsTest, DashTrailThinsOutAndNeedsASkeleton)
{
    Body bare(&world, {0, 0}, 36, 72);
    world.spawnDashTrail(bare, 0);
    EXPECT_EQ(total(), 0) << "no skeleton, no afterimage";

    // Declared before the body, which gets just the bare pointer, so the skeleton is destroyed
    // after it.
    const auto data = fixtureSkeleton();
    Body       player(&world, {0, 0}, 36, 72);
    player.setSkeleton(data.get());
    std::vector<int32_t> emitted;
    for (int32_t f = 0; f < 40; ++f) {
        clearPools();
        world.spawnDashTrail(player, f);
        // Exactly one afterimage has to appear; a frame that made two would be missing from the
        // list.
        if (countOf<FxEntitySprite>(FxLayer::Back) == 1) emitted.push_back(f);
    }
    // Each frame up to 10, then the even ones up to 18, multiples of 3 from 21 to 27 and multiples
    // of 4 from 32. The gaps grow as the dash goes on.
    const std::vector<int32_t> expected = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 14,
                                           16, 18, 21, 24, 27, 32, 36};
    EXPECT_EQ(emitted, expected);
}

TEST_F(WorldSpawnsTest, CountsAndPools)
{
    Body   player(&world, {100, 100}, 36, 72);
    Enemy* enemy = enemyOfWeight(1);
    std::set<int> sparks;
    // The number of sparks is random. 200 runs make it all but certain that both ends of the
    // range, 12 and 16, turn up.
    for (int run = 0; run < 200; ++run) {
        clearPools();
        world.spawnHitSparks({0, 0});
        sparks.insert(sizeOf(FxLayer::Over2));
        EXPECT_EQ(total(), sizeOf(FxLayer::Over2));
    }
    // A set is sorted, so its first and last entries are the smallest and largest counts seen.
    EXPECT_EQ(*sparks.begin(), 12);
    EXPECT_EQ(*sparks.rbegin(), 16);

    clearPools();
    world.spawnStunFloorBounceFx(*enemy); // medium: 9 puffs
    EXPECT_EQ(sizeOf(FxLayer::Fx), 9);
    clearPools();
    world.spawnPlayerKillFx(player);
    EXPECT_EQ(sizeOf(FxLayer::Over2), 1);
    EXPECT_EQ(sizeOf(FxLayer::Over), 1 + 8);
    clearPools();
    // The kind decides the pools as well as the numbers: omni puts nothing behind, while the big
    // directed hit has one particle in the back pool and none in the upper one.
    world.spawnHitImpactFx({0, 0}, {1, 0}, int32_t(HitFxKind::Omni), true);
    EXPECT_EQ(sizeOf(FxLayer::Fx), 3);
    EXPECT_EQ(sizeOf(FxLayer::Over2), 1);
    clearPools();
    world.spawnHitImpactFx({0, 0}, {1, 0}, int32_t(HitFxKind::DirBig), false);
    EXPECT_EQ(sizeOf(FxLayer::Back), 1);
    EXPECT_EQ(sizeOf(FxLayer::Fx), 1);
    clearPools();
    world.spawnHitImpactFx({0, 0}, {1, 0}, int32_t(HitFxKind::None), false);
    EXPECT_EQ(total(), 0);
    clearPools();
    world.spawnSuperbeamReadyFx({960, 540});
    EXPECT_EQ(sizeOf(FxLayer::Hud), 1);
    clearPools();
    // 100 / 40 is 2.5, so a half rounds up here.
    world.spawnSpikesFx(Rect(0, 200, 100, 40), 0); // 100 / 40 rounds to 3 tiles
    EXPECT_EQ(sizeOf(FxLayer::Behind), 3);
}

TEST_F(WorldSpawnsTest, ExplosionBySize)
{
    struct Case {
        int32_t size;
        int     links, puffs, sparksMin, sparksMax;
    };
    // The size picks the row. Size 1 gives 8 links in the back pool, and 2 puffs, 2 to 4 sparks
    // and one core in the effects pool, so 5 to 7 there in all.
    for (const Case& c : {Case{0, 3, 1, 0, 1}, Case{1, 8, 2, 2, 4}, Case{2, 18, 3, 4, 6}}) {
        std::set<int> sparkCounts;
        for (int run = 0; run < 60; ++run) {
            clearPools();
            world.spawnExplosion({300, 300}, {1, 0}, c.size);
            EXPECT_EQ(sizeOf(FxLayer::Back), c.links) << c.size;
            const int sparks = countOf<FxSpark>(FxLayer::Fx);
            sparkCounts.insert(sparks);
            // The spark count differs from run to run, so the pool is compared with the sparks
            // just counted and not with a fixed number.
            EXPECT_EQ(sizeOf(FxLayer::Fx), c.puffs + sparks + 1) << c.size; // and one core
        }
        EXPECT_EQ(*sparkCounts.begin(), c.sparksMin) << c.size;
        EXPECT_EQ(*sparkCounts.rbegin(), c.sparksMax) << c.size;
    }
}

TEST_F(WorldSpawnsTest, WarningLineMarksAndTheirDelays)
{
    Enemy* enemy = enemyOfWeight(0); // 40 x 60: marks start 60 along the line
    struct Case {
        float length;
        int   marks;
    };
    // From 60 to the line's end, one mark per 24, rounded.
    for (const Case& c : {Case{60 + 11, 0}, Case{60 + 13, 1}, Case{60 + 35, 1}, Case{60 + 37, 2}, Case{60 + 240, 10}}) {
        clearPools();
        world.spawnWarningLine(*enemy, {c.length, 0}, 1.0f, 60);
        EXPECT_EQ(sizeOf(FxLayer::Back), c.marks) << c.length;
    }
    // Ten marks over 60 frames: the last starts 1 - 0.4 s after the first.
    const auto& marks = pool(FxLayer::Back).particles();
    ASSERT_EQ(marks.size(), 10u);
    // Start times are on the pool's own clock, which the clearing has moved far ahead, so they are
    // compared relative to it.
    EXPECT_FLOAT_EQ(marks.front()->start - pool(FxLayer::Back).time(), 0.0f);
    EXPECT_NEAR(marks.back()->start - pool(FxLayer::Back).time(), 0.6f, 1e-4f);
    EXPECT_NEAR(marks[1]->track(FxTrackName::Position).from.asVec2().x -
                    marks[0]->track(FxTrackName::Position).from.asVec2().x,
                24.0f, 1e-3f);
}

TEST_F(WorldSpawnsTest, ChargeLinesOfOneFrameAreFullyCharged)
{
    Enemy* enemy = enemyOfWeight(3); // the boss: into "fxOver", above its position
    // Inside this loop total is the length of the charge and hides the fixture's method of that
    // name. Lengths 0 and 1 leave no span of frames to divide the progress by, yet both must count
    // as complete.
    for (int32_t total : {0, 1}) {
        clearPools();
        world.spawnChargeLines(*enemy, 0, total);
        ASSERT_EQ(sizeOf(FxLayer::Over), 2) << total;
        for (const auto& line : pool(FxLayer::Over).particles()) {
            // A division by zero would show here as an infinite or undefined duration.
            EXPECT_TRUE(std::isfinite(line->duration));
            EXPECT_NEAR(line->duration, 0.1f, 1e-5f); // lerp(0.4, 0.1, 1)
            EXPECT_EQ(line->track(FxTrackName::Colour).from.asColour(), Colour(255, 255, 255));
        }
    }
    // A long charge starts slow and dark, on every third frame.
    clearPools();
    // Frame 1 is not a multiple of three and makes nothing. Frame 0 emits with no progress yet, so
    // the duration is the slow end, 0.4 s.
    world.spawnChargeLines(*enemy, 1, 100);
    EXPECT_EQ(total(), 0);
    world.spawnChargeLines(*enemy, 0, 100);
    EXPECT_NEAR(pool(FxLayer::Over).particles()[0]->duration, 0.4f, 1e-5f);
}

TEST_F(WorldSpawnsTest, EnemyBulletsAndBursts)
{
    Body orb(&world, {200, 200}, 20, 20);
    // The burst gets no direction of its own, so the body carries a velocity to the right.
    orb.lastVelocity = {100, 0};
    world.spawnEnemyBulletBurst(orb, kEnemyBulletDefault);
    EXPECT_EQ(sizeOf(FxLayer::Fx), 1);                  // the hit flash
    EXPECT_EQ(countOf<FxSpark>(FxLayer::FreezeFrameBack), 3 + 4);
    clearPools();
    world.spawnEnemyBulletBurst(orb, kEnemyBulletFlame);
    EXPECT_EQ(sizeOf(FxLayer::Back), 1); // the flame puff and no sparks
    EXPECT_EQ(total(), 1);
    clearPools();
    // The pools are not cleared between frames, so the count is the sum over all eight: two frames
    // that emit, with two particles each.
    for (int32_t f = 0; f < 8; ++f) world.spawnEnemyBulletTrail(orb, kEnemyBulletDefault, f);
    EXPECT_EQ(sizeOf(FxLayer::Back), 4); // two on frames 0 and 4
    clearPools();
    // Frame 0 emits for the default bullet, so the empty result comes from the flame kind and not
    // from the frame.
    world.spawnEnemyBulletTrail(orb, kEnemyBulletFlame, 0);
    EXPECT_EQ(total(), 0);
}

TEST_F(WorldSpawnsTest, BulletFiredFlashIgnoresItsDirection)
{
    Enemy* heavy = enemyOfWeight(2);
    world.spawnEnemyShotFx(*heavy, {0, 1});
    ASSERT_EQ(sizeOf(FxLayer::Back), 1);
    const auto& flash = *pool(FxLayer::Back).particles()[0];
    // Scatter with offset 0..16 x 1.4 around the shooter; no travel.
    EXPECT_LE((flash.track(FxTrackName::Position).from.asVec2() - heavy->position).length(), 16 * 1.4f + 1e-3f);
    // The shot was aimed at 0,1, and a zero delta shows that this did not become movement.
    EXPECT_EQ(flash.track(FxTrackName::Position).delta.asVec2(), Vec2(0, 0));
    EXPECT_NEAR(flash.track(FxTrackName::Scale).from.asVec2().x, 1.15f * 1.4f, 1e-4f);
}

TEST_F(WorldSpawnsTest, HealthMaxIconFliesToThePlayerAndPops)
{
    Body player(&world, {100, 100}, 36, 72);
    Body pickup(&world, {300, 60}, 20, 20);
    world.spawnHealthMaxFx(player, pickup);
    ASSERT_EQ(sizeOf(FxLayer::FreezeFrameOver), 1);
    const auto& icon = *pool(FxLayer::FreezeFrameOver).particles()[0];
    // The flight begins at the pickup and has ended at 0.8, at a point 8 above the player's
    // position. The icon then shrinks to nothing by the end of its life.
    EXPECT_EQ(icon.track(FxTrackName::Position).valueAt(0.0f).asVec2(), Vec2(300, 60));
    const Vec2 arrived = icon.track(FxTrackName::Position).valueAt(0.8f).asVec2();
    EXPECT_NEAR(arrived.x, 100.0f, 1e-3f);
    EXPECT_NEAR(arrived.y, 92.0f, 1e-3f);
    EXPECT_NEAR(icon.track(FxTrackName::Scale).valueAt(1.0f).asVec2().x, 0.0f, 1e-4f);
    // A lower bound, so further particles in this pool do not break the test.
    EXPECT_GE(sizeOf(FxLayer::FreezeFrameBack), 1 + 16);
}

TEST_F(WorldSpawnsTest, PlayerShotEndStretchesThinsAndFades)
{
    // A shot of length 128 at heat 0.5 ends at (100, 50) flying right.
    world.spawnPlayerBulletFx({100, 50}, {1, 0}, 128.0f, 0.5f);
    ASSERT_EQ(countOf<FxPlayerBullet>(FxLayer::Over), 1);
    ASSERT_EQ(sizeOf(FxLayer::Over2), 1);
    EXPECT_EQ(pool(FxLayer::Over2).particles()[0]->track(FxTrackName::Colour).valueAt(0.0f).asColour(),
              Colour(255, 255, 0, 255)); // the middle heat's hit colour

    struct Case {
        float t, alpha; // alpha byte
    };
    // The art spans 16 - length .. 16 about the point, 24 high; by t = 1 it is
    // one and a half times as long and half as high; it fades from t = 0.2.
    for (const Case& c : {Case{0.0f, 255.0f}, Case{0.6f, 127.0f}, Case{1.0f, 0.0f}}) {
        // A pool of its own, hiding the fixture's method, holds just this image, so the vertices
        // read below belong to nothing else.
        FxPool pool(1);
        auto   image = std::make_unique<FxPlayerBullet>(128.0f, 0.5f);
        image->setVec2(FxTrackName::Position, {100, 50});
        image->setFloat(FxTrackName::Angle, 0.0f);
        // Alpha holds at 1 until 0.2 and then falls evenly to 0 at 1. At 0.6 half of that stretch
        // has passed, which gives a byte of about 127.
        image->setFloatTrack(FxTrackName::Alpha, 1.0f, -1.0f, FxTrack::linear(0.2f, 1.0f));
        pool.add(std::move(image));
        // Moves straight to the chosen fraction of the life. At 1.0 the image is still drawn,
        // fully transparent, so its final shape can be measured.
        pool.update(c.t * kFxPlayerBulletLife);
        clearBatch();
        pool.draw(*batch);
        const std::vector<BatchVertex> v = drawn();
        ASSERT_FALSE(v.empty()) << c.t;
        // The drawn extent is found from the vertices, so the test does not depend on their order
        // or number.
        float lo = 1e9f, hi = -1e9f, top = 1e9f;
        for (const BatchVertex& p : v) {
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
            top = std::min(top, p.y);
        }
        // The stretch eases out along a quarter sine and reaches 0.5 at the end. At t = 1 the left
        // edge is 100 - 112 x 1.5 = -68, the right edge 100 + 24 = 124 and the half height 12 x
        // 0.5 = 6.
        const float w = std::sin(c.t * kHalfPi) * 0.5f;
        EXPECT_NEAR(lo, 100.0f + (16.0f - 128.0f) * (1.0f + w), 0.05f) << c.t;
        EXPECT_NEAR(hi, 100.0f + 16.0f * (1.0f + w), 0.05f) << c.t;
        EXPECT_NEAR(50.0f - top, 12.0f * (1.0f - w), 0.05f) << c.t;
        EXPECT_NEAR(v[0].a * 255.0f, c.alpha, 1.0f) << c.t;
    }
}

TEST_F(WorldSpawnsTest, OnlyTheFreezeFrameAndHudPoolsMoveInHitPause)
{
    world.requestHitPause({30, 0});
    // Runs the whole world and not single pools, because the world decides which of them a pause
    // holds back.
    for (int step = 0; step < 10; ++step) world.update(1.0f / 60.0f);
    for (int i = 0; i < int(FxLayer::Count); ++i) {
        const FxLayer layer = FxLayer(i);
        const bool    moves = layer == FxLayer::FreezeFrameBack || layer == FxLayer::FreezeFrameOver ||
                           layer == FxLayer::Hud;
        // The pools' clocks tell the difference without a spawn: ten steps add 1/6 s to the three
        // that run on, and the rest stay at 0.
        EXPECT_NEAR(pool(layer).time(), moves ? 10.0f / 60.0f : 0.0f, 1e-5f) << "pool " << i;
    }
}
