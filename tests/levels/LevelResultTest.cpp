// Results and grades of a won level: the score table's rows and fallbacks,
// the multipliers adding as bonuses, thresholds, S against S+, the badges,
// and the bonuses of a cleared arena stage.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/DataTable.h"
#include "tests/support/AssetFixtures.h"
#include "game/level/Hud.h"
#include "game/level/LevelResult.h"
#include "tests/levels/LevelFixture.h"

using namespace level_test;

namespace {

DataTable table(const std::string& text)
{
    DataTable t;
    testing::internal::CaptureStdout(); // "Read datafile"
    t.loadFromText(text);
    testing::internal::GetCapturedStdout();
    return t;
}

const char* const kScores = "##,level,s,a,b,c,parMinutes,parSeconds\n"
                            "# LevelScores\n"
                            "default,400,300,200,100,1,0\n"
                            "1_2,40000,30000,20000,10000,2,30\n";

// A world of no level whose run is set by the test.
struct EmptyRun {
    EmptyRun() { world.runState() = RunState(); }
    GameWorld world;
};

} // namespace

TEST(LevelResult, ScoreRowsFallBackToDefaultThenToNothingWithAWarning)
{
    const DataTable t = table(kScores);
    testing::internal::CaptureStdout();
    const LevelScoreData own = findLevelScoreData(t, "1_2");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(own.thresholds, (std::array<int64_t, 4>{40000, 30000, 20000, 10000}));
    EXPECT_EQ(own.parFrames, 2 * 3600 + 30 * 60);

    testing::internal::CaptureStdout();
    const LevelScoreData fallback = findLevelScoreData(t, "4_boss");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[warning] using default LevelScoreData for 4_boss\n");
    EXPECT_EQ(fallback.thresholds[0], 400);
    EXPECT_EQ(fallback.parFrames, 3600);

    // Rows 0 and 1 are never level rows; without a default nothing is read.
    const DataTable bare = table("1_2,1,1,1,1,1,1\n# x\n1_3,9,8,7,6,0,0\n");
    testing::internal::CaptureStdout();
    const LevelScoreData none = findLevelScoreData(bare, "1_2");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("[warning] no LevelScoreData for 1_2"), std::string::npos);
    EXPECT_EQ(none.thresholds[0], 0);
    EXPECT_EQ(none.parFrames, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(findLevelScoreData(bare, "1_3").thresholds[3], 6);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// The par is counted in 64 bits and kept within an int, with a warning, so a
// huge minutes cell neither overflows nor wraps into a small par.
TEST(LevelResult, AParBeyondTheIntRangeIsClampedWithAWarning)
{
    struct Case {
        const char* minutes;
        const char* seconds;
        int32_t     par;
        bool        warned;
    } cases[] = {
        {"596523", "0", 596523 * 3600, false},
        {"596524", "0", INT32_MAX, true},
        {"2147483647", "2147483647", INT32_MAX, true},
        {"-2147483648", "0", INT32_MIN, true},
        {"0", "-59", -59 * 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minutes) + " min " + c.seconds + " s");
        const DataTable t = table(std::string("##,level,s,a,b,c,parMinutes,parSeconds\n# LevelScores\n1_1,4,3,2,1,") +
                                  c.minutes + "," + c.seconds + "\n");
        testing::internal::CaptureStdout();
        const LevelScoreData data = findLevelScoreData(t, "1_1");
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(data.parFrames, c.par);
        EXPECT_EQ(out.find("1_1: a par of") != std::string::npos, c.warned) << out;
    }
}

TEST(LevelResult, MultipliersAddAsBonusesAndTheScoreIsGraded)
{
    LevelScoreData data;
    data.thresholds = {40000, 30000, 20000, 10000};
    data.parFrames  = 3600;
    struct Case {
        int64_t score;
        int32_t continues;
        int32_t hits;
        int32_t frames;
        bool    perfect;
        int64_t finalScore;
        int32_t grade;
    };
    // The factor is 1 + the sum of (m - 1): time 1.1, continues 1.1 / 0.9 /
    // 0.8 / 0.7 / 0.6, no hits 1.2, all stages perfect 1.2.
    const Case cases[] = {
        {10000, 1, 0, 5000, true, 13000, gradeC},  // the worked example: 1 - 0.1 + 0.2 + 0.2
        {10000, 4, 2, 5000, false, 6000, gradeD},  // four continues, hit, over par: 0.6
        {10000, 9, 2, 5000, false, 6000, gradeD},  // more than four count as four
        {10000, 0, 0, 3600, true, 16000, gradeC},  // par itself earns the time bonus: 1.6
        {25000, 0, 0, 3600, true, 40000, gradeSPlus},
        {30000, 1, 0, 3600, true, 42000, gradeS},  // S with a continue stays S
        {30000, 0, 1, 3600, true, 42000, gradeS},  // ... and with a hit
        {30000, 0, 0, 3601, true, 45000, gradeS},  // ... and over par
        {30000, 0, 0, 3600, false, 42000, gradeS}, // ... and with a banked stage
        {20000, 0, 0, 3601, true, 30000, gradeA},  // a threshold reached exactly
        {0, 0, 0, 0, true, 0, gradeD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " " << c.continues << " " << c.hits << " " << c.frames);
        EmptyRun run;
        RunState& state    = run.world.runState();
        state.score        = c.score;
        state.continues    = c.continues;
        state.hitsTaken    = c.hits;
        state.activeFrames = c.frames;
        state.stageFlags   = {ComboFlags{}, ComboFlags{false, true, !c.perfect}};
        const LevelResult r = computeLevelResult(run.world, data);
        EXPECT_EQ(r.finalScore, c.finalScore);
        EXPECT_EQ(r.grade, c.grade);
        EXPECT_EQ(r.baseScore, c.score);
        EXPECT_EQ(r.perfectStages, (std::vector<bool>{true, c.perfect}));
        EXPECT_EQ(r.allPerfect, c.perfect);
    }
    // No arena stage counts as all perfect; no score data gives X.
    EmptyRun run;
    run.world.runState().score = 50000;
    LevelScoreData empty;
    const LevelResult x = computeLevelResult(run.world, empty);
    EXPECT_TRUE(x.allPerfect);
    EXPECT_EQ(x.grade, gradeNoData);
    EXPECT_EQ(rankText(x.grade), "X");
}

