// What the level asks the world: stage clears, spawning with reservations and
// crowding, enemy sets, tips, the music wish and the HUD's record.

#include <gtest/gtest.h>

#include "game/enemies/Enemy.h"
#include "game/player/PlayerHudState.h"
#include "game/player/Player.h"
#include "game/morvikApp.h"
#include "game/world/ActivationComponent.h"
#include "game/world/Entity.h"
#include "game/world/HitImpact.h"
#include "game/level/ObjectFactory.h"
#include "game/world/Zone.h"
#include "tests/levels/LevelFixture.h"

using namespace level_test;

namespace {

// An arena "a" (the last stage) with spawn zones; the grunt of the table is 48 x 80.
LevelBuilder arena()
{
    // The widths matter to the spawn tests: a 48 wide grunt needs 24 plus a margin of 8 on each
    // side, 64 in all, so "wide" (400) fits it while "narrow" (50) and "narrower" (30) do not.
    LevelBuilder b;
    b.level().setString("firstStage", "a");
    b.stage("a", {0, 0, 2000, 600}, "arena");
    b.solid("basic", "floor", {-200, 520, 2400, 80});
    b.entity("player_spawn", {200, 480});
    b.solid("spawn_zone", "wide", {1000, 200, 400, 400});
    b.solid("spawn_zone", "narrow", {600, 200, 50, 400});
    b.solid("spawn_zone", "narrower", {700, 200, 30, 400});
    return b;
}

} // namespace

TEST(WorldQueries, EnemiesParkedInsideTheStageKeepItFromClearing)
{
    StoreScope   store;
    LevelBuilder b = arena();
    World        w(b.data);
    w.steps(100);
    ASSERT_EQ(w.world.stagePhase(), kPhaseLeaving); // nothing to fight: cleared
    // A parked enemy inside the stage holds the clear; one outside does not.
    LevelBuilder again = arena();
    again.entity("grunt", {1900, 470}, "inside");
    again.entity("grunt", {2600, 470}, "outside");
    World held(again.data);
    // No step has run yet, so both grunts are still dormant, and the front item is relied on to be
    // "inside", the one added first.
    Entity* inside = held.world.dormant().items().front();
    // Moving it by hand parks the grunt without having to play the stage until it is deactivated.
    // "outside" stays dormant at x 2600, beyond the stage's right edge at 2000.
    held.world.dormant().moveTo(inside, held.world.deactivated());
    EXPECT_FALSE(held.world.isStageClear(false));
    // Now neither grunt lies within the stage, so nothing holds the clear any more.
    inside->position.x = 2700;
    EXPECT_TRUE(held.world.isStageClear(true));
}

TEST(WorldQueries, SpawnPositionsKeepToWideEnoughZonesAndAwayFromCrowds)
{
    StoreScope store;
    // A fixed seed makes the 50 picks below the same on every run.
    seedRandomWith(3);
    World w(arena().data);
    w.steps(2);
    for (int i = 0; i < 50; ++i) {
        // Only "wide" can supply a point: "narrow" is too small for the grunt and "missing" names
        // no zone. Every x must therefore fall between 1032 and 1368.
        const std::optional<Vec2> p = w.world.spawnPosition("grunt", {"narrow", "wide", "missing"});
        ASSERT_TRUE(p.has_value());
        EXPECT_GE(p->x, 1000 + 24 + 8 - 0.01f);
        EXPECT_LE(p->x, 1400 - 24 - 8 + 0.01f);
        EXPECT_FLOAT_EQ(p->y, 520 - 1 - 40 - 1); // on the floor: 1 above it, then half the height and 1
    }
    // Reservations crowd the zone; the tolerance grows until a point is taken.
    for (int i = 0; i < 40; ++i) w.world.spawnEnemy(kKindGrunt, {1200, 478}, 0, 0);
    EXPECT_EQ(w.world.spawnReservations().size(), 40u);
    EXPECT_TRUE(w.world.spawnPosition("grunt", {"wide"}).has_value());
}

TEST(WorldQueries, SpawnPositionFallsBackWhenNoZoneIsWideEnough)
{
    StoreScope store;
    World      w(arena().data);
    testing::internal::CaptureStderr();
    const std::optional<Vec2> p = w.world.spawnPosition("grunt", {"narrower", "narrow"});
    // With no known zone among the names there is nothing to fall back on, so the result is empty
    // instead of a default position.
    const std::optional<Vec2> none = w.world.spawnPosition("grunt", {"missing", ""});
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(p.has_value());
    // "narrow" spans 600 to 650. It is chosen by width although "narrower" comes first in the
    // list.
    EXPECT_FLOAT_EQ(p->x, 625.0f); // the centre of the widest named zone
    EXPECT_FLOAT_EQ(p->y, 520 - 1 - 40 - 1);
    EXPECT_FALSE(none.has_value());
    EXPECT_NE(log.find("narrow"), std::string::npos) << log;
    EXPECT_NE(log.find("Level test"), std::string::npos) << log;
}

