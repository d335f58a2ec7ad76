#pragma once
// The result of a won level and its grade. The run's score is raised by
// bonuses (speed against the level's par time, no continues, no hits, every
// arena stage a perfect combo) that add to each other, and the final score is
// graded against four thresholds of the level-score table ("/level_score.dat":
// one row per level id, a "default" row as fallback; rows 0 and 1 are the
// table's header and section). Arena stages also add fixed bonuses when they
// are cleared (GameWorld::awardStageBonuses).
//
// The grades and their texts: game/save/LevelGrade.h.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "game/save/LevelGrade.h"

class DataTable;
class GameWorld;

// The three sizes of the grade badge.
inline constexpr const char* kRankSize40  = "40";
inline constexpr const char* kRankSize64  = "64";
inline constexpr const char* kRankSizeBig = "big";

// One row of the level-score table.
struct LevelScoreData {
    std::array<int64_t, 4> thresholds{}; // least final score for S, A, B, C
    int32_t                parFrames = 0; // steps of 1/60 s
};

struct LevelResult {
    int64_t           baseScore = 0;
    int64_t           finalScore = 0;
    int32_t           grade = gradeNone;
    int32_t           frames = 0;
    bool              timeBonus = false;
    float             timeMultiplier = 1.0f;
    int32_t           continues = 0;
    bool              noContinues = false;
    float             continueMultiplier = 1.0f;
    int32_t           hitsTaken = 0;
    bool              noHits = false;
    float             noHitMultiplier = 1.0f;
    bool              allPerfect = false;
    std::vector<bool> perfectStages; // one per cleared arena stage
    float             perfectMultiplier = 1.0f;
};

// The level's row of the store's table (the "default" row, with a warning on
// standard output, when the level has none; zeros and a warning when neither).
LevelScoreData findLevelScoreData(const std::string& levelId);
LevelScoreData findLevelScoreData(const DataTable& table, const std::string& levelId);
// The next threshold above the score and its grade (C up to S); false once the
// score reaches S.
bool           nextRankThreshold(const std::string& levelId, int64_t score, int64_t& threshold, int32_t& grade);
// The result of the world's won run.
LevelResult    computeLevelResult(const GameWorld& world);
LevelResult    computeLevelResult(const GameWorld& world, const LevelScoreData& data);
// round(score x (1 + the sum of (m - 1))), in single precision, halves away from zero.
int64_t        applyScoreMultipliers(int64_t score, const std::vector<float>& multipliers);
// The grade's badge region "levelrank_" + size + suffix; an empty region for
// 7, any other number or a region the atlases lack.
TextureRegion  levelRankKey(int32_t grade, const std::string& size);

