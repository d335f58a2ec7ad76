// Components: activation tests, the hit scan and its priority rule, the order
// of damage, and track paths with their mover.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "game/world/ActivationComponent.h"
#include "game/world/ComponentDelegates.h"
#include "game/world/HitImpact.h"
#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/TargetableComponent.h"
#include "game/world/TrackMoverComponent.h"
#include "game/world/TrackPath.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "tests/world/WorldFixture.h"

using namespace world_test;

namespace {

// An entity with an attack box and a body box that records what it hits.
class Fighter : public Probe, public HitboxDelegate {
public:
    Fighter(GameWorld* w, Vec2 at, EntityKind kind, EntityKind targets, EntityKind attackers, int32_t priority)
        : Probe(w, at, 20.0f, 20.0f, kind)
    {
        gravity = false;
        auto box = std::make_unique<HitboxComponent>(this, this, targets, attackers, priority);
        hits = box.get();
        addComponent(std::move(box));
    }
    void attackBox(Rect r) { hits->boxes.push_back({kBoxAttack, r, 1}); }
    void onHit(Entity& target, const std::vector<HitBox>& boxes) override
    {
        struck.push_back(&target);
        touchedBoxes += int(boxes.size());
        if (onStrike) onStrike(target);
    }

    HitboxComponent*              hits = nullptr;
    std::vector<Entity*>          struck;
    int                           touchedBoxes = 0;
    std::function<void(Entity&)>  onStrike;
};

} // namespace

TEST_F(WorldTest, ActivationModesLookAtTheViewAndTheStage)
{
    const Rect stage{0.0f, 0.0f, 1000.0f, 500.0f};
    const Rect view{0.0f, 0.0f, 400.0f, 300.0f};
    struct Case {
        int32_t mode;
        Vec2    at;      // the 20 x 40 box's centre
        bool    activate;
        bool    deactivate;
    };
    const Case cases[] = {
        {0, {5000.0f, 0.0f}, true, false},
        {1, {500.0f, 100.0f}, false, false},  // in the stage, 90 right of the view: more than 64, less than 128
        {1, {460.0f, 100.0f}, true, false},   // 50 right of the view
        {1, {600.0f, 100.0f}, false, true},   // 190 right of the view
        {2, {995.0f, 100.0f}, true, true},    // pokes out of the stage
        {2, {1015.0f, 100.0f}, false, true},  // wholly out
        {3, {995.0f, 100.0f}, false, false},  // touches but is not inside
        {3, {500.0f, 100.0f}, true, false},
        {3, {1015.0f, 100.0f}, false, true},
        {7, {500.0f, 100.0f}, false, false},
    };
    for (const Case& c : cases) {
        Probe               p(&world, c.at);
        ActivationComponent a(&p, c.mode, c.mode, nullptr);
        EXPECT_EQ(a.shouldActivate(view, stage), c.activate) << "mode " << c.mode << " at " << c.at.x;
        EXPECT_EQ(a.shouldDeactivate(view, stage), c.deactivate) << "mode " << c.mode << " at " << c.at.x;
        EXPECT_EQ(a.state, ActivationComponent::kActive);
    }
}

TEST_F(WorldTest, MutualHitsGoToTheLowerPriorityValue)
{
    for (const auto& [playerPriority, enemyPriority] : {std::pair{4, 2}, {2, 4}, {3, 3}}) {
        GameWorld w;
        w.setStageRect({-500, -500, 1000, 1000});
        auto* player = new Fighter(&w, {0, 0}, kKindPlayer, 24, 56, playerPriority);
        auto* enemy = new Fighter(&w, {15, 0}, kKindGrunt, 4, 36, enemyPriority);
        player->attackBox({0, -5, 20, 10});
        enemy->attackBox({-20, -5, 20, 10});
        w.entities().add(player);
        w.entities().add(enemy);
        player->hits->scanHits();
        enemy->hits->scanHits();
        EXPECT_EQ(player->struck.size(), playerPriority <= enemyPriority ? 1u : 0u) << playerPriority;
        EXPECT_EQ(enemy->struck.size(), enemyPriority <= playerPriority ? 1u : 0u) << enemyPriority;
    }
}

