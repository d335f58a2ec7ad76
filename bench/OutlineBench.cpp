// The outline and icing of the largest solids a level may hold (the world cuts
// solids to kMaxSolidSize on a side): one as wide as the cap and 80 high, the
// floor of a long level, and one of the cap on both sides, whose every tile the
// builder visits. Reports the time of OutlineBuilder::build at the level start.
// Goal: the square under 0.5 s in Release, the floor under 10 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/objects/OutlineBuilder.h"
#include "game/world/Solid.h"

namespace {

void buildOutlines(benchmark::State& state, float height)
{
    GameWorld world;
    auto      solid = std::make_unique<SolidBasic>(&world, Rect(0.0f, 0.0f, float(kMaxSolidSize), height), false, false,
                                                   false, 1, true, true, true, true, true, true, "icing_snow");
    world.addSolid(std::move(solid));
    for (auto _ : state) {
        OutlineBuilder builder(world);
        removeAutoBrushes(builder);
        builder.build();
        benchmark::DoNotOptimize(world.brushes().size());
    }
}

void BM_OutlineOfTheWidestFloor(benchmark::State& state) { buildOutlines(state, 80.0f); }
void BM_OutlineOfTheLargestSquare(benchmark::State& state) { buildOutlines(state, float(kMaxSolidSize)); }

} // namespace

BENCHMARK(BM_OutlineOfTheWidestFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlineOfTheLargestSquare)->Unit(benchmark::kMillisecond)->Iterations(3);
