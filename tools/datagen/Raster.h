#pragma once
// The generator's RGBA images and colours, shared by the atlas drawing, the
// labels and the key caps.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace datagen {

struct Rgb {
    uint8_t r, g, b;
};

struct Image {
    int                  width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Image(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
    uint8_t* at(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }

    // Replaces the pixel with colour at opacity 0..1 (clamped).
    void set(int x, int y, Rgb colour, float opacity)
    {
        uint8_t* p = at(x, y);
        p[0] = colour.r;
        p[1] = colour.g;
        p[2] = colour.b;
        p[3] = uint8_t(std::clamp(opacity, 0.0f, 1.0f) * 255.0f);
    }

    // Lays colour over the pixel with coverage 0..1 (source over, straight alpha).
    void blend(int x, int y, Rgb colour, float coverage)
    {
        if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0.0f) return;
        uint8_t*    p = at(x, y);
        const float a = std::min(coverage, 1.0f);
        const float below = float(p[3]) / 255.0f * (1.0f - a);
        const float out = a + below;
        auto mix = [&](uint8_t src, uint8_t dst) { return uint8_t((float(src) * a + float(dst) * below) / out + 0.5f); };
        p[0] = mix(colour.r, p[0]);
        p[1] = mix(colour.g, p[1]);
        p[2] = mix(colour.b, p[2]);
        p[3] = uint8_t(out * 255.0f + 0.5f);
    }
};

} // namespace datagen