TEST_F(WorldTest, HitScanHonoursMasksGuardsAndRemoval)
{
    auto* attacker = new Fighter(&world, {0, 0}, kKindPlayer, kCategoryEnemy, 0, 4);
    attacker->attackBox({0, -20, 40, 40});
    world.entities().add(attacker);
    auto* target = new Fighter(&world, {20, 0}, kKindGrunt, 0, kCategoryPlayer, 2);
    target->hits->boxes.push_back({kBoxBody, {-5, -5, 10, 10}, 2}); // a second body box under the attack
    world.entities().add(target);
    auto* hazard = new Fighter(&world, {20, 0}, kKindSpikeball, 0, kCategoryPlayer, 2); // not in the target mask
    world.entities().add(hazard);
    auto* deaf = new Fighter(&world, {20, 0}, kKindBigGrunt, 0, kCategoryProjectile, 2); // takes no player hits
    world.entities().add(deaf);

    attacker->hits->scanHits();
    ASSERT_EQ(attacker->struck, std::vector<Entity*>{target});
    EXPECT_EQ(attacker->touchedBoxes, 2); // one attack box listed once per body box it meets

    // Guard first: a touched guard box reports the target once, from the guard pass.
    target->hits->boxes.push_back({kBoxGuard, {-10, -10, 20, 20}, 3});
    attacker->hits->guardFirst = true;
    attacker->struck.clear();
    attacker->touchedBoxes = 0;
    attacker->hits->scanHits();
    EXPECT_EQ(attacker->struck.size(), 1u);
    EXPECT_EQ(attacker->touchedBoxes, 1);

    // A handler that removes the attacker ends the scan.
    auto* second = new Fighter(&world, {25, 0}, kKindGrunt, 0, kCategoryPlayer, 2);
    world.entities().add(second);
    attacker->hits->guardFirst = false;
    attacker->struck.clear();
    attacker->onStrike = [attacker](Entity&) { attacker->remove(); };
    attacker->hits->scanHits();
    EXPECT_EQ(attacker->struck.size(), 1u);
}

TEST_F(WorldTest, HitHandlersMayStartAnotherScan)
{
    auto* attacker = new Fighter(&world, {0, 0}, kKindPlayer, kCategoryEnemy, 0, 4);
    attacker->attackBox({-40, -40, 80, 80});
    world.entities().add(attacker);
    for (int i = 0; i < 3; ++i) world.entities().add(new Fighter(&world, {float(i * 5), 0}, kKindGrunt, 0, 4, 2));
    int nested = 0;
    attacker->onStrike = [&](Entity&) {
        if (nested++ == 0) attacker->hits->scanHits(); // the inner scan must not disturb the outer one
    };
    attacker->hits->scanHits();
    EXPECT_EQ(attacker->struck.size(), 6u); // 3 from the outer scan, 3 from the nested one
}

namespace {

// Records the order of the damage calls and answers as told.
class Victim : public Probe, public HitpointsDelegate {
public:
    explicit Victim(GameWorld* w) : Probe(w, {}) {}
    void onDamaged(Entity*, const DamageInfo&, const DamageResult& r, int amount) override
    {
        log += "damaged(" + std::to_string(amount) + (r.killed ? ",killed" : "") + ") ";
    }
    void onDamageRefused(Entity*, const DamageInfo&) override { log += "refused "; }
    bool canTakeDamage(Entity*, const DamageInfo&, int) override { return can; }
    bool damageApplies(Entity*, const DamageInfo&, int) override { return applies; }
    void onKilled(Entity&) override { log += "killed "; }

