#pragma once
// Mono 16-bit sample data and the RIFF/WAVE reader that fills it. Banks keep
// their samples as plain PCM WAV files; stereo files are mixed down to mono so
// that every sound can be panned.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SampleData {
    std::vector<int16_t> frames;     // mono
    int                  rate = 0;   // frames per second

    double seconds() const { return rate > 0 ? double(frames.size()) / rate : 0.0; }
};

// Reads a PCM WAV file (8 or 16 bits, mono or stereo). On failure returns false
// and says why in error.
bool readWavFile(const std::string& path, SampleData& out, std::string& error);
// The same from bytes already in memory.
bool parseWav(const uint8_t* bytes, size_t byteCount, SampleData& out, std::string& error);
bool parseWav(const std::vector<uint8_t>& bytes, SampleData& out, std::string& error);
