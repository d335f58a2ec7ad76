#pragma once
// Mono 16-bit sample data and the RIFF/WAVE reader that fills it. Banks keep
// their samples as plain PCM WAV files; stereo files are mixed down to mono so
// that every sound can be panned. A file already in that format is read in
// place: its frames stay in the file's mapped pages (no copy, no fresh memory)
// until the output has made its own copy.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/MappedFile.h"

struct SampleData {
    std::vector<int16_t> frames;     // mono, when decoded
    int                  rate = 0;   // frames per second
    // The frames read in place: the file's pages, kept mapped while this lives.
    std::shared_ptr<const os::MappedFile> mapped;
    const int16_t*                        mappedFrames = nullptr;
    size_t                                mappedCount = 0;

    // The frames wherever they are.
    const int16_t* data() const { return mappedFrames ? mappedFrames : frames.data(); }
    size_t         count() const { return mappedFrames ? mappedCount : frames.size(); }
    double         seconds() const { return rate > 0 ? double(count()) / rate : 0.0; }
    // Lets the frames go, decoded or mapped (the output has its own copy).
    void           release();
};

// Reads a PCM WAV file (8 or 16 bits, mono or stereo); 16-bit mono is read in
// place. On failure returns false and says why in error.
bool readWavFile(const std::string& path, SampleData& out, std::string& error);
// The same from bytes already in memory.
bool parseWav(const uint8_t* bytes, size_t byteCount, SampleData& out, std::string& error);
bool parseWav(const std::vector<uint8_t>& bytes, SampleData& out, std::string& error);
