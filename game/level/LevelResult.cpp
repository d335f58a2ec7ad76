/*
 * Scores and grades a won run, and pays the bonuses of a cleared arena stage. Stage bonuses go
 * into the run's score during play, so they are already part of the base score when the result is
 * computed. The result then looks up the level's row in the score table, turns the run's counters
 * into multipliers, applies their sum once and compares the final score with the row's thresholds.
 * The badge lookup maps the resulting grade to a texture region.
 */
#include "game/level/LevelResult.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/assets/AssetStore.h"
#include "engine/core/DataTable.h"
#include "engine/core/TextUtil.h"
#include "game/level/GameWorld.h"
#include "game/level/Hud.h"
#include "game/player/ComboTracker.h"
#include "game/player/Player.h"
#include "game/text/TextLookup.h"

namespace {

constexpr const char* kRankPrefix     = "levelrank_";
// Indexed by grade, so the order must follow the grade numbers from gradeSPlus to gradeNoData; the
// assertion below checks only the count.
constexpr const char* kRankSuffixes[] = {"_splus", "_s", "_a", "_b", "_c", "_d", "_done"};
static_assert(std::size(kRankSuffixes) == size_t(gradeNoData) + 1);

constexpr const char* kDefaultRow      = "default";
constexpr int32_t     kFirstLevelRow   = 2; // rows 0 and 1: the header and the section
constexpr int32_t     kParMinutesColumn = 5;
constexpr int32_t     kParSecondsColumn = 6;
constexpr int32_t     kStepsPerMinute  = 3600;
constexpr int32_t     kStepsPerSecond  = 60;

// Multipliers of the result.
constexpr float kTimeBonus        = 1.1f;
constexpr float kNoHitBonus       = 1.2f;
constexpr float kAllPerfectBonus  = 1.2f;
// The first entry, for no continues, is a bonus; the others lower the score.
constexpr float kContinueFactor[] = {1.1f, 0.9f, 0.8f, 0.7f, 0.6f}; // by continues used, 4 and more alike

// Stage-clear bonuses: points, text id, icon.
struct StageBonus {
    int32_t     points;
    int32_t     textId;
    const char* icon;
};
constexpr StageBonus kPerfectComboBonus{2000, 132, "hud_icon_perfectCombo"};
constexpr StageBonus kNoDamageBonus{1000, 133, "hud_icon_noDamage"};
constexpr StageBonus kRankSBonus{500, 135, "hud_icon_srank"};
constexpr StageBonus kRankABonus{250, 134, "hud_icon_arank"};

LevelScoreData readRow(const DataTable& table, int32_t row)
{
    LevelScoreData data;
    // Columns 1 to 4 hold the thresholds for S, A, B and C, in that order; column 0 is the level
    // id.
    for (int32_t i = 0; i < 4; ++i) data.thresholds[size_t(i)] = toInt64(table.cellAt(i + 1, row));
    // In 64 bits: a minutes cell of a few hundred thousand overflows an int.
    const int64_t par = int64_t(toInt(table.cellAt(kParMinutesColumn, row))) * kStepsPerMinute +
                        int64_t(toInt(table.cellAt(kParSecondsColumn, row))) * kStepsPerSecond;
    // A par of 1 minute 30 seconds gives 3600 + 1800 = 5400 frames. 600000 minutes would give
    // 2160000000, above INT32_MAX, and is clamped and logged.
    data.parFrames = int32_t(std::clamp<int64_t>(par, INT32_MIN, INT32_MAX));
    if (data.parFrames != par) {
        std::printf("[warning] LevelScoreData for %s: a par of %lld frames is out of range; using %d\n",
                    table.cellAt(0, row).c_str(), static_cast<long long>(par), data.parFrames);
        std::fflush(stdout);
    }
    return data;
}

int64_t roundedScore(int64_t score, float factor)
{
    // Single precision, as the results have always been computed.
    return int64_t(std::round(float(score) * factor));
}

// The player's style rank (0 S, 1 A, ...), 4 without a player.
int32_t playerStyleRank(const GameWorld& world)
{
    // Without a player the last rank is returned, which earns no rank bonus.
    const Player* player = world.player();
    return player ? player->comboTracker().rank() : kRankCount - 1;
}

} // namespace

LevelScoreData findLevelScoreData(const std::string& levelId)
{
    // Without an asset store the search runs on an empty table, so it ends in the same warning and
    // zero row as a table without a match.
    static const DataTable kEmpty;
    return findLevelScoreData(theAssetStore ? theAssetStore->levelScoreTable() : kEmpty, levelId);
}

LevelScoreData findLevelScoreData(const DataTable& table, const std::string& levelId)
{
    // The scan stops at the first row with the level's id and remembers the first default row
    // passed on the way. An exact match therefore wins even when the default row stands above it.
    int32_t exact = -1;
    int32_t fallback = -1;
    for (int32_t row = kFirstLevelRow; row < table.rowCount() && exact < 0; ++row) {
        const std::string& key = table.cellAt(0, row);
        if (key == levelId) exact = row;
        else if (key == kDefaultRow && fallback < 0) fallback = row;
    }
    // Asking for the id "default" itself goes through the fallback branch, warning included.
    if (exact >= 0 && levelId != kDefaultRow) return readRow(table, exact);
    if (exact >= 0) fallback = exact;
    if (fallback >= 0) {
        std::printf("[warning] using default LevelScoreData for %s\n", levelId.c_str());
        std::fflush(stdout);
        return readRow(table, fallback);
    }
    // Nothing to read: no grade can be given (X).
    std::printf("[warning] no LevelScoreData for %s and no default row\n", levelId.c_str());
    std::fflush(stdout);
    return LevelScoreData();
}

