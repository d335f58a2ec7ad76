// The text functions on any bytes: UTF-8 decoding, splitting, numbers, file
// names and word wrap (measured with no font, so only the breaking runs).

#include <cstdlib>
#include <string>

#include "engine/core/TextUtil.h"
#include "engine/text/WordWrap.h"
#include "platform/fontkit/FontKit.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

int fuzzText(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* end = text.data() + text.size();
    uint32_t codepoint = 0;
    for (const char* p = text.data(); p < end;) {
        const int n = fontkit::decodeUtf8(p, end, &codepoint);
        if (n < 0 || n > 4 || p + n > end) std::abort();
        p += n > 0 ? n : 1;
    }
    splitString(text, "\n, ");
    fileNameOf(text, true);
    toInt(text);
    toInt64(text);
    toLowerAscii(text);
    substrFrom(text, size / 2);
    wrapText(text, 1, 24.0f, 100.0f);
    return 0;
}

} // namespace

QV_FUZZ_TARGET("text", fuzzText)
