// Moves against solids: x then y, flat sides, one-way platforms from above,
// slopes that lift and keep a walker, the stage bounds, standing, dropping
// through platforms and snapping to the floor.

#include <gtest/gtest.h>

#include "tests/world/WorldFixture.h"

using namespace world_test;

TEST_F(WorldTest, FallingOntoAFloorStopsJustAboveIt)
{
    floor({-100, 100, 200, 20});
    Probe* p = probe({0, 70}); // box bottom 90: the floor is 10 below
    p->move({0, 30});
    EXPECT_NEAR(p->position.y + 20.0f, 99.99f, 1e-4f);
    EXPECT_EQ(p->contact.sides, kSideTop);
    EXPECT_EQ(p->contact.normal, Vec2(0, -1));
    EXPECT_TRUE(p->isOnGround());
}

TEST_F(WorldTest, WallsStopTheSideTheyFaceOnly)
{
    floor({100, -200, 40, 400});
    Probe* p = probe({50, 0}); // box right 60
    p->move({60, 0});
    EXPECT_NEAR(p->position.x + 10.0f, 99.99f, 1e-4f);
    EXPECT_EQ(p->contact.sides, kSideLeft);
    p->contact = ContactInfo();
    p->move({-30, 0});
    EXPECT_NEAR(p->position.x, 89.99f - 30.0f, 1e-3f);
    EXPECT_FALSE(p->contact.touched);

    // Inside a solid nothing pushes out, and the entity may leave either way.
    Probe* stuck = probe({120, 0});
    stuck->move({15, 0});
    EXPECT_FLOAT_EQ(stuck->position.x, 135.0f);
    stuck->move({0, 15});
    EXPECT_FLOAT_EQ(stuck->position.y, 15.0f);
}

TEST_F(WorldTest, OneWayPlatformsStopOnlyWhatFallsOntoThem)
{
    platform({-100, 0, 200, 20});
    Probe* p = probe({0, 50}); // below the platform
    p->move({0, -100});
    EXPECT_FLOAT_EQ(p->position.y, -50.0f); // jumped through
    EXPECT_FALSE(p->contact.touched);
    p->move({0, 100});
    EXPECT_NEAR(p->position.y, -20.01f, 1e-4f); // landed on it
    EXPECT_EQ(p->contact.sides, kSideTop);

    Probe* side = probe({-130, 10}); // level with the platform
    side->move({100, 0});
    EXPECT_FLOAT_EQ(side->position.x, -30.0f);

    Probe* flyer = probe({0, -50});
    flyer->mask = 9; // without the one-way layer
    flyer->move({0, 100});
    EXPECT_FLOAT_EQ(flyer->position.y, 50.0f);
    EXPECT_FALSE(flyer->isStandingOn(*world.solids()[0]));
}

TEST_F(WorldTest, WalkersFollowASlopeUpAndDownAndStepOffItsLowEnd)
{
    // Floor level 200 left of x 0; a 2:1 slope rising to the right from (0, 200)
    // to (160, 120); a floor at 120 from x 160 on.
    floor({-400, 200, 400, 40});
    slope({0, 120, 160, 80}, true);
    floor({160, 120, 400, 120});
    Probe* p = probe({-50, 200 - 20 - 0.01f});
    ASSERT_TRUE(p->isOnGround());
    float lastY = p->position.y;
    for (int i = 0; i < 60 && p->position.x < 150.0f; ++i) {
        p->velocity.x = 240.0f;
        steps(1);
        const Solid& s = *world.solids()[1];
        if (p->position.x > 5.0f) {
            // Feet 0.01 above the surface under the centre.
            EXPECT_NEAR(p->position.y + 20.0f, s.surfaceYAt(p->position.x) - 0.01f, 0.05f) << p->position.x;
            EXPECT_LE(p->position.y, lastY + 1e-3f);
        }
        lastY = p->position.y;
    }
    // On to the upper floor without catching on its edge, then back down the slope.
    for (int i = 0; i < 30; ++i) {
        p->velocity.x = 240.0f;
        steps(1);
    }
    EXPECT_GT(p->position.x, 200.0f);
    EXPECT_NEAR(p->position.y, 120 - 20 - 0.01f, 0.05f);
    for (int i = 0; i < 80; ++i) {
        p->velocity.x = -240.0f;
        steps(1);
        EXPECT_TRUE(p->isOnGround() || p->lastContact.sides & kSideTop) << "left the ground at x " << p->position.x;
    }
    EXPECT_LT(p->position.x, -20.0f);
    EXPECT_NEAR(p->position.y, 200 - 20 - 0.01f, 0.05f);
}

