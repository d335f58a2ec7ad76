#pragma once
// Helpers for the audio tests: a clock driven by hand, WAV and bank files
// written on the fly, and the path of the generated sample banks.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "tests/support/TestSupport.h"

namespace audio_test {

constexpr double kStep = 1.0 / 60.0;   // seconds per fixed step

struct ManualClock {
    double now = 100.0;
    std::function<double()> fn() { return [this] { return now; }; }
};

inline AudioSystemSettings silentSettings(ManualClock& clock, int voices = 64)
{
    AudioSystemSettings s;
    s.output = AudioSystemSettings::Output::Silent;
    s.voices = voices;
    s.clock = clock.fn();
    return s;
}

// A mono 16-bit WAV of a sine tone at constant amplitude (0..1).
inline std::string toneWav(double seconds, int rate = 22050, double freq = 440.0, double amplitude = 0.5)
{
    size_t frames = size_t(seconds * rate);
    std::string out;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { out.push_back(char(v)); out.push_back(char(v >> 8)); };
    out += "RIFF";
    u32(uint32_t(36 + frames * 2));
    out += "WAVEfmt ";
    u32(16); u16(1); u16(1); u32(uint32_t(rate)); u32(uint32_t(rate * 2)); u16(2); u16(16);
    out += "data";
    u32(uint32_t(frames * 2));
    for (size_t i = 0; i < frames; ++i) {
        double s = amplitude * std::sin(2.0 * 3.14159265358979 * freq * double(i) / rate);
        u16(uint16_t(int16_t(std::lround(s * 32767.0))));
    }
    return out;
}

inline std::string generatedBankFolder() { return testing_support::sourceDir() + "/data/audio/Desktop"; }

inline std::vector<std::string> generatedBanks()
{
    std::string folder = generatedBankFolder();
    return {folder + "/Master.bank", folder + "/Music.bank", folder + "/SFX.bank"};
}

} // namespace audio_test
