// Audio costs: one audio update with 64 live instances (the service's walk,
// the bus volumes and the layer's voice handling), and the share of one core
// that OpenAL Soft's mixer thread takes while the music and 16 sounds play.
// The device cases need a device; with ALSOFT_DRIVERS=null OpenAL Soft gives a
// real one that mixes in real time and plays nothing.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <time.h>

#include "engine/audio/Audio.h"
#include "game/tables/SoundDefs.h"

namespace {

constexpr int kLiveInstances = 64;
constexpr int kSoundsWithMusic = 16;
constexpr double kMixerSampleSeconds = 2.0;   // wall time per mixer measurement
constexpr double kStepSeconds = 1.0 / 60.0;

const char* const kBanks[] = {"Master.bank", "Music.bank", "SFX.bank"};

bool startAudio(bool device)
{
    AudioSystemSettings settings;
    settings.output = device ? AudioSystemSettings::Output::Device : AudioSystemSettings::Output::Silent;
    Audio::init(settings);
    for (const char* bank : kBanks) {
        if (!Audio::loadBank(std::string(QV_SOURCE_DIR) + "/data/audio/Desktop/" + bank)) return false;
    }
    return !device || !Audio::system()->isSilent();
}

// Sustained loops of the shared table, `count` owners in all; one new owner
// starts per step (one start per path per step), the rest are refreshed.
const SoundDef* const kLoops[] = {&sndPlayerHover, &sndPlayerShootCharge, &sndEnemyLaserbeamCharge,
                                  &sndEnemyLaserbeamAttack, &sndPowerupHealthLoop};

void sustainAll(int count)
{
    for (int owner = 0; owner < count; ++owner) {
        Audio::sustain(*kLoops[owner % std::size(kLoops)], uint64_t(owner + 1), Vec2(-1.0f + owner / 32.0f, 0.0f));
    }
}

void fill(int count, const MusicState& music)
{
    for (int i = 0; i < count + 2; ++i) {
        sustainAll(count);
        if (!music.track.empty()) Audio::applyMusic(music);
        Audio::update();
    }
}

double cpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// range(0): 0 silent device, 1 OpenAL device.
void BM_AudioUpdate64(benchmark::State& state)
{
    if (!startAudio(state.range(0) == 1)) {
        state.SkipWithError("no sound device (set ALSOFT_DRIVERS=null)");
        Audio::shutdown();
        return;
    }
    fill(kLiveInstances, MusicState());
    for (auto _ : state) {
        sustainAll(kLiveInstances);
        Audio::update();
    }
    state.counters["instances"] = double(Audio::instances().size());
    Audio::shutdown();
}
BENCHMARK(BM_AudioUpdate64)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MixerCoreShare(benchmark::State& state)
{
    if (!startAudio(true)) {
        state.SkipWithError("no sound device (set ALSOFT_DRIVERS=null)");
        Audio::shutdown();
        return;
    }
    MusicState music;
    music.track = "World01";
    fill(kSoundsWithMusic, music);
    double mixerSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        // What the process spends beyond this thread is the mixer's.
        double wall0 = cpuSeconds(CLOCK_MONOTONIC);
        double process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        double self0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        while (cpuSeconds(CLOCK_MONOTONIC) - wall0 < kMixerSampleSeconds) {
            sustainAll(kSoundsWithMusic);
            Audio::applyMusic(music);
            Audio::update();
            std::this_thread::sleep_for(std::chrono::duration<double>(kStepSeconds));
        }
        wallSeconds += cpuSeconds(CLOCK_MONOTONIC) - wall0;
        mixerSeconds += (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0) - (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - self0);
    }
    state.counters["core_share_pct"] = wallSeconds > 0.0 ? mixerSeconds / wallSeconds * 100.0 : 0.0;
    state.counters["voices"] = double(Audio::system()->soundingVoiceCount());
    Audio::shutdown();
}
BENCHMARK(BM_MixerCoreShare)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
