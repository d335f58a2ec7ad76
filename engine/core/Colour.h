#pragma once
// Byte colour in r, g, b, a order; alpha 255 is opaque.

#include <cstdint>
#include <string>

struct ColourFloats {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

struct Colour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Colour() = default;
    constexpr Colour(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Colour grey(uint8_t v, uint8_t a) { return {v, v, v, a}; }
    static constexpr Colour white() { return {255, 255, 255, 255}; }
    static constexpr Colour withAlpha(Colour c, uint8_t a) { return {c.r, c.g, c.b, a}; }
    static constexpr Colour fromRgb(int rgb)
    {
        return {uint8_t((rgb >> 16) & 0xFF), uint8_t((rgb >> 8) & 0xFF), uint8_t(rgb & 0xFF), 255};
    }
    static ColourFloats toFloats(Colour c);
    // Per channel a + (b - a)·t, truncated toward zero.
    static Colour lerp(Colour a, Colour b, float t);

    constexpr bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Colour& o) const { return !(*this == o); }
};

// The relative luminance of the colour's sRGB (0 black to 1 white; alpha aside).
float relativeLuminance(Colour c);
// How far apart two colours stand for a reader: the ratio of their relative
// luminances, each plus 0.05 (1 for the same, 21 for black and white).
float contrastRatio(Colour a, Colour b);
// Of two inks, the one that reads better on the backing.
Colour inkOn(Colour backing, Colour light, Colour dark);

// The value of a hex text read from its last character backwards; any character
// that is not a hex digit counts as 0.
int parseHex(const std::string& text);
// "RRGGBB" starting at offset, alpha 255; missing characters are simply absent.
Colour colourFromHex(const std::string& text, int32_t offset);

inline constexpr Colour colourBlack{0, 0, 0, 255};
inline constexpr Colour colourWhite{255, 255, 255, 255};
inline constexpr Colour colourRed{255, 0, 0, 255};
inline constexpr Colour colourGreen{0, 255, 0, 255};
inline constexpr Colour colourBlue{0, 0, 255, 255};
inline constexpr Colour colourCyan{0, 255, 255, 255};
inline constexpr Colour colourMagenta{255, 0, 255, 255};
inline constexpr Colour colourYellow{255, 255, 0, 255};
inline constexpr Colour colourGrey{128, 128, 128, 255};
inline constexpr Colour colourLightGrey{192, 192, 192, 255};
