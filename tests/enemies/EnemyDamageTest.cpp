// Hits on enemies: what armour and the action state let through, a hit shrugged
// off (push, squash, flash, bar), stuns by impact kind with their hit-pause and
// shake, bounces and chains, the killing blow (never filtered, even without an
// impact) through the kill action to removal and a clear stage, and the
// enemies' own touch damage.

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "game/player/Player.h"
#include "game/player/PowerupDropper.h"
#include "game/player/StyleBonusDefs.h"
#include "tests/enemies/EnemyFixture.h"

using namespace enemy_test;

namespace {

class EnemyDamageTest : public EnemyTest {
protected:
    const EnemyActionStun* stunOf(const Enemy& e) const
    {
        return actionName(e) == "EnemyActionStun" ? static_cast<const EnemyActionStun*>(e.currentAction()) : nullptr;
    }
    // Steps until the enemy is gone from the world; the steps taken, or -1.
    int stepsUntilRemoved(const Enemy* e, int limit)
    {
        const int64_t id = e->id();
        for (int i = 1; i <= limit; ++i) {
            steps(1);
            if (!world->entities().find(id)) return i;
        }
        return -1;
    }
};

} // namespace

TEST_F(EnemyDamageTest, AHitShruggedOffPushesSquashesFlashesAndShowsTheBar)
{
    IdleEnemy* e = idler(kKindTank, 0.0f); // heavy: a class-1 launcher does not stun it
    steps(1);
    const float x = e->position.x;
    const int   hp = e->hitpoints()->hp;
    EXPECT_TRUE(applyHitTo(nullptr, *e, attack("punch0", impactLauncher, 1), 1));
    EXPECT_EQ(e->hitpoints()->hp, hp - 1);
    EXPECT_EQ(actionName(*e), "EnemyActionIdle");
    EXPECT_TRUE(e->pushActive);
    EXPECT_EQ(e->squashFrames, 12);
    EXPECT_EQ(e->flashFrames, 6);
    EXPECT_EQ(e->hpBarFrames, 90);
    steps(15);
    EXPECT_FALSE(e->pushActive);
    // 24 units of a launcher's push, times the heavy 0.6, eased over 15 frames.
    EXPECT_NEAR(e->position.x - x, 24.0f * 0.6f * 16.0f / 15.0f, 0.1f);
    EXPECT_EQ(heardCount("enemy/twitch"), 1);
    EXPECT_EQ(heardCount("enemy/hit"), 0);
    EXPECT_EQ(world->pendingHitPause().pauseFrames, 0);
}

