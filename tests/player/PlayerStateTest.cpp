// The player's state machine and bookkeeping: the window tests against the
// attack's frame windows, the hit chain ended by leaving a missed attack, the
// meters and their announcements, the expression, cutscenes, the HUD record
// and the reduced step of a hit-pause.

#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/core/MathUtil.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "game/fx/SpriteLookup.h"
#include "game/level/RunState.h"
#include "game/player/PlayerHudState.h"
#include "game/save/SaveData.h"
#include "game/world/HitpointsComponent.h"
#include "tests/player/PlayerFixture.h"
#include "tests/support/SampleStore.h"

namespace player_test {
namespace {

using PlayerStates = PlayerTest;

// The tests force the player into a situation by writing its fields directly, then call a query or
// run steps and compare the result. Attacks are built by hand as 30-frame definitions with one
// chosen window, given as first frame and length, so {2, 3} is open on frames 2, 3 and 4. Meter
// limits of 400 for the special and 360 for the super recur throughout. Tests that need a skeleton
// use a fixture with a sample store, and the last one builds its own world with no store at all.
AttackDef attackWith(FrameWindow AttackDef::*window, FrameWindow value)
{
    AttackDef def;
    def.name = "punch0";
    def.frames = 30;
    // The member pointer selects the one window to fill. The others keep their default, which is
    // never open, so no second window can produce the answer.
    def.*window = value;
    return def;
}

// Each window test, in each state; in Attack the answer follows its window.
TEST_F(PlayerStates, WindowTestsByStateAndAttackWindow)
{
    spawnPlayer();
    using Test = bool (Player::*)() const;
    // Pairs a query with the attack window that should control it, so that one loop can check
    // every combination through member pointers.
    struct Row {
        const char*             name;
        Test                    test;
        FrameWindow AttackDef::*window; // the window that opens it in Attack
        const char*             states;
    };
    // Read canRideRail's "101jw000" as: yes in Idle, no in Dizzy, yes in Dash, by the jump's state
    // in Jump, by the window in Attack, and no in Shoot, RailGrind and Cutscene.
    const Row rows[] = {
        {"canJump", &Player::canJump, &AttackDef::jumpCancel, "1001w110"},
        {"canDash", &Player::canDash, &AttackDef::dashCancel, "1011w110"},
        {"canRideRail", &Player::canRideRail, &AttackDef::moveCancel, "101jw000"},
        {"canBufferAttack", &Player::canBufferAttack, &AttackDef::nextAttackInput, "1111w100"},
        {"canBufferSpecial", &Player::canBufferSpecial, &AttackDef::nextSpecialInput, "1111w100"},
        {"canBufferSuper", &Player::canBufferSuper, &AttackDef::nextSuperInput, "1111w100"},
        {"canStartAttack", &Player::canStartAttack, &AttackDef::nextAttackAction, "1011w100"},
        {"canStartSpecial", &Player::canStartSpecial, &AttackDef::nextSpecialAction, "1011w100"},
        {"canStartSuper", &Player::canStartSuper, &AttackDef::nextSuperAction, "1011w100"},
        {"canShoot", &Player::canShoot, &AttackDef::shootCancel, "1001w100"},
    };
    // One column per state, in this order (the dash at frame 3, the jump
    // falling): 1 true, 0 false, w the attack's window, j by the jump's state.
    const PlayerState order[] = {PlayerState::Idle,   PlayerState::Dizzy,     PlayerState::Dash,
                                 PlayerState::Jump,   PlayerState::Attack,    PlayerState::Shoot,
                                 PlayerState::RailGrind, PlayerState::Cutscene};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string answers = row.states;
        ASSERT_EQ(answers.size(), 8u);
        for (size_t i = 0; i < 8; ++i) {
            SCOPED_TRACE(playerStateName(order[i]));
            // Written directly, without setState, so no transition work runs. All four fields are
            // set again for each cell because the 'w' and 'j' branches change them.
            player->state = order[i];
            player->stateFrame = 3;
            player->jumpState = JumpState::JumpFall;
            // Frame 3 lies inside this window in every state, so a 0 outside Attack also shows
            // that the attack's window is ignored there.
            player->currentAttack = attackWith(row.window, {2, 3});
            const char expected = answers[i];
            if (expected == 'w') {
                // The frames on both sides of each edge: closed at 1, open at 2 and 4, closed
                // again at 5.
                for (int f : {1, 2, 4, 5}) {
                    player->stateFrame = f;
                    EXPECT_EQ((player->*row.test)(), f >= 2 && f < 5) << "frame " << f;
                }
                player->currentAttack = AttackDef();
                player->stateFrame = 2;
                EXPECT_FALSE((player->*row.test)()) << "an empty window is never open";
            } else if (expected == 'j') {
                EXPECT_TRUE((player->*row.test)()) << "falling";
                player->jumpState = JumpState::JumpUp;
                player->jump.applyFallForce = false;
                EXPECT_FALSE((player->*row.test)()) << "rising";
                player->jump.applyFallForce = true;
                EXPECT_TRUE((player->*row.test)()) << "rise ended";
                // applyFallForce is still true here, so the refusal comes from the bounce itself.
                player->jumpState = JumpState::JumpBounce;
                EXPECT_FALSE((player->*row.test)()) << "bouncing";
            } else {
                EXPECT_EQ((player->*row.test)(), expected == '1');
            }
        }
    }
    // A jump cancels a dash only after its 9th frame.
    player->state = PlayerState::Dash;
    // This is why the table, which holds the dash at frame 3, has a 0 for canJump.
    player->stateFrame = 9;
    EXPECT_FALSE(player->canJump());
    player->stateFrame = 10;
    EXPECT_TRUE(player->canJump());
}

// The mask is a set of bits: 11 | 4 = 15 includes rails, 11 leaves them out, and 9 also drops the
// 2 that stands for platforms.
TEST_F(PlayerStates, GravityAndSolidMaskFollowTheState)
{
    spawnPlayer();
    EXPECT_TRUE(player->affectedByGravity());
    EXPECT_EQ(player->solidMask(), 11 | 4) << "idle may land on rails";
    player->floatFrames = 2;
    EXPECT_FALSE(player->affectedByGravity());
    // Cleared so that the next answer is due to the dash and not to the float.
    player->floatFrames = 0;
    player->state = PlayerState::Dash;
    EXPECT_FALSE(player->affectedByGravity());
    player->state = PlayerState::Jump;
    player->jumpState = JumpState::JumpUp;
    EXPECT_FALSE(player->affectedByGravity());
    EXPECT_EQ(player->solidMask(), 11) << "rising through rails";
    // Still JumpUp: the fall force alone brings gravity back, before the jump state changes.
    player->jump.applyFallForce = true;
    EXPECT_TRUE(player->affectedByGravity());
    player->state = PlayerState::Attack;
    player->currentAttack = attackWith(&AttackDef::floating, {0, 10});
    // Frame 4 is inside the floating window {0, 10}, which holds gravity off during the attack.
    player->stateFrame = 4;
    EXPECT_FALSE(player->affectedByGravity());
    player->currentAttack.kind = int32_t(AttackKind::AerialDash);
    EXPECT_EQ(player->solidMask(), 9) << "an aerial dash passes platforms until it connects";
    // Connecting gives the platform bit back: 9 | 2 = 11.
    player->aerialDashConnected = true;
    EXPECT_EQ(player->solidMask(), 11);
}

// Leaving an attack that landed nothing ends the hit chain, whatever comes next.
TEST_F(PlayerStates, LeavingAMissedAttackEndsTheHitChain)
{
    spawnPlayer();
    struct Case {
        int32_t hits;
        void (*leave)(Player&);
        int32_t ended;
    };
    // The ways out differ on purpose: setState to two states and three calls that start a
    // cutscene. With no hits each must end the chain; with one or two hits it must survive.
    const Case cases[] = {
        {0, [](Player& p) { p.setState(PlayerState::Idle); }, 1},
        {2, [](Player& p) { p.setState(PlayerState::Idle); }, 0},
        {0, [](Player& p) { p.setState(PlayerState::Dizzy); }, 1},
        {0, [](Player& p) { p.playAbilityPickup(); }, 1},
        {0, [](Player& p) { p.playLevelClear(); }, 1},
        {1, [](Player& p) { p.playAreaIntro(); }, 0},
    };
    ComboTracker& combo = player->comboTracker();
    // A running combo with an open hit chain of one hit.
    auto openChain = [&]() {
        // Reset first, because the row before may have left its chain open. Afterwards the hit
        // count is exactly 1.
        combo.reset();
        combo.addHit({"punch0", 10, 2, 0});
        combo.countChainHit();
    };
    for (const Case& c : cases) {
        openChain();
        // Entering Attack by assignment keeps setState out of the setup, so only the way out is
        // under test.
        player->state = PlayerState::Attack;
        player->attackHitCount = c.hits;
        c.leave(*player);
        EXPECT_EQ(combo.hitCount, c.ended ? 0 : 1);
    }
    // The counter-check: the chain is open, but neither of these changes starts from Attack.
    openChain();
    player->setState(PlayerState::Idle);
    player->setState(PlayerState::Jump);
    EXPECT_EQ(combo.hitCount, 1) << "only leaving Attack ends it";
}

TEST_F(PlayerStates, SpecialMeterRegeneratesAfter153StepsThenEveryThird)
{
    spawnPlayer();
    // Two points below the limit, enough to see both the long first wait and the short one after
    // it.
    player->specialMeter = 398;
    int first = stepUntil(300, Keys(), [&]() { return player->specialMeter == 399; });
    EXPECT_EQ(first, 153);
    EXPECT_EQ(stepUntil(10, Keys(), [&]() { return player->specialMeter == 400; }), 3);
    steps(20);
    EXPECT_EQ(player->specialMeter, 400);
    // At the limit the counter rests at 0 instead of running on while the meter is full.
    EXPECT_EQ(player->specialRegenFrames, 0);
    player->spendSpecial(150);
    EXPECT_EQ(player->specialMeter, 250);
    // Spending more than is there empties the meter: 250 - 500 stops at 0.
    player->spendSpecial(500);
    EXPECT_EQ(player->specialMeter, 0);
}

TEST_F(PlayerStates, SuperReadyIsAnnouncedOnlyOnTheStepItFills)
{
    spawnPlayer();
    // One point short, so 359 + 360 is cut to 360 and this call is the one that fills the meter.
    player->superMeter = 359;
    player->addMeters(0, 360, true);
    EXPECT_EQ(player->superMeter, 360);
    EXPECT_EQ(player->expression, "stars");
    EXPECT_EQ(player->expressionFrames, 150);

    // A different expression is put in place so that a second announcement would be seen
    // overwriting it.
    player->setExpression("hit", 5);
    player->addMeters(0, 360, true);
    EXPECT_EQ(player->expression, "hit") << "already full: nothing new";
    player->addMeters(500, 0, false);
    EXPECT_EQ(player->specialMeter, 400);
}

TEST_F(PlayerStates, ExpressionLastsItsStepsThenFallsBack)
{
    spawnPlayer();
    player->setExpression("celebrate", 150);
    steps(149);
    EXPECT_EQ(player->currentExpression(), "celebrate");
    step();
    EXPECT_EQ(player->currentExpression(), "happy");
    // The fallback is worked out when it is read, as no step runs between these changes. The full
    // super comes before low hit points: hp is still 2 when "stars" is returned.
    player->hitpoints()->hp = 2;
    EXPECT_EQ(player->currentExpression(), "lowhp");
    player->superMeter = 360;
    EXPECT_EQ(player->currentExpression(), "stars");
}

TEST_F(PlayerStates, SuperMeterCarriesOverInsideItsRange)
{
    spawnPlayer();
    RunState run;
    run.superMeter = 200;
    player->restoreSuperMeter(run);
    EXPECT_EQ(player->superMeter, 200);
    // A carried value above the range is cut on restoring, here from 5000 to 360.
    run.superMeter = 5000;
    player->restoreSuperMeter(run);
    EXPECT_EQ(player->superMeter, 360);
    player->superMeter = 42;
    player->storeSuperMeter(run);
    EXPECT_EQ(run.superMeter, 42);
}

TEST_F(PlayerStates, HudRecordCarriesTheMetersAndTheFlash)
{
    spawnPlayer();
    // 8 of 16 rounds are gone, which gives the heat of 0.5. The 27 overheat frames are 27 / 135 =
    // 0.2 of the full lock.
    player->ammo = 8;
    player->overheatFrames = 27;
    player->specialMeter = 120;
    player->superMeter = 90;
    player->damageFlashFrames = 6;
    // The flash needs both running flash frames and this setting; the second record below changes
    // only the setting.
    currentSaveData().setFlashingEffects(true);
    PlayerHudState hud;
    // Given a value beforehand, so that overwriting the score without a combo would show.
    hud.score = 1000;
    player->fillHudStatus(hud);
    EXPECT_EQ(hud.score, 1000) << "no combo running";
    EXPECT_EQ(hud.hitPoints, 8);
    EXPECT_EQ(hud.maxHitPoints, 8);
    EXPECT_EQ(hud.bullets, 8);
    EXPECT_EQ(hud.bulletSlots, 16);
    EXPECT_FLOAT_EQ(hud.heat, 0.5f);
    EXPECT_TRUE(hud.overheated);
    EXPECT_FLOAT_EQ(hud.overheatLeft, 0.2f);
    EXPECT_EQ(hud.special, 120);
    EXPECT_EQ(hud.superMeter, 90);
    EXPECT_EQ(hud.mood, "happy");
    EXPECT_TRUE(hud.flash);
    EXPECT_EQ(hud.flashColour.r, 255);
    EXPECT_EQ(hud.flashColour.a, 160);

    currentSaveData().setFlashingEffects(false);
    PlayerHudState calm;
    player->fillHudStatus(calm);
    EXPECT_FALSE(calm.flash);
    // Switched on again because the save data is shared beyond this test.
    currentSaveData().setFlashingEffects(true);
}

TEST_F(PlayerStates, HitsCostHitPointsOnlyWhileTheLevelIsActiveAndThePlayerIsOpen)
{
    spawnPlayer();
    HitpointsComponent* hp = player->hitpoints();
    struct Case {
        PlayerState state;
        int32_t     invincible;
        int32_t     levelState;
        bool        lands;
    };
    // Each refusing row has a single reason: the state in Dash, Dizzy and Cutscene, then
    // invincible frames, then a level that is not active.
    const Case cases[] = {
        {PlayerState::Idle, 0, kStateActive, true},     {PlayerState::Jump, 0, kStateActive, true},
        {PlayerState::Dash, 0, kStateActive, false},    {PlayerState::Dizzy, 0, kStateActive, false},
        {PlayerState::Cutscene, 0, kStateActive, false}, {PlayerState::Idle, 5, kStateActive, false},
        {PlayerState::Idle, 0, kStateLevelIntro, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(playerStateName(c.state));
        // A hit that lands leaves the player Dizzy with 90 invincible frames, which would refuse
        // the next one, so every row sets its conditions afresh.
        player->state = c.state;
        player->invincibleFrames = c.invincible;
        world.setState(c.levelState);
        const int32_t before = hp->hp;
        hp->applyDamage(nullptr, DamageInfo(), 1);
        EXPECT_EQ(hp->hp, c.lands ? before - 1 : before);
        // A refused hit must leave the state alone too, not just the hit points.
        EXPECT_EQ(player->state, c.lands ? PlayerState::Dizzy : c.state);
        if (c.lands) {
            EXPECT_EQ(player->invincibleFrames, 90) << "the hurt's window";
            EXPECT_EQ(player->blinkFrames, 90);
            EXPECT_EQ(player->currentExpression(), "hit");
        }
    }
}

TEST_F(PlayerStates, HitPauseBuffersAJumpWithoutAgingIt)
{
    spawnPlayer();
    Keys jump;
    jump.jump = true;
    // Jump is down now and was not before, which makes this a fresh press. The loop passes the
    // same keys twice, so there the key is merely held.
    current = inputFrom(jump, Keys());
    player->updatePaused(kStep);
    held = jump;
    for (int i = 0; i < 40; ++i) {
        current = inputFrom(held, held);
        player->updatePaused(kStep);
    }
    EXPECT_TRUE(player->buffer.holds(BufferedAction::Jump));
    EXPECT_EQ(player->buffer.age, 0.0f);
    EXPECT_EQ(player->state, PlayerState::Idle);
    EXPECT_NEAR(player->position.y, kStandY, 0.001f) << "nothing moves";
    // The key is still held and not pressed anew, so the jump can only come from the buffer.
    step(held);
    EXPECT_EQ(player->state, PlayerState::Jump) << "the first full step starts it";
}

TEST_F(PlayerStates, AttacksAreRefusedUntilTheAttackTableArrives)
{
    spawnPlayer();
    Keys attack;
    attack.attack = true;
    step(attack);
    EXPECT_EQ(player->state, PlayerState::Idle);
    // The refused press must not stay in the buffer, where it could start an attack later.
    EXPECT_TRUE(player->buffer.holds(BufferedAction::None));
    EXPECT_FALSE(player->isFreezeFrameActive());
    EXPECT_FALSE(player->isSuperActive());

    player->state = PlayerState::Attack;
    // {4, 2} freezes frames 4 and 5. The state and attack are forced in because a key press can't
    // start one here.
    player->currentAttack = attackWith(&AttackDef::freezeGame, {4, 2});
    player->currentAttack.name = "super";
    player->stateFrame = 4;
    EXPECT_TRUE(player->isFreezeFrameActive());
    EXPECT_TRUE(player->isSuperActive());
    // The beam fades over the last tenth of the 30 frames: 27 / 30 = 0.9 is still full, while 29 /
    // 30 is two thirds of the way through and leaves about 0.33.
    player->stateFrame = 27;
    EXPECT_FLOAT_EQ(player->superBeamFade(), 1.0f);
    player->stateFrame = 29;
    EXPECT_NEAR(player->superBeamFade(), 1.0f - inverseLerp(29.0f / 30.0f, 0.9f, 1.0f), 1e-6f);
}

// With the sample data: the skeleton, its mixes and the length of cutscenes.
class PlayerWithAssets : public PlayerTest {
protected:
    void TearDown() override { world.entities().clear(); } // before the store and its rigs go

    // A derived class's members are destroyed before those of its base, so this store goes before
    // the world. Without the clearing in TearDown the entities would outlive it.
    testing_support::SampleStore sample;
};

TEST_F(PlayerWithAssets, CutsceneLastsItsAnimationUnlessItLoops)
{
    spawnPlayer();
    ASSERT_NE(player->skeleton, nullptr);
    const float seconds = player->skeleton->animationDuration("area_intro");
    ASSERT_GT(seconds, 0.0f);
    player->playAreaIntro();
    EXPECT_EQ(player->state, PlayerState::Cutscene);
    const int lasts = stepUntil(1000, Keys(), [&]() { return player->state != PlayerState::Cutscene; });
    // At 60 steps per second the length is cut to whole steps: 1.51 seconds would be 90.6 and so
    // 90 steps.
    EXPECT_EQ(lasts, int(seconds * 60.0f));

    player->playLevelClear();
    // The whole start animation and one second more, by which time the loop has to be playing.
    steps(int(player->skeleton->animationDuration("level_clear_start") * 60.0f) + 60);
    EXPECT_EQ(player->state, PlayerState::Cutscene) << "the level-clear pose holds";
    EXPECT_EQ(player->skeleton->currentAnimationName(0), "level_clear_loop");
}

TEST_F(PlayerWithAssets, AimBoneAndTintsFollowThePlayer)
{
    spawnPlayer();
    player->specialMeter = 50;
    player->shootDir = Vec2(0.0f, -1.0f);
    step();
    EXPECT_EQ(player->drawMode.mode, DrawMode::kMasked) << "low energy tint";
    // The special meter stays at 50, so both tints are due at once and the check shows which comes
    // first.
    player->dashFlashFrames = 10;
    step();
    const Colour dashTint = sprite::colour("player_mask_dash");
    EXPECT_EQ(player->drawMode.colour.r, dashTint.r) << "the dash tint wins";
    player->blinkFrames = 90 - 15; // 15 steps into the blink: (15 - 10) / 5 = 1, hidden
    player->dashFlashFrames = 0;
    // The low-energy tint is still due in this step, so hiding the player for the blink has to win
    // over it.
    step();
    EXPECT_EQ(player->drawMode.mode, DrawMode::kHidden);
    skel::Bone* aim = player->skeleton->findBone("Shoot_IK_Target");
    ASSERT_NE(aim, nullptr);
    // The root stands at the feet: the body centre is half the 72-unit box up,
    // 72 skeleton units at the player's draw scale of 0.5.
    EXPECT_NEAR(aim->y, 72.0f + 50.0f, 0.01f)
        << "aimed up from the body centre: 40 along the aim and 10 up, y flipped for the skeleton";
}

TEST(PlayerWithoutSkeleton, MovesWithoutItsRig)
{
    AssetStore* old = theAssetStore;
    // Set to null before the player is made, because the constructor is where the missing skeleton
    // gets reported. The old pointer is put back at the end for the tests that follow.
    theAssetStore = nullptr;
    GameWorld world;
    world.setStageRect({-1000.0f, -1000.0f, 2000.0f, 2000.0f});
    world.setState(kStateActive);
    world.addSolid(std::make_unique<SolidBasic>(&world, Rect(-500.0f, 0.0f, 1000.0f, 100.0f), false, false, false, -1,
                                                false, false, false, false, false, false, ""));
    GameInput in;
    in.moveX = 1;
    world.setInputSource([&]() { return in; });
    ::testing::internal::CaptureStderr();
    // With a 72-unit box the feet start at -40 + 36 = -4, just above the floor's top at 0.
    auto* p = new Player(&world, Vec2(0.0f, -40.0f));
    const std::string log = ::testing::internal::GetCapturedStderr();
    world.entities().add(p);
    EXPECT_EQ(p->skeleton, nullptr);
    EXPECT_NE(log.find("dodov"), std::string::npos) << log;
    for (int i = 0; i < 30; ++i) world.entities().update(kStep);
    // 30 steps are half a second, so 160 units mean 320 per second. The tight tolerance leaves no
    // room for a slow start.
    EXPECT_NEAR(p->position.x, 160.0f, 0.01f);
    theAssetStore = old;
}

} // namespace
} // namespace player_test
