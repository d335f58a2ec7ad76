// The player on injected input with the sample data (its rig and animations),
// and the stand-in enemies built from the enemy table: patrol, spawn, touch
// damage and death.

#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/DataTable.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "game/player/PlayerSpawn.h"
#include "game/world/ActivationComponent.h"
#include "game/world/HitImpact.h"
#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/TargetableComponent.h"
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

namespace {

using EnemyFactory = std::function<Enemy*(GameWorld*, Vec2)>;

struct FactoryCase {
    EntityKind   kind;
    EnemyFactory make;
};

std::vector<FactoryCase> allFactories()
{
    return {
        {kKindGrunt, createGruntEnemy},
        {kKindBigGrunt, createBigGruntEnemy},
        {kKindBlaster, createBlasterEnemy},
        {kKindFlamethrower, createFlamethrowerEnemy},
        {kKindDashDrone, createDashDroneEnemy},
        {kKindFollowDrone, [](GameWorld* w, Vec2 p) { return createFollowDroneEnemy(w, p, false); }},
        {kKindTank, createTankEnemy},
        {kKindRocket, [](GameWorld* w, Vec2 p) { return createRocketEnemy(w, p, {1, 0}); }},
        {kKindBlasterDrone, createBlasterDroneEnemy},
        {kKindRolly, createRollyEnemy},
        {kKindSmasher, createSmasherEnemy},
        {kKindMoonwalker, createMoonwalkerEnemy},
        {kKindDriller, createDrillerEnemy},
        {kKindCharger, createChargerEnemy},
        {kKindPokey, createPokeyEnemy},
        {kKindTurrethead, createTurretheadEnemy},
        {kKindDasher, createDasherEnemy},
        {kKindHBeam, createHBeamEnemy},
        {kKindBoss, [](GameWorld* w, Vec2 p) { return createBossEnemy(w, p, 0); }},
    };
}

} // namespace

TEST_F(WorldAssetsTest, EveryEnemyKindBuildsFromTheEnemyTable)
{
    const std::vector<FactoryCase> factories = allFactories();
    ASSERT_EQ(factories.size(), std::size(kEnemyKinds));
    const DataTable& table = store()->enemyTable();
    for (const FactoryCase& f : factories) {
        const std::string name = entityKindName(f.kind);
        std::unique_ptr<Enemy> e(f.make(&world, {0, 0}));
        EXPECT_EQ(e->typeId(), f.kind) << name;
        EXPECT_FLOAT_EQ(e->width, table.floatCell(name, "EnemyInfo", "width")) << name;
        EXPECT_FLOAT_EQ(e->height, table.floatCell(name, "EnemyInfo", "height")) << name;
        EXPECT_EQ(e->hitpoints()->hp, table.intCell(name, "EnemyInfo", "hp")) << name;
        const bool flying = table.intCell(name, "EnemyInfo", "flying") == 1;
        EXPECT_EQ(e->solidMask(), f.kind == kKindBoss ? 1 : (flying ? 9 : 11)) << name;
        EXPECT_TRUE(e->countsForCombo());
        auto* activation = static_cast<ActivationComponent*>(e->getComponent(kComponentActivation));
        ASSERT_TRUE(activation) << name;
        EXPECT_EQ(activation->activateMode, 3);
        EXPECT_EQ(activation->deactivateMode, 0);
        EXPECT_EQ(e->hitbox()->targetMask, kCategoryPlayer);
        EXPECT_EQ(e->hitbox()->attackerMask, kCategoryPlayer | kCategoryProjectile);
        auto* target = static_cast<TargetableComponent*>(e->getComponent(kComponentTargetable));
        ASSERT_TRUE(target);
        EXPECT_FLOAT_EQ(target->size, e->longerSide() * (flying ? 3.0f : 1.0f)) << name;
        EXPECT_TRUE(e->skeleton) << name;
        EXPECT_FLOAT_EQ(threatOfWeight(e->params().weight), e->threat());
    }
}

TEST(EnemyParams, AKindMissingFromTheTableGetsASmallLightFallbackOnce)
{
    DataTable table;
    testing::internal::CaptureStdout();
    table.loadFromText("##,grunt\n# EnemyInfo\nwidth,48\nheight,80\nhp,4\nweight,heavy\n");
    testing::internal::GetCapturedStdout();
    testing::internal::CaptureStderr();
    const EnemyParams first = loadEnemyParams(table, kKindHBeam);
    const EnemyParams second = loadEnemyParams(table, kKindHBeam);
    const std::string log = testing::internal::GetCapturedStderr();
    for (const EnemyParams& p : {first, second}) {
        EXPECT_GT(p.width, 0);
        EXPECT_GT(p.height, 0);
        EXPECT_LE(p.width, 48);
        EXPECT_EQ(p.weight, kWeightLight);
        EXPECT_GT(p.hp, 0);
    }
    EXPECT_NE(log.find("hbeam"), std::string::npos) << log;
    EXPECT_EQ(log.find("hbeam"), log.rfind("hbeam")) << log;
    EXPECT_EQ(loadEnemyParams(table, kKindGrunt).weight, kWeightHeavy);
}