bool nextRankThreshold(const std::string& levelId, int64_t score, int64_t& threshold, int32_t& grade)
{
    const LevelScoreData data = findLevelScoreData(levelId);
    // Runs from C up to S and stops at the first threshold above the score, which is the nearest
    // one as long as the thresholds fall from S to C. With 4000, 3000, 2000, 1000 and a score of
    // 2500 it gives 3000 and grade A. A score equal to a threshold has already reached it.
    for (int32_t i = 3; i >= 0; --i) {
        if (score < data.thresholds[size_t(i)]) {
            threshold = data.thresholds[size_t(i)];
            grade     = gradeS + i;
            return true;
        }
    }
    return false;
}

int64_t applyScoreMultipliers(int64_t score, const std::vector<float>& multipliers)
{
    float factor = 1.0f;
    // The bonuses add up instead of compounding: 1.1, 1.1, 1.2 and 1.2 give 1.6, so 10000 becomes
    // 16000, where a product would give about 17424.
    for (const float m : multipliers) factor += m - 1.0f;
    return roundedScore(score, factor);
}

LevelResult computeLevelResult(const GameWorld& world)
{
    return computeLevelResult(world, findLevelScoreData(world.levelData().name));
}

LevelResult computeLevelResult(const GameWorld& world, const LevelScoreData& data)
{
    const RunState& run = world.runState();
    LevelResult     result;
    result.frames    = run.activeFrames;
    result.baseScore = run.score;

    result.continues          = run.continues;
    result.noContinues        = run.continues == 0;
    // Negative counts are raised to 0 before the cast, since as size_t they would be huge and pick
    // the last factor. One continue gives 0.9, nine give 0.6.
    result.continueMultiplier = kContinueFactor[std::clamp<size_t>(size_t(std::max(run.continues, 0)), 0,
                                                                   std::size(kContinueFactor) - 1)];
    result.hitsTaken       = run.hitsTaken;
    result.noHits          = run.hitsTaken == 0;
    result.noHitMultiplier = result.noHits ? kNoHitBonus : 1.0f;
    // Finishing exactly on par still earns the bonus.
    if (result.frames <= data.parFrames) {
        result.timeBonus      = true;
        result.timeMultiplier = kTimeBonus;
    }
    // Starts true, so a level without arena stages gets the perfect bonus as well.
    result.allPerfect = true;
    for (const ComboFlags& flags : run.stageFlags) {
        // The banked flag is what spoils a stage here, the same test that awardStageBonuses() uses
        // for its perfect combo bonus.
        const bool perfect = !flags.banked;
        result.perfectStages.push_back(perfect);
        if (!perfect) result.allPerfect = false;
    }
    result.perfectMultiplier = result.allPerfect ? kAllPerfectBonus : 1.0f;

    result.finalScore = applyScoreMultipliers(result.baseScore, {result.timeMultiplier, result.continueMultiplier,
                                                                 result.noHitMultiplier, result.perfectMultiplier});
    // A zero S threshold marks a row without data; without this test any score from 0 up would
    // reach S.
    if (data.thresholds[0] == 0) {
        result.grade = gradeNoData;
    } else {
        result.grade = gradeD;
        // Going from C up to S lets each reached threshold overwrite the grade before it, so the
        // best one remains. With 4000, 3000, 2000, 1000 a score of 2500 sets C, then B.
        for (int32_t i = 3; i >= 0; --i)
            if (result.finalScore >= data.thresholds[size_t(i)]) result.grade = gradeS + i;
    }
    // S+ is no threshold of its own: it takes an S score together with all four conditions.
    if (result.grade == gradeS && result.noContinues && result.noHits && result.timeBonus && result.allPerfect)
        result.grade = gradeSPlus;
    return result;
}

TextureRegion levelRankKey(int32_t grade, const std::string& size)
{
    // The range test has to come before the suffix table is indexed with the grade.
    if (grade < 0 || grade > gradeNoData || !theAssetStore) return TextureRegion();
    // Built at run time: the sample-data test asks for every grade and size.
    const std::string    name   = std::string(kRankPrefix) + size + kRankSuffixes[grade];
    const TextureRegion* region = theAssetStore->region(name);
    return region ? *region : TextureRegion();
}

// ---- the bonuses of a cleared arena stage

int32_t GameWorld::awardStageBonuses(const ComboFlags& flags)
{
    std::vector<StageClearLine> lines;
    // Adds the points and the matching HUD line together, so the lines shown account for exactly
    // what was paid. A stage with neither flag set and style rank 0 pays 2000 + 1000 + 500 = 3500.
    auto award = [&](const StageBonus& bonus) {
        runState_.score += bonus.points;
        lines.push_back({getText(bonus.textId), bonus.points, bonus.icon});
    };
    if (!flags.banked) award(kPerfectComboBonus);
    if (!flags.hurt) award(kNoDamageBonus);
    if (player()) {
        const int32_t rank = playerStyleRank(*this);
        if (rank == 0) award(kRankSBonus);
        else if (rank == 1) award(kRankABonus);
    }
    // Called even when no bonus was earned, then with an empty list.
    hud_->showStageClear(lines);
    return int32_t(lines.size());
}
