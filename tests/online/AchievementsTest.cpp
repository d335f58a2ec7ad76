// The achievement rules at their boundaries, through the store: which ids a
// run step, a level clear and the saved progress unlock; and that an unlock
// the manager holds back is tried again instead of being lost for the run.

#include <filesystem>
#include <functional>
#include <set>

#include "game/level/LevelResult.h"
#include "game/save/SaveData.h"
#include "tests/online/OnlineFixture.h"

namespace fs = std::filesystem;
namespace st = store::testing;

namespace {

using Ids = std::set<int>;

// Unlocks last in two places, the store's files and the achievementsAwarded flags in memory. Tests
// that run a table call freshStart for each case, so that no unlock carries over to the next.
class AchievementsTest : public OnlineFixture {
protected:
    // A store of its own with the stats delivered, nothing awarded yet.
    void freshStart()
    {
        // The store is shut down before its files are removed, and the flags are cleared because
        // an id already marked there would not be awarded again. The callbacks deliver the stats,
        // without which an award is held back.
        shutdownSteam();
        fs::remove_all(storeDir());
        achievementsAwarded.clear();
        initSteam();
        runSteamCallbacks();
        ASSERT_TRUE(achievementManager && achievementManager->statsReceived());
    }

    static Ids unlocked()
    {
        Ids ids;
        // Asks the store instead of the game's own flags, so a test sees what was really unlocked.
        for (int id = 0; id < kAchievementCount; ++id) {
            if (store::isAchievementUnlocked(achievementApiName(id))) ids.insert(id);
        }
        return ids;
    }

    static RunFacts run(const std::string& levelId)
    {
        RunFacts facts;
        facts.levelId = levelId;
        facts.hasPlayer = true;
        // Jumps and attacks are above zero so that the challenges for clearing a boss without them
        // stay locked unless a case asks for them.
        facts.jumps = 3;
        facts.attacks = 3;
        return facts;
    }