TEST(WorldQueries, SpawningMakesOnlyEnemiesAndLogsTheRest)
{
    StoreScope   store;
    LevelBuilder b = arena();
    // Two enemies, a known type that is not an enemy and an unknown type: the bad members must be
    // skipped without stopping the blaster after them.
    for (const char* type : {"grunt", "checkpoint", "nonsense", "blaster"}) {
        PropertyMap member;
        member.setString("type", type);
        member.setInt("x", 1200);
        member.setInt("y", 470);
        b.data.enemySets["mixed"].push_back(member);
    }
    World w(b.data);
    w.steps(1);
    testing::internal::CaptureStderr();
    w.world.spawnEnemySet("mixed", 1001);
    w.world.spawnEnemySet("unknown", 1002);
    w.world.spawnEnemy(kKindCheckpoint, {1200, 470}, 7, 0);
    const std::string log = testing::internal::GetCapturedStderr();
    const std::vector<Entity*> enemies = w.world.entitiesOfKind(kCategoryEnemy);
    ASSERT_EQ(enemies.size(), 2u);
    for (Entity* e : enemies) EXPECT_EQ(static_cast<Enemy*>(e)->groupId, 1001);
    EXPECT_TRUE(w.world.entitiesOfKind(kKindCheckpoint).empty());
    EXPECT_NE(log.find("\"checkpoint\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"nonsense\""), std::string::npos) << log;
    // The set's enemies are already in the world without a step, and the refused checkpoint must
    // not leave a reservation behind.
    EXPECT_TRUE(w.world.spawnReservations().empty());
    EXPECT_FLOAT_EQ(w.world.groupThreat(1001), 2.0f); // two light enemies at full health
    EXPECT_FLOAT_EQ(w.world.groupThreat(5), 0.0f);
}

TEST(WorldQueries, TipsShowOnceWithTheSettingAndFadeAfterHiding)
{
    StoreScope store;
    World      w(arena().data);
    {
        // The inner scope ends this setting before the next one is made, so the two never overlap.
        TipsSetting off(false);
        w.world.showTip(3);
        EXPECT_FALSE(w.world.tip(3).shown);
    }
    TipsSetting on(true);
    w.world.showTip(3);
    w.world.tickTips();
    w.world.showTip(3); // already shown: not restarted
    // One tick has counted one step; a restart by the second showTip would have put the count back
    // to 0.
    EXPECT_EQ(w.world.tip(3).shownSteps, 1);
    EXPECT_FALSE(w.world.isTipDone(3));
    w.world.setStatFlag(3);
    EXPECT_TRUE(w.world.isTipDone(3));
    w.world.hideTips();
    // The flag stays recent through 29 ticks and lapses on the 30th, by which time the hidden tip
    // has gone as well.
    for (int i = 0; i < 29; ++i) w.world.tickTips();
    EXPECT_TRUE(w.world.statFlagRecent(3));
    w.world.tickTips();
    EXPECT_FALSE(w.world.statFlagRecent(3));
    EXPECT_FALSE(w.world.tip(3).shown);

    testing::internal::CaptureStderr();
    // Indices out of range, below and above, must be ignored by all three calls; the log is
    // checked for 17, the smallest one that is too high.
    for (int i : {-1, 17, 1000}) {
        w.world.showTip(i);
        w.world.setStatFlag(i);
        EXPECT_FALSE(w.world.isTipDone(i));
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("17"), std::string::npos);
}

TEST(WorldQueries, MusicFollowsTheStageAndStopsAfterTheFinalClear)
{
    StoreScope   store;
    LevelBuilder b = arena();
    b.level().setInt("worldIndex", 2);
    b.data.solids[0].setInt("musicProgression", 3);
    b.entity("grunt", {1500, 470}, "foe");
    World w(b.data);
    // The track is set by construction alone, before any step, and its number counts from one:
    // worldIndex 2 gives "World03".
    EXPECT_EQ(w.world.music().track, "World03");
    EXPECT_FLOAT_EQ(w.world.music().intensity, 0.25f); // Init
    w.steps(1);
    EXPECT_EQ(w.world.music().index, 3);
    EXPECT_FLOAT_EQ(w.world.music().intensity, 1.0f); // the last arena stage
    DamageInfo info;
    // The grunt is the only enemy and "a" the last stage, so this one hit leads to the final clear
    // within the steps that follow.
    applyHitTo(nullptr, *w.world.findEntityByName("foe"), info, 1000);
    w.steps(100);
    EXPECT_EQ(w.world.music().track, ""); // silence after the final clear

    PlayerHudState hud;
    // Set after the kill, so that points it earned cannot disturb the expected total.
    w.world.runState().score = 1234;
    w.world.fillHudState(hud);
    // The shown score counts the running combo too (the kill above started one).
    const ComboTracker& combo = w.world.player()->comboTracker();
    // The combo may or may not have run out during the 100 steps, so both outcomes are allowed
    // for.
    EXPECT_EQ(hud.score, 1234 + (combo.isRunning() ? combo.scoreWithMultiplier() : 0));
    EXPECT_FALSE(hud.flash);

    testing::internal::CaptureStderr();
    LevelBuilder wrong = arena();
    wrong.level().setInt("worldIndex", 9);
    World clamped(wrong.data);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("worldIndex 9"), std::string::npos);
    // 9 is beyond the last world, so it is clamped to 3 and logged while the world is being built.
    EXPECT_EQ(clamped.world.worldIndex(), 3);
}
