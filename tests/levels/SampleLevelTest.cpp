// The sample level 1_1 as shipped: it loads whole and its world runs; the
// walk opens once the player reaches its end, the arena waits on its wave of
// two grunts, and the won level is graded from the level-score table.

#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/Enemy.h"
#include "game/level/LevelResult.h"
#include "game/level/WaveState.h"
#include "game/player/Player.h"
#include "game/player/StyleBonusDefs.h"
#include "game/world/HitImpact.h"
#include "game/world/Zone.h"
#include "tests/levels/LevelFixture.h"

using namespace level_test;

TEST(SampleLevel, TheArenaWaitsOnItsWaveAndTheWinIsGraded)
{
    StoreScope store;
    for (uint32_t seed : {5u, 11u, 29u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        seedRandomWith(seed);
        Reports   reports;
        GameWorld world(loadLevelData(levelFilePath("1_1")), RunState(), true, &reports);
        world.setInputSource([] {
            GameInput in;
            in.moveX = 1;
            return in;
        });

        // The walk holds until the player reaches its end.
        bool heldAtStart = false;
        std::map<int64_t, int> appeared; // wave grunt's id -> step it showed
        std::vector<float>          appearedX;
        int                         step = 0;
        for (; step < 3000 && reports.won == 0; ++step) {
            world.update(kStep);
            if (step == 300) heldAtStart = world.isScriptRunning("s1") && world.currentStage()->name == "s1";
            for (Entity* e : world.entitiesOfKind(kCategoryEnemy)) {
                auto* enemy = static_cast<Enemy*>(e);
                // A spawn appears once its delay is over.
                const auto* spawn = dynamic_cast<const EnemyActionSpawn*>(enemy->currentAction());
                const bool  shown = spawn ? enemy->actionFrame() > spawn->delay : enemy->isActiveState();
                if (enemy->groupId != 0 && shown && !appeared.count(enemy->id())) {
                    appeared[enemy->id()] = step;
                    appearedX.push_back(enemy->position.x);
                }
                // The test defeats every enemy once it is in the fight.
                if (enemy->isActiveState()) {
                    DamageInfo info;
                    applyHitTo(getPlayer(world), *enemy, info, 1000);
                }
            }
        }
        EXPECT_TRUE(heldAtStart);
        ASSERT_EQ(reports.won, 1) << "state " << world.state() << " at step " << step;
        ASSERT_EQ(appeared.size(), 2u);
        std::vector<int> steps;
        for (const auto& [enemy, at] : appeared) steps.push_back(at);
        const int apart = std::abs(steps[0] - steps[1]);
        EXPECT_GE(apart, 9);
        EXPECT_LE(apart, 17);
        for (const float x : appearedX) {
            EXPECT_GE(x, 1840.0f); // inside sp_a
            EXPECT_LE(x, 2320.0f);
        }
        EXPECT_TRUE(world.waveNamed("s2wave")->isDone());

        // The grade the score earns, worked out here from the table's 1_1 row.
        const LevelScoreData row = findLevelScoreData("1_1");
        const RunState&   run    = world.runState();
        const LevelResult result = computeLevelResult(world);
        ASSERT_EQ(run.stageFlags.size(), 1u);
        const bool perfect = !run.stageFlags[0].banked;
        // The stage's bonuses, and its combo banked at the clear: the three
        // light kills' style bonuses at the lowest rank's multiplier of 1.
        const int64_t kills = 3 * kStyleBonusKillLight.points;
        EXPECT_EQ(run.score, (perfect ? 2000 : 0) + (run.stageFlags[0].hurt ? 0 : 1000) + kills);
        const double factor = 1.0 + (run.activeFrames <= row.parFrames ? 0.1 : 0.0) + 0.1 +
                              (run.hitsTaken == 0 ? 0.2 : 0.0) + (perfect ? 0.2 : 0.0);
        const double expected = double(run.score) * factor;
        EXPECT_NEAR(double(result.finalScore), expected, 1.0);
        const auto&   t     = row.thresholds;
        const int32_t grade = expected >= t[0] ? gradeS : expected >= t[1] ? gradeA : expected >= t[2] ? gradeB
                                                    : expected >= t[3] ? gradeC : gradeD;
        EXPECT_EQ(result.grade, grade);
    }
}
