// The combo tracker and the style bonuses: hits and their list, bonuses with
// repeat factors and timeouts, ranks and multipliers, the hit chain and its
// bonus, the step's hold and timeout, and the trick detectors.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/level/GameWorld.h"
#include "game/player/ComboTracker.h"
#include "game/player/StyleBonusDefs.h"
#include "tests/world/WorldFixture.h"

namespace {

using world_test::Probe;

// Drives a ComboTracker by hand, mostly without a player, and compares its public counters and
// lists with worked values. The hit helper makes a hit worth 10 points and 2 style with no hold,
// so totals can be multiplied out, while keysOf and entry read the lists back. Time passes only
// through explicit calls: update counts one step of the hold, the timeout and the hit chain,
// advanceAges takes seconds, and the air and juggle detectors are handed step numbers. Cases that
// call update or endHitChain, or need enemies, take the world from the fixture; the others need
// none.
ComboHit hit(const std::string& key, int64_t points = 10, int32_t style = 2, int32_t hold = 0)
{
    return {key, points, style, hold};
}

// Writes each entry as key(count) in list order, so one comparison checks the order, the merging
// and the length together.
std::vector<std::string> keysOf(const std::vector<ComboEntry>& entries)
{
    std::vector<std::string> keys;
    for (const ComboEntry& e : entries) keys.push_back(e.key + "(" + std::to_string(e.count) + ")");
    return keys;
}

// Null means the bonus was not awarded. The pointer goes into the tracker's own list, so it is
// looked up again after further awards instead of being kept.
const ComboEntry* entry(const ComboTracker& t, const std::string& key)
{
    for (const ComboEntry& e : t.bonuses)
        if (e.key == key) return &e;
    return nullptr;
}

class ComboTrackerTest : public world_test::WorldTest {};

} // namespace

// A repeated key merges only while it is the newest entry. The last punch0 comes after punch1, so
// it opens an entry of its own and leaves the older count at 2.
TEST(ComboTracker, HitsMergeOnlyIntoTheNewestEntryAndKeepThree)
{
    ComboTracker t;
    EXPECT_FALSE(t.isRunning());
    for (const char* key : {"punch0", "punch0", "punch1", "punch0"}) t.addHit(hit(key));
    EXPECT_EQ(keysOf(t.hits), (std::vector<std::string>{"punch0(1)", "punch1(1)", "punch0(2)"}));
    EXPECT_EQ(t.hits.back().points, 20);
    EXPECT_TRUE(t.isRunning());
    EXPECT_EQ(t.timeoutFrames, kComboTimeoutFrames);

    t.addHit(hit("punch2"));
    // The fourth entry pushes out the oldest, punch0(2), but its score stays: five hits of 10
    // points and 2 style still give 50 and 10.
    EXPECT_EQ(keysOf(t.hits), (std::vector<std::string>{"punch2(1)", "punch0(1)", "punch1(1)"}));
    EXPECT_EQ(t.points, 50);
    EXPECT_EQ(t.style, 10);

    // A hold only raises the hold counter.
    t.holdFrames = 30;
    // The hold takes the larger of the two values: 12 leaves the running 30 alone, 45 replaces it.
    t.addHit(hit("punch2", 1, 0, 12));
    EXPECT_EQ(t.holdFrames, 30);
    t.addHit(hit("punch2", 1, 0, 45));
    EXPECT_EQ(t.holdFrames, 45);
}

