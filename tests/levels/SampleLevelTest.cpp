// The sample level 1_1 as shipped: it loads whole and its world runs.

#include <gtest/gtest.h>

#include "game/player/Player.h"
#include "game/world/Zone.h"
#include "tests/levels/LevelFixture.h"

using namespace level_test;

TEST(SampleLevel, Smoke)
{
    StoreScope store;
    seedRandomWith(5);
    Reports         reports;
    const LevelData data = loadLevelData(levelFilePath("1_1"));
    GameWorld       world(data, RunState(), true, &reports);
    world.setInputSource([] { GameInput in; in.moveX = 1; return in; });
    for (int i = 0; i < 1200; ++i) {
        world.update(kStep);
        if (i % 60 == 0) {
            Entity* p = getPlayer(world);
            printf("t=%d state=%d phase=%d player=(%.1f,%.1f) stage=%s pause=%d\n", i, world.state(), world.stagePhase(),
                   p ? p->position.x : -1.f, p ? p->position.y : -1.f,
                   world.currentStage() ? world.currentStage()->name.c_str() : "-", world.pendingHitPause().pauseFrames);
        }
    }
}
