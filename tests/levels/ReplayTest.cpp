// The sample level played from recorded input: walk right through stage s1
// (it opens at its end) into the arena, wait out the alert, every enemy is
// struck down once it is in the fight (the grunt standing there and the two of
// the wave), then stand still for the win. A hash of the world after a fixed number of steps is
// pinned, so any change in how the level plays shows here.

#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/Enemy.h"
#include "game/world/Entity.h"
#include "game/world/HitImpact.h"
#include "game/world/Zone.h"
#include "tests/levels/LevelFixture.h"

using namespace level_test;

namespace {

constexpr uint32_t kReplaySeed       = 42;
constexpr int      kHashStep   = 900;
constexpr int      kStrikeStep = 620; // from here enemies in the fight are struck down
constexpr int      kLastStep   = 1400;

// Recorded input: how long each move is held.
struct Held {
    int     steps;
    int32_t moveX;
    bool    jump;
};
const Held kRecording[] = {
    {40, 0, false}, {280, 1, false}, {12, 1, true}, {200, 1, false}, {30, -1, false}, {2000, 0, false},
};

GameInput recordedInput(int step)
{
    GameInput in;
    for (const Held& h : kRecording) {
        if (step < h.steps) {
            in.moveX = h.moveX;
            in.jump  = h.jump ? buttonHeld : buttonUp;
            return in;
        }
        step -= h.steps;
    }
    return in;
}

// FNV-1a over the world's state: step counters, level state, stage and every
// active entity's kind and position to 1/100 of a unit (scenery left out).
uint64_t worldHash(const GameWorld& world)
{
    uint64_t hash = 1469598103934665603ull;
    auto     mix  = [&hash](int64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash ^= uint64_t((v >> (8 * i)) & 0xff);
            hash *= 1099511628211ull;
        }
    };
    mix(world.frameCount());
    mix(world.state());
    mix(world.stagePhase());
    mix(world.runState().activeFrames);
    for (const char c : world.currentStage() ? world.currentStage()->name : std::string()) mix(c);
    for (const Entity* e : world.entities().items()) {
        // Scenery takes no part in play: dressing the level leaves the hash alone.
        if (e->typeId() == kKindSceneProp || e->typeId() == kKindTutorialCue) continue;
        mix(int64_t(e->typeId()));
        mix(int64_t(std::llround(e->position.x * 100.0)));
        mix(int64_t(std::llround(e->position.y * 100.0)));
    }
    return hash;
}

} // namespace

TEST(Replay, SampleLevelIsWonFromRecordedInput)
{
    StoreScope store;
    seedRandomWith(kReplaySeed);
    Reports   reports;
    GameWorld world(loadLevelData(levelFilePath("1_1")), RunState(), true, &reports);
    int       step = 0;
    world.setInputSource([&step] { return recordedInput(step); });

    uint64_t hash   = 0;
    int      struck = 0;
    for (step = 0; step < kLastStep && reports.won == 0; ++step) {
        if (step == kStrikeStep) {
            ASSERT_NE(world.findEntityByName("arena_grunt"), nullptr) << "the grunt is not active at step " << step;
            ASSERT_EQ(world.currentStage()->name, "s2");
        }
        if (step >= kStrikeStep) {
            for (Entity* e : world.entitiesOfKind(kCategoryEnemy)) {
                if (!static_cast<Enemy*>(e)->isActiveState()) continue;
                DamageInfo info;
                if (applyHitTo(getPlayer(world), *e, info, 1000)) ++struck;
            }
        }
        world.update(kStep);
        if (step + 1 == kHashStep) hash = worldHash(world);
    }
    EXPECT_EQ(struck, 3);
    EXPECT_EQ(reports.won, 1) << "state " << world.state() << " at step " << step;
    EXPECT_EQ(reports.lost, 0);
    EXPECT_EQ(world.state(), kStateGameWin);
    EXPECT_EQ(world.runState().stageFlags.size(), 1u); // the one arena stage
    EXPECT_EQ(hash, 7031008704530146515ull) << "pinned world hash after " << kHashStep << " steps";
}
