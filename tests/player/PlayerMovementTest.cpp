// The player's movement on the fixture level, driven by scripted keys: run and
// slide, jumps by how long the button is held, the late ground jump, the hover
// jump, dropping through a platform, the bounce under a ceiling, the slope,
// dash lengths and the charge, the rail grind and the bounds of a scrolling stage.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "game/player/EnemyBullet.h"
#include "tests/player/PlayerFixture.h"

namespace player_test {
namespace {

Keys right()
{
    Keys k;
    k.right = true;
    return k;
}
Keys left()
{
    Keys k;
    k.left = true;
    return k;
}
Keys jump(Keys k = Keys())
{
    k.jump = true;
    return k;
}
Keys dash(Keys k = Keys())
{
    k.dash = true;
    return k;
}

using PlayerMovement = PlayerTest;

TEST_F(PlayerMovement, SpawnsOnTheFloorAndRunsThenSlides)
{
    spawnPlayer(Vec2(100.0f, -50.0f)); // 14 above the floor: snapped down
    EXPECT_NEAR(player->position.y, kStandY, 0.001f);
    EXPECT_EQ(player->state, PlayerState::Idle);

    steps(30, right());
    EXPECT_NEAR(player->position.x, 100.0f + 320.0f * 0.5f, 0.01f); // 320 units per second for half a second
    EXPECT_EQ(player->facing(), 1);
    const float stopAt = player->position.x;
    steps(20);
    // Without input the run speed halves every step: 320 / 60 · (1/2 + 1/4 + ...).
    EXPECT_NEAR(player->position.x - stopAt, 320.0f / 60.0f, 0.01f);
    EXPECT_EQ(player->runSpeed, 0.0f);

    steps(3, left());
    EXPECT_EQ(player->facing(), -1);
}

// The step (counted from the press) on which the rise ends and the fall force
// begins, by how many steps the button is held.
TEST_F(PlayerMovement, RiseEndsByHowLongTheButtonIsHeld)
{
    struct Case {
        int holdSteps;
        int riseEndsOnStep;
    };
    const Case cases[] = {{3, 7}, {6, 7}, {10, 16}, {15, 16}, {20, 21}};
    float lastPeak = 0.0f;
    int   lastEnd = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holdSteps);
        world.entities().clear();
        held = Keys();
        spawnPlayer();
        const float startY = player->position.y;
        int   endedOn = -1;
        float peak = startY;
        for (int s = 1; s <= 40; ++s) {
            step(s <= c.holdSteps ? jump() : Keys());
            if (s == 1) {
                EXPECT_EQ(player->state, PlayerState::Jump);
                EXPECT_EQ(player->jumpState, JumpState::JumpUp);
            }
            if (endedOn < 0 && player->jump.applyFallForce) endedOn = s;
            peak = std::min(peak, player->position.y);
        }
        EXPECT_EQ(endedOn, c.riseEndsOnStep);
        if (c.riseEndsOnStep != lastEnd) EXPECT_LT(peak, lastPeak) << "a longer rise goes higher";
        else EXPECT_EQ(peak, lastPeak) << "the same rise for presses of one band";
        lastPeak = peak;
        lastEnd = c.riseEndsOnStep;
        steps(60);
        EXPECT_EQ(player->state, PlayerState::Idle);
        EXPECT_NEAR(player->position.y, startY, 0.01f);
    }
}

TEST_F(PlayerMovement, AFullJumpRisesItsHeightAndFallsAfterThirtySteps)
{
    spawnPlayer();
    const float startY = player->position.y;
    steps(29, jump());
    EXPECT_EQ(player->jumpState, JumpState::JumpUp);
    // No gravity while the button is held: the rise is the sum of the profile's steps.
    float rise = 0.0f;
    for (int f = 0; f < 29; ++f) rise += jumpSpeedAt(140.0f, 30, f) / 60.0f;
    EXPECT_NEAR(startY - player->position.y, rise, 0.01f);
    step(jump());
    EXPECT_EQ(player->jumpState, JumpState::JumpFall);
    EXPECT_EQ(player->stateFrame, 0);
}