TEST(ComboTracker, BonusesScaleByTheirRepeatFactors)
{
    const StyleBonusDef odd{"odd", 25, 4, 0, {1.0f, 0.5f, 0.1f}};
    struct Award {
        int64_t points;
        int32_t style;
    };
    // 25 x 0.5 = 12.5 -> 12 and 4 x 0.5 = 2; at 0.1: 2.5 -> 2 and 0.4 -> 0 -> 1.
    const Award odds[] = {{25, 4}, {12, 2}, {2, 1}, {2, 1}};
    ComboTracker t;
    // The fourth award has no factor of its own and stays on the last one, 0.1. Differences are
    // compared because the totals keep growing in one tracker.
    for (const Award& a : odds) {
        const int64_t pointsBefore = t.points;
        const int32_t styleBefore = t.style;
        EXPECT_EQ(t.addBonus(odd, true), a.points);
        EXPECT_EQ(t.points - pointsBefore, a.points);
        EXPECT_EQ(t.style - styleBefore, a.style);
    }

    // Steep: the 9th and later awards are worth 1 and 1; None always the full value.
    ComboTracker steep;
    for (int i = 0; i < 8; ++i) steep.addBonus(kStyleBonusBulletEater, true);
    for (int i = 0; i < 3; ++i) {
        const int32_t style = steep.style;
        EXPECT_EQ(steep.addBonus(kStyleBonusBulletEater, true), 1);
        EXPECT_EQ(steep.style - style, 1);
    }
    ComboTracker none;
    for (int i = 0; i < 12; ++i) EXPECT_EQ(none.addBonus(kStyleBonusKillStreak5, true), 100);

    // One entry per key, newest first, its visible flag kept from the first award.
    ComboTracker list;
    list.addBonus(kStyleBonusParry, false);
    list.addBonus(kStyleBonusBulletEater, true);
    list.addBonus(kStyleBonusParry, true);
    ASSERT_EQ(keysOf(list.bonuses), (std::vector<std::string>{"parry(2)", "bullet_eater(1)"}));
    // The second parry merges into the older entry and moves it to the front. Its points are the
    // sum of both awards, 15 in full and then 15 x 0.75 = 11.25, cut to 11.
    EXPECT_EQ(list.bonuses.front().points, 15 + 11);
    EXPECT_EQ(list.bonuses.front().visible, 0);
}

TEST(ComboTracker, StyleBonusesPayAsTheirTableSays)
{
    // A light then a heavy kill: one key, both at full value.
    ComboTracker kills;
    EXPECT_EQ(kills.addBonus(enemyKillBonus(kWeightLight), true), 25);
    EXPECT_EQ(kills.style, 4);
    EXPECT_EQ(kills.addBonus(enemyKillBonus(kWeightHeavy), true), 100);
    // The heavy kill adds its full 24 style to the 4 of the light one. Sharing a key does not
    // lower the second award, as neither kill bonus shrinks on its second use.
    EXPECT_EQ(kills.style, 28);
    EXPECT_EQ(kills.holdFrames, 20);
    ASSERT_EQ(kills.bonuses.size(), 1u);
    EXPECT_EQ(kills.bonuses[0].count, 2);
    EXPECT_EQ(enemyKillBonus(kWeightBoss).points, 400);

    // A second parry: trunc(11.25) and trunc(7.5).
    ComboTracker parry;
    parry.addBonus(kStyleBonusParry, true);
    EXPECT_EQ(parry.addBonus(kStyleBonusParry, true), 11);
    // 10 style for the first parry and 7 for the second, 7.5 cut down.
    EXPECT_EQ(parry.style, 17);

    // The fifth bullet eaten: bullet_eater at 0.5 and bullet_eater_5 in full.
    ComboTracker eaten;
    // The award and the count are separate calls: addBonus pays for the bullet, onBulletEaten
    // counts it and pays the extra bonus on the fifth. Four rounds bring the count to one short of
    // that.
    for (int i = 0; i < 4; ++i) {
        eaten.addBonus(kStyleBonusBulletEater, true);
        eaten.onBulletEaten();
    }
    const int64_t points = eaten.points;
    const int32_t style = eaten.style;
    eaten.addBonus(kStyleBonusBulletEater, true);
    eaten.onBulletEaten();
    EXPECT_EQ(eaten.points - points, 5 + 75);
    EXPECT_EQ(eaten.style - style, 2 + 10);
}

TEST_F(ComboTrackerTest, ABonusStartsTheTimeoutButOnlyAHitRenewsIt)
{
    ComboTracker t;
    t.addBonus(enemyKillBonus(kWeightLight), true); // hold 10
    EXPECT_EQ(t.timeoutFrames, 180);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(t.update(world, true, true));
    // Nine steps held (hold 10 is judged after each countdown), 91 counted.
    EXPECT_EQ(t.timeoutFrames, 180 - 91);
    // A second bonus while the timeout runs leaves the 89 steps as they are; the hit below puts it
    // back to the full 180.
    t.addBonus(enemyKillBonus(kWeightLight), true);
    EXPECT_EQ(t.timeoutFrames, 89);
    t.addHit(hit("punch0"));
    EXPECT_EQ(t.timeoutFrames, 180);
}

