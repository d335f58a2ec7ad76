// PNG images: every colour type and depth completed to RGBA, or refused.

#include <cstdlib>

#include "engine/render/PngImage.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

int fuzzPng(const uint8_t* data, size_t size)
{
    int32_t width = 0, height = 0;
    uint8_t* pixels = nullptr;
    if (readPngFile(fuzzing::writeScratchFile("image.png", data, size), width, height, pixels)) {
        // Touch the last pixel: the block holds every row.
        if (width <= 0 || height <= 0) std::abort();
        volatile uint8_t last = pixels[size_t(width) * size_t(height) * 4 - 1];
        (void)last;
    }
    std::free(pixels);
    return 0;
}

} // namespace

QV_FUZZ_TARGET("png", fuzzPng)
