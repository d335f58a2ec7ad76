// How the step's cost grows with the work: GameWorld::update on the
// benchmarks' arena (bench/BenchArena.h, no boss) with 64, 256 or 1024
// enemies of mixed kinds (batches of 64: 44 of twelve ground kinds, 20 of four
// flying kinds) and 200 or 2000 bench-only bullets kept in flight, the
// stand-in player on scripted input. The argument pair is (enemies, shots).
// After the untimed warm-up (the cast comes in, then 60 steps), 600 steps are
// timed; the arena's figures as the boss fight reports them. Goals: 1024
// enemies with 200 shots and 64 enemies with 2000 shots each with a p99 under
// 8 ms on one core, so the cost grows about linearly with enemies and shots.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchArena.h"

namespace {

constexpr int kSettleSteps = 60;
constexpr int kSteps = 600;
constexpr int kWarmUpPerBatch = 400; // steps a batch of 64 may take to come in

void BM_ArenaScale(benchmark::State& state)
{
    const int enemies = int(state.range(0));
    const int bullets = int(state.range(1));
    const int batches = enemies / arena::kBatch;

    BenchSampleData             data;
    const LevelData             level = arena::level(batches, false);
    std::vector<arena::Figures> runs;
    for (auto _ : state) {
        state.PauseTiming();
        arena::Run run;
        if (!arena::start(run, level, size_t(enemies), bullets, kWarmUpPerBatch * batches, kSettleSteps)) {
            state.SkipWithError("the cast did not come in");
            return;
        }
        state.ResumeTiming();
        arena::Figures figures = arena::timeSteps(state, run, kSteps);
        state.PauseTiming();
        if (run.enemies() != size_t(enemies)) state.SkipWithError("the cast changed during the run");
        runs.push_back(figures);
        run.world.reset();
        state.ResumeTiming();
    }
    arena::report(state, runs);
}
BENCHMARK(BM_ArenaScale)
    ->Args({64, 200})
    ->Args({256, 200})
    ->Args({1024, 200})
    ->Args({64, 2000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
