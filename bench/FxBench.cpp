// The effects of a busy fight: about 2000 live particles in the world's eight
// pools from mixed spawns (hit sparks and impacts, explosions of every size,
// enemy-bullet trails and bursts, player-shot ends, dust), topped up between
// timed steps as they expire. Per step it times the eight pools' update and
// their drawing through the SpriteBatch into a recording device that keeps no
// vertices, and counts the draw calls and the heap allocations of update and
// draw (spawning allocates by design and is left out). The sample data behind
// theAssetStore. 600 steps per run, three runs. Goals: no allocation in update
// and draw once warm; update and draw within 1 ms per step.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/StepTimes.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteBatch.h"
#include "game/fx/FxPool.h"
#include "game/fx/HitFxKind.h"
#include "game/level/GameWorld.h"
#include "game/player/BulletDef.h"
#include "game/world/Entity.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int   kSteps = 600;
constexpr int   kWarmUpSteps = 60;
constexpr int   kLiveTarget = 2000;

class Body : public Entity {
public:
    Body(GameWorld* world, Vec2 p) : Entity(world, p, 40.0f, 60.0f) {}
    EntityKind typeId() const override { return kCategoryObject; }
    int32_t    renderLayers() const override { return 0; }
};

int liveParticles(GameWorld& world)
{
    int n = 0;
    for (int i = 0; i < int(FxLayer::Count); ++i) n += world.fxPool(i).size();
    return n;
}

// One round of the mixed spawns at random places on the screen.
void spawnMix(GameWorld& world, Body& body, int step)
{
    const Vec2 at(randomRange(200.0f, 1700.0f), randomRange(200.0f, 900.0f));
    body.position = at;
    body.lastVelocity = Vec2(randomRange(-400.0f, 400.0f), randomRange(-400.0f, 400.0f));
    world.spawnHitSparks(at);
    world.spawnHitImpactFx(at, randomDirection(), int32_t(HitFxKind(1 + randomIndex(6))), true);
    world.spawnExplosion(at + Vec2(40.0f, 0.0f), randomDirection(), randomIndex(3));
    BulletDef def;
    def.kind = randomIndex(5);
    world.spawnEnemyBulletTrail(body, def, 0);
    world.spawnEnemyBulletBurst(body, def);
    world.spawnPlayerBulletFx(at, randomDirection(), 96.0f, random01());
    world.spawnLandDust(body);
    world.spawnSparkleTrail(body, step * 2);
}

struct FxFigures {
    double updateUs = 0.0, drawUs = 0.0, drawCalls = 0.0, allocationsPerStep = 0.0, live = 0.0;
};

void BM_FxPools(benchmark::State& state)
{
    BenchSampleData             data;
    std::vector<FxFigures> runs;
    for (auto _ : state) {
        state.PauseTiming();
        seedRandomWith(7);
        auto world = std::make_unique<GameWorld>();
        Body body(world.get(), {960.0f, 540.0f});
        SpriteBatch& batch = data.batch();
        int          step = 0;
        for (; step < kWarmUpSteps; ++step) {
            while (liveParticles(*world) < kLiveTarget) spawnMix(*world, body, step);
            for (int i = 0; i < int(FxLayer::Count); ++i) world->fxPool(i).update(kStep);
            for (int i = 0; i < int(FxLayer::Count); ++i) world->fxPool(i).draw(batch);
            batch.flush();
        }
        state.ResumeTiming();

        std::vector<double> updates, draws;
        FxFigures           figures;
        for (int timed = 0; timed < kSteps; ++timed, ++step) {
            state.PauseTiming();
            while (liveParticles(*world) < kLiveTarget) spawnMix(*world, body, step);
            figures.live += double(liveParticles(*world)) / kSteps;
            data.device().draws.clear();
            state.ResumeTiming();

            const int64_t before = benchAllocations();
            const auto    t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < int(FxLayer::Count); ++i) world->fxPool(i).update(kStep);
            const auto t1 = std::chrono::steady_clock::now();
            for (int i = 0; i < int(FxLayer::Count); ++i) world->fxPool(i).draw(batch);
            batch.flush();
            const auto t2 = std::chrono::steady_clock::now();
            figures.allocationsPerStep += double(benchAllocations() - before) / kSteps;
            updates.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            draws.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
            figures.drawCalls += double(data.device().draws.size()) / kSteps;
        }
        state.PauseTiming();
        figures.updateUs = stepTimesOf(updates).medianUs;
        figures.drawUs = stepTimesOf(draws).medianUs;
        runs.push_back(figures);
        world.reset();
        state.ResumeTiming();
    }
    state.counters["update_median_us"] = medianOver(runs, &FxFigures::updateUs);
    state.counters["draw_median_us"] = medianOver(runs, &FxFigures::drawUs);
    state.counters["draw_calls"] = medianOver(runs, &FxFigures::drawCalls);
    state.counters["allocs_per_step"] = medianOver(runs, &FxFigures::allocationsPerStep);
    state.counters["live_particles"] = medianOver(runs, &FxFigures::live);
}
BENCHMARK(BM_FxPools)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
