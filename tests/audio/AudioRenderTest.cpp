// Real output: OpenAL Soft's wave backend writes the mix to a file, and the
// played event's tone must be in it at the right pitch and length.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/Audio.h"
#include "platform/audio/WavFile.h"
#include "tests/audio/AudioTestKit.h"

using namespace audio_test;
using testing_support::ScopedEnv;
using testing_support::TempDir;

namespace {

constexpr int kRate = 44100;                 // the device's rate: no resampling
constexpr double kToneSeconds = 0.5;
constexpr double kToneHz = 441.0;
constexpr double kRunSeconds = 1.0;          // wall time the device stays open
constexpr double kSilence = 0.02;            // of full scale
constexpr double kLengthTolerance = 0.06;    // seconds: start latency and update steps

TEST(AudioRenderTest, ThePlayedEventIsInTheWaveBackendsOutput)
{
    TempDir dir;
    std::string out = dir.file("mix.wav");
    std::string conf = dir.write("alsoft.conf", "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\n"
                                                "frequency = 44100\n[wave]\nfile = " + out + "\n");
    ScopedEnv drivers("ALSOFT_DRIVERS", "wave");
    ScopedEnv config("ALSOFT_CONF", conf);
    dir.write("tone.wav", toneWav(kToneSeconds, kRate, kToneHz, 0.5));
    std::string bank = dir.write("Test.bank", R"({"format": "quelvaro-bank", "version": 1, "buses": ["SFX"],
        "events": [{"path": "test/tone", "bus": "SFX", "samples": ["tone.wav"]}]})");

    AudioSystemSettings settings;   // a real device, the real clock
    Audio::init(settings);
    ASSERT_NE(Audio::system(), nullptr);
    ASSERT_FALSE(Audio::system()->isSilent()) << "the wave backend did not open";
    ASSERT_TRUE(Audio::loadBank(bank));
    ASSERT_NE(Audio::play(SoundDef("test/tone", 5), Vec2()), 0);
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(kRunSeconds)) {
        Audio::update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Audio::shutdown();   // closing the device finishes the file

    SampleData mix;
    std::string error;
    ASSERT_TRUE(readWavFile(out, mix, error)) << error;
    ASSERT_EQ(mix.rate, kRate);
    // The loud stretch of the mix.
    const int threshold = int(kSilence * 32767);
    size_t first = mix.frames.size(), last = 0;
    for (size_t i = 0; i < mix.frames.size(); ++i) {
        if (std::abs(mix.frames[i]) > threshold) {
            first = std::min(first, i);
            last = i;
        }
    }
    ASSERT_LT(first, mix.frames.size()) << "the mix is silent";
    double seconds = double(last - first + 1) / kRate;
    EXPECT_NEAR(seconds, kToneSeconds, kLengthTolerance);
    double sumSquares = 0.0;
    int crossings = 0;
    for (size_t i = first; i <= last; ++i) {
        double s = mix.frames[i] / 32767.0;
        sumSquares += s * s;
        if (i > first && (mix.frames[i - 1] < 0) != (mix.frames[i] < 0)) ++crossings;
    }
    double rms = std::sqrt(sumSquares / double(last - first + 1));
    EXPECT_GT(rms, 0.1);
    // A 441 Hz tone crosses zero twice per cycle.
    EXPECT_NEAR(crossings / seconds, 2 * kToneHz, 2 * kToneHz * 0.03);
}

} // namespace