TEST_F(EnemyDamageTest, StunsByImpactKindWithTheirHitPauseAndShake)
{
    struct Case {
        int32_t impact;
        int32_t knockMin, knockMax, holdMin, holdMax;
        bool    floats;
        int32_t pause;
        float   shake;
    } cases[] = {
        {impactLauncher, 18, 23, 24, 31, true, 3, 0.4f}, {impactSlam, 18, 23, 0, 0, false, 3, 0.4f},
        {impactForward, 18, 23, 8, 11, true, 6, 0.8f},   {impactBlast, 22, 27, 18, 23, true, 6, 0.8f},
        {impactHop, 8, 11, 22, 27, true, 0, 0.2f},       {impactBasic, 18, 23, 0, 0, false, 0, 0.1f},
        {impactBasicAir, 8, 11, 5, 5, true, 0, 0.1f},
    };
    for (const Case& c : cases) {
        world = std::make_unique<GameWorld>(); // a fresh hit-pause and shake for each
        world->setStageRect({-1000.0f, -600.0f, 2000.0f, 1200.0f});
        world->addSolid(std::make_unique<SolidBasic>(world.get(), Rect(-800, kFloorY, 1600, 40), false, false, false,
                                                     -1, false, false, false, false, false, false, ""));
        clearHeard();
        IdleEnemy* e = idler(kKindGrunt, 0.0f);
        steps(1);
        ASSERT_TRUE(applyHitTo(nullptr, *e, attack("punch0", c.impact, -1), 1)) << impactKindName(c.impact);
        const EnemyActionStun* stun = stunOf(*e);
        ASSERT_TRUE(stun) << impactKindName(c.impact);
        EXPECT_EQ(stun->state, kEnemyStunned);
        EXPECT_EQ(stun->impact.kind, c.impact);
        EXPECT_GE(stun->knockFrames, c.knockMin) << impactKindName(c.impact);
        EXPECT_LE(stun->knockFrames, c.knockMax) << impactKindName(c.impact);
        EXPECT_GE(stun->holdFrames, c.holdMin) << impactKindName(c.impact);
        EXPECT_LE(stun->holdFrames, c.holdMax) << impactKindName(c.impact);
        EXPECT_EQ(stun->floats, c.floats) << impactKindName(c.impact);
        EXPECT_EQ(world->pendingHitPause().pauseFrames, c.pause) << impactKindName(c.impact);
        EXPECT_NEAR(world->shake().trauma(), c.shake, 1e-5f) << impactKindName(c.impact);
        // The stun runs its path and hold and ends on the ground.
        const int total = stun->knockFrames + stun->holdFrames;
        steps(total - 1);
        EXPECT_EQ(e->currentActionState(), kEnemyStunned) << impactKindName(c.impact);
        ASSERT_TRUE(stepUntil([&] { return e->currentActionState() == kEnemyIdle; }, 240))
            << impactKindName(c.impact);
        EXPECT_TRUE(e->isOnGround());
        // A slam bounces off the floor: a second stun, a second hit sound.
        EXPECT_EQ(heardCount("enemy/hit"), c.impact == impactSlam ? 2 : 1) << impactKindName(c.impact);
    }
}

TEST_F(EnemyDamageTest, AMediumEnemyTakesOnlyHeavyBlowsInItsAttackAndThenItsArmourBreaks)
{
    IdleEnemy* e = idler(kKindBigGrunt, 0.0f);
    e->clearActions();
    e->pushNew<EnemyActionIdle>(200, kEnemyAttack, AnimDef());
    steps(1);
    applyHitTo(nullptr, *e, attack("punch0", impactLauncher), 1); // class 1: shrugged off
    EXPECT_EQ(e->currentActionState(), kEnemyAttack);
    applyHitTo(nullptr, *e, attack("super", impactLauncher), 1); // class 6: stunned, attack broken
    EXPECT_EQ(e->currentActionState(), kEnemyStunned);
    steps(1);
    EXPECT_EQ(heardCount("enemy/twitch"), 1);
    EXPECT_EQ(heardCount("enemy/armourBreak"), 1);
    EXPECT_EQ(heardCount("enemy/superbeam_hit"), 1); // the super's stun sounds its own
}

TEST_F(EnemyDamageTest, NoDamageWhileSpawningDyingInvulnerableOrWithoutAnAction)
{
    struct Case {
        int32_t state;
        bool    invulnerable;
        bool    takes;
    } cases[] = {{kEnemySpawning, false, false}, {kEnemyDying, false, false}, {kEnemyAttack, true, false},
                 {kEnemyInactive, false, false}, {kEnemyStunned, false, true}, {kEnemyIdle, false, true}};
    for (const Case& c : cases) {
        IdleEnemy* e = idler(kKindGrunt, 0.0f);
        e->clearActions();
        if (c.state != kEnemyInactive) {
            e->pushNew<EnemyActionIdle>(100, c.state, AnimDef())->invulnerable = c.invulnerable;
        }
        const int hp = e->hitpoints()->hp;
        EXPECT_EQ(applyHitTo(nullptr, *e, attack("punch0", impactBasic), 1), c.takes) << enemyActionStateName(c.state);
        EXPECT_EQ(e->hitpoints()->hp, c.takes ? hp - 1 : hp);
        EXPECT_EQ(e->flashFrames, c.takes ? 6 : 0); // a refused hit changes nothing
        EXPECT_EQ(e->hpBarFrames, c.takes ? 90 : 0);
        e->remove();
        steps(1);
    }
}

