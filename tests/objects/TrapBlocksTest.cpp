// Dash walls, destroy walls and hookshot anchors: their own solids, what
// hurts them, healing, breaking and re-forming, and the anchor's rest; and
// checkpoints: the column, the silent start and the drop.

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "game/fx/FxPool.h"
#include "game/objects/Checkpoint.h"
#include "game/objects/DashWall.h"
#include "game/objects/DestroyWall.h"
#include "game/objects/Hookshot.h"
#include "game/player/Player.h"
#include "game/world/HitImpact.h"
#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/PropertyMap.h"
#include "game/world/TargetableComponent.h"
#include "game/world/Zone.h"
#include "tests/objects/TrapFixture.h"

namespace trap_test {
namespace {

DamageInfo fromAttack(const char* source) { return DamageInfo::fromSource(source, HitImpact::withSign(impactBasic, 1, 1)); }

class TrapBlocks : public TrapTest {
protected:
    // Adds the wall and then runs its level start by hand. The second call is needed because a
    // wall makes its solid there and not in its constructor; without it, solid would still be
    // unset.
    template <class T>
    T* wall(T* made)
    {
        add(made);
        made->onLevelStart();
        return made;
    }
    // Counts the powerups in the world at this moment, so later bursts add to those still lying
    // around.
    int powerups() const { return int(world.entitiesOfKind(kKindPowerup).size()); }
};

TEST_F(TrapBlocks, WallsMakeTheirOwnSolidAtTheLevelStartOnLayerOneOrEight)
{
    DashWall*    dash = wall(new DashWall(&world, {0, 0}, 40, 160));
    DestroyWall* shoot = wall(new DestroyWall(&world, {200, 0}, 40, 160, false));
    ASSERT_TRUE(dash->solid && shoot->solid);
    EXPECT_EQ(dash->solid->name, "solid_trap_block_" + std::to_string(dash->id()));
    EXPECT_EQ(dash->solid->typeId(), kSolidTrapBlock);
    EXPECT_EQ(dash->solid->rect(), dash->collisionBox());
    EXPECT_EQ(world.solids().size(), 2u);
    EXPECT_EQ(dash->solid->collisionLayer(), kLayerSolid);
    EXPECT_EQ(shoot->solid->collisionLayer(), kLayerTrapBlock);

    // The boss's mask (1) passes the destroy wall but not the dash wall; the
    // default mask meets both.
    for (int32_t mask : {1, kDefaultSolidMask}) {
        // The mover is 20 wide and starts left of both walls. The dash wall's left edge is at 0 -
        // 20 = -20, and the mover's right side must stop there with either mask.
        StandIn* mover = add(new StandIn(&world, {-100, 0}, 20, 40));
        mover->mask = mask;
        mover->move({400, 0});
        EXPECT_NEAR(mover->collisionBox().right(), -20.0f, 0.02f) << mask;
        // It is then set down between the walls. Unhindered it reaches x = 400 with its right side
        // at 410; if the destroy wall blocks it, it stops at that wall's left edge, 200 - 20 =
        // 180.
        mover->position = {100, 0};
        mover->move({300, 0});
        EXPECT_NEAR(mover->collisionBox().right(), mask == 1 ? 410.0f : 180.0f, 0.02f) << mask;
        mover->remove();
    }
    // A wall that is down keeps its solid object; the solid just stops blocking on every side.
    shoot->solid->standing = false;
    EXPECT_EQ(shoot->solid->blockingSides(), 0);
}

TEST_F(TrapBlocks, ADestroyWallBreaksOnEightQuickShotsAndHealsInPauses)
{
    struct Case {
        int  interval; // steps between shots
        bool broken;
    };
    // The cases sit on both sides of the healing limit: 14 quiet steps heal nothing, while 15 give
    // one hit back.
    for (const Case c : {Case{1, true}, Case{14, true}, Case{15, false}}) {
        DestroyWall* w = wall(new DestroyWall(&world, {0, 0}, 40, 160, false));
        for (int shot = 0; shot < 8; ++shot) {
            // There is no wait before the first shot, so eight shots have seven pauses between
            // them.
            if (shot > 0) steps(c.interval);
            applyHitTo(nullptr, *w, fromAttack("shoot"), 1);
        }
        EXPECT_EQ(!w->isStanding(), c.broken) << "every " << c.interval << " steps";
        // A hit lowers the wall's own count, hits, which starts at 8. The hit point component is
        // left alone, so it must not be read to tell whether the wall stands.
        EXPECT_EQ(w->hitpoints()->hp, 1) << "hit points never drop: the wall counts";
        if (c.broken) {
            EXPECT_EQ(newSounds(), std::vector<std::string>{"trap/destroywall/kill"});
            EXPECT_GT(world.shake().trauma(), 0.0f);
        } else {
            // With 15 steps between shots the count goes 8, 7, back to 8, 7 and so on, and the
            // eighth shot leaves it at 7.
            EXPECT_EQ(w->hits, 7) << "healed one per 15 quiet steps between the shots";
        }
        // Down for good: no re-forming, no target, no hits.
        steps(300);
        EXPECT_EQ(!w->isStanding(), c.broken);
        auto* target = static_cast<TargetableComponent*>(w->getComponent(kComponentTargetable));
        EXPECT_EQ(target->targetClass(), !c.broken);
        EXPECT_EQ(w->hitbox()->attackerMask, c.broken ? 0u : 36u);
        // The next case builds its wall at the same place, so this one is removed and a step is
        // run first.
        w->remove();
        steps(1);
    }
}

TEST_F(TrapBlocks, OnlyThePlayersShotsCountOnADestroyWall)
{
    DestroyWall* w = wall(new DestroyWall(&world, {0, 0}, 40, 160, false));
    StandIn*     dasher = standIn({-40, 40});
    // Each of these is refused outright and leaves the count at 8, as checked below, so a refused
    // hit costs nothing.
    for (const DamageInfo& info : {fromAttack("punch0"), fromAttack("dash"), DamageInfo(0)}) {
        EXPECT_FALSE(applyHitTo(nullptr, *w, info, 1)) << info.source;
    }
    DamageInfo notAttack = fromAttack("shoot");
    // The source still says "shoot", which shows that the name alone is not enough; the hit must
    // also be flagged as an attack.
    notAttack.fromAttack = false;
    EXPECT_FALSE(applyHitTo(nullptr, *w, notAttack, 1));
    EXPECT_EQ(w->hits, 8);
    EXPECT_FALSE(world.dashBreakWalls(*dasher, 1)) << "a dash does not break it";
    EXPECT_TRUE(w->isStanding());
    EXPECT_TRUE(applyHitTo(nullptr, *w, fromAttack("shoot"), 1));
    EXPECT_EQ(w->hits, 7);
}

TEST_F(TrapBlocks, ADashBreaksTheWallsAheadWhichReformOnceNothingMovableIsNear)
{
    DashWall* ahead = wall(new DashWall(&world, {40, 0}, 40, 160));
    DashWall* behind = wall(new DashWall(&world, {-40, 0}, 40, 160));
    // The player is 36 wide and the walls' near edges are at 20 and -20, so both walls are 2 units
    // away. Only the direction passed to dashBreakWalls decides which of them breaks.
    StandIn*  s = standIn({0, 0}, 36, 72);
    EXPECT_TRUE(world.dashBreakWalls(*s, 1));
    EXPECT_FALSE(ahead->isStanding());
    EXPECT_TRUE(behind->isStanding());
    EXPECT_FALSE(world.dashBreakWalls(*s, 1)) << "already down";
    // The hitbox is checked after a step, once the wall has been updated in its broken state.
    steps(1);
    EXPECT_EQ(ahead->hitbox()->attackerMask, 0u) << "a downed wall cannot be hit";

    // The player stands inside it: it waits; a frozen anchor beside it does not hold it up.
    s->position = {40, 0};
    add(new Hookshot(&world, {40, 60}, false));
    steps(200);
    EXPECT_FALSE(ahead->isStanding());
    // The waiting time is long over, so it is the player inside the wall that keeps it down, not
    // the timer.
    EXPECT_GE(ahead->brokenFrames, 120);
    // The wall's right edge is at 40 + 20 = 60 and the player's half width is 18, so at x = 87 the
    // player's left edge is at 69, 9 units away. The wall returns on the very next step, as its
    // time has already run out.
    s->position = {40 + 20 + 18 + 8 + 1, 0}; // 1 unit beyond the 8-unit margin
    steps(1);
    EXPECT_TRUE(ahead->isStanding());

    // Left alone it stands again after exactly 120 steps.
    s->position = {1000, 0};
    StandIn* dasher = add(new StandIn(&world, {0, 0}));
    EXPECT_TRUE(world.dashBreakWalls(*dasher, 1));
    // The dasher's right edge is at 18, only 2 units from the wall and within the 8-unit margin.
    // If it stayed, it would hold the wall down and spoil the exact count of steps.
    dasher->remove();
    steps(119);
    EXPECT_FALSE(ahead->isStanding());
    steps(1);
    EXPECT_TRUE(ahead->isStanding());
}

TEST_F(TrapBlocks, AHookshotBurstsIntoPowerupsOnADashHitAndRestsSixtySteps)
{
    Hookshot* hook = add(new Hookshot(&world, {0, 0}, false));
    StandIn*  s = standIn({200, 0});
    auto*     target = static_cast<TargetableComponent*>(hook->getComponent(kComponentTargetable));
    EXPECT_TRUE(target->targetClass());
    s->position = {320, 0};
    EXPECT_FALSE(target->targetClass()) << "320 units away is out of reach";
    s->position = {200, 0};

    // A punch is refused and must not start the rest, or the dash right after it would fail.
    EXPECT_FALSE(applyHitTo(s, *hook, fromAttack("punch0"), 1));
    EXPECT_EQ(powerups(), 0);
    EXPECT_TRUE(applyHitTo(s, *hook, fromAttack("dash"), 1));
    EXPECT_EQ(powerups(), 8);
    EXPECT_EQ(hook->cooldown, 60);
    EXPECT_FLOAT_EQ(hook->pulseTime, 0.0f);
    EXPECT_FALSE(target->targetClass());
    // After 59 of the 60 steps the cooldown still holds 1, and a dash is refused without any
    // powerups. One more step brings it to 0 and the anchor answers again.
    steps(59);
    EXPECT_FALSE(applyHitTo(s, *hook, fromAttack("dash"), 1)) << "resting";
    EXPECT_EQ(powerups(), 8);
    steps(1);
    EXPECT_EQ(hook->cooldown, 0);
    EXPECT_TRUE(applyHitTo(s, *hook, fromAttack("dash"), 1));
    // The eight from the first burst are still in the world after 60 steps, so the second burst
    // brings the total to 16.
    EXPECT_EQ(powerups(), 16);
    EXPECT_EQ(hook->hitpoints()->hp, 1);
}

// ---------------------------------------------------------------- checkpoints

class Checkpoints : public TrapBlocks {
protected:
    // The floor's top is at 600, the bottom edge of the stage, so the checkpoints below, made
    // higher up, have ground to stand on.
    void SetUp() override
    {
        TrapBlocks::SetUp();
        world.setStageRect({0, 0, 2000, 600});
        floor({0, 600, 2000, 40});
    }
    // Sums over all pools, so a test need not know which pool an effect goes to.
    int fxParticles()
    {
        int n = 0;
        for (int i = 0; i < kFxPoolCount; ++i) n += int(world.fxPool(i).size());
        return n;
    }
};

TEST_F(Checkpoints, ThePlayerAnywhereInTheColumnUpTo80OverTheStageReachesIt)
{
    struct Case {
        float playerBottom; // the stage's top is at 0
        bool  reached;
    };
    for (const Case c : {Case{-79, true}, Case{-81, false}, Case{500, true}}) {
        Checkpoint* cp = add(new Checkpoint(&world, {400, 520}));
        StandIn*    s = standIn({400, c.playerBottom - 36});
        // update is called directly, one call at a time. The player is in place from the start,
        // yet the first call only arms the checkpoint; it can be reached from the second call on.
        cp->update(kStep);
        EXPECT_EQ(cp->state, Checkpoint::kArmed) << "it arms one step after it was made";
        cp->update(kStep);
        EXPECT_EQ(cp->state == Checkpoint::kReached, c.reached) << c.playerBottom;
        EXPECT_EQ(newSounds().size(), c.reached ? 1u : 0u);
        cp->remove();
        s->remove();
        steps(1);
    }
}

TEST_F(Checkpoints, ReachingOneSnapshotsTheRunPlaysItsActivationAndDropsHealth)
{
    Checkpoint* cp = add(new Checkpoint(&world, {400, 520}));
    Player*     p = player({400, 500});
    // The player must be hurt before the checkpoint is reached, as the powerup expected below
    // depends on it.
    p->hitpoints()->hp = 3;
    world.runState().score = 1234;
    // Two steps are the minimum: one to arm and one to reach.
    steps(2);
    ASSERT_EQ(cp->state, Checkpoint::kReached);
    EXPECT_EQ(world.checkpointState().score, 1234);
    EXPECT_EQ(cp->skeleton->currentAnimationName(0), "activate");
    EXPECT_GT(fxParticles(), 0);
    EXPECT_EQ(powerups(), 1) << "a health powerup for a hurt player";
    const std::vector<std::string> sounds = newSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "trap/checkpoint/activate"), sounds.end());

