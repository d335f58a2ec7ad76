// The colour palette's XML, and look-ups of what it read.

#include <string>

#include "engine/assets/Palette.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

int fuzzPalette(const uint8_t* data, size_t size)
{
    Palette palette;
    Palette::loadFromText(palette, std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    for (const auto& [name, list] : palette.colours) {
        // The size is one past the last index: a list of 3 colours is asked for number 3.
        palette.colour(name, int(list.size()));
        palette.randomColour(name);
    }
    // The nested palette is asked for colours under its own name, which it need not hold.
    for (const auto& [name, nested] : palette.palettes) palette.subPalette(name).colourCount(name);
    return 0;
}

} // namespace

QV_FUZZ_TARGET("palette", fuzzPalette)
