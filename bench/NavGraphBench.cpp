// Flying enemies finding their way: a graph of about 300 cells cut from a few
// fly zones around walls, and 8 flyers that each ask for the next cell towards
// a moving target every step (NavGraph::pathTo, a full shortest-path search
// per query). Reports the median and the 99th percentile of one step's eight
// queries over 600 steps. Goal: under 0.5 ms per step in Release.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "game/level/GameWorld.h"
#include "game/world/Entity.h"
#include "game/world/NavGraph.h"
#include "game/world/Solid.h"
#include "game/world/Zone.h"

namespace {

constexpr int   kFlyers = 8;
constexpr int   kSteps  = 600;
constexpr float kStep   = 1.0f / 60.0f;

class Flyer : public Entity {
public:
    Flyer(GameWorld* world, Vec2 at) : Entity(world, at, 40.0f, 40.0f) {}
    EntityKind typeId() const override { return kKindDashDrone; }
    int32_t    renderLayers() const override { return 0; }
};

// Fly zones of 288 cells in all: a wide band over the arena with a dome,
// two shafts down its sides, a ledge and a pocket between them, and a wall.
void buildZones(GameWorld& world)
{
    const Rect zones[] = {
        {0, 0, 1920, 240},      // 32 x 4 cells
        {720, -240, 480, 240},  // 8 x 4
        {0, 240, 240, 480},     // 4 x 8
        {1680, 240, 240, 480},  // 4 x 8
        {480, 480, 960, 120},   // 16 x 2
        {720, 600, 480, 180},   // 8 x 4
    };
    for (const Rect& r : zones) world.addSolid(std::make_unique<FlyZone>(&world, r));
    world.addSolid(std::make_unique<SolidBasic>(&world, Rect(940, 240, 40, 240), false, false, false, -1, false,
                                                false, false, false, false, false, ""));
}

void BM_NavGraphQueries(benchmark::State& state)
{
    seedRandomWith(7);
    GameWorld world;
    buildZones(world);
    NavGraph& graph = world.navGraph();
    graph.build();
    std::vector<std::unique_ptr<Flyer>> flyers;
    for (int i = 0; i < kFlyers; ++i)
        flyers.push_back(std::make_unique<Flyer>(&world, Vec2(randomRange(40.0f, 1880.0f), randomRange(40.0f, 200.0f))));

    std::vector<double> medians;
    std::vector<double> p99s;
    for (auto _ : state) {
        std::vector<double> times;
        times.reserve(kSteps);
        int found = 0;
        for (int step = 0; step < kSteps; ++step) {
            // The target circles the arena; each flyer steps into its next cell.
            const float t = float(step) * kStep;
            const Vec2  target(960.0f + 900.0f * std::cos(t * 0.7f), 300.0f + 300.0f * std::sin(t * 1.3f));
            const auto  start = std::chrono::steady_clock::now();
            for (auto& flyer : flyers) {
                Rect next;
                if (graph.pathTo(*flyer, target, next)) {
                    ++found;
                    flyer->position = next.centre();
                }
            }
            const auto end = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        benchmark::DoNotOptimize(found);
        std::sort(times.begin(), times.end());
        medians.push_back(times[times.size() / 2]);
        p99s.push_back(times[size_t(double(times.size()) * 0.99)]);
    }
    std::sort(medians.begin(), medians.end());
    std::sort(p99s.begin(), p99s.end());
    state.counters["cells"]          = double(graph.nodes().size());
    state.counters["step_median_us"] = medians[medians.size() / 2];
    state.counters["step_p99_us"]    = p99s[p99s.size() / 2];
}
BENCHMARK(BM_NavGraphQueries)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
