#pragma once
// PNG decoding with libpng into 8-bit RGBA rows, top row first. Every colour type
// is completed to four channels (grey copied to r, g and b; alpha 255 where the
// image has none, or from its transparency chunk), 16-bit samples are cut to 8.
// Images are read through the Resource stream interface of the resource packs.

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