// Walking off the ledge: a jump on the 4th airborne step is still a ground
// jump; on the 5th it is the hover jump, or nothing once that is used.
TEST_F(PlayerMovement, LateGroundJumpUpToTheFourthAirborneStep)
{
    struct Case {
        int       airborneStep;
        bool      hoverUsed;
        bool      jumps;
        JumpState kind;
    };
    const Case cases[] = {
        {4, false, true, JumpState::JumpUp},
        {5, false, true, JumpState::JumpHover},
        {4, true, true, JumpState::JumpUp},
        {5, true, false, JumpState::JumpUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.airborneStep << (c.hoverUsed ? " hover used" : ""));
        world.entities().clear();
        held = Keys();
        spawnPlayer(Vec2(30.0f, -60.0f));
        int airborne = 0;
        for (int s = 0; s < 60 && airborne < c.airborneStep - 1; ++s) {
            step(left());
            if (!player->isOnGround()) ++airborne;
        }
        ASSERT_EQ(player->onFloorFrames, -(c.airborneStep - 1));
        player->airJumpUsed = c.hoverUsed;
        step(jump(left()));
        EXPECT_EQ(player->onFloorFrames, -c.airborneStep);
        EXPECT_EQ(player->state == PlayerState::Jump, c.jumps);
        if (c.jumps) {
            EXPECT_EQ(player->jumpState, c.kind);
        }
    }
}

TEST_F(PlayerMovement, HoverJumpOncePerAirtime)
{
    spawnPlayer();
    steps(10, jump());
    steps(5);
    step(jump());
    EXPECT_EQ(player->jumpState, JumpState::JumpHover);
    EXPECT_TRUE(player->airJumpUsed);
    steps(5);
    steps(5, jump());
    EXPECT_EQ(player->jumpState, JumpState::JumpFall) << "no second hover";
    EXPECT_EQ(world.runState().jumps, 2);
    stepUntil(200, Keys(), [&]() { return player->state == PlayerState::Idle; });
    EXPECT_FALSE(player->airJumpUsed) << "landing gives it back";
}

TEST_F(PlayerMovement, DownAndJumpDropsThroughAPlatformButNotAFloor)
{
    spawnPlayer(Vec2(300.0f, kPlatformTop - 40.0f));
    EXPECT_NEAR(player->position.y, kPlatformTop - 36.01f, 0.001f);
    Keys downJump = jump();
    downJump.down = true;
    step(downJump);
    EXPECT_EQ(player->jumpState, JumpState::JumpFall);
    EXPECT_TRUE(player->jump.isFallThru);
    EXPECT_GT(player->position.y + 36.0f, kPlatformTop) << "below the platform's top";
    stepUntil(120, Keys(), [&]() { return player->state == PlayerState::Idle; });
    EXPECT_NEAR(player->position.y, kStandY, 0.001f);

    // On the floor the same keys end in standing on it.
    step(downJump);
    steps(2);
    EXPECT_EQ(player->state, PlayerState::Idle);
    EXPECT_NEAR(player->position.y, kStandY, 0.001f);
}

TEST_F(PlayerMovement, DropInTheAirHasNoHorizontalControl)
{
    spawnPlayer(Vec2(100.0f, -300.0f)); // too high to snap
    Keys downJump = jump(right());
    downJump.down = true;
    step(downJump);
    EXPECT_EQ(player->jumpState, JumpState::JumpFall);
    const float x = player->position.x;
    steps(10, right());
    EXPECT_EQ(player->position.x, x);
}

TEST_F(PlayerMovement, BounceEndsAtTheCeilingOrAfterSixteenSteps)
{
    spawnPlayer(Vec2(600.0f, kCeiling.bottom() + 37.0f)); // one unit under the ceiling, in the air
    player->startBounceJump(Vec2(1.0f, 0.0f));
    const int underCeiling = stepUntil(20, Keys(), [&]() { return player->jumpState == JumpState::JumpFall; });
    EXPECT_GT(underCeiling, 0);
    EXPECT_LE(underCeiling, 3);

    world.entities().clear();
    spawnPlayer(Vec2(100.0f, -300.0f));
    player->startBounceJump(Vec2(1.0f, 0.0f));
    EXPECT_EQ(stepUntil(20, Keys(), [&]() { return player->jumpState == JumpState::JumpFall; }), 16);
    EXPECT_EQ(player->facing(), 1) << "the bounce keeps the facing";
}

TEST_F(PlayerMovement, WalksUpTheSlopeOntoTheHighFloor)
{
    spawnPlayer(Vec2(860.0f, -40.0f));
    float lastY = player->position.y;
    for (int s = 0; s < 60; ++s) {
        step(right());
        EXPECT_LE(player->position.y, lastY + 0.001f);
        if (player->position.x > kSlope.x + 18.0f && player->position.x < kSlope.right()) {
            const Solid* slope = world.solids()[5].get();
            EXPECT_NEAR(player->position.y + 36.0f, slope->surfaceYAt(player->position.x), 0.05f);
        }
        lastY = player->position.y;
    }
    EXPECT_GT(player->position.x, kHighFloor.x + 40.0f);
    EXPECT_NEAR(player->position.y, kHighFloor.y - 36.01f, 0.01f);
    EXPECT_EQ(player->state, PlayerState::Idle);
}