TEST(EnemyParams, WordsNumbersAndTilesReadAsTheTableMeans)
{
    DataTable table;
    testing::internal::CaptureStdout();
    table.loadFromText("##,grunt,tank\n# EnemyInfo\nwidth,48.9,1e30\nheight,-5,80\nflying,2,1\nhp,3,3\n"
                       "dmgOnTouch,major,Default\nweight,medium,giant\n# AgentInfo\nviewType,omni,cone\n"
                       "viewConeSpan,0.5,1\n# WalkingInfo\nmoveDistanceMin,2,1\nmoveSpeed,33.5,1\n");
    testing::internal::GetCapturedStdout();
    testing::internal::CaptureStderr();
    const EnemyParams grunt = loadEnemyParams(table, kKindGrunt);
    const EnemyParams tank = loadEnemyParams(table, kKindTank);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(grunt.width, 40); // a height below 1 keeps the fallback box
    EXPECT_FALSE(grunt.flying); // only 1 means flying
    EXPECT_TRUE(tank.flying);
    EXPECT_EQ(tank.width, INT32_MAX); // saturated, not undefined
    EXPECT_EQ(grunt.dmgOnTouch, 4);
    EXPECT_EQ(tank.dmgOnTouch, 0); // words are exact
    EXPECT_EQ(grunt.weight, 1);
    EXPECT_EQ(tank.weight, 0);
    EXPECT_EQ(grunt.sightMask, 0); // omni sees through solids
    EXPECT_EQ(tank.sightMask, 9);
    EXPECT_NEAR(grunt.viewConeSpan, 1.5707963f, 1e-5f);
    EXPECT_FLOAT_EQ(grunt.moveDistanceMin, 80.0f);
    EXPECT_FLOAT_EQ(grunt.moveSpeed, 33.5f);
    EXPECT_FLOAT_EQ(threatOfWeight(2), 3.0f);
    EXPECT_FLOAT_EQ(threatOfWeight(-1), 1.0f);
}

namespace {

class EnemyTest : public WorldAssetsTest {
protected:
    Enemy* grunt(Vec2 at)
    {
        Enemy* e = createGruntEnemy(&world, at);
        world.entities().add(e);
        return e;
    }
};

} // namespace

TEST_F(EnemyTest, PatrolTurnsAtWallsAndLedgesAndNeverFallsOff)
{
    // A ledge on the left (the floor ends at x 0), a wall on the right at x 600.
    floor({0, 400, 600, 40});
    floor({600, 100, 40, 340});
    Enemy* e = grunt({300, 355});
    e->snapToGround();
    const float y = e->position.y;
    ASSERT_NEAR(y + e->height / 2, 399.99f, 1e-3f);
    bool sawLeft = false, sawRight = false;
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 3000; ++i) {
        steps(1);
        ASSERT_NEAR(e->position.y, y, 0.05f) << "fell at step " << i;
        minX = std::min(minX, e->position.x);
        maxX = std::max(maxX, e->position.x);
        sawLeft |= e->facing() < 0;
        sawRight |= e->facing() > 0;
    }
    EXPECT_TRUE(sawLeft && sawRight);
    EXPECT_GT(minX - e->width / 2, -10.0f);   // turned at the ledge
    EXPECT_LT(maxX + e->width / 2, 600.0f);   // turned at the wall
    EXPECT_LT(minX, 120.0f);                   // and did walk to both
    EXPECT_GT(maxX, 480.0f);
    EXPECT_EQ(e->currentActionState(), kEnemyIdle);
    EXPECT_TRUE(e->isActiveState());
}

TEST_F(EnemyTest, SpawnsAfterItsDelayThenDiesAndIsRemoved)
{
    floor({-400, 400, 800, 40});
    Enemy* e = grunt({0, 300});
    e->startSpawn(10);
    for (int i = 0; i < 10; ++i) {
        steps(1);
        EXPECT_EQ(e->currentActionState(), kEnemyInactive);
        EXPECT_EQ(e->drawMode.mode, DrawMode::kHidden);
        EXPECT_TRUE(e->hitbox()->boxes.empty()); // neither hits nor can be hit
    }
    steps(1);
    EXPECT_EQ(e->currentActionState(), kEnemySpawning);
    EXPECT_FALSE(applyHitTo(nullptr, *e, DamageInfo(), 1)); // no damage while spawning
    ASSERT_TRUE([&] {
        for (int i = 0; i < 60; ++i) {
            steps(1);
            if (e->isActiveState()) return true;
        }
        return false;
    }());
    EXPECT_TRUE(e->isAlive());

    const int64_t id = e->id();
    EXPECT_TRUE(applyHitTo(nullptr, *e, DamageInfo(), 100));
    EXPECT_EQ(e->currentActionState(), kEnemyDying);
    EXPECT_FALSE(e->isAlive());
    EXPECT_EQ(e->hitpoints()->hp, 0);
    EXPECT_FALSE(e->isRemoved()); // it plays its death first
    int stepsToGo = 0;
    while (world.entities().find(id) && stepsToGo < 120) {
        steps(1);
        ++stepsToGo;
    }
    EXPECT_EQ(world.entities().find(id), nullptr);
    EXPECT_GT(stepsToGo, 10);
}

TEST_F(EnemyTest, TouchingThePlayerDealsTheTablesTouchDamage)
{
    floor({-400, 400, 800, 40});
    world.setState(kStateActive);
    Player* player = new Player(&world, {0, 350});
    world.entities().add(player);
    Enemy* e = grunt({10, 355});
    e->snapToGround();
    steps(1);
    EXPECT_EQ(player->hitpoints()->hp, 8 - 2); // "default" touch damage
    steps(30);
    EXPECT_EQ(player->hitpoints()->hp, 6); // blinking: no second hit yet
    EXPECT_GT(player->invincibleFrames, 0);
}
