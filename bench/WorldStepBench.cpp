// One world step: GameWorld::update on a level built the way the game builds
// one (a LevelData of property maps, applied and started), level-sized, with
// about 250 seeded solids (a continuous floor, walls, one-way and solid
// platforms, slopes), the stand-in player on scripted input (runs both ways,
// jumps), 64 patrolling grunts that the level script brings in as eight waves
// of eight, and 200 bench-only bullets that fly without gravity, scan for the
// player with one attack box and bounce off whatever they meet, so the count
// holds. The script's waves are in before the timing starts. Reports the median
// and the 99th percentile of 600 steps, and the allocations per step after the
// first (a counting operator new in this file). Goal: p99 under 2 ms in Release
// (four catch-up steps fit a 16.7 ms frame with room to draw), no allocation
// after the first step.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/StepTimes.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/render/RenderDevice.h"
#include "game/enemies/Enemy.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/player/Player.h"
#include "game/world/Solid.h"

namespace {

int64_t theAllocations = 0; // operator new calls, counted below

} // namespace

int64_t benchAllocations() { return theAllocations; }

// The replaced operators pair malloc with free; GCC cannot see that through them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size)
{
    ++theAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void  operator delete(void* p) noexcept { std::free(p); }
void  operator delete[](void* p) noexcept { std::free(p); }
void  operator delete(void* p, size_t) noexcept { std::free(p); }
void  operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr float   kStep = 1.0f / 60.0f;
constexpr int     kSteps = 600;
constexpr int     kWarmUpSteps = 150; // the script's waves come in
constexpr int     kEnemies = 64;
constexpr int     kBullets = 200;
constexpr float   kBulletSpeed = 420.0f; // units per second
constexpr float   kLevelWidth = 8000.0f;
constexpr float   kLevelHeight = 2000.0f;
constexpr float   kGround = 1800.0f;     // y of the floor's top
constexpr float   kFloorPiece = 400.0f;
constexpr int     kPlatforms = 170;
constexpr int     kSlopes = 40;
const Rect        kStage{0.0f, 0.0f, kLevelWidth, kLevelHeight};

void addSolid(LevelData& level, Rect r, bool oneWay, bool slope, bool flip)
{
    PropertyMap map = solidMap("basic", "", r);
    map.setBool("f_platform", oneWay);
    map.setBool("f_slope", slope);
    map.setBool("f_slopeFlip", flip);
    level.solids.push_back(map);
}

// One basic stage over the whole level with about 250 solids (the floor in
// pieces, two walls, platforms and slopes), the player's spawn, a spawn zone
// along the ground and the script that brings the grunts in.
LevelData buildLevel()
{
    LevelData level;
    level.name = "bench";
    level.properties.setString("firstStage", "a");
    PropertyMap stage = solidMap("stage_zone", "a", kStage);
    stage.setString("stageType", "basic");
    level.solids.push_back(stage);
    for (float x = 0.0f; x < kLevelWidth; x += kFloorPiece) addSolid(level, {x, kGround, kFloorPiece, 200.0f}, false, false, false);
    addSolid(level, {-40.0f, 0.0f, 40.0f, kLevelHeight}, false, false, false);
    addSolid(level, {kLevelWidth, 0.0f, 40.0f, kLevelHeight}, false, false, false);
    for (int i = 0; i < kPlatforms; ++i) {
        const float x = randomRange(100.0f, kLevelWidth - 400.0f);
        const float y = randomRange(300.0f, kGround - 200.0f);
        addSolid(level, {std::floor(x / 40.0f) * 40.0f, std::floor(y / 40.0f) * 40.0f, 40.0f * float(randomInt(2, 8)), 40.0f},
                 randomBool(), false, false);
    }
    for (int i = 0; i < kSlopes; ++i) {
        const float x = std::floor(randomRange(100.0f, kLevelWidth - 400.0f) / 40.0f) * 40.0f;
        addSolid(level, {x, kGround - 80.0f, 160.0f, 80.0f}, false, true, randomBool());
    }
    level.solids.push_back(solidMap("spawn_zone", "ground", {200.0f, kGround - 300.0f, kLevelWidth - 400.0f, 320.0f}));
    PropertyMap spawn;
    spawn.setString("type", "player_spawn");
    spawn.setInt("x", 600);
    spawn.setInt("y", int32_t(kGround - 40.0f));
    level.entities.push_back(spawn);
    level.script = parseLevelScript("script a\nspeed instant\nadd [ 8 grunt ] at ground repeat: 8\nwait time 1000\nend\n");
    return level;
}

struct StepFigures : StepTimes {
    double allocationsPerStep = 0.0;
    double firstStepAllocations = 0.0;
};

void BM_WorldStep(benchmark::State& state)
{
    BenchRigs                rigs;
    std::vector<StepFigures> runs;
    for (auto _ : state) {
        state.PauseTiming();
        seedRandomWith(42);
        const LevelData level = buildLevel();
        int             step = 0;
        auto            world = scriptedWorld(level, step, {150, 90, 20});
        addBenchBullets(*world, kBullets, Rect(100.0f, 100.0f, kLevelWidth - 200.0f, kGround - 200.0f), kBulletSpeed);
        // The waves come in, one group a step, each grunt 9 to 17 steps after the one before.
        for (step = 0; step < kWarmUpSteps; ++step) world->update(kStep);
        if (world->entitiesOfKind(kCategoryEnemy).size() != size_t(kEnemies)) state.SkipWithError("the waves did not come in");
        const size_t population = world->entities().size();
        state.ResumeTiming();

        std::vector<double> times;
        times.reserve(kSteps);
        StepFigures figures;
        for (int timed = 0; timed < kSteps; ++timed, ++step) {
            const int64_t before = theAllocations;
            const auto    start = std::chrono::steady_clock::now();
            world->update(kStep);
            const auto end = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            const double allocated = double(theAllocations - before);
            if (timed == 0)
                figures.firstStepAllocations = allocated;
            else
                figures.allocationsPerStep += allocated / double(kSteps - 1);
        }
        state.PauseTiming();
        if (world->entities().size() != population) state.SkipWithError("the population changed during the run");
        static_cast<StepTimes&>(figures) = stepTimesOf(times);
        runs.push_back(figures);
        world.reset();
        state.ResumeTiming();
    }
    state.counters["step_median_us"] = medianOver<StepFigures>(runs, &StepFigures::medianUs);
    state.counters["step_p99_us"] = medianOver<StepFigures>(runs, &StepFigures::p99Us);
    state.counters["allocs_per_step"] = medianOver(runs, &StepFigures::allocationsPerStep);
    state.counters["allocs_first_step"] = medianOver(runs, &StepFigures::firstStepAllocations);
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
