// Perception: the ground spans an enemy stands on (walls, touching and lower
// platforms, slopes, the stage's edge), room ahead and behind, sight by view
// type, reach, and the jump and drop probes.

#include <gtest/gtest.h>

#include "game/world/Solid.h"
#include "tests/enemies/EnemyFixture.h"

using namespace enemy_test;

namespace {

class AgentTest : public EnemyTest {
protected:
    void solid(Rect r, bool oneWay = false, bool slope = false, bool flip = false)
    {
        world->addSolid(std::make_unique<SolidBasic>(world.get(), r, oneWay, slope, flip, -1, false, false, false,
                                                     false, false, false, ""));
    }
    // An enemy of the grunt's tuning with another view, on the floor at x.
    Enemy* viewer(int32_t viewType, float x, int32_t facing)
    {
        EnemyParams p = loadEnemyParams(kKindGrunt);
        p.viewType = viewType;
        p.sightMask = viewType == kViewOmni ? 0 : 9;
        p.viewConeSpan = kPi / 2.0f;
        auto* e = new Enemy(world.get(), {x, kFloorY - float(p.height) / 2.0f - 0.01f}, kKindGrunt, p);
        e->setFacing(facing);
        world->entities().add(e);
        return e;
    }
};

} // namespace

TEST_F(AgentTest, GroundSpansEndAtWallsLowerStepsAndTheStageButCrossTouchingPlatforms)
{
    // Up in the air: A and B touch at one height; C, 10 lower, overlaps B's
    // right end; D, 10 higher, overlaps A's left end (its side is a wall); a
    // slope S climbs to the right from E's right edge; a block stands on E.
    solid({-600, -100, 200, 20});                   // A
    solid({-400, -100, 200, 20});                   // B
    solid({-210, -90, 210, 20});                    // C
    solid({-700, -110, 120, 20});                   // D
    solid({200, -100, 300, 20});                    // E
    solid({500, -140, 80, 40}, false, true, true);  // S
    solid({300, -140, 20, 40});                     // the block
    struct Case {
        const char* what;
        float       x, surface;
        float       left, right;
    } cases[] = {
        {"on B: A joins, D's side and the lower C end it", -300, -100, -580, -200},
        {"on C: B's side ends it, nothing beyond its right edge", -100, -90, -200, 0},
        {"on E right of the block: the slope continues it", 400, -100, 320, 580},
        {"on the floor: the stage's edge and the wall", 0, kFloorY, -800, kWallX},
    };
    for (const Case& c : cases) {
        TestPlayer standing(world.get(), {c.x, c.surface - 36.0f - 0.01f});
        const GroundSpan span = groundSpan(standing, kDefaultSolidMask);
        ASSERT_TRUE(span.found) << c.what;
        EXPECT_NEAR(span.left, c.left, 0.01f) << c.what;
        EXPECT_NEAR(span.right, c.right, 0.01f) << c.what;
    }
    // The span across the slope reaches the slope's top.
    TestPlayer onSlopeSide(world.get(), {400, -100 - 36.0f - 0.01f});
    const GroundSpan withSlope = groundSpan(onSlopeSide, kDefaultSolidMask);
    EXPECT_NEAR(withSlope.top, -140.0f, 0.01f);
    EXPECT_NEAR(withSlope.bottom, -100.0f, 0.01f);
    TestPlayer inAir(world.get(), {0, -300});
    EXPECT_FALSE(groundSpan(inAir, kDefaultSolidMask).found);

    world->setStageRect({-500.0f, -600.0f, 1000.0f, 1200.0f});
    TestPlayer onFloor(world.get(), {0, kFloorY - 36.0f - 0.01f});
    const GroundSpan clipped = groundSpan(onFloor, kDefaultSolidMask);
    EXPECT_NEAR(clipped.left, -500.0f, 0.01f);
    EXPECT_NEAR(clipped.right, 500.0f, 0.01f);
}

