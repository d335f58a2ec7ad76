// One world step with the player at work: the fixture level
// (tests/player/FixtureLevel.h), the player holding the shoot key on the
// scrolling stage (the aim rings and the floor probe search every step, shots
// fly and hit), 64 targetable dummies ahead of it within the rings' reach, and
// 200 enemy orbs in flight (topped up as they end, so the count holds); the
// player's rig from the sample data. A step is the active list's update.
// Reports the median and the 99th percentile of 600 steps. Goal, Release on
// one core: median at most 0.5 ms, p99 at most 1 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/StepTimes.h"
#include "engine/core/Random.h"
#include "game/player/EnemyBullet.h"
#include "game/player/Player.h"
#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/TargetableComponent.h"
#include "tests/player/FixtureLevel.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int   kSteps = 600;
constexpr int   kTargets = 64;
constexpr int   kBullets = 200;
const Vec2      kPlayerAt{3000.0f, -40.0f};

// A target that stands still, takes hits and never dies.
class BenchTarget : public Entity, public TargetableDelegate, public HitpointsDelegate {
public:
    BenchTarget(GameWorld* world, Vec2 at) : Entity(world, at, 40.0f, 40.0f)
    {
        addComponent(std::make_unique<TargetableComponent>(this, 40.0f, 40.0f, this));
        addComponent(std::make_unique<HitboxComponent>(this, nullptr, 0, kCategoryPlayer | kCategoryProjectile, 2));
        addComponent(std::make_unique<HitpointsComponent>(this, 1000000, this));
    }
    EntityKind typeId() const override { return kKindGrunt; }
    int32_t    renderLayers() const override { return 1; }
    bool       affectedByGravity() const override { return false; }
    bool       targetClass() override { return true; }
    void       onKilled(Entity&) override {}
};

int countOrbs(GameWorld& world)
{
    int n = 0;
    for (Entity* e : world.entities().items())
        if (e->isOfKind(kKindBullet) && !static_cast<Bullet*>(e)->isPlayerOwned()) ++n;
    return n;
}

// Orbs across the view, from its left and right edges.
void topUpOrbs(GameWorld& world, int count)
{
    for (int i = countOrbs(world); i < count; ++i) {
        const bool  fromLeft = randomBool();
        const Vec2  at(fromLeft ? 2620.0f : 3780.0f, randomRange(-400.0f, -20.0f));
        const Vec2  direction = Vec2(fromLeft ? 1.0f : -1.0f, randomRange(-0.3f, 0.3f)).normalized();
        world.entities().add(new EnemyBullet(&world, at, direction, kEnemyBulletSlow));
    }
}

void BM_PlayerStep(benchmark::State& state)
{
    BenchRigs              rigs;
    std::vector<StepTimes> runs;
    for (auto _ : state) {
        state.PauseTiming();
        seedRandomWith(42);
        auto world = std::make_unique<GameWorld>();
        fixture_level::build(*world);
        world->setStageRect(fixture_level::kStage2);
        world->camera() = Camera(&world->shake(), {0.0f, 0.0f, 1920.0f, 1080.0f}, Rect());
        world->camera().reset(Vec2(3200.0f, -200.0f), {}, 1.6f); // the view spans 2600..3800
        int step = 0;
        world->setInputSource([&step] {
            GameInput in;
            in.shoot = step == 0 ? buttonPressed : buttonHeld;
            in.moveX = (step / 120) % 2 ? -1 : 1;
            return in;
        });
        Player* player = new Player(world.get(), kPlayerAt);
        world->entities().add(player);
        world->setPlayer(player);
        for (int i = 0; i < kTargets; ++i)
            world->entities().add(new BenchTarget(world.get(), Vec2(3150.0f + float(i % 16) * 28.0f,
                                                                    -40.0f - float(i / 16) * 60.0f)));
        topUpOrbs(*world, kBullets);
        state.ResumeTiming();

        std::vector<double> times;
        times.reserve(kSteps);
        for (step = 0; step < kSteps; ++step) {
            const auto start = std::chrono::steady_clock::now();
            world->entities().update(kStep);
            const auto end = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            state.PauseTiming();
            topUpOrbs(*world, kBullets);
            state.ResumeTiming();
        }
        state.PauseTiming();
        runs.push_back(stepTimesOf(times));
        world.reset();
        state.ResumeTiming();
    }
    state.counters["step_median_us"] = medianOver(runs, &StepTimes::medianUs);
    state.counters["step_p99_us"] = medianOver(runs, &StepTimes::p99Us);
}
BENCHMARK(BM_PlayerStep)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
