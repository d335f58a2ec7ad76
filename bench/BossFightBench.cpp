// A boss fight at its busiest: GameWorld::update on a boss level built the way
// the game builds one (a LevelData of property maps, applied and started): one
// arena stage, the last and a boss stage, 1600 x 1000 units on a floor, with
// boss 0 fighting through its first phase's patterns, 64 enemies of mixed
// kinds (44 of twelve ground kinds, 20 of four flying kinds in a fly zone over
// the arena) that the stage script brings in, 200 bench-only bullets kept in
// flight, and the stand-in player on scripted input (runs both ways, jumps),
// kept from dying by a long invincibility. Everything fights it; nothing
// fights back, so the cast holds. All of the sample data is loaded (the
// benchmarks' rig), so the shots' trails and the other effects are made as
// in the game.
//
// The untimed warm-up lets the script's enemies come in and the boss finish
// its roar, then 1800 steps (half a minute of play) are timed. Reports the
// median and the 99th percentile of the step times and the allocations per
// step (the counting operator new of WorldStepBench.cpp), and apart from
// them what allocates by design: entities made per step (shots, flames,
// spikes, beams) and enemy actions queued per step, with the allocations of
// the steps that did neither ("quiet" steps; what is left there are effect
// particles, which the pools take one by one). Goals: p99 under 4 ms on one core; no allocation
// in a step beyond the entities, actions and particles it makes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/StepTimes.h"
#include "engine/core/Random.h"
#include "game/enemies/BossEnemy.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "game/world/GameWorld.h"
#include "game/world/LevelData.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int   kWarmUpLimit = 1500; // steps until the cast is in
constexpr int   kSettleSteps = 120;  // then the roar is over
constexpr int   kSteps = 1800;
constexpr int   kEnemies = 64;       // besides the boss
constexpr int   kBullets = 200;
constexpr float kBulletSpeed = 300.0f;
constexpr float kArenaWidth = 1600.0f;
constexpr float kArenaHeight = 1000.0f;
constexpr float kGround = kArenaHeight - 80.0f; // y of the floor's top, where the boss's standing points are

// 44 on the ground, 20 in the air.
constexpr const char* kScript = R"(script a
max_weight 1000
speed instant
add [ 4 grunt 4 big_grunt 4 blaster 4 charger 4 dasher 3 flamethrower 3 smasher 3 tank 3 rolly 3 moonwalker 3 pokey 3 turrethead 3 hbeam ] at ground
add [ 5 driller 5 blaster_drone 5 dash_drone 5 follow_drone ] at air
wait time 100000
end
)";

PropertyMap zoneMap(const char* type, const char* name, Rect r)
{
    PropertyMap map;
    map.setString("type", type);
    map.setString("name", name);
    map.setInt("x", int32_t(r.x));
    map.setInt("y", int32_t(r.y));
    map.setInt("w", int32_t(r.w));
    map.setInt("h", int32_t(r.h));
    return map;
}

LevelData buildLevel()
{
    LevelData level;
    level.name = "bench_boss";
    level.properties.setString("firstStage", "a");
    PropertyMap stage = zoneMap("stage_zone", "a", {0.0f, 0.0f, kArenaWidth, kArenaHeight});
    stage.setString("stageType", "arena");
    stage.setBool("bossStage", true);
    level.solids.push_back(stage);
    level.solids.push_back(zoneMap("basic", "floor", {-200.0f, kGround, kArenaWidth + 400.0f, 100.0f}));
    level.solids.push_back(zoneMap("spawn_zone", "ground", {200.0f, kGround - 300.0f, kArenaWidth - 600.0f, 300.0f}));
    level.solids.push_back(zoneMap("spawn_zone", "air", {200.0f, 150.0f, kArenaWidth - 600.0f, 300.0f}));
    level.solids.push_back(zoneMap("fly_zone", "fly", {100.0f, 100.0f, kArenaWidth - 200.0f, 550.0f}));
    PropertyMap spawn;
    spawn.setString("type", "player_spawn");
    spawn.setInt("x", 400);
    spawn.setInt("y", int32_t(kGround - 40.0f));
    level.entities.push_back(spawn);
    PropertyMap boss;
    boss.setString("type", "boss");
    boss.setString("name", "boss");
    boss.setInt("x", 800); // in view of the player, so it comes into play at once
    boss.setInt("y", int32_t(kGround - 120.0f));
    boss.setInt("bossIndex", 0);
    level.entities.push_back(boss);
    level.script = parseLevelScript(kScript);
    return level;
}

struct BossFigures : StepTimes {
    double allocationsPerStep = 0.0;
    double entitiesMadePerStep = 0.0;
    double actionsQueuedPerStep = 0.0;
    double quietStepShare = 0.0;          // of the steps that made no entity and queued no action
    double allocationsPerQuietStep = 0.0;
    double bossActions = 0.0;             // queued by the boss over the run
};