    static LevelRecord record(int32_t rank, bool complete = true, std::vector<bool> perfect = {})
    {
        return LevelRecord::withValues(1000, rank, 6000, perfect, complete, "");
    }
};

TEST_F(AchievementsTest, NamesCoverTheTwentyIdsAndNothingElse)
{
    // A set drops repeated names, so a size of 20 proves that all ids have different ones.
    std::set<std::string> names;
    for (int id = 0; id < kAchievementCount; ++id) names.insert(achievementApiName(id));
    EXPECT_EQ(names.size(), 20u);
    EXPECT_EQ(achievementApiName(0), "Ach_CompleteTutorial");
    EXPECT_EQ(achievementApiName(19), "Ach_BulletEater");
    EXPECT_EQ(achievementApiName(-1), "");
    EXPECT_EQ(achievementApiName(20), "");
}

TEST_F(AchievementsTest, RunStepsUnlockCombosBulletsAndPerfectStages)
{
    struct Case {
        const char*                     what;
        std::function<void(RunFacts&)>  change;
        const char*                     level;
        Ids                             expected;
    };
    // The cases sit on both sides of each limit: 20 and 40 hits, 15 bullets. Reaching 40 in a
    // single check unlocks 13 as well as 14, so the lower one does not depend on an earlier check.
    // One perfect stage among several is enough for 15, but not in the tutorial, and without a
    // player the chain counts for nothing.
    const Case cases[] = {
        {"19 hits", [](RunFacts& r) { r.hitChain = 19; }, "1_1", {}},
        {"20 hits", [](RunFacts& r) { r.hitChain = 20; }, "1_1", {13}},
        {"39 hits", [](RunFacts& r) { r.hitChain = 39; }, "1_1", {13}},
        {"40 hits", [](RunFacts& r) { r.hitChain = 40; }, "1_1", {13, 14}},
        {"40 hits, no player", [](RunFacts& r) { r.hitChain = 40; r.hasPlayer = false; }, "1_1", {}},
        {"14 bullets", [](RunFacts& r) { r.bulletsEaten = 14; }, "1_1", {}},
        {"15 bullets", [](RunFacts& r) { r.bulletsEaten = 15; }, "1_1", {19}},
        {"a perfect stage", [](RunFacts& r) { r.perfectStages = {false, true}; }, "2_3", {15}},
        {"no perfect stage", [](RunFacts& r) { r.perfectStages = {false, false}; }, "2_3", {}},
        {"a perfect stage in the tutorial", [](RunFacts& r) { r.perfectStages = {true}; }, "0_tutorial", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, "39 hits" would still hold what "20 hits" unlocked and could pass without
        // unlocking anything itself.
        freshStart();
        RunFacts facts = run(c.level);
        c.change(facts);
        checkRunAchievements(facts);
        EXPECT_EQ(unlocked(), c.expected);
        // The flags in memory must agree with the store, as they decide whether an id is tried
        // again.
        for (int id : c.expected) EXPECT_TRUE(achievementsAwarded[id]) << id;
    }
}

TEST_F(AchievementsTest, LevelClearsUnlockGradesBossChallengesAndNoDamage)
{
    struct Case {
        const char* level;
        int32_t     grade, frames, hitsTaken, jumps, attacks;
        Ids         expected;
    };
    // A better grade brings the lesser unlocks too: S+ gives 9, 10 and 11, S gives 9 and 10, A
    // only 9. The first boss allows 5400 frames, 90 seconds at 60 a second, and 5401 is too late.
    // The other bosses want no hits, no jumps and no attacks in turn, and the same feats in 4_4
    // earn nothing. A clear without hits also gives 18, except in the tutorial, so rows about
    // other rules take at least one hit.
    const Case cases[] = {
        {"1_1", gradeSPlus, 9000, 2, 3, 3, {9, 10, 11}},
        {"1_1", gradeS, 9000, 2, 3, 3, {9, 10}},
        {"1_1", gradeA, 9000, 2, 3, 3, {9}},
        {"1_1", gradeB, 9000, 2, 3, 3, {}},
        {"1_1", gradeNoData, 9000, 2, 3, 3, {}}, // X is no grade of A or better
        {"1_1", gradeB, 9000, 0, 3, 3, {18}},
        {"0_tutorial", gradeB, 9000, 0, 0, 0, {}},
        {"1_boss", gradeB, 5400, 1, 3, 3, {5}},
        {"1_boss", gradeB, 5401, 1, 3, 3, {}},
        {"1_4", gradeB, 100, 1, 3, 3, {}},
        {"2_boss", gradeB, 9000, 0, 3, 3, {6, 18}},
        {"2_boss", gradeB, 9000, 1, 0, 0, {}},
        {"3_boss", gradeB, 9000, 1, 0, 3, {7}},
        {"4_boss", gradeB, 9000, 1, 3, 0, {8}},
        {"4_4", gradeB, 9000, 1, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " grade " + std::to_string(c.grade) + " frames " +
                     std::to_string(c.frames) + " hits " + std::to_string(c.hitsTaken));
        freshStart();
        RunFacts facts = run(c.level);
        facts.jumps = c.jumps;
        facts.attacks = c.attacks;
        checkLevelClearAchievements(facts, ClearFacts{c.grade, c.frames, c.hitsTaken});
        EXPECT_EQ(unlocked(), c.expected);
    }
}

TEST_F(AchievementsTest, ProgressUnlocksWorldsRanksAndPerfectStageCounts)
{
    // The tutorial belongs to world 0, so the five other levels alone do not finish it.
    const std::vector<std::string> world0 = {"0_tutorial", "1_1", "1_2", "1_3", "1_4", "1_boss"};
    const std::vector<std::string> world1 = {"2_1", "2_2", "2_3", "2_4", "2_boss"};
    // Gives every listed level a complete record of the same rank. Its first value is 1, and cases
    // that replace a record afterwards submit a 9 there.
    const auto completeAll = [](SaveData& save, const std::vector<std::string>& ids, int32_t rank) {
        for (const std::string& id : ids) save.submitLevelRecord(id, LevelRecord::withValues(1, rank, 1, {}, true, ""));
    };
    struct Case {
        const char*                     what;
        std::function<void(SaveData&)>  arrange;
        Ids                             expected;
    };
    const Case cases[] = {
        {"nothing", [](SaveData&) {}, {}},
        {"the tutorial", [](SaveData& s) { s.submitLevelRecord("0_tutorial", record(gradeB)); }, {0}},
        {"world 0 but the tutorial",
         [&](SaveData& s) { completeAll(s, {world0.begin() + 1, world0.end()}, gradeB); },
         {}},
        {"world 0", [&](SaveData& s) { completeAll(s, world0, gradeB); }, {0, 1}},
        {"world 1 with S, S+ and X",
         [&](SaveData& s) {
             completeAll(s, world1, gradeS);
             // Unlock 12 is still expected with S+ and gradeNoData submitted for two levels,
             // although a level clear with gradeNoData earns no grade unlock.
             s.submitLevelRecord("2_1", LevelRecord::withValues(9, gradeSPlus, 1, {}, true, ""));
             s.submitLevelRecord("2_2", LevelRecord::withValues(9, gradeNoData, 1, {}, true, ""));
         },
         {2, 12}},
        {"world 1 with one A",
         [&](SaveData& s) {
             completeAll(s, world1, gradeS);
             // The missing 12 shows that this A took the place of the S submitted just before. The
             // world still counts as finished, so 2 remains.
             s.submitLevelRecord("2_4", LevelRecord::withValues(9, gradeA, 1, {}, true, ""));
         },
         {2}},
        {"world 1 with S ranks, one level not complete",
         [&](SaveData& s) {
             // The last level is left out here and submitted as not complete, which withholds both
             // the world and its rank unlock in spite of the S.
             completeAll(s, {world1.begin(), world1.end() - 1}, gradeS);
             s.submitLevelRecord("2_boss", record(gradeS, false));
         },
         {}},
        {"every world",
         [&](SaveData& s) {
             // Grade B throughout finishes the worlds without reaching the rank unlock, so only 0
             // to 4 are expected.
             completeAll(s, world0, gradeB);
             completeAll(s, world1, gradeB);
             completeAll(s, {"3_1", "3_2", "3_3", "3_4", "3_boss"}, gradeB);
             completeAll(s, {"4_1", "4_2", "4_3", "4_4", "4_boss"}, gradeB);
         },
         {0, 1, 2, 3, 4}},
        {"four perfect stages",
         [](SaveData& s) { s.submitLevelRecord("1_1", record(gradeB, true, {true, true, true, true})); },
         {}},
        {"five perfect stages over two levels",
         [](SaveData& s) {
             // Only the true entries count, and they add up over levels: 2 here and 3 in the next
             // record make the 5 needed.
             s.submitLevelRecord("1_1", record(gradeB, true, {true, false, true}));
             s.submitLevelRecord("3_2", record(gradeB, true, {true, true, true}));
         },
         {16}},
        {"perfect stages of a level not complete",
         [](SaveData& s) {
             // Four from the complete level fall short of five. If the other level's three
             // counted, the sum would be 7 and 16 would unlock.
             s.submitLevelRecord("1_1", record(gradeB, true, {true, true, true, true}));
             s.submitLevelRecord("1_2", record(gradeB, false, {true, true, true}));
         },
         {}},
        {"fifteen perfect stages",
         [](SaveData& s) {
             // 8 + 7 = 15 reaches the second limit, and the first unlock comes with it.
             s.submitLevelRecord("1_1", record(gradeB, true, std::vector<bool>(8, true)));
             s.submitLevelRecord("4_boss", record(gradeB, true, std::vector<bool>(7, true)));
         },
         {16, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshStart();
        // Each case fills a save of its own and hands it over, so records do not pile up between
        // cases.
        SaveData save;
        c.arrange(save);
        checkProgressAchievements(save);
        EXPECT_EQ(unlocked(), c.expected);
    }
}

TEST_F(AchievementsTest, AnUnlockHeldBackIsTriedAgainAtTheNextCheck)
{
    // Set before the store starts, because the start is what asks for the stats. Their answer then
    // takes three rounds of callbacks, which leaves time to check while they are missing.
    st::setDelay(st::Operation::requestStats, 3);
    initSteam();
    RunFacts facts = run("1_1");
    facts.bulletsEaten = 15;
    checkRunAchievements(facts);
    EXPECT_FALSE(achievementsAwarded[19]) << "no stats yet: not counted as awarded";
    // One round is not enough for the delayed answer, so the second check is held back as well.
    runSteamCallbacks();
    checkRunAchievements(facts);
    EXPECT_EQ(unlocked(), Ids{});
    pump(3);
    ASSERT_TRUE(achievementManager->statsReceived());
    // The facts have not changed since the first check, so the unlock can only come from trying
    // again.
    checkRunAchievements(facts);
    EXPECT_TRUE(achievementsAwarded[19]);
    EXPECT_EQ(unlocked(), Ids{19});
}

TEST_F(AchievementsTest, AFailedWriteOfTheStatsCountsAsAwardedAndIsNotRetried)
{
    freshStart();
    // Set after freshStart, so the start itself is undisturbed and the fault meets the write made
    // by the award.
    st::injectFault(st::Operation::storeStats, st::Fault::ioFailure);
    awardAchievement(13, true);
    EXPECT_TRUE(achievementsAwarded[13]);
    awardAchievement(13, true); // a retry would write it now
    // After a restart the store holds only what reached its file.
    shutdownSteam();
    // A plain restart is used because freshStart would delete the files and the check would prove
    // nothing. An empty result means that neither award reached the file.
    initSteam();
    runSteamCallbacks();
    EXPECT_EQ(unlocked(), Ids{});
}

TEST_F(AchievementsTest, WithoutTheStoreNothingIsAwarded)
{
    // The client is made unavailable before the start, so the store never comes up. The id stays
    // unmarked, unlike after a failed write.
    st::setClientAvailable(false);
    initSteam();
    awardAchievement(0, true);
    EXPECT_FALSE(achievementsAwarded[0]);
}

} // namespace
