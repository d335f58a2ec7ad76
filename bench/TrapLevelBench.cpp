// The traps and gadgets at work: the first screen of the sample level 1_2 (one
// of each: pads, spikes, a dissolving platform, a rail, a dash portal, a
// checkpoint, destroy and dash walls, a hookshot anchor, two turrets, a spike
// ball and a wall beam on their tracks) with all of the sample data behind the
// asset store, through a recording device that keeps no vertices. The player
// runs right and jumps on scripted input, so it meets the pads and the spikes,
// and the turrets, the ball and the wall beam act on it.
//
// Two levels: 1_2 as it is (TrapLevel/1) and a copy with every trap solid and
// trap entity ten times over (TrapLevel/10), each copy a few units right of the
// one before, so all of them are in view and active. Per step, timed apart:
// the world step (GameWorld::update) and the frame (background and world
// passes), each as median and 99th percentile, with the draw calls and
// vertices per frame. Goal: both far inside a 16.7 ms frame, and draw calls
// that do not grow with the number of traps (they share the "game" atlas and
// the skeletons' pages).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/StepTimes.h"
#include "engine/core/Random.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"

namespace {

constexpr float       kStep = 1.0f / 60.0f;
constexpr int         kWarmUpSteps = 30; // the camera settles on the first stage
constexpr int         kSteps = 600;
constexpr int         kCopyOffset = 6;   // world units between a trap and its next copy
constexpr const char* kLevel = "1_2";

// What the copies leave alone: the plain solids, the player's spawn, the
// pattern the arena's waves use and the zones.
bool isTrap(const PropertyMap& map)
{
    const std::string type = map.getString("type", "");
    return type != "basic" && type != "player_spawn" && type != "spawnpattern_line" &&
           type.find("zone") == std::string::npos;
}

LevelData multiplied(const LevelData& level, int copies)
{
    LevelData out = level;
    auto      copyInto = [copies](const std::vector<PropertyMap>& from, std::vector<PropertyMap>& to) {
        for (int k = 1; k < copies; ++k) {
            for (const PropertyMap& map : from) {
                if (!isTrap(map)) continue;
                PropertyMap copy = map;
                copy.setInt("x", map.getInt("x", 0) + k * kCopyOffset);
                copy.setString("name", map.getString("name", "") + "_" + std::to_string(k));
                to.push_back(copy);
            }
        }
    };
    copyInto(level.solids, out.solids);
    copyInto(level.entities, out.entities);
    return out;
}

// Microseconds, and counts per frame (means).
struct TrapFigures {
    double stepMedianUs = 0.0;
    double stepP99Us = 0.0;
    double frameMedianUs = 0.0;
    double frameP99Us = 0.0;
    double drawCalls = 0.0;
    double vertices = 0.0;
};

double microsecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

TrapFigures runSteps(BenchSampleData& rig, const LevelData& level)
{
    seedRandomWith(42);
    int  step = 0;
    auto world = scriptedWorld(level, step, {});
    for (step = 0; step < kWarmUpSteps; ++step) world->update(kStep);

    std::vector<double> stepTimes, frameTimes;
    stepTimes.reserve(kSteps);
    frameTimes.reserve(kSteps);
    TrapFigures figures;
    for (int i = 0; i < kSteps; ++i, ++step) {
        auto start = std::chrono::steady_clock::now();
        world->update(kStep);
        stepTimes.push_back(microsecondsSince(start));
        start = std::chrono::steady_clock::now();
        rig.drawFrame(*world);
        frameTimes.push_back(microsecondsSince(start));

        int64_t vertices = 0;
        for (const auto& draw : rig.device().draws) vertices += draw.call.count;
        figures.drawCalls += double(rig.device().draws.size()) / kSteps;
        figures.vertices += double(vertices) / kSteps;
    }
    const StepTimes steps = stepTimesOf(stepTimes);
    const StepTimes frames = stepTimesOf(frameTimes);
    figures.stepMedianUs = steps.medianUs;
    figures.stepP99Us = steps.p99Us;
    figures.frameMedianUs = frames.medianUs;
    figures.frameP99Us = frames.p99Us;
    return figures;
}

void BM_TrapLevel(benchmark::State& state)
{
    BenchSampleData rig;
    const LevelData level = multiplied(loadLevelData(levelFilePath(kLevel)), int(state.range(0)));
    if (level.solids.empty()) {
        state.SkipWithError("the sample level 1_2 is missing");
        return;
    }
    std::vector<TrapFigures> runs;
    for (auto _ : state) runs.push_back(runSteps(rig, level));
    state.counters["solids"] = double(level.solids.size());
    state.counters["entities"] = double(level.entities.size());
    state.counters["step_median_us"] = medianOver(runs, &TrapFigures::stepMedianUs);
    state.counters["step_p99_us"] = medianOver(runs, &TrapFigures::stepP99Us);
    state.counters["frame_median_us"] = medianOver(runs, &TrapFigures::frameMedianUs);
    state.counters["frame_p99_us"] = medianOver(runs, &TrapFigures::frameP99Us);
    state.counters["draw_calls"] = medianOver(runs, &TrapFigures::drawCalls);
    state.counters["vertices"] = medianOver(runs, &TrapFigures::vertices);
}
BENCHMARK(BM_TrapLevel)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
