// A boss fight at its busiest: GameWorld::update on the benchmarks' arena
// (bench/BenchArena.h) with boss 0 fighting through its first phase's
// patterns, one batch of 64 enemies of mixed kinds (44 of twelve ground kinds,
// 20 of four flying kinds in a fly zone over the arena) that the stage script
// brings in, 200 bench-only bullets kept in flight, and the stand-in player on
// scripted input (runs both ways, jumps). All of the sample data is loaded
// (the benchmarks' rig), so the shots' trails and the other effects are made
// as in the game.
//
// The untimed warm-up lets the script's enemies come in and the boss finish
// its roar, then 1800 steps (half a minute of play) are timed. Reports the
// arena's figures: step times, allocations per step, entities and enemy
// actions made per step, and the allocations of the quiet steps that made
// neither. Goals: p99 under 4 ms on one core; no allocation in a quiet step
// (effect particles and actions come from their free lists once warm).

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchArena.h"

namespace {

constexpr int kWarmUpLimit = 1500; // steps until the cast is in
constexpr int kSettleSteps = 120;  // then the roar is over
constexpr int kSteps = 1800;
constexpr int kBullets = 200;

void BM_BossFight(benchmark::State& state)
{
    BenchSampleData             data;
    const LevelData             level = arena::level(1, true);
    const size_t                cast = arena::kBatch + 1; // and the boss
    std::vector<arena::Figures> runs;
    for (auto _ : state) {
        state.PauseTiming();
        arena::Run run;
        if (!arena::start(run, level, cast, kBullets, kWarmUpLimit, kSettleSteps) || !arena::findBoss(*run.world)) {
            state.SkipWithError("the boss and the cast did not come in");
            return;
        }
        state.ResumeTiming();
        arena::Figures figures = arena::timeSteps(state, run, kSteps);
        state.PauseTiming();
        if (run.enemies() != cast) state.SkipWithError("the cast changed during the run");
        runs.push_back(figures);
        run.world.reset();
        state.ResumeTiming();
    }
    arena::report(state, runs);
    state.counters["boss_actions"] = medianOver(runs, &arena::Figures::bossActionsStarted);
}
BENCHMARK(BM_BossFight)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