TEST_F(ComboTrackerTest, HoldsAndStatesFreezeTheTimeoutAndTheHitChain)
{
    ComboTracker t;
    t.addHit(hit("punch0"));
    // Opens the hit chain, so that the steps below have both counters to freeze or run.
    t.countChainHit();
    t.timeoutFrames = 50;
    t.holdFrames = 120;
    // The hold is counted down before it is judged. After 119 steps 1 is left and the timeout
    // still stands; the 120th step brings it to 0 and already counts.
    for (int i = 0; i < 119; ++i) t.update(world, false, true);
    EXPECT_EQ(t.timeoutFrames, 50) << "a hold of 120 freezes 119 steps";
    t.update(world, false, true);
    EXPECT_EQ(t.timeoutFrames, 49);

    // Dashing (neither may run), attacking (only the timeout runs).
    t.hitChainFrames = 30;
    // The first flag lets the hit chain run, the second the timeout. With the hold used up, these
    // flags alone decide which counter moves.
    t.update(world, false, false);
    EXPECT_EQ(t.timeoutFrames, 49);
    EXPECT_EQ(t.hitChainFrames, 30);
    t.update(world, false, true);
    EXPECT_EQ(t.timeoutFrames, 48);
    EXPECT_EQ(t.hitChainFrames, 30);
    t.update(world, true, true);
    EXPECT_EQ(t.hitChainFrames, 29);

    // The step that reaches 0 asks for the commit, once.
    t.timeoutFrames = 2;
    // From 2 the first step leaves 1 and the second reaches 0, which returns true. At 0 the
    // tracker is no longer running, so a third step cannot ask for a second commit.
    EXPECT_FALSE(t.update(world, true, true));
    EXPECT_TRUE(t.update(world, true, true));
    EXPECT_EQ(t.timeoutFrames, 0);
    EXPECT_FALSE(t.update(world, true, true));

    // An idle tracker does nothing.
    ComboTracker idle;
    // With no timeout running, update leaves even the hold untouched.
    idle.holdFrames = 5;
    EXPECT_FALSE(idle.update(world, true, true));
    EXPECT_EQ(idle.holdFrames, 5);
}

TEST_F(ComboTrackerTest, AClosingHitChainPaysItsCounterBonusUnlisted)
{
    struct Case {
        int32_t     hits;
        const char* key; // "" none
        int64_t     points;
    };
    // Only the highest step reached is paid, not the ones below it: 49 hits give hitCounter_40
    // with 500 points, and 80 hits give no more than 50 do.
    const Case cases[] = {
        {4, "", 0},
        {5, "hitCounter_5", 50},
        {9, "hitCounter_5", 50},
        {10, "hitCounter_10", 100},
        {20, "hitCounter_20", 250},
        {49, "hitCounter_40", 500},
        {50, "hitCounter_50", 1000},
        {80, "hitCounter_50", 1000},
    };
    for (const Case& c : cases) {
        ComboTracker t;
        for (int i = 0; i < c.hits; ++i) t.countChainHit();
        EXPECT_TRUE(t.hasHitChain());
        t.endHitChain(world);
        EXPECT_EQ(t.hitCount, 0) << c.hits;
        EXPECT_EQ(t.hitChainFrames, 0) << c.hits;
        EXPECT_EQ(t.points, c.points) << c.hits;
        if (*c.key) {
            ASSERT_EQ(t.bonuses.size(), 1u) << c.hits;
            EXPECT_EQ(t.bonuses[0].key, c.key);
            // The entry is in the list and its points count, but it is flagged as not visible.
            EXPECT_EQ(t.bonuses[0].visible, 0);
        } else {
            EXPECT_TRUE(t.bonuses.empty());
        }
    }

    // The chain lapses 30 steps after the last counted hit, outside dash and attack.
    ComboTracker lapse;
    // The hit starts the timeout. Without it the tracker could be idle, and an idle tracker's
    // update would not count the chain down.
    lapse.addHit(hit("punch0"));
    for (int i = 0; i < 5; ++i) lapse.countChainHit();
    for (int i = 0; i < 29; ++i) lapse.update(world, true, true);
    EXPECT_EQ(lapse.hitCount, 5);
    // One step before the chain would lapse, the refresh gives it the full 30 again, so the next
    // 30 steps are needed to close it and pay for its five hits.
    lapse.refreshHitChain();
    for (int i = 0; i < 30; ++i) lapse.update(world, true, true);
    EXPECT_EQ(lapse.hitCount, 0);
    EXPECT_NE(entry(lapse, "hitCounter_5"), nullptr);

    ComboTracker closed;
    closed.refreshHitChain();
    EXPECT_EQ(closed.hitChainFrames, 0) << "refreshing keeps only an open chain open";
}