    // Passing it again does nothing more.
    world.runState().score = 99;
    steps(10);
    EXPECT_EQ(world.checkpointState().score, 1234);
    EXPECT_EQ(powerups(), 1);
}

TEST_F(Checkpoints, OneInTheStartingStageIsReachedSilentlyAtTheLevelStart)
{
    // The zones meet at x = 1000, so the checkpoint at 400 belongs to "first" and the one at 1400
    // to "second". The current stage is chosen by name, so the zones are named before that.
    addSolid(new StageZone(&world, {0, 0, 1000, 640}, StageInfo(PropertyMap())))->name = "first";
    addSolid(new StageZone(&world, {1000, 0, 1000, 640}, StageInfo(PropertyMap())))->name = "second";
    world.setCurrentStage("first");
    Checkpoint* here = add(new Checkpoint(&world, {400, 500}));
    Checkpoint* later = add(new Checkpoint(&world, {1400, 500}));
    // No step is run: the level start alone must move the first checkpoint to kReached, skipping
    // kArmed, and leave the other at kNew.
    here->onLevelStart();
    later->onLevelStart();
    EXPECT_EQ(here->state, Checkpoint::kReached);
    // It shows "checked" and not "activate", the animation of a checkpoint reached during play;
    // sounds, particles and the powerup are left out in the same way.
    EXPECT_EQ(here->skeleton->currentAnimationName(0), "checked");
    EXPECT_EQ(later->state, Checkpoint::kNew);
    EXPECT_NEAR(here->collisionBox().bottom(), 600.0f, 0.02f) << "snapped onto the floor";
    EXPECT_TRUE(newSounds().empty());
    EXPECT_EQ(fxParticles(), 0);
    EXPECT_EQ(powerups(), 0);
}

} // namespace
} // namespace trap_test
