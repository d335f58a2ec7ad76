/*
 * Converts colours between bytes, floats and hex text, and picks readable inks by comparing
 * luminance computed from linear light.
 */
#include "engine/core/Colour.h"

#include <algorithm>
#include <cmath>

namespace {

// An sRGB byte as linear light.
float linearLight(uint8_t c)
{
    const float v = float(c) / 255.0f;
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

} // namespace

ColourFloats Colour::toFloats(Colour c)
{
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

Colour Colour::lerp(Colour a, Colour b, float t)
{
    auto channel = [t](uint8_t from, uint8_t to) {
        // The difference is taken as int, so falling channels work: 13 to 10 at 0.5 gives 11.5,
        // stored as 11. t is not clamped and must stay within 0 to 1.
        return static_cast<uint8_t>(static_cast<int>(from + (to - from) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

int parseHex(const std::string& text)
{
    int value = 0;
    int shift = 0;
    for (auto it = text.rbegin(); it != text.rend(); ++it, shift += 4) {
        const char ch = *it;
        int digit = 0;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
        else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
        // Digits beyond the last eight are ignored, since shifting an int by 32 or more is
        // undefined.
        if (shift < 32) value |= digit << shift;
    }
    return value;
}

Colour colourFromHex(const std::string& text, int32_t offset)
{
    auto piece = [&](int32_t at) -> uint8_t {
        // Keeps substr from throwing past the end. A lone last character counts as the low digit:
        // "FF8" gives 255, 8, 0.
        if (at < 0 || static_cast<size_t>(at) >= text.size()) return 0;
        return static_cast<uint8_t>(parseHex(text.substr(static_cast<size_t>(at), 2)));
    };
    return {piece(offset), piece(offset + 2), piece(offset + 4), 255};
}

float relativeLuminance(Colour c)
{
    return 0.2126f * linearLight(c.r) + 0.7152f * linearLight(c.g) + 0.0722f * linearLight(c.b);
}

float contrastRatio(Colour a, Colour b)
{
    const float la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Colour inkOn(Colour backing, Colour light, Colour dark)
{
    // A tie goes to the light ink.
    return contrastRatio(backing, light) >= contrastRatio(backing, dark) ? light : dark;
}
