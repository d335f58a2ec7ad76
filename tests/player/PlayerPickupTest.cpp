// What the player picks up on the fixture level: powerups by kind and the
// magnet that pulls them in; ability pickups, their touch, the stored ability
// and the view that presents it, and a level replayed after the super.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/ViewStack.h"
#include "engine/render/SpriteBatch.h"
#include "game/morvikApp.h"
#include "game/player/AbilityPickup.h"
#include "game/player/Powerup.h"
#include "game/screens/AbilityInfoView.h"
#include "game/world/HitpointsComponent.h"
#include "tests/player/CombatFixture.h"
#include "tests/support/QuietServices.h"

namespace player_test {
namespace {

using PlayerPickup = CombatTest;

// Each test places pickups around a spawned player, advances the level step by step and reads back
// the meters, hit points, sounds, save data and the pickup's own state. Powerups are added through
// one helper; ability pickups come from a fixture method that also takes them through their level
// start. A taken powerup leaves the world, so tests that expect this keep its id and look it up
// again. Ability pickups also depend on the current save data and, once taken, on the running
// app's view stack.
Powerup* addPowerup(GameWorld& world, PowerupKind kind, Vec2 at)
{
    auto* p = new Powerup(&world, at, int32_t(kind));
    world.entities().add(p);
    return p;
}

TEST_F(PlayerPickup, PowerupsFillTheirMeterOrHealOnTouch)
{
    // A row names all three values after the touch, not just the one its kind is for, so a powerup
    // that changes another meter fails as well.
    struct Case {
        PowerupKind kind;
        int32_t     special, super, hp; // before
        int32_t     specialAfter, superAfter, hpAfter;
        const char* sound;
    };
    // Plain gains stand beside capped ones: Special gives 300 + 5 = 305 while SpecialBig at 390
    // stops at 400, and HealthUp gives 3 + 2 = 5 but at 7 stops at 8. The super stops at 360.
    const Case cases[] = {
        {PowerupKind::Special, 300, 0, 8, 305, 0, 8, "player/powerup/normal_pickup"},
        {PowerupKind::SpecialBig, 390, 0, 8, 400, 0, 8, "player/powerup/normal_pickup"},
        {PowerupKind::SpecialMax, 0, 0, 8, 400, 0, 8, "player/powerup/normal_pickup"},
        {PowerupKind::Super, 400, 100, 8, 400, 105, 8, "player/powerup/normal_pickup"},
        {PowerupKind::SuperBig, 400, 350, 8, 400, 360, 8, "player/powerup/normal_pickup"},
        {PowerupKind::SuperMax, 400, 0, 8, 400, 360, 8, "player/powerup/normal_pickup"},
        {PowerupKind::HealthUp, 400, 0, 3, 400, 0, 5, "player/powerup/health_pickup"},
        {PowerupKind::HealthUp, 400, 0, 7, 400, 0, 8, "player/powerup/health_pickup"},
    };
    spawnPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(powerupKindName(int32_t(c.kind)));
        // One player serves all rows, so each row sets every value it checks and nothing carries
        // over from the row before.
        player->specialMeter = c.special;
        player->superMeter = c.super;
        player->hitpoints()->hp = c.hp;
        player->setExpression("", 0);
        Powerup* p = addPowerup(world, c.kind, player->position + Vec2(10.0f, 0.0f));
        // Read before the step, since the pointer must not be used once the powerup has been
        // taken.
        const int64_t id = p->id();
        step();
        EXPECT_EQ(world.entities().find(id), nullptr) << "taken";
        EXPECT_EQ(player->specialMeter, c.specialAfter);
        EXPECT_EQ(player->superMeter, c.superAfter);
        EXPECT_EQ(player->hitpoints()->hp, c.hpAfter);
        // Several rows expect the same sound exactly once, so the count can't be a total over the
        // whole test.
        EXPECT_EQ(played(c.sound), 1);
        if (c.superAfter == 360) {
            EXPECT_EQ(player->currentExpression(), "stars") << "the super is ready";
        }
        // Both HealthUp rows ask for the 45-frame pause, even the one that gains a single point.
        if (c.kind == PowerupKind::HealthUp) {
            EXPECT_EQ(world.pendingHitPause().pauseFrames, 45);
            EXPECT_EQ(player->healthPulseFrames, 0) << "the camera has not settled";
        }
    }

