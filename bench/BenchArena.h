#pragma once
// The arena of the boss-fight and scale benchmarks and the timed run of its
// steps. The arena is a level built the way the game builds one (a LevelData
// of property maps, applied and started): one arena stage (the last, a boss
// stage) of 1600 x 1000 units on a floor, a ground and an air spawn zone, a
// fly zone over the arena, the player's spawn and, when asked for, boss 0 in
// view of the player. Its stage script brings the cast in as batches of 64
// enemies of mixed kinds (44 of twelve ground kinds, 20 of four flying kinds);
// bench bullets are kept in flight over it and the stand-in player runs both
// ways and jumps, kept from dying by a long invincibility. Everything fights
// it; nothing fights back, so the cast holds.
//
// The timed run reports the median and the 99th percentile of the step times
// (wall time, and apart from it the median and 99th percentile of the step's thread CPU
// time, which preemption by the machine's other load leaves out) and the
// allocations per step (the counting operator new of
// WorldStepBench.cpp), and apart from them what allocates by design: the
// entities made per step (the ids issued, also of those gone again within the
// step) and the enemy actions made per step (the actions' block count), with
// the allocations of the "quiet" steps that made neither.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/StepTimes.h"
#include "engine/core/Random.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAction.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/player/Player.h"

namespace arena {

inline constexpr float kStep = 1.0f / 60.0f;
inline constexpr float kWidth = 1600.0f;
inline constexpr float kHeight = 1000.0f;
inline constexpr float kGround = kHeight - 80.0f; // y of the floor's top, where the boss's standing points are
inline constexpr int   kBatch = 64;               // enemies a batch of the script brings
inline constexpr float kBulletSpeed = 300.0f;     // units per second
inline const Rect      kBulletArea{150.0f, 150.0f, kWidth - 300.0f, kGround - 250.0f};

// The arena with batches of 64 enemies (44 on the ground, 20 in the air) and
// boss 0 when withBoss.
inline LevelData level(int batches, bool withBoss)
{
    LevelData level;
    level.name = "bench_arena";
    level.properties.setString("firstStage", "a");
    PropertyMap stage = solidMap("stage_zone", "a", {0.0f, 0.0f, kWidth, kHeight});
    stage.setString("stageType", "arena");
    stage.setBool("bossStage", true);
    level.solids.push_back(stage);
    level.solids.push_back(solidMap("basic", "floor", {-200.0f, kGround, kWidth + 400.0f, 100.0f}));
    level.solids.push_back(solidMap("spawn_zone", "ground", {200.0f, kGround - 300.0f, kWidth - 600.0f, 300.0f}));
    level.solids.push_back(solidMap("spawn_zone", "air", {200.0f, 150.0f, kWidth - 600.0f, 300.0f}));
    level.solids.push_back(solidMap("fly_zone", "fly", {100.0f, 100.0f, kWidth - 200.0f, 550.0f}));
    PropertyMap spawn;
    spawn.setString("type", "player_spawn");
    spawn.setInt("x", 400);
    spawn.setInt("y", int32_t(kGround - 40.0f));
    level.entities.push_back(spawn);
    if (withBoss) {
        PropertyMap boss;
        boss.setString("type", "boss");
        boss.setString("name", "boss");
        boss.setInt("x", 800); // in view of the player, so it comes into play at once
        boss.setInt("y", int32_t(kGround - 120.0f));
        boss.setInt("bossIndex", 0);
        level.entities.push_back(boss);
    }
    const std::string repeat = " repeat: " + std::to_string(batches);
    const std::string script =
        "script a\nmax_weight 100000\nspeed instant\n"
        "add [ 4 grunt 4 big_grunt 4 blaster 4 charger 4 dasher 3 flamethrower 3 smasher 3 tank 3 rolly "
        "3 moonwalker 3 pokey 3 turrethead 3 hbeam ] at ground" + repeat + "\n"
        "add [ 5 driller 5 blaster_drone 5 dash_drone 5 follow_drone ] at air" + repeat + "\n"
        "wait time 100000\nend\n";
    level.script = parseLevelScript(script);
    return level;
}

// A running arena: the world, the step count its scripted player reads, and
// the cast it waits for.
struct Run {
    int                        step = 0;
    std::unique_ptr<GameWorld> world;
    size_t                     cast = 0; // enemies, the boss included

