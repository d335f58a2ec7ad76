#pragma once
// The game's 20 achievements and their rules, checked at three moments: every
// full step of a running level (checkRunAchievements), and at each level clear,
// first the player's progress in the save data (checkProgressAchievements), then
// the cleared level's result (checkLevelClearAchievements). A rule that holds
// unlocks its achievement through the achievement manager once per run of the
// program. An unlock the manager holds back (no store, nobody signed in, stats
// not yet here) is not counted as awarded, so the next check that finds the rule
// still holding tries again; a failed write of the unlocked stats is not retried.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/level/RunFacts.h"
#include "game/online/AchievementManager.h"

class SaveData;

inline constexpr int kAchievementCount = 20;

// The store's name of an achievement id, "" for an id outside 0..19.
std::string achievementApiName(int id);

// Ids awarded in this run of the program; never saved.
extern std::map<int, bool> achievementsAwarded;

// Unlocks id when condition holds and it was not awarded yet in this run.
void         awardAchievement(int id, bool condition);
UnlockResult unlockAchievementById(int id);

// What the clear check reads of the won level's result.
struct ClearFacts {
    int32_t grade = 7;     // 0 S+ ... 5 D, 6 X (no thresholds)
    int32_t frames = 0;    // level time in steps of 1/60 s
    int32_t hitsTaken = 0;
};

void checkRunAchievements(const RunFacts& run);
void checkProgressAchievements(const SaveData& save);
void checkLevelClearAchievements(const RunFacts& run, const ClearFacts& result);

// Predicates over the game's level list (built at start-up) and the save data.
bool    isTutorialLevel(const std::string& levelId);
bool    isLastLevelOfWorld(const std::string& levelId, int world);
bool    worldComplete(const SaveData& save, int world);
bool    allWorldsComplete(const SaveData& save);
// Every level of the world has a complete record graded S+, S or X.
bool    worldRankSOrBetter(const SaveData& save, int world);
// Perfect-combo stages over every complete record of the four worlds.
int32_t countPerfectComboStages(const SaveData& save);
