// levelcheck --play: the autopilot finishes every shipped level from its start
// and from every retry spawn; each play fixture of tests/levelcheck/fixtures
// ("play_*": one change to a shipped level) is reported with the stage, the
// place and the wait that held it; the tool plays only when asked.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "game/level/LevelData.h"
#include "game/level/LevelList.h"
#include "tests/levelcheck/LevelCheckTool.h"
#include "tests/levels/LevelFixture.h"
#include "tests/support/SampleStore.h"
#include "tests/support/TestSupport.h"
#include "tools/levelcheck/LevelCheck.h"
#include "tools/levelcheck/LevelPlay.h"

using namespace level_test;
using levelcheck_test::listed;
using levelcheck_test::runTool;
using testing_support::sourceDir;

namespace {

std::string playFixture(const std::string& name, const std::string& level)
{
    return sourceDir() + "/tests/levelcheck/fixtures/" + name + "/" + level + ".xml";
}

} // namespace

// The plays begin where a player begins: at the level's start and at the
// spawn of each stage of the chain that holds a checkpoint (the first stage's
// counts as the start; a stage off the chain is never reached).
TEST(LevelPlay, ItPlaysFromTheStartAndFromEachStageARetryBeginsIn)
{
    StoreScope   store;
    LevelBuilder b;
    b.level().setString("firstStage", "a");
    b.stage("a", {0, 0, 1200, 600}, "basic", "b");
    b.stage("b", {1200, 0, 1200, 600}, "basic", "c");
    b.stage("c", {2400, 0, 1200, 600}, "arena");
    b.stage("off", {3600, 0, 1200, 600}, "basic");
    b.solid("basic", "floor", {-200, 520, 5000, 80});
    b.entity("player_spawn", {200, 480});
    b.entity("checkpoint", {600, 480}, "in_first");
    b.entity("checkpoint", {2800, 480}, "in_c");
    b.entity("checkpoint", {3000, 480}, "also_in_c");
    b.entity("checkpoint", {4000, 480}, "off_the_chain");
    const std::vector<levelcheck::PlayStart> starts = levelcheck::playStarts(b.data);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].stage, "");
    EXPECT_EQ(starts[1].stage, "c");
    EXPECT_EQ(starts[1].checkpoint, "in_c");
}

// The shipped levels, each from its start and from every retry spawn, with
// the data loaded whole as levelcheck loads it. Under the sanitizers a play
// runs some 35 times slower: there three levels with a retry spawn stand for
// the rest (the tutorial with its views, a scrolling first-world level and
// the longest of the last world); the optimised check run plays all 21.
class ShippedLevel : public testing::TestWithParam<std::string> {
public:
    static void SetUpTestSuite() { store_ = new testing_support::SampleStore(); }
    static void TearDownTestSuite()
    {
        delete store_;
        store_ = nullptr;
    }

private:
    static testing_support::SampleStore* store_;
};

testing_support::SampleStore* ShippedLevel::store_ = nullptr;

TEST_P(ShippedLevel, IsFinishedFromItsStartAndEveryRetrySpawn)
{
    testing::internal::CaptureStderr(); // the game's own notes while it plays
    const LevelData level    = levelcheck::readLevelFile(sourceDir() + "/data/levels/" + GetParam() + ".xml");
    const auto      findings = levelcheck::playLevel(level);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(findings.empty()) << listed(findings);
    // A retry spawn for each checkpoint: the shipped levels have one at most
    // in a stage, and none in the first.
    size_t checkpoints = 0;
    for (const PropertyMap& entity : level.entities) checkpoints += entity.getString("type", "") == "checkpoint";
    EXPECT_EQ(levelcheck::playStarts(level).size(), 1 + checkpoints);
}

std::string levelTestName(const testing::TestParamInfo<std::string>& info) { return "L" + info.param; }

#ifdef __SANITIZE_ADDRESS__
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, testing::Values("0_tutorial", "1_4", "4_4"), levelTestName);
#else
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, testing::ValuesIn(levelIdsInPlayOrder()), levelTestName);
#endif

// Each fixture is one change to a shipped level that loads cleanly and passed
// the static checks of its day, and that no player can finish: reported
// once, naming the stage, the start, the place and what held it.
TEST(LevelPlay, EachUnfinishableLevelIsReportedWithItsStageAndWait)
{
    testing_support::SampleStore store;
    struct Case {
        const char*                        level;
        int32_t                            budget;
        const char*                        where;
        std::initializer_list<const char*> says;
    };
    const Case cases[] = {
        // The spawn of the retry at the checkpoint sunk into the paving: the
        // first run goes through, every retry falls out of the stage.
        {"play_retry_spawn_in_ground/1_4", levelcheck::kPlayStageBudget, "stage s2",
         {"from the retry at checkpoint \"checkpoint\" (spawn \"retry_s2\" at (2460, 600))",
          "every life was lost (4 of 4 in this stage)", "below the stage's bottom (640)",
          "waiting on script line 13 \"wait wave 100\" (block \"s2\")", "see that the ground there holds a player"}},
        // The wall of the first stage raised to the stage's top: nobody
        // climbs it (a minute's budget shows it as well as five).
        {"play_wall_too_tall/1_4", 60 * 60, "stage s1",
         {"from the level's start, the autopilot was held in this stage for 3600 steps at (19",
          "the player never got wholly into the next stage \"s2\" (2400, 0) to (3360, 640)",
          "stuck against something", "see that a player can get from there into the next stage"}},
        // A static fixture: the checkpoint's stage has no spawn, and a retry
        // there has no player to play with.
        {"checkpoint_without_spawn/1_2", levelcheck::kPlayStageBudget, "stage s2",
         {"from the retry at checkpoint \"arena_checkpoint\", every life was lost (4 of 4 in this stage): no player "
          "was ever placed",
          "see that a \"player_spawn\" lies inside the stage"}},
        // A budget shorter than a stage holds any level there.
        {"1_1", 60, "stage s1", {"from the level's start, the autopilot was held in this stage for 60 steps"}},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const std::string name = c.level;
        const size_t      slash = name.find('/');
        const std::string path  = slash == std::string::npos
                                      ? sourceDir() + "/data/levels/" + name + ".xml"
                                      : playFixture(name.substr(0, slash), name.substr(slash + 1));
        const LevelData   level    = levelcheck::readLevelFile(path);
        const auto        findings = levelcheck::playLevel(level, c.budget);
        ASSERT_EQ(findings.size(), 1u) << listed(findings);
        EXPECT_EQ(findings[0].where, c.where);
        for (const char* part : c.says)
            EXPECT_NE(findings[0].message.find(part), std::string::npos) << part << "\n" << findings[0].message;
    }
    testing::internal::GetCapturedStderr();
}

// The plain run keeps to the static checks; --play adds a line per play
// finding and fails on it, and has nothing to say of a shipped level.
TEST(LevelPlay, TheToolPlaysOnlyWhenAsked)
{
    const std::string fixture = playFixture("play_retry_spawn_in_ground", "1_4");
    const std::string finding = "1_4: stage s2: from the retry at checkpoint \"checkpoint\"";
    std::string       out;
    runTool(fixture, out);
    EXPECT_EQ(out.find(finding), std::string::npos) << out;
    out.clear();
    EXPECT_EQ(runTool("--play " + fixture + " 1_1", out), 1);
    EXPECT_EQ(testing_support::occurrences(out, finding), 1u) << out;
    EXPECT_EQ(out.find("1_1:"), std::string::npos) << out;
}
