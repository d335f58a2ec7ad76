// The per-step order of an entity: gravity as a fall speed, push-back, the
// colliding move, the clamp into the stage bounds and the contact hand-over.

#include <cmath>

#include <gtest/gtest.h>

#include "tests/world/WorldFixture.h"

using namespace world_test;

TEST_F(WorldTest, FallSpeedGrowsWithStepsInTheAirAndResetsOnLanding)
{
    Probe* p = probe({0.0f, 0.0f});
    std::vector<float> speeds;
    for (int i = 0; i < 18; ++i) {
        steps(1);
        speeds.push_back(p->lastVelocity.y);
    }
    // 3 k², k = steps in the air (at least 1), capped at 640 from the 16th step.
    const std::vector<float> expected = {3, 3, 12, 27, 48, 75, 108, 147, 192, 243, 300, 363, 432, 507, 588, 640, 640, 640};
    EXPECT_EQ(speeds, expected);

    // Standing on a floor: pressed down with 3 each step, fallSteps back to 0.
    floor({-100.0f, 200.0f, 200.0f, 20.0f});
    p->position = {0.0f, 200.0f - 20.0f - 0.01f};
    p->fallSteps = 9;
    steps(3);
    EXPECT_FLOAT_EQ(p->lastVelocity.y, 3.0f);
    EXPECT_EQ(p->fallSteps, 0);
    EXPECT_NEAR(p->position.y, 179.99f, 1e-3f);
}

TEST_F(WorldTest, PushBackDecaysAndStopsBelowOneUnitPerSecond)
{
    Probe* p = probe({0.0f, 0.0f});
    p->gravity = false;
    p->addPushBack({10.0f, 0.0f});
    std::vector<float> used;
    for (int i = 0; i < 24; ++i) {
        steps(1);
        used.push_back(p->lastVelocity.x);
    }
    // 10 · 0.9^n while 10 · 0.9^(n+1) stays at or above 1: the 22nd push is the last.
    for (int i = 0; i < 22; ++i) EXPECT_NEAR(used[size_t(i)], 10.0f * std::pow(0.9f, float(i)), 1e-3f) << i;
    EXPECT_EQ(used[22], 0.0f);
    EXPECT_EQ(p->pushBack, Vec2());

    // A stronger push keeps the longer length in the new direction.
    p->addPushBack({0.0f, 3.0f});
    p->addPushBack({-5.0f, 0.0f});
    EXPECT_EQ(p->pushBack, Vec2(-5.0f, 0.0f));
    p->addPushBack({0.0f, 2.0f});
    EXPECT_EQ(p->pushBack, Vec2(0.0f, 5.0f));
}

TEST_F(WorldTest, FrozenEntityKeepsItsPlaceAndIsNotClamped)
{
    world.setStageRect({0.0f, 0.0f, 100.0f, 100.0f});
    Probe* p = probe({500.0f, -500.0f});
    p->frozen = true;
    p->velocity = {100.0f, 100.0f};
    p->pushBack = {50.0f, 0.0f};
    steps(3);
    EXPECT_EQ(p->position, Vec2(500.0f, -500.0f));
    EXPECT_FALSE(p->isRemoved());
    EXPECT_FALSE(p->lastContact.touched);
}

TEST_F(WorldTest, ClampPushesInFromTheSidesAndTopButRemovesWhatFellBelow)
{
    world.setStageRect({0.0f, 0.0f, 400.0f, 300.0f}); // bounds: y from -80 to 300
    struct Case {
        Vec2    at;
        Vec2    expected;
        int32_t sides;
        Vec2    normal;
    };
    const Case cases[] = {
        {{-30.0f, 100.0f}, {10.0f, 100.0f}, kSideRight, {1.0f, 0.0f}},
        {{420.0f, 100.0f}, {390.0f, 100.0f}, kSideLeft, {-1.0f, 0.0f}},
        {{200.0f, -150.0f}, {200.0f, -60.0f}, kSideBottom, {0.0f, 1.0f}},
        {{-30.0f, -150.0f}, {10.0f, -60.0f}, kSideRight | kSideBottom, Vec2(1.0f, 1.0f).normalized()},
        {{200.0f, 310.0f}, {200.0f, 310.0f}, 0, {}}, // straddles the bottom: left alone
    };
    for (const Case& c : cases) {
        Probe p(&world, c.at);
        p.clampInto(p.boundsRect());
        EXPECT_EQ(p.position, c.expected);
        EXPECT_EQ(p.contact.sides, c.sides);
        EXPECT_NEAR(p.contact.normal.x, c.normal.x, 1e-6f);
        EXPECT_NEAR(p.contact.normal.y, c.normal.y, 1e-6f);
        EXPECT_FALSE(p.isRemoved());
    }
    Probe* below = probe({200.0f, 321.0f}); // box top 301: wholly below
    below->gravity = false;
    const int64_t id = below->id();
    steps(1);
    EXPECT_EQ(world.entities().find(id), nullptr);
}

TEST_F(WorldTest, ContactOfAStepIsHandedToTheNextAsLastContact)
{
    floor({-100.0f, 100.0f, 200.0f, 20.0f});
    Probe* p = probe({0.0f, 60.0f});
    p->velocity = {0.0f, 1200.0f}; // 20 units this step plus the fall speed
    steps(1);
    EXPECT_TRUE(p->lastContact.touched);
    EXPECT_EQ(p->lastContact.sides, kSideTop);
    EXPECT_FALSE(p->contact.touched); // cleared for the next step
    steps(1);                         // resting: the fall speed of 3 meets the floor again
    EXPECT_EQ(p->lastContact.sides, kSideTop);
}

TEST_F(WorldTest, IdsGrowAndVarianceStaysWithinThirtyPercent)
{
    Probe a(&world, {}), b(&world, {});
    EXPECT_EQ(b.id(), a.id() + 1);
    for (int i = 0; i < 200; ++i) {
        Probe p(&world, {});
        EXPECT_GE(p.variance, 0.7f);
        EXPECT_LE(p.variance, 1.3f);
        EXPECT_GE(p.clock, 0.0f);
        EXPECT_LE(p.clock, 1000.0f);
    }
}

TEST_F(WorldTest, OffscreenOnlyCountsInTheActiveState)
{
    world.camera() = Camera(nullptr, {0.0f, 0.0f, 1920.0f, 1080.0f}, Rect());
    world.camera().zoom = 2.0f; // view 960 x 540 around (0, 0)
    Probe* near = probe({470.0f, 0.0f});  // box reaches x 480: inside the view shrunk by 30? no: 450
    Probe* inside = probe({400.0f, 0.0f});
    EXPECT_FALSE(near->isOffscreen()); // not Active
    world.setState(kStateActive);
    EXPECT_TRUE(near->isOffscreen());
    EXPECT_FALSE(inside->isOffscreen());
}