    // With the camera settled for over a second the view pulses in.
    world.updateCamera(1.5f);
    // The last row left the player at the full 8, so the hit points are lowered again to give this
    // powerup something to heal.
    player->hitpoints()->hp = 4;
    addPowerup(world, PowerupKind::HealthUp, player->position);
    step();
    EXPECT_EQ(player->healthPulseFrames, 40);
}

TEST_F(PlayerPickup, FlungPowerupsWaitAndTheMagnetPullsThemIn)
{
    spawnPlayer();
    player->specialMeter = 0;
    Powerup* flung = addPowerup(world, PowerupKind::Special, player->position);
    flung->fling();
    // With no velocity the powerup stays on the player, so only the fling timer can keep it from
    // being taken.
    flung->flingVelocity = Vec2();
    step();
    EXPECT_FALSE(flung->isRemoved()) << "not while its fling timer runs";
    // A placed one within 80 units is pulled in and taken.
    Powerup* near = addPowerup(world, PowerupKind::Special, player->position + Vec2(70.0f, -20.0f));
    const int64_t nearId = near->id();
    // The gap is sqrt(70*70 + 20*20), about 73 units: inside the magnet's reach but not yet
    // touching. Needing more than one step shows that it had to travel.
    EXPECT_GT(stepUntil(120, Keys(), [&]() { return world.entities().find(nearId) == nullptr; }), 1);
    // One at 150 units stays until the player comes closer.
    Powerup* far = addPowerup(world, PowerupKind::Super, player->position + Vec2(150.0f, -20.0f));
    const Vec2 at = far->position;
    steps(30);
    // Compared exactly, so even a slight pull during the 30 steps would show.
    EXPECT_EQ(far->position, at);
    EXPECT_TRUE(far->placed);

    // Dying or posing, the player takes nothing.
    Powerup* touching = addPowerup(world, PowerupKind::SuperMax, player->position);
    player->playAreaIntro();
    step();
    EXPECT_FALSE(touching->isRemoved());
    // Back to Idle before the hit points go to 0, so that dying is the only reason left for the
    // second refusal.
    player->setState(PlayerState::Idle);
    player->hitpoints()->hp = 0;
    step();
    EXPECT_FALSE(touching->isRemoved());
}

class AbilityPickupTest : public CombatTest {
protected:
    AbilityPickup* pickup(const std::string& ability, Vec2 at)
    {
        auto* p = new AbilityPickup(&world, at, ability);
        world.entities().add(p);
        // After this a test can read whether the pickup is active without running a step.
        p->onLevelStart();
        return p;
    }
};

// Steps are counted from the touch: 41 + 1 = 42 for the save and the view, then 13 + 1 more make
// 56 for the end. Each moment is checked one step early and on the step itself, so a shift by one
// in either direction fails.
TEST_F(AbilityPickupTest, TakenWithinItsSquareStoredAt42StepsGoneAt56)
{
    morvikApp   app(std::make_unique<testing_support::QuietServices>());
    SpriteBatch batch(600);
    // The game must be running because storing the ability puts a view on the app's stack; until
    // then v_first is on top.
    app.startGame(batch);

    spawnPlayer();
    // The player's box reaches 18 units to the side: 24 away leaves 6 to the centre.
    AbilityPickup* p = pickup("super", player->position + Vec2(24.0f, 0.0f));
    EXPECT_EQ(p->icon, "ability_super");
    EXPECT_EQ(p->renderLayers(), 16);
    step();
    EXPECT_EQ(p->state, AbilityPickup::kWaiting) << "6 units from the centre";
    // Now 23 units away: 23 - 18 = 5, and the limit itself still counts as inside.
    p->position.x -= 1.0f;
    // A low value first, so that the 360 after the touch can't be left over from before.
    player->superMeter = 10;
    step();
    ASSERT_EQ(p->state, AbilityPickup::kTaken) << "5 units from the centre";
    EXPECT_EQ(player->state, PlayerState::Cutscene);
    EXPECT_EQ(player->cutsceneAnimation, "ability_pickup");
    EXPECT_EQ(player->superMeter, 360) << "the super fills the meter at once";
    EXPECT_EQ(played("player/abilityPickup"), 1);

    steps(41);
    EXPECT_FALSE(currentSaveData().hasAbility("super"));
    EXPECT_EQ(app.viewStack()->top()->id(), "v_first");
    // This single step stores the ability, changes the pickup's state, asks for the pause and
    // opens the view.
    step();
    EXPECT_TRUE(currentSaveData().hasAbility("super"));
    EXPECT_EQ(p->state, AbilityPickup::kVanishing);
    EXPECT_EQ(world.pendingHitPause().pauseFrames, 20);
    // Asserted because the cast that follows is only valid for this view.
    ASSERT_EQ(app.viewStack()->top()->id(), AbilityInfoView::kId);
    EXPECT_EQ(static_cast<const AbilityInfoView*>(app.viewStack()->top())->ability(), "super");

    steps(13);
    EXPECT_TRUE(p->isActive());
    step();
    // The pickup is switched off rather than deleted here, so it can still be asked for its
    // layers.
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->renderLayers(), 0);
    app.stopGame();
}