TEST(LevelResult, ScoresRoundHalfAwayFromZeroInSinglePrecision)
{
    EXPECT_EQ(applyScoreMultipliers(3, {1.5f}), 5);                   // 4.5
    EXPECT_EQ(applyScoreMultipliers(-3, {1.5f}), -5);
    EXPECT_EQ(applyScoreMultipliers(10000, {1.1f, 0.9f, 1.2f, 1.2f}), 14000);
    EXPECT_EQ(applyScoreMultipliers(77, {}), 77);
    // Single precision: 16777217 is not a float, so the product comes out even.
    EXPECT_EQ(applyScoreMultipliers(16777217, {1.0f}), 16777216);
}

TEST(LevelResult, NextThresholdsBadgesAndRankTexts)
{
    StoreScope store; // the sample table's row of 1_1: S, A, B, C
    const std::array<int64_t, 4> row = findLevelScoreData("1_1").thresholds;
    int64_t    threshold = 0;
    int32_t    grade     = 0;
    ASSERT_TRUE(nextRankThreshold("1_1", row[3] - 1, threshold, grade));
    EXPECT_EQ(threshold, row[3]);
    EXPECT_EQ(grade, gradeC);
    ASSERT_TRUE(nextRankThreshold("1_1", row[1], threshold, grade));
    EXPECT_EQ(threshold, row[0]);
    EXPECT_EQ(grade, gradeS);
    EXPECT_FALSE(nextRankThreshold("1_1", row[0], threshold, grade));

    // Badges: none for 7, a number out of range, or a region the store lacks.
    EXPECT_EQ(levelRankKey(gradeNone, kRankSizeBig).textureId, 0);
    EXPECT_EQ(levelRankKey(-1, kRankSizeBig).textureId, 0);
    EXPECT_EQ(levelRankKey(gradeA, "huge").width, 0.0f);

    EXPECT_EQ(rankFromText("s"), gradeNone);
    EXPECT_EQ(rankFromText("S+"), gradeSPlus);
    EXPECT_EQ(rankText(8), "");
}

TEST(LevelResult, ArenaClearsAwardPerfectComboAndNoDamageBonuses)
{
    StoreScope   store;
    LevelBuilder b = lastStage("arena");
    struct Case {
        ComboFlags               flags;
        int64_t                  points;
        std::vector<std::string> icons;
    };
    for (const Case& c : {Case{{}, 3000, {"hud_icon_perfectCombo", "hud_icon_noDamage"}},
                          Case{{true, true, false}, 2000, {"hud_icon_perfectCombo"}},
                          Case{{false, true, true}, 1000, {"hud_icon_noDamage"}},
                          Case{{true, true, true}, 0, {}}}) {
        World w(b.data);
        w.world.runState().score = 5;
        EXPECT_EQ(w.world.awardStageBonuses(c.flags), int32_t(c.icons.size()));
        EXPECT_EQ(w.world.runState().score, 5 + c.points);
        std::vector<std::string> icons;
        for (const StageClearLine& line : w.world.hud().stageClearLines) {
            icons.push_back(line.icon);
            EXPECT_FALSE(line.caption.empty());
        }
        EXPECT_EQ(icons, c.icons);
        EXPECT_TRUE(w.world.hud().isStageClearShown());
    }
}

TEST(LevelResult, BadgesAndBonusIconsAreInTheSampleData)
{
    asset_fixtures::SampleStoreScope scope;
    for (int32_t grade = gradeSPlus; grade <= gradeNoData; ++grade)
        for (const char* size : {kRankSize40, kRankSize64, kRankSizeBig})
            EXPECT_GT(levelRankKey(grade, size).width, 0.0f) << rankText(grade) << " " << size;

    GameWorld world;
    world.awardStageBonuses(ComboFlags());
    ASSERT_EQ(world.hud().stageClearLines.size(), 2u);
    for (const StageClearLine& line : world.hud().stageClearLines)
        EXPECT_TRUE(scope.store().hasRegion(line.icon)) << line.icon;
    for (const char* rankIcon : {"hud_icon_srank", "hud_icon_arank"}) EXPECT_TRUE(scope.store().hasRegion(rankIcon));
}