TEST(ComboTracker, RankAndMultiplierFollowTheStyle)
{
    struct Case {
        int32_t style;
        int32_t rank;
        int32_t multiplier;
        float   music;
    };
    // Both sides of each threshold: 800, 400, 150 and 75 belong to the better rank, one less to
    // the next. Rank 0 is the best.
    const Case cases[] = {{1000, 0, 6, 1.0f}, {800, 0, 6, 1.0f}, {799, 1, 4, 0.75f}, {400, 1, 4, 0.75f},
                          {399, 2, 3, 0.5f},  {150, 2, 3, 0.5f}, {149, 3, 2, 0.25f}, {75, 3, 2, 0.25f},
                          {74, 4, 1, 0.0f},   {0, 4, 1, 0.0f}};
    for (const Case& c : cases) {
        ComboTracker t;
        t.style = c.style;
        EXPECT_EQ(t.rank(), c.rank) << c.style;
        EXPECT_EQ(rankMultiplier(t.rank()), c.multiplier) << c.style;
        EXPECT_EQ(rankMusicIntensity(t.rank()), c.music) << c.style;
    }
    // A rank outside 0 to 4 falls back to a multiplier of 1.
    EXPECT_EQ(rankMultiplier(-1), 1);
    EXPECT_EQ(rankMultiplier(9), 1);

    ComboTracker banked;
    banked.points = 1000;
    banked.style = 160;
    // A style of 160 is rank 2, which multiplies by 3.
    EXPECT_EQ(banked.scoreWithMultiplier(), 3000);
}

TEST_F(ComboTrackerTest, AnAttackPaysItsMultiHitBonusOnceAtItsCount)
{
    std::vector<Probe*> enemies;
    for (int i = 0; i < 9; ++i) enemies.push_back(probe({float(i) * 50.0f, 0.0f}));

    ComboTracker t;
    t.setAttack("super");
    // Seven different enemies, one short of the eight the super needs. The repeat that follows
    // would make eight if hits were counted instead of targets.
    for (int i = 0; i < 7; ++i) t.onAttackHitEnemy(*enemies[size_t(i)]);
    t.onAttackHitEnemy(*enemies[0]); // a repeat does not count
    EXPECT_EQ(entry(t, "attackBonus_super"), nullptr);
    t.onAttackHitEnemy(*enemies[7]);
    ASSERT_NE(entry(t, "attackBonus_super"), nullptr);
    // A ninth target is past the count, so the bonus keeps its single award.
    t.onAttackHitEnemy(*enemies[8]);
    EXPECT_EQ(entry(t, "attackBonus_super")->count, 1);

    // A new attack forgets its targets; an attack without a bonus pays nothing.
    t.setAttack("punch3");
    EXPECT_TRUE(t.attackTargets.empty());
    for (int i = 0; i < 3; ++i) t.onAttackHitEnemy(*enemies[size_t(i)]);
    EXPECT_NE(entry(t, "attackBonus_punch3"), nullptr);
    t.setAttack("punch0");
    for (Probe* e : enemies) t.onAttackHitEnemy(*e);
    // Only the super and punch3 have paid; nine targets of punch0 added no third entry.
    EXPECT_EQ(t.bonuses.size(), 2u);
}

TEST(ComboTracker, KillStreaksPayAtTheirExactCountsAndStartAgainAfterAReset)
{
    ComboTracker t;
    for (int i = 0; i < 4; ++i) t.onEnemyKilled();
    EXPECT_EQ(entry(t, "kill_streak_5"), nullptr);
    t.onEnemyKilled();
    ASSERT_NE(entry(t, "kill_streak_5"), nullptr);
    t.onEnemyKilled();
    EXPECT_EQ(entry(t, "kill_streak_5")->count, 1);
    // Six kills are done, so this loop adds 44 and ends on the 50th, passing 10 and 20 on the way.
    for (int i = 6; i < 50; ++i) t.onEnemyKilled();
    for (const char* key : {"kill_streak_10", "kill_streak_20", "kill_streak_50"}) EXPECT_NE(entry(t, key), nullptr) << key;

    t.reset();
    EXPECT_EQ(t.kills, 0);
    // -1 means no air span is open; a step number cannot serve, since 0 is a valid start.
    EXPECT_EQ(t.airStart, -1);
    EXPECT_EQ(t.lastRank, 4);
    for (int i = 0; i < 5; ++i) t.onEnemyKilled();
    EXPECT_NE(entry(t, "kill_streak_5"), nullptr);
}

