// Background layouts: the JSON skin files of "/gfx/background".

#include <cmath>
#include <cstdlib>

#include "engine/assets/BackgroundLayout.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

int fuzzLayout(const uint8_t* data, size_t size)
{
    const BackgroundLayout layout = parseSkinRegions(fuzzing::writeScratchFile("layout.json", data, size));
    for (const BackgroundRegion& region : layout.regions) {
        // The width is looked at only when the name is empty: a named region with a NaN width
        // passes, and so does an unnamed one with a number.
        if (region.name.empty() && std::isnan(region.width)) std::abort();
    }
    return 0;
}

} // namespace

QV_FUZZ_TARGET("layout", fuzzLayout)
