/*
 * Turns facts about a run, a clear and the save into conditions and hands each one to
 * awardAchievement, the gate in front of the store. The three check functions hold the rules,
 * while the predicates below them read the level list and the save's records and change nothing.
 * Checks can be repeated at no cost to the store, because an id marked in achievementsAwarded
 * returns before the manager is asked.
 */
#include "game/online/Achievements.h"

#include <iterator>

#include "game/level/LevelList.h"
#include "game/level/LevelResult.h"
#include "game/save/SaveData.h"

std::map<int, bool> achievementsAwarded;

namespace {

constexpr int32_t kHitChainShort = 20;           // hits for "Ach_Combo20"
constexpr int32_t kHitChainLong = 40;            // hits for "Ach_Combo40"
constexpr int32_t kBulletsToEat = 15;            // bullets for "Ach_BulletEater"
constexpr int32_t kFastBossFrames = 90 * 60;     // 90 s in steps of 1/60 s, "Ach_BossChallenge1"
constexpr int32_t kPerfectStagesFew = 5;         // "Ach_PerfectCombo5"
constexpr int32_t kPerfectStagesMany = 15;       // "Ach_PerfectCombo15"

// Ids, in the order of kAchievements.
enum Achievement : int {
    kCompleteTutorial,
    kCompleteWorld1,
    kCompleteWorld2,
    kCompleteWorld3,
    kCompleteGame,
    kBossChallenge1,
    kBossChallenge2,
    kBossChallenge3,
    kBossChallenge4,
    kFirstRankA,
    kFirstRankS,
    kFirstRankSPlus,
    kWorldRankS,
    kCombo20,
    kCombo40,
    kPerfectComboStage,
    kPerfectCombo5,
    kPerfectCombo15,
    kNoDamage,
    kBulletEater,
};

// Indexed by the enum above, so both must keep the same order. The asserts below catch a differing
// count, but not two swapped names, which would unlock the wrong achievement.
constexpr const char* kAchievements[] = {
    "Ach_CompleteTutorial", "Ach_CompleteWorld1", "Ach_CompleteWorld2",    "Ach_CompleteWorld3",
    "Ach_CompleteGame",     "Ach_BossChallenge1", "Ach_BossChallenge2",    "Ach_BossChallenge3",
    "Ach_BossChallenge4",   "Ach_FirstRankA",     "Ach_FirstRankS",        "Ach_FirstRankSPlus",
    "Ach_WorldRankS",       "Ach_Combo20",        "Ach_Combo40",           "Ach_PerfectComboStage",
    "Ach_PerfectCombo5",    "Ach_PerfectCombo15", "Ach_NoDamage",          "Ach_BulletEater",
};
static_assert(std::size(kAchievements) == size_t(kAchievementCount));
static_assert(kBulletEater + 1 == kAchievementCount);

} // namespace

std::string achievementApiName(int id)
{
    if (id < 0 || id >= kAchievementCount) return {};
    return kAchievements[id];
}

UnlockResult unlockAchievementById(int id)
{
    if (!achievementManager) return UnlockResult::heldBack;
    return achievementManager->unlockAchievement(achievementApiName(id));
}

void awardAchievement(int id, bool condition)
{
    if (!condition) return;
    // Indexing adds a false entry for an id seen for the first time, and the reference lets the
    // last line mark that same entry.
    bool& awarded = achievementsAwarded[id];
    if (awarded) return;
    // Held back: left unawarded, so the next check that finds the rule still
    // holding sends it once the stats are here.
    if (unlockAchievementById(id) == UnlockResult::heldBack) return;
    awarded = true;
}

void checkRunAchievements(const RunFacts& run)
{
    // The hit chain is judged only while there is a player. A chain of 40 meets both rules, so it
    // can award both ids in one check.
    if (run.hasPlayer) {
        awardAchievement(kCombo20, run.hitChain >= kHitChainShort);
        awardAchievement(kCombo40, run.hitChain >= kHitChainLong);
    }
    awardAchievement(kBulletEater, run.bulletsEaten >= kBulletsToEat);
    if (!isTutorialLevel(run.levelId)) {
        // One perfect stage is enough; once its unlock is taken, further perfect stages return
        // early in awardAchievement.
        for (bool perfect : run.perfectStages) awardAchievement(kPerfectComboStage, perfect);
    }
}

