// The player's attacks on the fixture level: choosing by ground, chain and
// ability, costs and refusals, the snap onto a floor just below, the aerial
// dash's limits and aim, the attack's own movement and move-cancel, and the
// super with its beam to the stage's edge.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "game/player/AttackTable.h"
#include "game/player/EnemyBullet.h"
#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"
#include "tests/player/CombatFixture.h"
#include "tests/support/TestSupport.h"

namespace player_test {
namespace {

using PlayerAttack = CombatTest;

Keys attackKey(bool up = false, bool down = false)
{
    Keys k;
    k.attack = true;
    k.up = up;
    k.down = down;
    return k;
}

Keys specialKey(bool up = false, bool down = false)
{
    Keys k;
    k.special = true;
    k.up = up;
    k.down = down;
    return k;
}

Keys superKey()
{
    Keys k;
    k.superbeam = true;
    return k;
}

// A buffered action as the buffer would hold it.
InputBuffer buffered(BufferedAction action, int32_t moveY = 0, int32_t dirX = 1)
{
    InputBuffer b;
    b.action = int32_t(action);
    b.moveY = moveY;
    b.dirX = dirX;
    return b;
}

TEST_F(PlayerAttack, FourPressesInRhythmChainThePunchesAndAFifthStartsAgain)
{
    spawnPlayer();
    const char* const expected[] = {"punch0", "punch1", "punch2", "punch3", "punch0"};
    for (const char* name : expected) {
        // Press as soon as the attack button may be buffered; the punch starts
        // when its window opens.
        ASSERT_GE(stepUntil(40, Keys(), [&]() { return player->canBufferAttack(); }), -1);
        press(attackKey());
        ASSERT_GE(stepUntil(40, Keys(), [&]() { return player->lastAttackName == name; }), -1) << name;
        EXPECT_EQ(player->lastAttackName, name);
        EXPECT_EQ(player->state, PlayerState::Attack);
        EXPECT_LE(player->stateFrame, 2) << "just started";
        EXPECT_EQ(player->currentAttack.name, name);
    }

    // Ten idle steps break the chain.
    ASSERT_GT(stepUntil(60, Keys(), [&]() { return player->state == PlayerState::Idle; }), 0);
    steps(11);
    EXPECT_EQ(player->lastAttackName, "#idle");
    press(attackKey());
    EXPECT_EQ(player->currentAttack.name, "punch0");
}

TEST_F(PlayerAttack, TheGroundAndTheHeldDirectionPickTheAttack)
{
    struct Case {
        const char* abilities; // "d" drill, "s" spin, "c" crush
        bool        air;
        Keys        keys;
        const char* name; // "" refused
    };
    const Case cases[] = {
        {"", false, attackKey(true), "launcher"},
        {"", true, attackKey(false, true), "airpunch2"},
        {"", true, attackKey(), "airpunch0"},
        {"", false, specialKey(), ""},
        {"d", false, specialKey(), "drill"},
        {"d", false, specialKey(true), ""},
        {"s", false, specialKey(true), "spin"},
        {"c", false, specialKey(false, true), "crush"},
        {"sc", false, specialKey(false, true), "crush"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " abilities " + c.abilities + (c.air ? " in the air" : ""));
        unlock({});
        for (const char* a = c.abilities; *a; ++a)
            currentSaveData().setAbility(*a == 'd' ? "drill" : *a == 's' ? "spin" : "crush", true);
        world.entities().clear();
        spawnPlayer(c.air ? Vec2(100.0f, -400.0f) : kSpawn);
        step();
        press(c.keys);
        if (*c.name) {
            EXPECT_EQ(player->state, PlayerState::Attack);
            EXPECT_EQ(player->currentAttack.name, c.name);
            EXPECT_EQ(played("player/nope"), 0);
        } else {
            EXPECT_NE(player->state, PlayerState::Attack);
            EXPECT_EQ(played("player/nope"), 1);
            EXPECT_TRUE(player->buffer.holds(BufferedAction::None));
        }
    }
}

TEST_F(PlayerAttack, SpecialsAndTheSuperCostTheirMeters)
{
    unlock({"drill", "super"});
    spawnPlayer();
    player->specialMeter = 99;
    press(specialKey());
    EXPECT_EQ(player->state, PlayerState::Idle);
    EXPECT_EQ(played("player/nope"), 1);
    EXPECT_EQ(player->specialMeter, 99);

    player->specialMeter = 100;
    player->specialRegenFrames = 50;
    steps(2);
    press(specialKey());
    EXPECT_EQ(player->currentAttack.name, "drill");
    EXPECT_EQ(player->specialMeter, 0);
    EXPECT_EQ(player->specialRegenFrames, 0);
    EXPECT_EQ(played("player/drill"), 1);

    player->setState(PlayerState::Idle);
    player->superMeter = 359;
    press(superKey());
    EXPECT_EQ(player->state, PlayerState::Idle);
    EXPECT_EQ(played("player/nope"), 1);
    EXPECT_EQ(player->superMeter, 359);

    const int32_t attacks = world.runState().attacks;
    player->superMeter = 360;
    steps(2);
    press(superKey());
    EXPECT_EQ(player->currentAttack.name, "super");
    EXPECT_EQ(player->superMeter, 0);
    EXPECT_EQ(world.runState().attacks, attacks + 1);
}

TEST_F(PlayerAttack, AnAttackJustAboveAFloorStartsOnItUnlessTheGroundVersionIsRefused)
{
    // Air punch 15 units up: snapped down, it is the ground's punch.
    spawnPlayer(Vec2(100.0f, kStandY - 15.0f));
    player->position.y = kStandY - 15.0f;
    ASSERT_FALSE(player->isOnGround());
    InputBuffer b = buffered(BufferedAction::Attack);
    EXPECT_EQ(player->chooseAttack(b).name, "airpunch0");
    ASSERT_TRUE(player->startAttack(b));
    EXPECT_EQ(player->currentAttack.name, "punch0");
    EXPECT_NEAR(player->position.y, kStandY, 0.05f);

    // The aerial dash may start in the air, but on the floor below it would be
    // the drill, which is locked: refused, and the player stays where it was.
    unlock({"aerial_dash"});
    player->position.y = kStandY - 15.0f;
    b = buffered(BufferedAction::Special);
    EXPECT_EQ(player->chooseAttack(b).name, "dash");
    EXPECT_FALSE(player->startAttack(b));
    EXPECT_EQ(player->position.y, kStandY - 15.0f);

    // 25 units up is out of reach: it stays an air attack.
    player->position.y = kStandY - 25.0f;
    ASSERT_TRUE(player->startAttack(buffered(BufferedAction::Attack)));
    EXPECT_EQ(player->currentAttack.name, "airpunch0");
}

TEST_F(PlayerAttack, AerialDashesNeedTheLastOneToHitAndStopAtThree)
{
    unlock({"aerial_dash"});
    spawnPlayer(Vec2(100.0f, -500.0f));
    struct Case {
        int32_t dashes;
        bool    connected;
        bool    allowed;
    };
    const Case cases[] = {{0, false, true}, {1, false, false}, {1, true, true},
                          {2, true, true},  {3, true, false},  {2, false, false}};
    for (const Case& c : cases) {
        player->attackDashCount = c.dashes;
        player->aerialDashConnected = c.connected;
        EXPECT_EQ(player->chooseAttack(buffered(BufferedAction::Special)).frames > 0, c.allowed)
            << c.dashes << " dashes, connected " << c.connected;
    }

    // Starting counts; landing gives the dashes back.
    player->attackDashCount = 0;
    player->aerialDashConnected = true;
    ASSERT_TRUE(player->startAttack(buffered(BufferedAction::Special)));
    EXPECT_EQ(player->attackDashCount, 1);
    EXPECT_FALSE(player->aerialDashConnected);
    player->setState(PlayerState::Idle);
    player->position = Vec2(100.0f, kStandY);
    step();
    EXPECT_EQ(player->attackDashCount, 0);
}

TEST_F(PlayerAttack, TheAerialDashAimsAtItsTarget)
{
    spawnPlayer(Vec2(100.0f, -500.0f));
    struct Case {
        Vec2  aim;       // (0, 0): not aimed
        float target;    // distance straight right; 0: none
        Vec2  direction;
        float distance;
    };
    const Vec2 steep = Vec2(0.28f, -0.96f).normalized();
    const Case cases[] = {
        {{}, 0, {1, 0}, 160},
        {{}, 100, {1, 0}, 160},
        {{}, 180, {1, 0}, 180},
        {{}, 300, {1, 0}, 200},
        {{0, -1}, 0, {0, -1}, 160},            // straight up rises 160 already
        {steep, 200, steep, 160.0f / std::fabs(steep.y)},
    };
    for (const Case& c : cases) {
        InputBuffer b = buffered(BufferedAction::Special);
        b.aimed = c.aim.length() > 0.0f;
        b.aim = c.aim;
        Dummy* target = nullptr;
        if (c.target > 0.0f) {
            target = dummy(player->position + Vec2(c.target, 0.0f));
            b.target = EntityRef::to(target);
        }
        Vec2  direction;
        float distance = 0.0f;
        player->aimAerialDash(b, direction, distance);
        EXPECT_NEAR(direction.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(direction.y, c.direction.y, 1e-5f);
        EXPECT_NEAR(distance, c.distance, 1e-3f) << c.target;
        if (target) target->remove();
    }
}

TEST_F(PlayerAttack, AttacksMoveFromTheirFirstFrameAndMovingOnTheGroundCancelsThem)
{
    spawnPlayer();
    const float x0 = player->position.x;
    press(attackKey());
    ASSERT_EQ(player->currentAttack.name, "punch0");
    // 32 units over 6 frames, the first of them in this very step.
    EXPECT_NEAR(player->position.x - x0, 32.0f / 6.0f, 0.05f);
    steps(5);
    EXPECT_NEAR(player->position.x - x0, 32.0f, 0.1f);

    // Inside move_cancel (12..17) a held direction on the ground ends it ...
    stepUntil(20, Keys(), [&]() { return player->stateFrame == 12; });
    Keys right;
    right.right = true;
    step(right);
    EXPECT_EQ(player->state, PlayerState::Idle);

    // ... but not in the air.
    player->currentAttack = buildPunch(1, 0);
    player->setState(PlayerState::Attack);
    player->stateFrame = 12;
    player->position = Vec2(100.0f, -400.0f);
    step(right);
    EXPECT_EQ(player->state, PlayerState::Attack);
    EXPECT_EQ(player->stateFrame, 13);

    // Out of the attack only the body box is left.
    HitboxComponent* boxes = player->hitbox();
    player->setState(PlayerState::Idle);
    step();
    EXPECT_EQ(boxes->boxes.size(), 1u);
}

TEST_F(PlayerAttack, TheSuperClearsBulletsFreezesTheWorldAndBeamsToTheStageEdge)
{
    unlock({"super"});
    spawnPlayer();
    player->superMeter = 360;
    Dummy* shooter = dummy(Vec2(600.0f, -36.0f), 30.0f, kKindTurret);
    EnemyBullet* bullet = world.fireEnemyBullet(*shooter, Vec2(-1.0f, 0.0f), kEnemyBulletSlow);
    const int64_t bulletId = bullet->id();
    Dummy* far = dummy(Vec2(2300.0f, -36.0f)); // 10 hit points

    press(superKey());
    ASSERT_EQ(player->currentAttack.name, "super");
    EXPECT_EQ(world.entities().find(bulletId), nullptr) << "ordinary bullets are destroyed at once";
    EXPECT_EQ(played("player/bullet_eater"), 1);
    EXPECT_TRUE(player->isFreezeFrameActive());
    EXPECT_GE(player->comboTracker().holdFrames, 1);
    EXPECT_GE(player->invincibleFrames, 20);
    EXPECT_EQ(player->currentExpression(), "stars");
    EXPECT_TRUE(sustained("player/super"));

    // Frame 22: the first beam box reaches from the player to x 2400.
    stepUntil(40, Keys(), [&]() { return player->stateFrame == 23; });
    const HitBox* beam = nullptr;
    for (const HitBox& b : player->hitbox()->boxes)
        if (b.flags == kBoxAttack && b.index >= 1) beam = &b;
    ASSERT_NE(beam, nullptr);
    const Rect r = beam->rect.offsetBy(player->position);
    EXPECT_NEAR(r.x, player->position.x, 0.01f);
    EXPECT_NEAR(r.right(), kStage1.right(), 0.01f);
    EXPECT_LT(far->hitpoints()->hp, 10) << "the beam reaches across the stage";
    EXPECT_FALSE(player->isFreezeFrameActive());

    // The beam's sound lasts until its last hit window; the attack to its end.
    stepUntil(90, Keys(), [&]() { return player->stateFrame == 75; });
    EXPECT_FALSE(sustained("player/super"));
    EXPECT_EQ(stepUntil(30, Keys(), [&]() { return player->state == PlayerState::Idle; }) > 0, true);
}

TEST_F(PlayerAttack, WithoutThePlayerTableAPressGetsTheNopeAndTheMissingNameAndPlayGoesOn)
{
    spawnPlayer();
    steps(5);
    // The store reloaded from a data folder without "player.dat".
    testing_support::TempDir empty;
    setDataFolders(empty.path());
    testing::internal::CaptureStderr();
    sample().store().loadData();
    setDataFolders(testing_support::sourceDir());
    ASSERT_EQ(sample().store().playerTable().rowCount(), 0);
    testing::internal::GetCapturedStderr();

    testing::internal::CaptureStderr();
    press(attackKey());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"punch0\""), std::string::npos) << said;
    EXPECT_EQ(played("player/nope"), 1);
    EXPECT_EQ(player->state, PlayerState::Idle);
    // Running still works.
    Keys run;
    run.right = true;
    const float x = player->position.x;
    steps(20, run);
    EXPECT_GT(player->position.x, x + 20.0f);
    EXPECT_FALSE(player->isRemoved());
}

TEST(PlayerAttackWithoutTable, NoAttackStartsAndTheMissingNameIsLogged)
{
    // No store: no table. The press is refused, named once, and the game goes on.
    AssetStore* previous = theAssetStore;
    theAssetStore = nullptr;
    GameWorld world;
    fixture_level::build(world);
    GameInput input;
    world.setInputSource([&]() { return input; });
    auto* player = new Player(&world, fixture_level::kSpawn);
    world.entities().add(player);
    world.setPlayer(player);

    testing::internal::CaptureStderr();
    input.attack = buttonPressed;
    world.entities().update(1.0f / 60.0f);
    input.attack = buttonUp;
    for (int i = 0; i < 30; ++i) world.entities().update(1.0f / 60.0f);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"punch0\""), std::string::npos) << said;
    EXPECT_EQ(player->state, PlayerState::Idle);
    EXPECT_FALSE(player->isRemoved());
    theAssetStore = previous;
}

} // namespace
} // namespace player_test
