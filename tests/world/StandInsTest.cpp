// The player on injected input with the sample data (its rig and animations).
// The enemies' tests are in tests/enemies.

#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/SkeletonAnimation.h"
#include "game/player/Player.h"
#include "game/player/PlayerSpawn.h"
#include "game/world/HitImpact.h"
#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"
#include "tests/world/WorldAssets.h"

using namespace world_test;

namespace {

class PlayerTest : public WorldAssetsTest {
protected:
    void SetUp() override
    {
        WorldAssetsTest::SetUp();
        world.setState(kStateActive);
        world.setInputSource([this] { return input; });
        // A floor at 400, a 2:1 slope up to a floor at 320, and a one-way
        // platform at 200 above the upper floor.
        floor({-400, 400, 800, 40});
        slope({400, 320, 160, 80}, true);
        floor({560, 320, 800, 120});
        platform({760, 200, 200, 10});
        player = new Player(&world, {0, 350});
        world.entities().add(player);
        world.setPlayer(player);
    }
    // Steps until done holds (or the limit), and answers whether it did.
    bool stepUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            steps(1);
            if (input.jump == buttonPressed) input.jump = buttonHeld;
            if (done()) return true;
        }
        return false;
    }
    std::string animation() const { return player->skeleton->currentAnimationName(0); }
    float       feet() const { return player->position.y + kPlayerHeight / 2.0f; }

    GameInput input;
    Player*   player = nullptr;
};

} // namespace

TEST_F(PlayerTest, StartsOnTheFloorBelowItsSpawn)
{
    EXPECT_NEAR(feet(), 399.99f, 1e-3f);
    EXPECT_EQ(getPlayer(world), player);
    EXPECT_EQ(player->hitpoints()->hp, 8);
    EXPECT_EQ(player->hitbox()->targetMask, 24u);
    EXPECT_EQ(player->hitbox()->attackerMask, 56u);
    EXPECT_EQ(player->hitbox()->priority, 4);
    EXPECT_FLOAT_EQ(player->drawScale, 0.5f);
    EXPECT_TRUE(player->isIdleOnGround());
}

TEST_F(PlayerTest, WalksUpTheSlopeJumpsOntoThePlatformAndDropsThroughIt)
{
    input.moveX = 1;
    ASSERT_TRUE(stepUntil([&] { return player->position.x > 300; }, 120));
    EXPECT_NEAR(feet(), 399.99f, 1e-3f);
    EXPECT_EQ(animation(), "run");

    // Up the slope: always on its surface, never in the air.
    const Solid& ramp = *world.solids()[1];
    while (player->position.x < 560) {
        steps(1);
        ASSERT_TRUE(player->isOnGround()) << "left the slope at x " << player->position.x;
        if (player->position.x > 405 && player->position.x < 555) {
            EXPECT_NEAR(feet(), ramp.surfaceYAt(player->position.x) - 0.01f, 0.1f);
        }
    }
    ASSERT_TRUE(stepUntil([&] { return player->position.x > 860; }, 120));
    EXPECT_NEAR(feet(), 319.99f, 1e-3f);

    // Jump: rise through the platform from below, fall onto it.
    input.moveX = 0;
    input.jump = buttonPressed;
    steps(1);
    EXPECT_LT(player->lastVelocity.y, 0.0f);
    EXPECT_EQ(animation(), "jump");
    ASSERT_TRUE(stepUntil([&] { return player->lastVelocity.y > 0; }, 60));
    EXPECT_LT(feet(), 200.0f);
    EXPECT_EQ(animation(), "fall");
    input.jump = buttonUp;
    ASSERT_TRUE(stepUntil([&] { return player->isOnGround(); }, 60));
    steps(1); // standing within a unit of the platform counts; this step settles on it
    EXPECT_NEAR(feet(), 199.99f, 1e-3f);
    EXPECT_EQ(animation(), "land");
    ASSERT_TRUE(stepUntil([&] { return animation() == "idle"; }, 60)); // idle waits for the landing
    EXPECT_TRUE(player->isIdleOnGround());

    // Down and jump: through the platform to the floor below.
    input.moveY = 1;
    input.jump = buttonPressed;
    steps(1);
    input = GameInput();
    EXPECT_GT(feet(), 200.0f);
    ASSERT_TRUE(stepUntil([&] { return player->isOnGround(); }, 60));
    EXPECT_NEAR(feet(), 319.99f, 1e-3f);

    // Down and jump over a plain floor is a drop that goes nowhere.
    input.moveY = 1;
    input.jump = buttonPressed;
    steps(2);
    EXPECT_GE(player->lastVelocity.y, 0.0f);
    EXPECT_NEAR(feet(), 319.99f, 1e-3f);
}

TEST_F(PlayerTest, TakesNoInputOutsideTheActiveStateOrAfterTheLevelClear)
{
    input.moveX = 1;
    world.setState(kStateLevelIntro);
    steps(10);
    EXPECT_FLOAT_EQ(player->position.x, 0.0f);
    world.setState(kStateActive);
    player->playLevelClear();
    steps(10);
    EXPECT_FLOAT_EQ(player->position.x, 0.0f);
    EXPECT_EQ(animation(), "level_clear_start");
}

TEST_F(PlayerTest, NeutralAnswersToTheLevel)
{
    RunState run;
    run.superMeter = 5000;
    player->restoreSuperMeter(run);
    EXPECT_EQ(player->superMeter, 360);
    RunState back;
    player->storeSuperMeter(back);
    EXPECT_EQ(back.superMeter, 360);
    EXPECT_EQ(player->cameraLead(), Vec2());
    EXPECT_FALSE(player->isFreezeFrameActive());
    EXPECT_EQ(player->comboMusicIntensity(), 0.0f);
    player->celebrateLevelClear();
    EXPECT_GE(player->invincibleFrames, 9999);

    PlayerSpawn spawn(&world, {10, 10});
    EXPECT_EQ(spawn.typeId(), kKindPlayerSpawn);
    EXPECT_TRUE(spawn.isFrozen());
    EXPECT_EQ(spawn.renderLayers(), 0);
    EXPECT_FLOAT_EQ(spawn.width, 36.0f);
    EXPECT_FLOAT_EQ(spawn.height, 72.0f);
}
