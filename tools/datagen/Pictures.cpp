#include "tools/datagen/Pictures.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

constexpr int kEdge = 3; // pixels of darker rim, as the boxes have

void drawBezel(Image& image, int x0, int y0, int w, int h, Rgb fill, Rgb dark)
{
    const int ring = std::max(4, std::min(w, h) / 16);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
            if (edge < ring) image.blend(x0 + x, y0 + y, edge < kEdge ? dark : fill, 1.0f);
        }
}

void drawSkyline(Image& image, int x0, int y0, int w, int h, Rgb fill, Rgb dark, uint32_t seed)
{
    for (int y = 0; y < h; ++y) {
        const float t = 0.4f + 0.6f * float(y) / float(h); // darker sky at the top
        const Rgb   sky{uint8_t(float(dark.r) * t), uint8_t(float(dark.g) * t), uint8_t(float(dark.b) * t + 20.0f)};
        for (int x = 0; x < w; ++x) image.blend(x0 + x, y0 + y, sky, 1.0f);
    }
    auto next = [&seed](int n) { return int((seed = seed * 1664525u + 1013904223u) >> 8) % std::max(n, 1); };
    const Rgb window{255, 230, 140};
    for (int x = 0; x < w;) {
        const int width = w / 14 + next(w / 10);
        const int top = h / 6 + next(h / 2);
        for (int y = top; y < h; ++y)
            for (int xx = x; xx < std::min(x + width, w); ++xx) {
                // Lit windows in a loose grid.
                const bool lit = (xx - x) % 12 >= 4 && (xx - x) % 12 < 8 && (y - top) % 16 >= 6 && (y - top) % 16 < 11 &&
                                 next(5) == 0;
                image.blend(x0 + xx, y0 + y, lit ? window : fill, 1.0f);
            }
        x += width + next(w / 40 + 1);
    }
}

} // namespace

bool isPictureShape(const std::string& shape) { return shape == "bezel" || shape == "skyline"; }

bool pictureKeepsLabel(const std::string& shape) { return shape == "skyline"; }

void drawPicture(Image& image, int x0, int y0, int w, int h, Rgb fill, const std::string& shape, uint32_t seed)
{
    const Rgb dark{uint8_t(fill.r / 3), uint8_t(fill.g / 3), uint8_t(fill.b / 3)};
    if (shape == "bezel") drawBezel(image, x0, y0, w, h, fill, dark);
    if (shape == "skyline") drawSkyline(image, x0, y0, w, h, fill, dark, seed);
}

} // namespace datagen