TEST_F(AbilityPickupTest, AStoredAbilityIsGoneFromTheStartAndTheSuperLeavesItsMeter)
{
    // Must come before the pickups are made, as they are expected to be inactive as soon as
    // pickup() returns.
    unlock({"super", "drill"});
    AbilityPickup* super = pickup("super", Vec2(600.0f, -100.0f));
    AbilityPickup* drill = pickup("drill", Vec2(800.0f, -100.0f));
    AbilityPickup* spin = pickup("spin", Vec2(1000.0f, -100.0f));
    EXPECT_FALSE(super->isActive());
    EXPECT_FALSE(drill->isActive());
    EXPECT_TRUE(spin->isActive());
    std::vector<Entity*> powerups = world.entitiesOfKind(kKindPowerup);
    // Two of the pickups are already stored but there is just one powerup: the drill leaves
    // nothing behind. No player is spawned, so nobody can have taken it.
    ASSERT_EQ(powerups.size(), 1u);
    EXPECT_EQ(static_cast<Powerup*>(powerups[0])->kind, int32_t(PowerupKind::SuperMax));
    EXPECT_EQ(powerups[0]->position, super->position);

    EXPECT_EQ(pickup("jetpack", Vec2(0.0f, -100.0f))->icon, "ability_placeholder");
}

TEST_F(AbilityPickupTest, ADyingPlayerTakesNothing)
{
    spawnPlayer();
    // Placed right on the player, so distance can't be what keeps it waiting.
    AbilityPickup* p = pickup("drill", player->position);
    player->hitpoints()->hp = 0;
    steps(3);
    EXPECT_EQ(p->state, AbilityPickup::kWaiting);
    EXPECT_NE(player->state, PlayerState::Cutscene);
}

TEST_F(AbilityPickupTest, EveryAbilitysIconIsInTheSampleData)
{
    // A name added to the list without its icon fails here and is printed. The placeholder is
    // checked apart because it is the fallback for unknown names.
    for (const char* ability : kAbilityNames)
        EXPECT_TRUE(sample().store().hasRegion(std::string("ability_") + ability)) << ability;
    EXPECT_TRUE(sample().store().hasRegion("ability_placeholder"));
}

} // namespace
} // namespace player_test
