// Atlas descriptions: the XML that cuts an atlas PNG into named regions.

#include <cmath>
#include <cstdlib>

#include "engine/assets/TextureAtlas.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

int fuzzAtlas(const uint8_t* data, size_t size)
{
    const AtlasDescription atlas = readAtlasDescription(fuzzing::writeScratchFile("atlas.xml", data, size));
    for (const AtlasImage& image : atlas.images) {
        if (!std::isfinite(image.rect.x) || !std::isfinite(image.rect.w)) std::abort();
    }
    return 0;
}

} // namespace

QV_FUZZ_TARGET("atlas", fuzzAtlas)