// A tapped dash lasts 12 steps, a held one 36.
TEST_F(PlayerMovement, DashLengthByHowLongTheButtonIsHeld)
{
    struct Case {
        int holdSteps;
        int lasts;
    };
    for (const Case c : {Case{1, 12}, Case{8, 12}, Case{20, 21}, Case{60, 36}}) {
        SCOPED_TRACE(c.holdSteps);
        world.entities().clear();
        held = Keys();
        spawnPlayer();
        int dashing = 0;
        for (int s = 1; s <= 60; ++s) {
            step(s <= c.holdSteps ? dash() : Keys());
            if (player->state == PlayerState::Dash) ++dashing;
        }
        // The step that ends the dash runs in Dash too.
        EXPECT_EQ(dashing + 1, c.lasts);
    }
}

TEST_F(PlayerMovement, DashChargeReturnsFortyStepsLaterOnTheGround)
{
    spawnPlayer();
    step(dash());
    EXPECT_EQ(player->dashCharges, 0);
    int end = stepUntil(60, Keys(), [&]() { return player->state != PlayerState::Dash; });
    ASSERT_GT(end, 0);
    step(dash());
    EXPECT_EQ(player->state, PlayerState::Idle) << "no charge: no second dash";
    const int back = stepUntil(80, Keys(), [&]() { return player->dashCharges == 1; });
    EXPECT_EQ(back, 39) << "40 steps after the dash's last one";
    EXPECT_GT(player->dashFlashFrames, 0);

    // A dash in the air gets its charge back only on landing.
    world.entities().clear();
    held = Keys();
    spawnPlayer(Vec2(-600.0f, -500.0f)); // high over the pit
    step(dash());
    stepUntil(60, Keys(), [&]() { return player->state != PlayerState::Dash; });
    steps(45);
    ASSERT_FALSE(player->isOnGround());
    EXPECT_EQ(player->dashCharges, 0);
    EXPECT_GE(player->framesSinceDash, 40);
    stepUntil(200, Keys(), [&]() { return player->isOnGround(); });
    step();
    EXPECT_EQ(player->dashCharges, 1);
}

TEST_F(PlayerMovement, ASecondDashDuringADashIsRefused)
{
    spawnPlayer();
    steps(5, dash());
    const int frame = player->stateFrame;
    step(Keys());
    step(dash());
    EXPECT_EQ(player->state, PlayerState::Dash);
    EXPECT_EQ(player->stateFrame, frame + 2) << "the dash goes on; it did not restart";
}

// A backward dash slides on the way it went, not the way the player faces.
TEST_F(PlayerMovement, BackwardDashSlidesBackward)
{
    spawnPlayer(Vec2(800.0f, -60.0f));
    ASSERT_EQ(player->facing(), 1);
    step(dash(left()));
    EXPECT_EQ(player->dashDir, -1);
    EXPECT_EQ(player->facing(), 1);
    stepUntil(60, Keys(), [&]() { return player->state != PlayerState::Dash; });
    EXPECT_LT(player->runSpeed, 0.0f);
    const float x = player->position.x;
    steps(3);
    EXPECT_LT(player->position.x, x);
}

TEST_F(PlayerMovement, DashEatsOrdinaryBulletsAheadOnly)
{
    spawnPlayer(Vec2(800.0f, -60.0f));
    auto* ahead = world.fireEnemyBullet(*dummy(Vec2(850.0f, -36.0f), 4.0f), Vec2(-1.0f, 0.0f), kEnemyBulletSlow);
    auto* behind = new EnemyBullet(&world, Vec2(700.0f, -36.0f), Vec2(-1.0f, 0.0f), kEnemyBulletSlow);
    world.entities().add(behind);
    BulletDef flameDef = kEnemyBulletFlame;
    flameDef.range = 500.0f;
    auto* flame = new EnemyBullet(&world, Vec2(840.0f, -36.0f), Vec2(-1.0f, 0.0f), flameDef);
    world.entities().add(flame);
    const int64_t aheadId = ahead->id(), behindId = behind->id(), flameId = flame->id();

    step(dash());
    EXPECT_EQ(world.entities().find(aheadId), nullptr);
    EXPECT_NE(world.entities().find(behindId), nullptr);
    EXPECT_NE(world.entities().find(flameId), nullptr);
    EXPECT_EQ(world.runState().bulletsEaten, 1);
    const ComboTracker& combo = player->comboTracker();
    EXPECT_EQ(combo.bulletsEaten, 1);
    ASSERT_EQ(combo.bonuses.size(), 1u);
    EXPECT_EQ(combo.bonuses[0].key, "bullet_eater");
    EXPECT_EQ(combo.points, 10);
    EXPECT_EQ(world.pendingHitPause().pauseFrames, 6);
    EXPECT_EQ(world.pendingHitPause().delayFrames, 2);
}