void checkProgressAchievements(const SaveData& save)
{
    // The count is tested first so that level 0 of world 0 is not asked for while the list is
    // empty.
    if (levelEntries.levelCount(0) > 0) awardAchievement(kCompleteTutorial, save.isLevelComplete(levelEntries.levelId(0, 0)));
    awardAchievement(kCompleteWorld1, worldComplete(save, 0));
    awardAchievement(kCompleteWorld2, worldComplete(save, 1));
    awardAchievement(kCompleteWorld3, worldComplete(save, 2));
    awardAchievement(kCompleteGame, allWorldsComplete(save));
    // All worlds share one id, so a single world that qualifies awards it, and the others add
    // nothing.
    for (int world = 0; world < LevelList::kWorldCount; ++world)
        awardAchievement(kWorldRankS, worldRankSOrBetter(save, world));
    const int32_t perfect = countPerfectComboStages(save);
    awardAchievement(kPerfectCombo5, perfect >= kPerfectStagesFew);
    awardAchievement(kPerfectCombo15, perfect >= kPerfectStagesMany);
}

void checkLevelClearAchievements(const RunFacts& run, const ClearFacts& result)
{
    const std::string& id = run.levelId;
    // Lower grades are better, with 0 for S+, so this range runs from S+ down to A. A first clear
    // at S+ therefore meets this rule and the next two together, while the default grade 7 meets
    // none of them.
    awardAchievement(kFirstRankA, result.grade >= gradeSPlus && result.grade <= gradeA);
    awardAchievement(kFirstRankS, result.grade == gradeSPlus || result.grade == gradeS);
    awardAchievement(kFirstRankSPlus, result.grade == gradeSPlus);
    awardAchievement(kNoDamage, result.hitsTaken == 0 && !isTutorialLevel(id));
    // The limit is 90 * 60 = 5400 steps and is inclusive: a clear in 5400 counts, one in 5401 does
    // not.
    awardAchievement(kBossChallenge1, isLastLevelOfWorld(id, 0) && result.frames <= kFastBossFrames);
    awardAchievement(kBossChallenge2, isLastLevelOfWorld(id, 1) && result.hitsTaken == 0);
    awardAchievement(kBossChallenge3, isLastLevelOfWorld(id, 2) && run.jumps == 0);
    awardAchievement(kBossChallenge4, isLastLevelOfWorld(id, 3) && run.attacks == 0);
}

bool isTutorialLevel(const std::string& levelId)
{
    return levelEntries.levelCount(0) > 0 && levelId == levelEntries.levelId(0, 0);
}

bool isLastLevelOfWorld(const std::string& levelId, int world)
{
    const int32_t count = levelEntries.levelCount(world);
    // Testing count first keeps count - 1 from becoming -1 for a world without levels.
    return count > 0 && levelId == levelEntries.levelId(world, count - 1);
}

bool worldComplete(const SaveData& save, int world)
{
    // An unbuilt list holds no levels, and a world without levels is not complete.
    const int32_t count = levelEntries.levelCount(world);
    for (int32_t i = 0; i < count; ++i) {
        if (!save.isLevelComplete(levelEntries.levelId(world, i))) return false;
    }
    return count > 0;
}

bool allWorldsComplete(const SaveData& save)
{
    // A world without levels makes the whole answer false, since worldComplete is false for it.
    for (int world = 0; world < LevelList::kWorldCount; ++world) {
        if (!worldComplete(save, world)) return false;
    }
    return true;
}

bool worldRankSOrBetter(const SaveData& save, int world)
{
    const int32_t count = levelEntries.levelCount(world);
    for (int32_t i = 0; i < count; ++i) {
        const std::string id = levelEntries.levelId(world, i);
        if (!save.hasLevelRecord(id)) return false;
        const LevelRecord record = save.levelRecord(id);
        if (!record.complete) return false;
        // The grade for levels without thresholds passes too, so such a level does not hold its
        // world back.
        if (record.rank != gradeSPlus && record.rank != gradeS && record.rank != gradeNoData) return false;
    }
    return count > 0;
}

int32_t countPerfectComboStages(const SaveData& save)
{
    int32_t count = 0;
    for (int world = 0; world < LevelList::kWorldCount; ++world) {
        for (int32_t i = 0; i < levelEntries.levelCount(world); ++i) {
            const std::string id = levelEntries.levelId(world, i);
            if (!save.hasLevelRecord(id)) continue;
            const LevelRecord record = save.levelRecord(id);
            if (!record.complete) continue;
            // Counts stages, not levels: two complete records with 3 and 2 perfect stages give 5,
            // just enough for kPerfectCombo5.
            for (bool perfect : record.perfectCombo) count += perfect ? 1 : 0;
        }
    }
    return count;
}