    std::string log;
    bool        can = true;
    bool        applies = true;
};

} // namespace

TEST_F(WorldTest, DamageLandsInItsOrder)
{
    struct Case {
        bool        can, applies;
        int         hp, amount;
        int         hpAfter;
        bool        applied;
        std::string log;
    };
    const Case cases[] = {
        {true, true, 5, 2, 3, true, "damaged(2) "},
        {true, true, 5, 5, 0, true, "damaged(5,killed) killed "},
        {true, true, 5, 9, 0, true, "damaged(9,killed) killed "}, // a negative result is stored as 0
        {false, true, 5, 2, 5, false, "refused "},
        {true, false, 5, 2, 5, true, "damaged(0) "},
        {true, true, 5, INT32_MIN, INT32_MAX, true, "damaged(-2147483648) "}, // no wrap-around
    };
    for (const Case& c : cases) {
        Victim* v = new Victim(&world);
        world.entities().add(v);
        v->can = c.can;
        v->applies = c.applies;
        HitpointsComponent hp(v, c.hp, v);
        const DamageResult r = hp.applyDamage(nullptr, DamageInfo(), c.amount);
        EXPECT_EQ(r.applied, c.applied) << c.log;
        EXPECT_EQ(hp.hp, c.hpAfter) << c.log;
        EXPECT_EQ(hp.maxHp, c.hp);
        EXPECT_EQ(v->log, c.log);
    }
    // Without a delegate the owner is removed at 0; a removed owner takes nothing.
    Probe* plain = probe({});
    HitpointsComponent hp(plain, 1, nullptr);
    EXPECT_TRUE(hp.applyDamage(nullptr, DamageInfo(), 1).killed);
    EXPECT_TRUE(plain->isRemoved());
    EXPECT_FALSE(hp.applyDamage(nullptr, DamageInfo(), 1).applied);
}

TEST_F(WorldTest, TargetableAnswersThroughItsDelegate)
{
    struct Yes : TargetableDelegate {
        bool targetClass() override { return true; }
    } yes;
    Probe p(&world, {});
    EXPECT_FALSE(TargetableComponent(&p, 1, 1, nullptr).targetClass());
    EXPECT_TRUE(TargetableComponent(&p, 1, 1, &yes).targetClass());
}

