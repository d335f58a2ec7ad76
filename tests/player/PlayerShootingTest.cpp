// The player's gun: the cadence as it heats up, the overheat lock and the
// recharge, when a shot may start in a jump, the recoil and hang time of shots
// in the air, and the target search through the aim rings (line of sight,
// lead) and along the floor (walls end it, slopes are followed).

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "game/player/PlayerBullet.h"
#include "tests/player/PlayerFixture.h"

namespace player_test {
namespace {

Keys shoot(Keys k = Keys())
{
    k.shoot = true;
    return k;
}

int32_t playerShotsInFlight(GameWorld& world)
{
    int32_t n = 0;
    for (Entity* e : world.entities().items())
        if (e->isOfKind(kKindBullet) && static_cast<Bullet*>(e)->isPlayerOwned()) ++n;
    return n;
}

using PlayerShooting = PlayerTest;

TEST_F(PlayerShooting, CadenceSlowsWithHeatAndTheLastRoundLocksTheGun)
{
    spawnPlayer();
    std::vector<int> shots;
    for (int s = 0; s < 300; ++s) {
        const int32_t before = player->ammo;
        step(shoot());
        if (player->ammo < before) shots.push_back(s);
        if (s == 132) {
            EXPECT_EQ(player->ammo, 0);
            EXPECT_EQ(player->overheatFrames, 135);
            EXPECT_EQ(player->state, PlayerState::Idle);
            EXPECT_EQ(player->rechargeDelay, 57);
        }
    }
    // Eleven at 6 steps, then 7, 10, 13, 18 and 24; the gun unlocks 135 steps
    // after the last round and, with the rounds recharged meanwhile, fires
    // again at once and every 6 steps while the key is held.
    const std::vector<int> expected = {0,  6,  12, 18, 24,  30,  36,  42,  48,  54,  60,
                                       67, 77, 90, 108, 132, 267, 273, 279, 285, 291, 297};
    EXPECT_EQ(shots, expected);
}

TEST_F(PlayerShooting, RechargeOneRoundEverySixStepsAfterTheDelay)
{
    spawnPlayer();
    steps(133, shoot()); // empty
    ASSERT_EQ(player->ammo, 0);
    // Delay 57 from the last shot's step, then 6 steps per round.
    EXPECT_EQ(stepUntil(200, Keys(), [&]() { return player->ammo == 1; }), 57 + 6 - 1);
    EXPECT_EQ(stepUntil(20, Keys(), [&]() { return player->ammo == 2; }), 6);
    EXPECT_TRUE(player->isRecharging());
    stepUntil(200, Keys(), [&]() { return player->ammo == 16; });
    EXPECT_FALSE(player->isRecharging());
    EXPECT_EQ(player->recharge, 0);

    // The delay follows the heat when the key goes up: 37 at half a gun.
    player->ammo = 9;
    step(shoot());
    EXPECT_EQ(player->ammo, 8);
    step();
    EXPECT_EQ(player->rechargeDelay, 37);
}

TEST_F(PlayerShooting, InAJumpOnlyAFreshPressStartsShooting)
{
    spawnPlayer();
    Keys jump;
    jump.jump = true;
    step(jump);
    step();
    ASSERT_EQ(player->state, PlayerState::Jump);
    step(shoot());
    EXPECT_EQ(player->state, PlayerState::Shoot) << "pressed in the jump";
    EXPECT_TRUE(player->shootPlanted);
    EXPECT_EQ(player->ammo, 15);

    // Held since the ground: the jump ends the shooting and the held key does
    // not start it again, except on the first step after a hit-pause.
    world.entities().clear();
    held = Keys();
    spawnPlayer();
    steps(3, shoot());
    ASSERT_EQ(player->state, PlayerState::Shoot);
    step(shoot(jump));
    ASSERT_EQ(player->state, PlayerState::Jump);
    steps(8, shoot());
    EXPECT_EQ(player->state, PlayerState::Jump);
    world.setStepsSinceHitPause(1);
    step(shoot());
    EXPECT_EQ(player->state, PlayerState::Shoot);
}

TEST_F(PlayerShooting, ShotsInTheAirRecoilAndHangWhileThePoolLasts)
{
    spawnPlayer(Vec2(-600.0f, -500.0f)); // over the pit
    step(shoot());
    ASSERT_TRUE(player->shootPlanted);
    EXPECT_NEAR(player->recoil.length() / 0.9f, lerp(128.0f, 24.0f, 1.0f - std::pow(1.0f - 1.0f / 16.0f, 2.0f)), 0.01f);
    EXPECT_LT(player->recoil.x, 0.0f) << "pushed against the shot";
    EXPECT_EQ(player->floatFrames, 10);
    EXPECT_EQ(player->floatFramesPool, 90);
    const float y = player->position.y;
    steps(5, shoot());
    EXPECT_NEAR(player->position.y, y, 0.01f) << "hanging while it shoots";

    world.entities().clear();
    held = Keys();
    spawnPlayer();
    step(shoot());
    EXPECT_EQ(player->recoil, Vec2()) << "no recoil on the ground";
    EXPECT_EQ(player->floatFramesPool, 100);
}

TEST_F(PlayerShooting, ShotLeavesTheMuzzleAndFliesItsRange)
{
    world.setStageRect(kStage2);
    spawnPlayer(Vec2(3000.0f, -40.0f));
    step(shoot());
    ASSERT_EQ(playerShotsInFlight(world), 1);
    PlayerBullet* shot = nullptr;
    for (Entity* e : world.entities().items())
        if (e->isOfKind(kKindBullet)) shot = static_cast<PlayerBullet*>(e);
    EXPECT_EQ(shot->heat, 0.0f) << "the heat before the shot";
    EXPECT_NEAR(shot->position.y, player->position.y - 10.0f, 0.01f);
    EXPECT_EQ(shot->damage, 1);
    EXPECT_LT(shot->drawnLength(), 72.0f) << "drawn short at first";
    // 512 units at 2048 per second: 15 updates of flight (the first in the
    // firing step) leave a hair of range to rounding; the next ends it.
    EXPECT_EQ(stepUntil(30, Keys(), [&]() { return playerShotsInFlight(world) == 0; }), 15);
}

// A shot at a wall 10 units ahead ends in the next step and its impact pushes
// the player away from the wall.
TEST_F(PlayerShooting, ShotIntoAWallAtPointBlankPushesThePlayerBack)
{
    spawnPlayer(Vec2(kPitWall.right() + 28.0f, 360.0f));
    player->facingSign = -1;
    player->shootDir = Vec2(-1.0f, 0.0f);
    step(shoot());
    ASSERT_EQ(playerShotsInFlight(world), 1);
    const float x = player->position.x;
    step();
    EXPECT_EQ(playerShotsInFlight(world), 0);
    EXPECT_GT(player->pushBack.x, 0.0f);
    steps(3);
    EXPECT_GT(player->position.x, x);
}

TEST_F(PlayerShooting, RingsFindTargetsByGapAndLineOfSight)
{
    world.setStageRect(kStage2);
    spawnPlayer(Vec2(3000.0f, -40.0f));
    const Vec2 at = player->position;
    const Vec2 aim(1.0f, 0.0f);
    Dummy* near10 = dummy(at + Vec2::polar(toRadians(-10.0f), 450.0f), 8.0f);
    EXPECT_EQ(player->findShotTarget(true, aim, 1), near10);
    near10->position = at + Vec2::polar(toRadians(-40.0f), 450.0f);
    EXPECT_EQ(player->findShotTarget(true, aim, 1), nullptr) << "too wide for the first ring, too far for the rest";
    near10->position = at + Vec2::polar(toRadians(-25.0f), 380.0f);
    EXPECT_EQ(player->findShotTarget(true, aim, 1), near10) << "the second ring";

    // Of two in one ring the nearer edge wins, unless a wall hides it.
    near10->remove();
    Dummy* big = dummy(at + Vec2::polar(toRadians(-5.0f), 300.0f), 120.0f); // edge at 240
    Dummy* small = dummy(at + Vec2::polar(toRadians(5.0f), 250.0f), 10.0f); // edge at 245
    EXPECT_EQ(player->findShotTarget(true, aim, 1), big);
    solid({3150.0f, -120.0f, 20.0f, 80.0f}); // across the line to the big one only
    ASSERT_TRUE(raycastSolids(world, at, big->position, 1).hit);
    ASSERT_FALSE(raycastSolids(world, at, small->position, 1).hit);
    EXPECT_EQ(player->findShotTarget(true, aim, 1), small);
}

TEST_F(PlayerShooting, ShotsLeadAMovingTarget)
{
    world.setStageRect(kStage2);
    spawnPlayer(Vec2(3000.0f, -40.0f));
    Dummy* target = dummy(Vec2(3300.0f, -36.0f), 40.0f);
    step();
    ASSERT_EQ(player->aim.lockTarget.get(), target);
    target->lastVelocity = Vec2(0.0f, -900.0f); // read by the player before the target's own update
    step(shoot());
    const Vec2 expected = (Vec2(3300.0f, -36.0f) - player->position + Vec2(0.0f, -60.0f)).normalized();
    EXPECT_NEAR(player->shootDir.x, expected.x, 1e-4f);
    EXPECT_NEAR(player->shootDir.y, expected.y, 1e-4f);
}

TEST_F(PlayerShooting, FloorProbeEndsAtWallsAndFollowsSlopes)
{
    world.setStageRect(kStage2);
    spawnPlayer(Vec2(3000.0f, -40.0f));
    solid({3100.0f, -200.0f, 20.0f, 200.0f}); // a wall 100 ahead
    Dummy* beyond = dummy(Vec2(3200.0f, -36.0f), 40.0f);
    EXPECT_EQ(player->findShotTarget(false, Vec2(), 1), nullptr);
    Dummy* before = dummy(Vec2(3070.0f, -36.0f), 20.0f);
    EXPECT_EQ(player->findShotTarget(false, Vec2(), 1), before);
    before->remove();
    beyond->remove();

    // Up the fixture's slope onto the high floor.
    world.setStageRect(kStage1);
    player->position = Vec2(860.0f, kStandY);
    Dummy* high = dummy(Vec2(1300.0f, -145.0f), 40.0f);
    EXPECT_EQ(player->findShotTarget(false, Vec2(), 1), high);
    EXPECT_EQ(player->findShotTarget(false, Vec2(), -1), nullptr) << "facing away";
}

// A probe that starts on a slope's line meets it at distance 0: it ends there
// like at a wall instead of walking on the spot for ever.
TEST_F(PlayerShooting, FloorProbeStartingOnASlopeLineEnds)
{
    world.setStageRect(kStage2);
    spawnPlayer(Vec2(3000.0f, -40.0f));
    player->position = Vec2(3000.0f, -36.0f);
    solid({2964.0f, -72.0f, 72.0f, 72.0f}, false, true, true); // its line runs through the player's centre
    ASSERT_NEAR(raycastSolids(world, player->position, player->position + Vec2(80.0f, 0.0f), 11).distance, 0.0f,
                0.01f);
    dummy(Vec2(3200.0f, -36.0f), 40.0f);
    EXPECT_EQ(player->findShotTarget(false, Vec2(), 1), nullptr);
}

TEST_F(PlayerShooting, HeatPicksTheLookOfTheShot)
{
    struct Case {
        float       heat;
        float       length;
        const char* region;
    };
    const Case cases[] = {
        {0.0f, 128.0f, "playerbullet0"}, {0.39f, 128.0f, "playerbullet0"}, {0.4f, 128.0f, "playerbullet1"},
        {0.5f, 60.0f, "playerbullet1_sm"}, {0.85f, 128.0f, "playerbullet2"}, {1.0f, 71.9f, "playerbullet2_sm"},
        {0.85f, 72.0f, "playerbullet2"},
    };
    for (const Case& c : cases) EXPECT_STREQ(playerBulletRegionName(c.heat, c.length), c.region) << c.heat;
}

} // namespace
} // namespace player_test