TEST_F(EnemyDamageTest, SpecialArmourLetsOnlyHeavyBlowsThroughBreaksAndComesBack)
{
    PropertyMap armoured;
    armoured.setBool("addArmourSpecial", true);
    Enemy* e = place(kKindGrunt, 0.0f, kFloorY, armoured);
    ASSERT_EQ(e->armourMode, kArmourSpecial);
    const int hp = e->hitpoints()->hp;
    EXPECT_FALSE(applyHitTo(nullptr, *e, attack("punch0", impactBasic), 1));
    EXPECT_FALSE(applyHitTo(nullptr, *e, DamageInfo(0), 1)); // not from an attack
    EXPECT_EQ(e->hitpoints()->hp, hp);
    EXPECT_TRUE(applyHitTo(nullptr, *e, attack("super", impactBasic), 1));
    EXPECT_FALSE(e->armourUp);
    EXPECT_TRUE(applyHitTo(nullptr, *e, attack("punch0", impactBasic), 1)); // broken: everything lands
    steps(179);
    EXPECT_FALSE(e->armourUp);
    steps(1);
    EXPECT_TRUE(e->armourUp);
    EXPECT_EQ(heardCount("enemy/armourBreak"), 1);
    EXPECT_EQ(heardCount("enemy/armourRecharge"), 1);

    // Shot armour stops only shots.
    IdleEnemy* shielded = idler(kKindGrunt, 300.0f);
    shielded->armourMode = kArmourShot;
    EXPECT_FALSE(applyHitTo(nullptr, *shielded, attack("shoot", impactBasic), 1));
    EXPECT_TRUE(applyHitTo(nullptr, *shielded, attack("punch0", impactBasic), 1));
}

TEST_F(EnemyDamageTest, TheKillingBlowIsNeverFilteredAndEndsInRemovalWithDropsAndExplosion)
{
    auto* player = new Player(world.get(), {-600.0f, kFloorY - 36.01f});
    world->entities().add(player);
    world->setPlayer(player);
    player->hitpoints()->hp -= 1; // hurt: the kill's drop roll gathers health
    IdleEnemy* heavy = idler(kKindTank, 0.0f);
    heavy->hitpoints()->hp = 1;
    steps(1);
    ASSERT_TRUE(applyHitTo(nullptr, *heavy, attack("punch0", impactLauncher), 1));
    const EnemyActionStun* stun = stunOf(*heavy);
    ASSERT_TRUE(stun);
    EXPECT_EQ(stun->state, kEnemyDying);
    EXPECT_EQ(stun->impact.kind, impactLauncher); // a heavy enemy takes all of the killing blow
    EXPECT_GE(stun->killFrame, int32_t(0.6f * float(stun->knockFrames)));
    EXPECT_LE(stun->killFrame, int32_t(0.9f * float(stun->knockFrames)));
    EXPECT_FALSE(heavy->isAlive());
    EXPECT_TRUE(heavy->isDying());
    EXPECT_EQ(player->comboTracker().kills, 1);
    const auto& bonuses = player->comboTracker().bonuses;
    ASSERT_FALSE(bonuses.empty());
    EXPECT_EQ(bonuses.front().key, "enemy_kill"); // the heavy kill's bonus
    EXPECT_EQ(bonuses.front().points, kStyleBonusKillHeavy.points);
    EXPECT_FALSE(applyHitTo(nullptr, *heavy, attack("punch0", impactLauncher), 1)); // dying takes nothing
    const int32_t killFrame = stun->killFrame;

    steps(killFrame); // the stun's last frame hands over to the kill
    EXPECT_EQ(actionName(*heavy), "EnemyActionStun");
    steps(1);
    ASSERT_EQ(actionName(*heavy), "EnemyActionKill");
    // Frame 0: the drop roll and the explosion.
    ASSERT_GT(enemyDropRoll(kWeightHeavy).health, 0.0f);
    EXPECT_TRUE(world->powerupDropper().healthAmount > 0.0f || world->powerupDropper().healthDrops == 1);
    EXPECT_GE(heardCount("explode"), 1);
    const float speed = static_cast<const EnemyActionKill*>(heavy->currentAction())->speed;
    EXPECT_TRUE(heavy->hitbox()->boxes.empty());
    EXPECT_EQ(stepsUntilRemoved(heavy, 100), int(30.0f / speed));
}