TEST(TrackPath, TokensBuildSegmentsOnTheTileGrid)
{
    struct Case {
        const char* text;
        float       length;
        bool        closed;
        Vec2        end;
        Rect        bounds;
    };
    const float diag = std::sqrt(2.0f) * 40.0f;
    const Case  cases[] = {
        {"0000", 160.0f, false, {160, 0}, {0, 0, 160, 0}},
        {"0246", 160.0f, true, {0, 0}, {0, 0, 40, 40}},
        {"h", std::sqrt(80.0f * 80.0f + 40.0f * 40.0f), false, {80, -40}, {0, -40, 80, 40}},
        {"h-H+", 2.0f * std::sqrt(8000.0f), true, {0, 0}, {0, 0, 80, 40}},
        {"1x5", 2.0f * diag, true, {0, 0}, {0, 0, 40, 40}}, // unknown characters are skipped
        {"q-Q", 2.0f * std::sqrt(160.0f * 160.0f + 1600.0f), true, {0, 0}, {0, 0, 160, 40}},
        {"", 0.0f, true, {0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const TrackPath path = parseTrackPath({100, 200}, c.text);
        EXPECT_NEAR(path.length(), c.length, 1e-3f) << c.text;
        EXPECT_EQ(path.isClosed(), c.closed) << c.text;
        const Vec2 end = path.pointAt(path.length());
        EXPECT_NEAR(end.x, 100 + c.end.x, 1e-3f) << c.text;
        EXPECT_NEAR(end.y, 200 + c.end.y, 1e-3f) << c.text;
        EXPECT_EQ(path.worldBounds(), c.bounds.offsetBy({100, 200})) << c.text;
    }
}

TEST(TrackPath, TheEndOfThePathIsItsEndPointNotItsStart)
{
    const TrackPath path = parseTrackPath({0, 0}, "0002");
    EXPECT_EQ(path.pointAt(0.0f), Vec2(0, 0));
    EXPECT_EQ(path.pointAt(60.0f), Vec2(60, 0));
    EXPECT_EQ(path.pointAt(160.0f), Vec2(120, 40));
    EXPECT_EQ(path.pointAt(160.0f + 0.004f), Vec2(120, 40)); // a rounding hair past the end
    // Summing the lengths in another order than the walk leaves such a hair.
    const TrackPath odd = parseTrackPath({0, 0}, "1111111");
    float total = 0.0f;
    for (int i = 0; i < 7; ++i) total += odd.segments()[size_t(i)].length;
    const Vec2 end = odd.pointAt(total);
    EXPECT_NEAR(end.x, 280.0f, 1e-3f);
    EXPECT_NEAR(end.y, 280.0f, 1e-3f);
    EXPECT_EQ(path.pointAt(500.0f), Vec2(0, 0)); // well beyond: the origin
}

TEST_F(WorldTest, MoversLoopPingPongOrStop)
{
    struct Case {
        const char* path;
        bool        repeat;
        float       travel;
        float       distance;
        int32_t     direction;
    };
    const Case cases[] = {
        {"00", true, 104.0f, 56.0f, -1}, // 80 long: 104 from 0 ends 24 back from the end
        {"0246", true, 200.0f, 40.0f, 1},
        {"00", false, 104.0f, 80.0f, 1},
        {"00", true, 300.0f, 20.0f, -1},            // turns at both ends within one step
        {"00", true, 80.0f * 7 + 10.0f, 70.0f, -1}, // many turns at once
        {"", true, 50.0f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        Probe               p(&world, {});
        TrackMoverComponent mover(&p, c.travel, parseTrackPath({10, 10}, c.path));
        mover.repeat = c.repeat;
        mover.advance(1.0f, {0, 5});
        EXPECT_NEAR(mover.distance(), c.distance, 1e-3f) << c.path << " " << c.travel;
        EXPECT_EQ(mover.direction(), c.direction) << c.path << " " << c.travel;
        const Vec2 expected = mover.path().pointAt(mover.distance()) + Vec2(0, 5);
        EXPECT_EQ(p.position, expected);
    }
}

TEST_F(WorldTest, RailsDrawACopyEveryTwentyUnitsOrSo)
{
    RecordingRenderDevice device;
    setRenderDevice(&device);
    {
        SpriteBatch   batch(6000);
        TextureRegion region;
        region.textureId = 1; // a region on no page draws nothing
        region.width = 40; // copies are a quarter of it: 10 x 10
        region.height = 40;
        struct Case {
            const char* path;
            int         copies;
        };
        // n = trunc(L / 20) + 1 copies spaced L / n apart, and the end point of an open path.
        for (const Case& c : {Case{"0", 3 + 1}, {"00", 5 + 1}, {"0246", 9}, {"", 0}}) {
            device.clear();
            parseTrackPath({0, 0}, c.path).drawRail(batch, region, colourWhite);
            batch.flushPending();
            size_t vertices = 0;
            for (const auto& d : device.draws) vertices += d.vertices.size();
            EXPECT_EQ(vertices, size_t(c.copies) * 6) << c.path;
        }
        device.clear();
        parseTrackPath({100, 50}, "0").drawRail(batch, region, colourWhite);
        batch.flushPending();
        const auto& v = device.draws.at(0).vertices;
        // The last copy sits centred on the end point (140, 50).
        float right = -1e9f;
        for (const BatchVertex& x : v) right = std::max(right, x.x);
        EXPECT_FLOAT_EQ(right, 145.0f);
    }
    setRenderDevice(nullptr);
}