    size_t enemies() const { return world->entitiesOfKind(kCategoryEnemy).size(); }
    void   stepOnce()
    {
        world->update(kStep);
        if (world->player()) world->player()->raiseInvincibility(1000000);
        ++step;
    }
};

// Seeds the draws, builds the arena with its bullets and steps it untimed
// until the whole cast is in, then settleSteps more. False when the cast did
// not come in within limit steps.
inline bool start(Run& run, const LevelData& levelData, size_t cast, int bullets, int limit, int settleSteps)
{
    seedRandomWith(42);
    run.cast = cast;
    run.step = 0;
    run.world = scriptedWorld(levelData, run.step, {200, 75, 18});
    addBenchBullets(*run.world, bullets, kBulletArea, kBulletSpeed);
    while (run.step < limit && run.enemies() != cast) run.stepOnce();
    for (int i = 0; i < settleSteps; ++i) run.stepOnce();
    return run.enemies() == cast;
}

struct Figures : StepTimes {
    double cpuMedianUs = 0.0; // the step's thread CPU time: what the machine's other load leaves out
    double cpuP99Us = 0.0;
    double allocationsPerStep = 0.0;
    double entitiesMadePerStep = 0.0;
    double actionsMadePerStep = 0.0;
    double quietStepShare = 0.0;          // of the steps that made no entity and no action
    double allocationsPerQuietStep = 0.0;
    double bossActionsStarted = 0.0;      // over the run (the boss is fighting)
};

// Microseconds of CPU time this thread has had.
inline double threadCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

inline const Enemy* findBoss(const GameWorld& world)
{
    for (Entity* e : world.entities().items())
        if (e->isOfKind(kKindBoss)) return asEnemy(e);
    return nullptr;
}

// Times steps steps of the run (untimed bookkeeping paused around each).
inline Figures timeSteps(benchmark::State& state, Run& run, int steps)
{
    std::vector<double> times, cpuTimes;
    times.reserve(size_t(steps));
    cpuTimes.reserve(size_t(steps));
    const Enemy* boss = findBoss(*run.world);
    Figures      figures;
    int          quietSteps = 0;
    double       quietAllocations = 0.0;
    for (int timed = 0; timed < steps; ++timed) {
        state.PauseTiming();
        const int64_t idsBefore = Entity::idsIssued();
        const int64_t actionsBefore = EnemyAction::blocksHandedOut();
        state.ResumeTiming();

        const int64_t before = benchAllocations();
        const double  cpuStart = threadCpuUs();
        const auto    start = std::chrono::steady_clock::now();
        run.world->update(kStep);
        const auto end = std::chrono::steady_clock::now();
        cpuTimes.push_back(threadCpuUs() - cpuStart);
        const double allocated = double(benchAllocations() - before);
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());

        state.PauseTiming();
        const int64_t actions = EnemyAction::blocksHandedOut() - actionsBefore;
        ++run.step;
        const int64_t made = Entity::idsIssued() - idsBefore; // also those gone again within the step
        if (boss && !boss->isRemoved() && boss->actionFrame() == 1) figures.bossActionsStarted += 1.0;
        figures.allocationsPerStep += allocated / steps;
        figures.entitiesMadePerStep += double(made) / steps;
        figures.actionsMadePerStep += double(actions) / steps;
        if (made == 0 && actions == 0) {
            ++quietSteps;
            quietAllocations += allocated;
        }
        state.ResumeTiming();
    }
    static_cast<StepTimes&>(figures) = stepTimesOf(times);
    const StepTimes cpu = stepTimesOf(cpuTimes);
    figures.cpuMedianUs = cpu.medianUs;
    figures.cpuP99Us = cpu.p99Us;
    figures.quietStepShare = double(quietSteps) / steps;
    figures.allocationsPerQuietStep = quietSteps ? quietAllocations / quietSteps : 0.0;
    return figures;
}

// The medians over the runs as the case's counters.
inline void report(benchmark::State& state, const std::vector<Figures>& runs)
{
    state.counters["step_median_us"] = medianOver<Figures>(runs, &Figures::medianUs);
    state.counters["step_p99_us"] = medianOver<Figures>(runs, &Figures::p99Us);
    state.counters["step_median_cpu_us"] = medianOver(runs, &Figures::cpuMedianUs);
    state.counters["step_p99_cpu_us"] = medianOver(runs, &Figures::cpuP99Us);
    state.counters["allocs_per_step"] = medianOver(runs, &Figures::allocationsPerStep);
    state.counters["made_per_step"] = medianOver(runs, &Figures::entitiesMadePerStep);
    state.counters["actions_per_step"] = medianOver(runs, &Figures::actionsMadePerStep);
    state.counters["quiet_share"] = medianOver(runs, &Figures::quietStepShare);
    state.counters["allocs_quiet_step"] = medianOver(runs, &Figures::allocationsPerQuietStep);
}

} // namespace arena
