// The draw cost of a running level's scene: the sky and parallax background,
// then every world pass under the camera (solids, brush layers, entities,
// particles), as the game view draws them, of the sample level 1_1 with all of
// the sample data behind the asset store, through a recording device that
// keeps no vertices. The player runs right and jumps on scripted input, so
// the camera sweeps the level; the world steps between frames untimed.
//
// Two scenes: the level as it is (Scene/1) and a copy with ten times its brushes
// and scene props (Scene/10), each extra copy a few units off the original so
// that it is drawn wherever the original is. Per frame: the median and 99th
// percentile of the draw time, the draw calls that reach the device (one per
// batch flush: the batch draws only when it flushes, so the two are one
// figure), the texture pages they draw from, the calls that follow one on the
// same page (split by a program or primitive change or a full vertex array),
// and the vertices; and the screens the frame's triangles fill, blended and
// not (every tenth frame drawn once more, untimed, through the counting
// device). Goal: one draw call per texture page and pass, not per object, so
// the tenfold scene needs no more draw calls than the level.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "bench/StepTimes.h"
#include "engine/core/Random.h"
#include "engine/render/FrameStats.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int   kWarmUpSteps = 30;       // the camera settles on the player
constexpr int   kFrames = 600;
constexpr int   kCopyOffset = 6;         // world units between a brush or prop and its next copy
constexpr int   kCountEvery = 10;        // frames between counted ones
constexpr const char* kLevel = "1_1";

// Every brush and scene prop of the level copies times over, the copies in
// blocks after the originals (as a level that grew would list them).
LevelData multiplied(const LevelData& level, int copies)
{
    LevelData out = level;
    for (int k = 1; k < copies; ++k) {
        for (const PropertyMap& brush : level.brushes) {
            PropertyMap copy = brush;
            copy.setInt("x", brush.getInt("x", 0) + k * kCopyOffset);
            copy.setString("name", brush.getString("name", "") + "_" + std::to_string(k));
            out.brushes.push_back(copy);
        }
        for (const PropertyMap& entity : level.entities) {
            if (entity.getString("type", "") != "scene_prop") continue;
            PropertyMap copy = entity;
            copy.setInt("x", entity.getInt("x", 0) + k * kCopyOffset);
            copy.setString("name", entity.getString("name", "") + "_" + std::to_string(k));
            out.entities.push_back(copy);
        }
    }
    return out;
}

struct FrameFigures : StepTimes {
    double drawCalls = 0.0;       // per frame, mean
    double maxDrawCalls = 0.0;    // in the worst frame
    double pages = 0.0;           // texture pages drawn from, per frame, mean
    double samePageBreaks = 0.0;  // draw calls on the page of the one before, per frame, mean
    double vertices = 0.0;        // per frame, mean
    double blendedScreens = 0.0;  // per counted frame, mean
    double opaqueScreens = 0.0;
};

FrameFigures runFrames(BenchSampleData& rig, const LevelData& level)
{
    seedRandomWith(42);
    int  step = 0;
    auto world = scriptedWorld(level, step, {0, 80, 24}); // the camera follows the player at once
    for (step = 0; step < kWarmUpSteps; ++step) world->update(kStep);

    std::vector<double> times;
    times.reserve(kFrames);
    FrameFigures      figures;
    std::set<int32_t> pages;
    for (int frame = 0; frame < kFrames; ++frame, ++step) {
        world->update(kStep);
        const auto start = std::chrono::steady_clock::now();
        rig.drawFrame(*world);
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());

        const auto& draws = rig.device().draws;
        int64_t     vertices = 0;
        int         samePage = 0;
        pages.clear();
        for (size_t i = 0; i < draws.size(); ++i) {
            vertices += draws[i].call.count;
            pages.insert(draws[i].call.textureUnits[0]);
            if (i > 0 && draws[i].call.textureUnits[0] == draws[i - 1].call.textureUnits[0]) ++samePage;
        }
        figures.drawCalls += double(draws.size()) / kFrames;
        figures.maxDrawCalls = std::max(figures.maxDrawCalls, double(draws.size()));
        figures.pages += double(pages.size()) / kFrames;
        figures.samePageBreaks += double(samePage) / kFrames;
        figures.vertices += double(vertices) / kFrames;

        if (frame % kCountEvery == 0) {
            CountingRenderDevice counter(rig.device());
            setRenderDevice(&counter);
            rig.drawFrame(*world);
            setRenderDevice(&rig.device());
            const FrameStats counted = counter.takeFrame();
            figures.blendedScreens += counted.blendedScreens * kCountEvery / kFrames;
            figures.opaqueScreens += counted.opaqueScreens * kCountEvery / kFrames;
        }
    }
    static_cast<StepTimes&>(figures) = stepTimesOf(times);
    return figures;
}

void BM_Scene(benchmark::State& state)
{
    BenchSampleData rig;
    const LevelData level = multiplied(loadLevelData(levelFilePath(kLevel)), int(state.range(0)));
    if (level.brushes.empty()) {
        state.SkipWithError("the sample level has no brushes");
        return;
    }
    std::vector<FrameFigures> runs;
    for (auto _ : state) runs.push_back(runFrames(rig, level));
    state.counters["brushes"] = double(level.brushes.size());
    state.counters["frame_median_us"] = medianOver<FrameFigures>(runs, &FrameFigures::medianUs);
    state.counters["frame_p99_us"] = medianOver<FrameFigures>(runs, &FrameFigures::p99Us);
    state.counters["draw_calls"] = medianOver(runs, &FrameFigures::drawCalls);
    state.counters["draw_calls_max"] = medianOver(runs, &FrameFigures::maxDrawCalls);
    state.counters["pages"] = medianOver(runs, &FrameFigures::pages);
    state.counters["same_page_breaks"] = medianOver(runs, &FrameFigures::samePageBreaks);
    state.counters["vertices"] = medianOver(runs, &FrameFigures::vertices);
    state.counters["blended_screens"] = medianOver(runs, &FrameFigures::blendedScreens);
    state.counters["opaque_screens"] = medianOver(runs, &FrameFigures::opaqueScreens);
}
BENCHMARK(BM_Scene)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