TEST_F(WorldTest, SlopesStopOnlyFallsFromAboveTheirSurface)
{
    const Solid* s = slope({0, 0, 80, 40}); // falling to the right
    Probe* above = probe({40, -40});          // feet at -20, surface at 20
    above->move({0, 100});
    EXPECT_NEAR(above->position.y + 20.0f, 19.99f, 1e-3f);
    EXPECT_EQ(above->contact.sides, kSideTop);
    EXPECT_NEAR(above->contact.normal.x, s->surfaceNormal().x, 1e-6f);

    Probe* below = probe({40, 80}); // under the slope: passes up through it
    below->move({0, -100});
    EXPECT_FLOAT_EQ(below->position.y, -20.0f);
}

TEST_F(WorldTest, StageBoundsStopWithAContactOnlyWhenNothingMoved)
{
    world.setStageRect({0, 0, 200, 200});
    Probe* p = probe({170, 100});
    const ContactInfo shortened = p->moveX(50);
    EXPECT_FLOAT_EQ(p->position.x, 190.0f);
    EXPECT_FALSE(shortened.touched);
    for (int i = 0; i < 3; ++i) {
        const ContactInfo pressed = p->moveX(50);
        EXPECT_TRUE(pressed.touched);
        EXPECT_EQ(pressed.sides, kSideLeft);
        EXPECT_FLOAT_EQ(p->position.x, 190.0f);
    }
    EXPECT_EQ(p->moveX(-500).touched, false);
    EXPECT_FLOAT_EQ(p->position.x, 10.0f);
    EXPECT_EQ(p->moveX(-1).sides, kSideRight);
}

TEST_F(WorldTest, DroppingThroughAPlatformNeedsNothingSolidUnderfoot)
{
    platform({-100, 100, 200, 10});
    Probe* p = probe({0, 80 - 0.01f});
    ASSERT_TRUE(p->isOnGround());
    EXPECT_TRUE(p->touchesBlockingSolid());
    EXPECT_NEAR(p->position.y, 82.0f - 0.01f, 1e-4f); // keeps the test move
    EXPECT_TRUE(world.solids()[0]->enabled);

    floor({-100, 300, 200, 10});
    Probe* grounded = probe({0, 280 - 0.01f});
    EXPECT_FALSE(grounded->touchesBlockingSolid());
    EXPECT_NEAR(grounded->position.y, 280 - 0.01f, 1e-4f);

    // Over a platform but inside a solid wall: blocked, and left where it was.
    platform({-100, 500, 200, 10});
    floor({-5, 400, 10, 100});
    Probe* blocked = probe({0, 480 - 0.01f});
    EXPECT_FALSE(blocked->touchesBlockingSolid());
    EXPECT_NEAR(blocked->position.y, 480 - 0.01f, 1e-4f);
}

TEST_F(WorldTest, ZonesAreNeverMetNorStoodOn)
{
    Zone* z = zone<Zone>(Rect{-100, 100, 200, 50});
    Probe* p = probe({0, 70});
    p->move({0, 60});
    EXPECT_FLOAT_EQ(p->position.y, 130.0f);
    EXPECT_FALSE(p->isStandingOn(*z));
    EXPECT_FALSE(raycastSolids(world, {0, 0}, {0, 400}, 0xFF).hit);
}

TEST_F(WorldTest, SnapToGroundReachesTwentyUnitsDown)
{
    floor({-100, 100, 200, 20});
    Probe* close = probe({0, 65}); // feet 15 above
    close->snapToGround();
    EXPECT_NEAR(close->position.y, 79.99f, 1e-3f);
    Probe* far = probe({0, 50}); // feet 30 above
    far->snapToGround();
    EXPECT_FLOAT_EQ(far->position.y, 50.0f);
}

TEST_F(WorldTest, StandingOnASlopeIgnoresTheSolidsBesideIt)
{
    SolidBasic* s = slope({0, 0, 80, 40});   // falls to the right
    floor({80, 30, 100, 40});                // top inside the slope's height, touching it
    floor({80, 100, 100, 40});               // top below the slope
    Probe* p = probe({40, 20 - 20 - 0.01f}); // on the slope's surface at x 40
    ASSERT_TRUE(p->isStandingOn(*s));
    const std::vector<Solid*> ignored = p->slopeNeighbours();
    ASSERT_EQ(ignored.size(), 1u);
    EXPECT_EQ(ignored[0], world.solids()[1].get());
}
