// The player's combat on its fixture level (tests/player/FixtureLevel.h), the
// sample attack table and rig behind the store, all five abilities unlocked:
//
// BM_AttackStart: the player step in which a pressed attack starts, in turn a
// punch, the launcher, the drill, the spin, the crush and the super (each
// start reads its definitions from the table afresh). Between timed steps the
// player is put back standing, idle and with full meters. Goal: at most 50 us
// a start (median and p99 of 600 starts).
//
// BM_PowerupMagnet: a world step with the player standing on the floor and 64
// powerups flung out around it, so the magnet rings pull them in; the ones
// taken are replaced between timed steps, so 64 are always in play. Goal: at
// most 0.1 ms a step (median and p99 of 600 steps).
//
// Both report medians over three runs, Release on one core.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/StepTimes.h"
#include "engine/core/Random.h"
#include "game/player/Player.h"
#include "game/player/Powerup.h"
#include "game/save/SaveData.h"
#include "tests/player/FixtureLevel.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int   kSteps = 600;
constexpr int   kPowerups = 64;

double microsecondsOf(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// The fixture level with the player standing at its spawn, fed by `input`.
struct CombatRig {
    explicit CombatRig(const GameInput& input)
    {
        seedRandomWith(42);
        for (const char* a : kAbilityNames) currentSaveData().setAbility(a, true);
        world = std::make_unique<GameWorld>();
        fixture_level::build(*world);
        world->camera() = Camera(&world->shake(), {0.0f, 0.0f, 1920.0f, 1080.0f}, Rect());
        world->camera().reset(fixture_level::kSpawn, {}, 2.4f);
        world->setInputSource([&input] { return input; });
        player = new Player(world.get(), fixture_level::kSpawn);
        world->entities().add(player);
        world->setPlayer(player);
        for (int i = 0; i < 30; ++i) world->entities().update(kStep); // settle on the floor
        standing = player->position;
    }

    std::unique_ptr<GameWorld> world;
    Player*                    player = nullptr;
    Vec2                       standing;
};

struct Press {
    bool    special = false, super = false;
    int32_t moveY = 0;
};
// Punch, launcher, drill, spin, crush, super.
constexpr Press kPresses[] = {{}, {false, false, -1}, {true}, {true, false, -1}, {true, false, 1}, {false, true}};

void BM_AttackStart(benchmark::State& state)
{
    BenchRigs              rigs;
    std::vector<StepTimes> runs;
    int                    refused = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameInput input;
        CombatRig rig(input);
        std::vector<double> times;
        times.reserve(kSteps);
        for (int i = 0; i < kSteps; ++i) {
            const Press& press = kPresses[size_t(i) % std::size(kPresses)];
            input = GameInput();
            (press.special ? input.special : press.super ? input.superbeam : input.attack) = buttonPressed;
            input.moveY = press.moveY;
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            rig.world->entities().update(kStep);
            times.push_back(microsecondsOf(start));
            state.PauseTiming();
            if (rig.player->state != PlayerState::Attack) ++refused;
            // Back to standing, idle and full.
            input = GameInput();
            rig.player->setState(PlayerState::Idle);
            rig.player->lastAttackName = "#idle";
            rig.player->position = rig.standing;
            rig.player->velocity = Vec2();
            rig.player->specialMeter = kSpecialMeterMax;
            rig.player->superMeter = kSuperMeterMax;
            rig.player->buffer.clear();
            rig.world->entities().update(kStep);
        }
        runs.push_back(stepTimesOf(times));
        rig.world.reset();
        state.ResumeTiming();
    }
    state.counters["start_median_us"] = medianOver(runs, &StepTimes::medianUs);
    state.counters["start_p99_us"] = medianOver(runs, &StepTimes::p99Us);
    state.counters["refused"] = refused; // 0: every press started its attack
}
BENCHMARK(BM_AttackStart)->Unit(benchmark::kMillisecond)->Iterations(3);

void flingOne(GameWorld& world, Vec2 around)
{
    auto* p = new Powerup(&world, around + Vec2(randomRange(-120.0f, 120.0f), randomRange(-160.0f, -40.0f)),
                          randomInt(0, 6));
    p->flingRandomly();
    world.entities().add(p);
}

void BM_PowerupMagnet(benchmark::State& state)
{
    BenchRigs              rigs;
    std::vector<StepTimes> runs;
    int                    taken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameInput input;
        CombatRig rig(input);
        const Vec2 around = rig.player->position;
        std::vector<double> times;
        times.reserve(kSteps);
        for (int i = 0; i < kSteps; ++i) {
            for (int n = int(rig.world->entitiesOfKind(kKindPowerup).size()); n < kPowerups; ++n) {
                flingOne(*rig.world, around);
                ++taken;
            }
            rig.player->specialMeter = 0; // every kind stays worth taking
            rig.player->superMeter = 0;
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            rig.world->entities().update(kStep);
            times.push_back(microsecondsOf(start));
            state.PauseTiming();
        }
        runs.push_back(stepTimesOf(times));
        rig.world.reset();
        state.ResumeTiming();
    }
    state.counters["step_median_us"] = medianOver(runs, &StepTimes::medianUs);
    state.counters["step_p99_us"] = medianOver(runs, &StepTimes::p99Us);
    state.counters["taken_per_run"] = double(taken - kPowerups * 3) / 3.0; // pulled in and taken
}
BENCHMARK(BM_PowerupMagnet)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
