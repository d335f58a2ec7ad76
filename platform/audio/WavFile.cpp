#include "platform/audio/WavFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/os/MappedFile.h"

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 2;
constexpr int kMinRate = 1000;    // frames per second
constexpr int kMaxRate = 192000;  // frames per second
constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__; // WAV data is little-endian

uint32_t readU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t readU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// What the header says and where the frames are.
struct WavLayout {
    int            channels = 0, rate = 0, bits = 0;
    const uint8_t* data = nullptr;
    size_t         frames = 0;

    // 16-bit mono little-endian frames at an address an int16_t may be read from.
    bool readableInPlace() const
    {
        return kLittleEndian && channels == 1 && bits == 16 &&
               reinterpret_cast<uintptr_t>(data) % alignof(int16_t) == 0;
    }
};

bool parseLayout(const uint8_t* bytes, size_t byteCount, WavLayout& layout, std::string& error)
{
    if (!bytes || byteCount < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    int channels = 0, rate = 0, bits = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // Chunks may come in any order; a chunk that claims more bytes than remain
    // is cut to what is there rather than read past the end.
    while (pos + 8 <= byteCount) {
        const std::string id(reinterpret_cast<const char*>(bytes + pos), 4);
        size_t size = readU32(&bytes[pos + 4]);
        size_t body = pos + 8;
        size = std::min(size, byteCount - body);
        if (id == "fmt ") {
            if (size < 16) {
                error = "fmt chunk too short";
                return false;
            }
            uint16_t format = readU16(&bytes[body]);
            channels = readU16(&bytes[body + 2]);
            rate = int(readU32(&bytes[body + 4]));
            bits = readU16(&bytes[body + 14]);
            // The extensible header names its real format in the first two
            // bytes of its sub-format id (OpenAL Soft writes this one).
            if (format == kFormatExtensible && size >= 26) format = readU16(&bytes[body + 24]);
            if (format != kFormatPcm) {
                error = "not PCM (format " + std::to_string(format) + ")";
                return false;
            }
        } else if (id == "data") {
            data = &bytes[body];
            dataSize = size;
        }
        pos = body + size + (size & 1);
    }
    if (channels < 1 || channels > kMaxChannels) {
        error = "unsupported channel count " + std::to_string(channels);
        return false;
    }
    if (rate < kMinRate || rate > kMaxRate) {
        error = "unsupported sample rate " + std::to_string(rate);
        return false;
    }
    if (bits != 8 && bits != 16) {
        error = "unsupported sample size " + std::to_string(bits) + " bits";
        return false;
    }
    if (!data) {
        error = "no data chunk";
        return false;
    }
    layout.channels = channels;
    layout.rate = rate;
    layout.bits = bits;
    layout.data = data;
    layout.frames = dataSize / (size_t(channels) * size_t(bits / 8));
    return true;
}

void decode(const WavLayout& layout, SampleData& out)
{
    const size_t frameBytes = size_t(layout.channels) * size_t(layout.bits / 8);
    out.release();
    out.rate = layout.rate;
    if (kLittleEndian && layout.channels == 1 && layout.bits == 16) {
        // The bank's own format: the bytes as they are, copied once (none
        // from an empty data chunk, whose frames have no storage to copy to).
        out.frames.resize(layout.frames);
        if (layout.frames > 0) std::memcpy(out.frames.data(), layout.data, layout.frames * sizeof(int16_t));
        return;
    }
    out.frames.resize(layout.frames);
    for (size_t i = 0; i < layout.frames; ++i) {
        int sum = 0;
        for (int c = 0; c < layout.channels; ++c) {
            const uint8_t* p = layout.data + i * frameBytes + size_t(c) * (layout.bits / 8);
            sum += layout.bits == 16 ? int(int16_t(readU16(p))) : (int(p[0]) - 128) * 256;
        }
        out.frames[i] = int16_t(sum / layout.channels);
    }
}

} // namespace

void SampleData::release()
{
    std::vector<int16_t>().swap(frames);
    mapped.reset();
    mappedFrames = nullptr;
    mappedCount = 0;
}

bool parseWav(const uint8_t* bytes, size_t byteCount, SampleData& out, std::string& error)
{
    WavLayout layout;
    if (!parseLayout(bytes, byteCount, layout, error)) return false;
    decode(layout, out);
    return true;
}

bool parseWav(const std::vector<uint8_t>& bytes, SampleData& out, std::string& error)
{
    return parseWav(bytes.data(), bytes.size(), out, error);
}

bool readWavFile(const std::string& path, SampleData& out, std::string& error)
{
    // Mapped, not read: the samples are decoded straight from the file's pages.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open file";
        return false;
    }
    const std::shared_ptr<const os::MappedFile> file = os::MappedFile::map(fd);
    ::close(fd);
    if (!file) return parseWav(nullptr, 0, out, error); // empty, or no regular file
    WavLayout layout;
    if (!parseLayout(file->data(), file->size(), layout, error)) return false;
    if (!layout.readableInPlace()) {
        decode(layout, out);
        return true;
    }
    out.frames.clear();
    out.rate = layout.rate;
    out.mapped = file;
    out.mappedFrames = reinterpret_cast<const int16_t*>(layout.data);
    out.mappedCount = layout.frames;
    return true;
}
