#pragma once
// PNG decoding with libpng into 8-bit RGBA rows, top row first. Every colour type
// is completed to four channels (grey copied to r, g and b; alpha 255 where the
// image has none, or from its transparency chunk), 16-bit samples are cut to 8.
// Images are read through the Resource stream interface of the resource packs.

#include <cstddef>
#include <cstdint>
#include <string>

class Resource;

// Pixels of a decoded image: width x height x 4 bytes from the C heap, freed by
// the owner with free(); null (and zero sizes) when the image could not be read.
struct PngImage {
    uint8_t* pixels = nullptr;
    int32_t  width = 0;
    int32_t  height = 0;
};

// Images wider or taller than this are refused before any pixel memory is taken.
inline constexpr int32_t kMaxPngSide = 16384; // pixels

// Decodes a PNG from a stream. On success the pixel block belongs to the caller.
// Returns false for a damaged or short file, leaving pixels null.
bool     decodePng(Resource* stream, int32_t& width, int32_t& height, uint8_t*& pixels);
// Opens the loose file, decodes it and releases the stream.
bool     readPngFile(const std::string& path, int32_t& width, int32_t& height, uint8_t*& pixels);
// readPngFile into a PngImage; an empty image on failure (logged with the path).
PngImage loadImagePixels(const std::string& path);

// Room for decoded pixels kept from one image to the next. The atlas loads
// decode into it, so a run of loads takes its pages from the system once: a
// fresh block for every image faults in every page again, which costs more
// than decoding it. An image above the keep limit gets a block of its own,
// freed at the next decode or by release(), so one huge image does not stay
// resident for the rest of the run.
//
// Watch for: the pixels of a decode are the scratch's, valid only until its
// next decode or release(); copy them (or upload them) before that.
class PngScratch {
public:
    explicit PngScratch(size_t keepLimitBytes);
    ~PngScratch();
    PngScratch(const PngScratch&) = delete;
    PngScratch& operator=(const PngScratch&) = delete;

    // The loose file decoded into the scratch; an empty image on failure
    // (logged with the path). The pixels are not the caller's to free.
    PngImage decode(const std::string& path);
    // Frees the block of an image above the keep limit; the kept room stays.
    void     release();
    size_t   keptBytes() const { return keptSize_; }
    // Room for an image of that many bytes (what decode writes into): the
    // kept block, grown when needed, or a block of its own above the limit.
    uint8_t* take(size_t bytes);

private:
    size_t   keepLimit_;
    uint8_t* kept_ = nullptr;
    size_t   keptSize_ = 0;
    uint8_t* oversize_ = nullptr;
};