TEST_F(EnemyDamageTest, AKillingHitWithoutAnImpactStillEndsTheEnemyAndTheStageClears)
{
    auto* player = new Player(world.get(), {-600.0f, kFloorY - 36.01f});
    world->entities().add(player);
    world->setPlayer(player);
    IdleEnemy* first = idler(kKindGrunt, 0.0f);
    IdleEnemy* last = idler(kKindGrunt, 300.0f);
    steps(1);
    EXPECT_FALSE(world->isStageClear(false));
    // No impact: a bullet without its impact, an attack row of "none".
    ASSERT_TRUE(applyHitTo(nullptr, *first, DamageInfo(0), 100));
    const EnemyActionStun* stun = stunOf(*first);
    ASSERT_TRUE(stun);
    EXPECT_EQ(stun->state, kEnemyDying);
    EXPECT_EQ(stun->impact.kind, impactBasic);
    EXPECT_GT(stepsUntilRemoved(first, 120), 0);
    EXPECT_FALSE(world->isStageClear(false));

    ASSERT_TRUE(applyHitTo(nullptr, *last, attack("punch0", impactNone), 100));
    EXPECT_TRUE(world->isStageClear(false)); // the last one is dying
    EXPECT_FALSE(world->isStageClear(true));
    EXPECT_GT(stepsUntilRemoved(last, 120), 0);
    EXPECT_TRUE(world->isStageClear(true));
}

TEST_F(EnemyDamageTest, DeathAnimationsAlternatePerKind)
{
    std::vector<std::string> deaths;
    for (int i = 0; i < 4; ++i) {
        IdleEnemy* e = idler(kKindDasher, float(i) * 100.0f); // a kind no other test kills
        steps(1);
        applyHitTo(nullptr, *e, attack("punch0", impactBasic), 100);
        ASSERT_TRUE(stepUntil([&] { return actionName(*e) == "EnemyActionKill"; }, 60));
        deaths.push_back(e->skeleton->currentAnimationName(0));
    }
    EXPECT_EQ(deaths, (std::vector<std::string>{"death0", "death1", "death0", "death1"}));
}

TEST_F(EnemyDamageTest, AKnockedEnemyBouncesOnceOffAWallAndOffTheFloorAfterASlam)
{
    IdleEnemy* e = idler(kKindGrunt, kWallX - 120.0f);
    steps(1);
    applyHitTo(nullptr, *e, attack("super", impactForward, 1), 1);
    std::vector<std::pair<int32_t, int32_t>> stuns; // kind and sign of each stun seen
    for (int i = 0; i < 200 && e->currentActionState() == kEnemyStunned; ++i) {
        const EnemyActionStun* s = stunOf(*e);
        if (s && (stuns.empty() || stuns.back() != std::pair{s->impact.kind, s->impact.sign}))
            stuns.push_back({s->impact.kind, s->impact.sign});
        steps(1);
    }
    ASSERT_EQ(stuns.size(), 2u);
    EXPECT_EQ(stuns[0], (std::pair<int32_t, int32_t>{impactForward, 1}));
    EXPECT_EQ(stuns[1], (std::pair<int32_t, int32_t>{impactWallBounce, -1})); // away from the wall, once

    IdleEnemy* s = idler(kKindGrunt, -300.0f);
    s->position.y -= 120.0f; // up in the air
    steps(1);
    applyHitTo(nullptr, *s, attack("super", impactSlam, 1), 1);
    ASSERT_TRUE(stepUntil(
        [&] { return stunOf(*s) && stunOf(*s)->impact.kind == impactFloorBounce; }, 120));
}