TEST_F(AgentTest, RoomAheadAndBehindTakeHalfTheWidthAndNeverGoBelowZero)
{
    Enemy* e = viewer(kViewBounds, -700.0f, 1);
    const float half = e->width / 2.0f;
    Perception p = e->agent().findTarget();
    EXPECT_EQ(p.target, nullptr); // no player: no target, but the ground still counts
    EXPECT_EQ(p.toTarget, Vec2());
    EXPECT_FALSE(p.facingTarget);
    EXPECT_NEAR(p.roomAhead, kWallX - (-700.0f) - half, 0.01f);
    EXPECT_NEAR(p.roomBehind, 100.0f - half, 0.01f);
    e->setFacing(-1);
    p = e->agent().findTarget();
    EXPECT_NEAR(p.roomAhead, 100.0f - half, 0.01f);
    e->position.x = kFloorLeft + 5.0f;
    EXPECT_EQ(e->agent().findTarget().roomAhead, 0.0f);
}

TEST_F(AgentTest, SightByViewTypeAndLineOfSight)
{
    solid({200, 250, 20, 150}); // a wall on the floor between x 200 and 220
    TestPlayer* player = addPlayer(400.0f);
    struct Case {
        const char* what;
        int32_t     view;
        int32_t     facing;
        Vec2        playerAt; // centre
        bool        seen, reachable;
    } cases[] = {
        {"bounds: ahead behind the wall, which also parts the floor", kViewBounds, 1, {400, kFloorY - 36.01f}, false,
         false},
        {"bounds: ahead on the floor, clear", kViewBounds, 1, {150, kFloorY - 36.01f}, true, true},
        {"bounds: behind, out of the near square", kViewBounds, -1, {150, kFloorY - 36.01f}, false, true},
        {"bounds: near, behind", kViewBounds, -1, {60, kFloorY - 36.01f}, true, true},
        {"bounds: on the platform above, over the band", kViewBounds, 1, {50, kOneWayY - 36.01f}, false, false},
        {"omni: through the wall", kViewOmni, 1, {400, kFloorY - 36.01f}, true, false},
        {"omni: on the platform above", kViewOmni, 1, {50, kOneWayY - 36.01f}, true, false},
        {"cone: a zero view direction covers every side", kViewCone, -1, {150, kFloorY - 36.01f}, true, true},
        {"cone: beyond the view distance", kViewCone, 1, {760, kFloorY - 36.01f}, false, false},
    };
    for (const Case& c : cases) {
        Enemy* e = viewer(c.view, 0.0f, c.facing);
        player->position = c.playerAt;
        const Perception p = e->agent().findTarget();
        EXPECT_EQ(p.target, player) << c.what;
        EXPECT_EQ(p.seen != nullptr, c.seen) << c.what;
        EXPECT_EQ(p.reachable != nullptr, c.reachable) << c.what;
        EXPECT_EQ(p.toTarget, player->position - e->position) << c.what;
        EXPECT_EQ(p.facingTarget, (c.facing > 0) == (player->position.x > e->position.x)) << c.what;
        e->remove();
        steps(1);
    }
}

TEST_F(AgentTest, JumpAndDropProbes)
{
    // Under the one-way platform (150 above the floor): a grunt (jump height
    // 3 tiles) finds it above and room to rise through it.
    Enemy* under = place(kKindGrunt, -50.0f);
    JumpOptions o = under->agent().jumpOptions();
    EXPECT_TRUE(o.canJumpUp);
    EXPECT_FALSE(o.canDropDown); // the floor is no one-way platform

    // Under the solid ledge: its underside is in the way.
    Enemy* ceiling = place(kKindGrunt, -600.0f);
    EXPECT_FALSE(ceiling->agent().jumpOptions().canJumpUp);

    // On the one-way platform: the floor lies 150 below, within 4 tiles.
    Enemy* above = place(kKindGrunt, -50.0f, kOneWayY);
    EXPECT_TRUE(above->agent().jumpOptions().canDropDown);
    // In the air neither.
    above->position.y -= 200.0f;
    o = above->agent().jumpOptions();
    EXPECT_FALSE(o.canJumpUp || o.canDropDown);
}