// Every queued enemy action, and who queued it, before a step.
struct ActionCensus {
    std::vector<const EnemyAction*> actions;
    void take(const GameWorld& world)
    {
        actions.clear();
        for (Entity* e : world.entities().items())
            if (const Enemy* enemy = asEnemy(e))
                for (const auto& a : enemy->actions()) actions.push_back(a.get());
        std::sort(actions.begin(), actions.end());
    }
    bool had(const EnemyAction* a) const { return std::binary_search(actions.begin(), actions.end(), a); }
};

BossEnemy* findBoss(const GameWorld& world)
{
    for (Entity* e : world.entities().items())
        if (auto* b = dynamic_cast<BossEnemy*>(e)) return b;
    return nullptr;
}

void BM_BossFight(benchmark::State& state)
{
    BenchSampleData          data;
    std::vector<BossFigures> runs;
    for (auto _ : state) {
        state.PauseTiming();
        seedRandomWith(42);
        const LevelData level = buildLevel();
        int             step = 0;
        auto            world = scriptedWorld(level, step, {200, 75, 18});
        addBenchBullets(*world, kBullets, Rect(150.0f, 150.0f, kArenaWidth - 300.0f, kGround - 250.0f), kBulletSpeed);
        for (step = 0; step < kWarmUpLimit; ++step) {
            world->update(kStep);
            if (world->player()) world->player()->raiseInvincibility(1000000);
            if (world->entitiesOfKind(kCategoryEnemy).size() == size_t(kEnemies + 1)) break;
        }
        for (int i = 0; i < kSettleSteps; ++i, ++step) world->update(kStep);
        const BossEnemy* boss = findBoss(*world);
        if (!boss || world->entitiesOfKind(kCategoryEnemy).size() != size_t(kEnemies + 1)) {
            state.SkipWithError("the boss and the cast did not come in");
            return;
        }
        state.ResumeTiming();

        std::vector<double> times;
        times.reserve(kSteps);
        ActionCensus census;
        census.actions.reserve(4096);
        BossFigures figures;
        int         quietSteps = 0;
        double      quietAllocations = 0.0;
        for (int timed = 0; timed < kSteps; ++timed, ++step) {
            state.PauseTiming();
            census.take(*world);
            int64_t lastId = 0;
            for (Entity* e : world->entities().items()) lastId = std::max(lastId, e->id());
            state.ResumeTiming();

            const int64_t before = benchAllocations();
            const auto    start = std::chrono::steady_clock::now();
            world->update(kStep);
            const auto end = std::chrono::steady_clock::now();
            const double allocated = double(benchAllocations() - before);
            times.push_back(std::chrono::duration<double, std::micro>(end - start).count());

            state.PauseTiming();
            int made = 0, queued = 0;
            for (Entity* e : world->entities().items()) {
                if (e->id() > lastId) ++made;
                if (const Enemy* enemy = asEnemy(e)) {
                    for (const auto& a : enemy->actions()) {
                        if (census.had(a.get())) continue;
                        ++queued;
                        if (enemy == boss) figures.bossActions += 1.0;
                    }
                }
            }
            figures.allocationsPerStep += allocated / kSteps;
            figures.entitiesMadePerStep += double(made) / kSteps;
            figures.actionsQueuedPerStep += double(queued) / kSteps;
            if (made == 0 && queued == 0) {
                ++quietSteps;
                quietAllocations += allocated;
            }
            state.ResumeTiming();
        }
        state.PauseTiming();
        if (world->entitiesOfKind(kCategoryEnemy).size() != size_t(kEnemies + 1))
            state.SkipWithError("the cast changed during the run");
        static_cast<StepTimes&>(figures) = stepTimesOf(times);
        figures.quietStepShare = double(quietSteps) / kSteps;
        figures.allocationsPerQuietStep = quietSteps ? quietAllocations / quietSteps : 0.0;
        runs.push_back(figures);
        world.reset();
        state.ResumeTiming();
    }
    state.counters["step_median_us"] = medianOver<BossFigures>(runs, &BossFigures::medianUs);
    state.counters["step_p99_us"] = medianOver<BossFigures>(runs, &BossFigures::p99Us);
    state.counters["allocs_per_step"] = medianOver(runs, &BossFigures::allocationsPerStep);
    state.counters["made_per_step"] = medianOver(runs, &BossFigures::entitiesMadePerStep);
    state.counters["queued_per_step"] = medianOver(runs, &BossFigures::actionsQueuedPerStep);
    state.counters["quiet_share"] = medianOver(runs, &BossFigures::quietStepShare);
    state.counters["allocs_quiet_step"] = medianOver(runs, &BossFigures::allocationsPerQuietStep);
    state.counters["boss_actions"] = medianOver(runs, &BossFigures::bossActions);
}
BENCHMARK(BM_BossFight)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
