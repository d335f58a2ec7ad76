// Real output: OpenAL Soft's wave backend writes the mix to a file, and the
// played event's tone must be in it at the right pitch and length, on the side
// its position pans it to.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/Audio.h"
#include "platform/audio/WavFile.h"
#include "tests/audio/AudioTestKit.h"

using namespace audio_test;
using testing_support::ScopedEnv;
using testing_support::TempDir;

namespace {

constexpr int kRate = 44100;                 // the device's rate: no resampling
constexpr double kRenderToneSeconds = 0.5;
constexpr double kToneHz = 441.0;
constexpr double kRunSeconds = 1.0;          // wall time the device stays open
constexpr double kSilence = 0.02;            // of full scale
constexpr double kLevel = 0.05;              // RMS the tone must reach, of full scale
constexpr double kLengthTolerance = 0.03;    // seconds

// Plays the tone event once at `position` through the wave backend and returns
// the file it wrote.
std::string renderTone(const TempDir& dir, const char* channels, Vec2 position)
{
    std::string out = dir.file(std::string("mix-") + channels + ".wav");
    std::string conf = dir.write("alsoft.conf", std::string("[general]\ndrivers = wave\nchannels = ") + channels +
                                                    "\nsample-type = int16\nfrequency = 44100\n[wave]\nfile = " +
                                                    out + "\n");
    ScopedEnv drivers("ALSOFT_DRIVERS", "wave");
    ScopedEnv config("ALSOFT_CONF", conf);
    dir.write("tone.wav", toneWav(kRenderToneSeconds, kRate, kToneHz, 0.5));
    std::string bank = dir.write("Test.bank", R"({"format": "quelvaro-bank", "version": 1, "buses": ["SFX"],
        "events": [{"path": "test/tone", "bus": "SFX", "samples": ["tone.wav"]}]})");

    AudioSystemSettings settings;   // a real device, the real clock
    Audio::init(settings);
    EXPECT_FALSE(Audio::system()->isSilent()) << "the wave backend did not open";
    EXPECT_TRUE(Audio::loadBank(bank));
    EXPECT_NE(Audio::play(SoundDef("test/tone", 5), position), 0);
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(kRunSeconds)) {
        Audio::update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Audio::shutdown();   // closing the device finishes the file
    return out;
}

// Root-mean-square level of one channel of a 16-bit stereo WAV file's data.
double channelRms(const std::string& bytes, int channel)
{
    size_t data = bytes.find("data");
    if (data == std::string::npos) return 0.0;
    double sum = 0.0;
    size_t count = 0;
    for (size_t p = data + 8 + size_t(channel) * 2; p + 1 < bytes.size(); p += 4) {
        double s = int16_t(uint16_t(uint8_t(bytes[p]) | (uint8_t(bytes[p + 1]) << 8))) / 32767.0;
        sum += s * s;
        ++count;
    }
    return count ? std::sqrt(sum / double(count)) : 0.0;
}

// One render per process: OpenAL Soft reads its configuration only once.
TEST(AudioRenderTest, ThePlayedEventIsInTheWaveBackendsOutputOnItsSide)
{
    TempDir dir;
    std::string out = renderTone(dir, "stereo", Vec2(-1.0f, 0.0f));
    std::string bytes = testing_support::readFile(out);
    double left = channelRms(bytes, 0);
    double right = channelRms(bytes, 1);
    EXPECT_GT(left, 2.0 * right) << "left " << left << " right " << right;

    SampleData mix;   // read mixed down to mono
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
    EXPECT_NEAR(seconds, kRenderToneSeconds, kLengthTolerance);
    double sumSquares = 0.0;
    int crossings = 0;
    for (size_t i = first; i <= last; ++i) {
        double s = mix.frames[i] / 32767.0;
        sumSquares += s * s;
        if (i > first && (mix.frames[i - 1] < 0) != (mix.frames[i] < 0)) ++crossings;
    }
    double rms = std::sqrt(sumSquares / double(last - first + 1));
    EXPECT_GT(rms, kLevel);
    // A 441 Hz tone crosses zero twice per cycle.
    EXPECT_NEAR(crossings / seconds, 2 * kToneHz, 2 * kToneHz * 0.03);
}

} // namespace

