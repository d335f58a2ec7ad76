// The levels the story's road leads into first, once stand-ins and now
// written: the tutorial (the intro's way in) and the first boss level (the
// first talkie's way in) load whole and their worlds run.

#include <gtest/gtest.h>

#include "tests/levels/LevelFixture.h"

using namespace level_test;

TEST(StandInLevels, TheTutorialAndTheFirstBossLevelLoadAndRun)
{
    StoreScope store;
    for (const char* id : {"0_tutorial", "1_boss"}) {
        SCOPED_TRACE(id);
        testing::internal::CaptureStderr();
        const LevelData data = loadLevelData(levelFilePath(id));
        Reports         reports;
        GameWorld       world(data, RunState(), true, &reports);
        for (int i = 0; i < 120; ++i) world.update(kStep);
        // The store here has no skeletons; nothing else may be missing.
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find(id), std::string::npos) << log;
        EXPECT_EQ(data.name, id);
        EXPECT_EQ(data.properties.getInt("worldIndex", -1), 0);
        EXPECT_EQ(world.frameCount(), 120);
        EXPECT_EQ(reports.lost + reports.won, 0);
    }
}