TEST(ComboTracker, AirTimeAndJugglesPayBySpans)
{
    ComboTracker air;
    // The span runs from the first hit: 1140 is 140 steps in and too early, 1150 pays at 150 and
    // 1300 at 300.
    air.onAirHit(1000);
    air.onAirHit(1140);
    EXPECT_TRUE(air.bonuses.empty());
    air.onAirHit(1150);
    EXPECT_NE(entry(air, "air_attack_time_1"), nullptr);
    air.onAirHit(1299);
    EXPECT_EQ(entry(air, "air_attack_time_2"), nullptr);
    air.onAirHit(1300);
    EXPECT_NE(entry(air, "air_attack_time_2"), nullptr);
    EXPECT_EQ(entry(air, "air_attack_time_1")->count, 1);

    // A landing in between starts the span again.
    ComboTracker landed;
    landed.onAirHit(0);
    landed.onAirHit(100);
    // Without this reset the hit at 160 would be 160 steps after the first and would pay. Now it
    // opens a new span.
    landed.resetAirTime();
    landed.onAirHit(160);
    EXPECT_TRUE(landed.bonuses.empty());

    // Juggle hits every 10 steps pay at step 80; a gap of 16 cancels.
    ComboTracker juggle;
    for (int step = 0; step < 80; step += 10) juggle.onBulletJuggle(step);
    EXPECT_TRUE(juggle.bonuses.empty());
    juggle.onBulletJuggle(80);
    EXPECT_NE(entry(juggle, "bulletJuggle"), nullptr);

    ComboTracker gap;
    for (int step = 0; step <= 40; step += 10) gap.onBulletJuggle(step);
    gap.onBulletJuggle(56); // 16 after the last: the juggle ends, this hit starts nothing
    EXPECT_EQ(gap.juggleStart, -1);
    // The hit at 60 opens a new juggle, so 130 is only 70 steps in and 140 pays at 80. Counted
    // from 0, it would have paid long before.
    for (int step = 60; step <= 130; step += 10) gap.onBulletJuggle(step);
    EXPECT_TRUE(gap.bonuses.empty());
    gap.onBulletJuggle(140);
    EXPECT_NE(entry(gap, "bulletJuggle"), nullptr);
}

TEST(ComboTracker, AgesRunAndTheRankAgeRestartsOnARankChange)
{
    ComboTracker t;
    t.addHit(hit("punch0", 10, 100));
    t.addBonus(kStyleBonusParry, true);
    t.advanceAges(0.5f);
    // 100 style from the hit and 10 from the parry make 110, which is rank 3.
    EXPECT_EQ(t.lastRank, 3);
    EXPECT_FLOAT_EQ(t.rankAge, 0.5f);
    t.advanceAges(0.25f);
    EXPECT_FLOAT_EQ(t.rankAge, 0.75f);
    EXPECT_FLOAT_EQ(t.hits[0].age, 0.75f);
    EXPECT_FLOAT_EQ(t.bonuses[0].age, 0.75f);
    t.addHit(hit("punch0", 10, 300));
    // Merging a hit makes its entry new again, so the age restarts although the entry is the same.
    EXPECT_FLOAT_EQ(t.hits[0].age, 0.0f);
    // The style is now 410, rank 1. The rank age drops from 0.75 to 0 before this quarter second
    // is added, leaving 0.25.
    t.advanceAges(0.25f);
    EXPECT_EQ(t.lastRank, 1);
    EXPECT_FLOAT_EQ(t.rankAge, 0.25f);

    // The HUD's copy is independent of the player's tracker.
    ComboTracker copy;
    copy = t;
    t.addHit(hit("punch1"));
    EXPECT_EQ(copy.hits[0].key, "punch0");
}