TEST_F(PlayerMovement, RailGrindTurnsAtTheWallAndKeepsMomentumAfterAJump)
{
    spawnPlayer(Vec2(1700.0f, kRail.y - 40.0f));
    step();
    EXPECT_EQ(player->state, PlayerState::RailGrind);
    steps(3);
    EXPECT_NEAR(player->railVelocity.x, 480.0f, 0.01f) << "cruising speed without input";

    const int turned = stepUntil(120, Keys(), [&]() { return player->facing() == -1; });
    ASSERT_GT(turned, 0);
    EXPECT_NEAR(player->position.x, kRailWall.x - 18.0f, 1.0f) << "turned at the wall";
    steps(5);
    EXPECT_LT(player->railVelocity.x, 0.0f);
    EXPECT_LT(player->position.x, kRailWall.x - 18.0f);

    steps(10, left());
    EXPECT_NEAR(player->railVelocity.x, -640.0f, 0.01f) << "top speed with a direction held";
    step(jump());
    ASSERT_EQ(player->state, PlayerState::Jump);
    const float v0 = player->railVelocity.x;
    steps(10);
    EXPECT_NEAR(player->railVelocity.x, v0 * std::pow(0.97f, 10.0f), 0.05f);
}

// The pads' launches, started directly: a dash pad's push goes on in Idle,
// Dash and Jump and covers its distance (as the profile's steps add up); a jump
// pad's only while rising or falling in a jump.
TEST_F(PlayerMovement, ForcedMovesCoverTheirDistanceWhileTheStateAllows)
{
    spawnPlayer(Vec2(300.0f, -40.0f));
    const float x0 = player->position.x;
    player->startForcedMove(2, Vec2(240.0f, 0.0f), 40);
    steps(45);
    float covered = 0.0f;
    for (int f = 0; f < 40; ++f) covered += jumpSpeedAt(240.0f, 40, f) / 60.0f;
    EXPECT_EQ(player->forcedMoveMode, 0);
    EXPECT_NEAR(player->position.x - x0, covered, 0.01f);

    player->startForcedMove(1, Vec2(0.0f, -160.0f), 30);
    step();
    EXPECT_EQ(player->forcedMoveMode, 0) << "a jump pad's launch needs a jump";
    EXPECT_NEAR(player->position.y, kStandY, 0.001f);

    Keys jump;
    jump.jump = true;
    step(jump);
    player->startForcedMove(1, Vec2(0.0f, -160.0f), 30);
    const float y0 = player->position.y;
    step(jump);
    EXPECT_EQ(player->forcedMoveMode, 1);
    // The rise's second step and the launch's first, together.
    EXPECT_NEAR(player->position.y, y0 - (jumpSpeedAt(140.0f, 30, 1) + jumpSpeedAt(160.0f, 30, 0)) / 60.0f, 0.01f);
}

TEST_F(PlayerMovement, ScrollingStageHoldsThePlayerInsideTheView)
{
    world.setStageRect(kStage2);
    world.setCurrentStage("s2");
    spawnPlayer(Vec2(3100.0f, -60.0f));
    world.camera().position = Vec2(3300.0f, -200.0f);
    const Rect view = world.camera().viewRect();
    ASSERT_GT(view.x, kStage2.x + 100.0f);
    ASSERT_LT(view.x, 3100.0f);
    stepUntil(200, left(), [&]() { return player->position.x <= view.x + 18.5f; });
    steps(10, left());
    EXPECT_NEAR(player->position.x, view.x + 18.0f, 0.01f);
    EXPECT_NE(player->lastContact.sides & kSideRight, 0) << "the view's edge is a contact";

    // A stage that does not scroll holds it at the stage's edge only.
    world.setStageRect(kStage1);
    world.setCurrentStage("s1");
    player->position = Vec2(-1100.0f, 400.0f - 36.01f);
    steps(40, left());
    EXPECT_NEAR(player->position.x, kPitWall.right() + 18.01f, 0.02f);
}

} // namespace
} // namespace player_test
