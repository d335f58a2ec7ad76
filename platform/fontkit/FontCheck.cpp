// A quick look at a font buffer before FreeType reads it: the table directory
// lies inside the data and the tables a face needs are there and long enough to
// hold their headers. FreeType checks everything it reads on its own; this only
// refuses what is plainly no font (a text file, a cut-off download) up front.

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/fontkit/FontKit.h"

namespace fontkit {
namespace {

constexpr uint32_t kTagTrueType = 0x00010000;
constexpr uint32_t kTagOpenTypeCff = 0x4F54544F; // "OTTO"
constexpr uint32_t kTagAppleTrue = 0x74727565;   // "true"
constexpr uint32_t kTagCollection = 0x74746366;  // "ttcf"
constexpr size_t   kSfntHeaderBytes = 12;
constexpr size_t   kTableRecordBytes = 16;
constexpr size_t   kCollectionHeaderBytes = 16; // tag, version, count, first offset

uint32_t readU32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t readU16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

struct RequiredTable {
    const char* tag;
    uint32_t    minLength; // bytes the loader reads from it
};
constexpr RequiredTable kRequired[] = {
    {"cmap", 4}, {"head", 54}, {"hhea", 36}, {"hmtx", 4}, {"maxp", 6},
};

bool sfntIsReadable(const uint8_t* data, size_t size, size_t offset)
{
    if (offset > size || size - offset < kSfntHeaderBytes) return false;
    const uint8_t* base = data + offset;
    const uint32_t tag = readU32(base);
    if (tag != kTagTrueType && tag != kTagOpenTypeCff && tag != kTagAppleTrue) return false;
    const size_t tables = readU16(base + 4);
    if (tables == 0 || (size - offset - kSfntHeaderBytes) / kTableRecordBytes < tables) return false;

    bool found[std::size(kRequired)] = {};
    bool hasGlyf = false, hasLoca = false, hasCff = false;
    for (size_t i = 0; i < tables; ++i) {
        const uint8_t* record = base + kSfntHeaderBytes + i * kTableRecordBytes;
        const uint64_t tableOffset = readU32(record + 8);
        const uint64_t length = readU32(record + 12);
        if (tableOffset + length > size) return false;
        for (size_t r = 0; r < std::size(kRequired); ++r) {
            if (std::memcmp(record, kRequired[r].tag, 4) == 0) {
                if (length < kRequired[r].minLength) return false;
                found[r] = true;
            }
        }
        hasGlyf |= std::memcmp(record, "glyf", 4) == 0;
        hasLoca |= std::memcmp(record, "loca", 4) == 0;
        hasCff |= std::memcmp(record, "CFF ", 4) == 0;
    }
    for (bool f : found) {
        if (!f) return false;
    }
    return (hasGlyf && hasLoca) || hasCff;
}

} // namespace

bool isReadableFont(const uint8_t* data, size_t size)
{
    if (!data || size < 4) return false;
    if (readU32(data) == kTagCollection) {
        if (size < kCollectionHeaderBytes || readU32(data + 8) == 0) return false;
        return sfntIsReadable(data, size, readU32(data + 12));
    }
    return sfntIsReadable(data, size, 0);
}

std::vector<uint8_t> moveFaceToFront(std::vector<uint8_t> collection, int face)
{
    const size_t size = collection.size();
    if (face <= 0 || size < kCollectionHeaderBytes || readU32(collection.data()) != kTagCollection) return collection;
    const uint32_t faces = readU32(collection.data() + 8);
    constexpr size_t kFirstOffset = 12, kOffsetBytes = 4;
    if (uint32_t(face) >= faces || kFirstOffset + (size_t(face) + 1) * kOffsetBytes > size) return collection;
    std::swap_ranges(collection.begin() + long(kFirstOffset), collection.begin() + long(kFirstOffset + kOffsetBytes),
                     collection.begin() + long(kFirstOffset + size_t(face) * kOffsetBytes));
    return collection;
}

} // namespace fontkit
