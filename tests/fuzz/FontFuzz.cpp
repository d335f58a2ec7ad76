// Font faces: a face the kit accepts has glyphs looked up, laid out, measured
// and rasterised at two sizes, with and without blur.

#include <vector>

#include "platform/fontkit/FontKit.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr int kAtlasSize = 256; // pixels
const char* const kText = "Quelvaro AV fi \xC3\xA9\xD0\x96 \xE6\x97\xA5\xE3\x81\x82\xED\x95\x9C";

int fuzzFont(const uint8_t* data, size_t size)
{
    fontkit::StashParams params;
    params.width = params.height = kAtlasSize;
    fontkit::Stash* stash = fontkit::createStash(params);
    const int face = fontkit::addFont(stash, "fuzz", std::vector<uint8_t>(data, data + size));
    if (face != fontkit::kInvalidFont) {
        fontkit::setFont(stash, face);
        for (float size : {9.5f, 40.0f}) {
            fontkit::setSize(stash, size);
            fontkit::setBlur(stash, size > 20.0f ? 2.0f : 0.0f);
            fontkit::drawText(stash, 0.0f, 40.0f, kText);
            fontkit::TextBounds bounds;
            fontkit::textBounds(stash, 0.0f, 40.0f, kText, nullptr, &bounds);
            fontkit::verticalMetrics(stash);
        }
        fontkit::hasGlyph(stash, face, 0x10FFFF);
    }
    fontkit::deleteStash(stash);
    return 0;
}

} // namespace

QV_FUZZ_TARGET("font", fuzzFont)