TEST_F(EnemyDamageTest, AKnockedEnemyKnocksOverTheEnemiesItFliesIntoOnce)
{
    IdleEnemy* thrown = idler(kKindGrunt, -300.0f);
    IdleEnemy* hitFirst = idler(kKindGrunt, -230.0f);
    IdleEnemy* heavier = idler(kKindGrunt, -160.0f, kFloorY, kWeightMedium);
    steps(1);
    applyHitTo(nullptr, *thrown, attack("super", impactForward, 1), 1); // passes on a launcher
    ASSERT_TRUE(stepUntil([&] { return stunOf(*hitFirst) != nullptr; }, 30));
    const EnemyActionStun* chained = stunOf(*hitFirst);
    EXPECT_EQ(chained->impact.kind, impactLauncher);
    EXPECT_EQ(chained->impact.effect, 4);
    EXPECT_TRUE(chained->impact.flag);
    EXPECT_EQ(chained->impact.sign, 1);
    EXPECT_EQ(world->pendingHitPause().pauseFrames, 6); // the forward hit's own pause is the larger
    EXPECT_EQ(hitFirst->hitpoints()->hp, hitFirst->hitpoints()->maxHp); // a chain is no damage
    steps(60);
    EXPECT_NE(heavier->currentActionState(), kEnemyStunned); // a light enemy never knocks a medium one

    // A chained stun knocks nobody further; an unchained one does, once.
    for (bool chainedAlready : {true, false}) {
        IdleEnemy* flying = idler(kKindGrunt, 400.0f);
        IdleEnemy* standing = idler(kKindGrunt, 420.0f); // overlapping
        steps(1);
        HitImpact hop = HitImpact::withSign(impactHop, 4, 1);
        hop.flag = chainedAlready;
        flying->clearActions();
        flying->pushAction(std::make_unique<EnemyActionStun>(hop, kWeightLight, false));
        steps(3);
        EXPECT_EQ(standing->currentActionState() == kEnemyStunned, !chainedAlready) << chainedAlready;
        if (!chainedAlready) {
            EXPECT_EQ(stunOf(*standing)->impact.kind, impactBasicAir); // what a hop passes on
        }
        flying->remove();
        standing->remove();
    }
}

TEST_F(EnemyDamageTest, TouchDamageOnlyWhileTheAttackBoxesAreLive)
{
    TestPlayer* p = addPlayer(0.0f);
    IdleEnemy*  e = idler(kKindGrunt, 10.0f);
    steps(5);
    EXPECT_TRUE(p->hits.empty()); // touching, but the boxes are not armed
    e->clearActions();
    e->pushNew<EnemyActionIdle>(10, kEnemyAttack, AnimDef())->attackBoxes = true;
    steps(1);
    ASSERT_EQ(p->hits.size(), 1u);
    EXPECT_EQ(p->hits[0].amount, 2); // "default"
    EXPECT_EQ(p->hits[0].source, e);
    EXPECT_FALSE(p->hits[0].info.fromAttack);
    EXPECT_TRUE(p->hits[0].info.source.empty());
    EXPECT_EQ(p->hits[0].info.impact.kind, impactNone);

    EnemyParams harmless = loadEnemyParams(kKindGrunt);
    harmless.dmgOnTouch = kTouchDamageNone;
    auto* h = new IdleEnemy(world.get(), e->position, kKindGrunt, harmless);
    world->entities().add(h);
    e->remove();
    h->pushNew<EnemyActionIdle>(10, kEnemyAttack, AnimDef())->attackBoxes = true;
    p->hits.clear();
    steps(5);
    EXPECT_TRUE(p->hits.empty());
}
