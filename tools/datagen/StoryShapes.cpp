/*
 * Draws the robot in two passes: robotPaint first classifies every pixel of the region into a
 * grid, then drawStoryShape colours the grid. The split is needed because the rim test looks at
 * neighbouring pixels, which must be classified before any is coloured. Proportions are fractions
 * of the region, but the rim has a fixed width in pixels.
 */
#include "tools/datagen/StoryShapes.h"

#include <algorithm>
#include <vector>

namespace datagen {

namespace {

constexpr int kOutline = 3; // pixels of darker rim around the figure

// What covers one pixel of a character.
enum class Paint { Clear, Fill, Light, Dark, Glow };

bool inDisc(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }
// Half-open, so boxes that share an edge, such as body and legs at 0.8 of the height, neither
// overlap nor leave a gap.
bool inBox(float x, float y, float x0, float y0, float x1, float y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; }
bool inCapsule(float x, float y, float ax, float ay, float bx, float by, float r)
{
    const float dx = bx - ax, dy = by - ay;
    // Clamping the projection to 0..1 picks the nearest point of the segment, which gives the
    // round ends. The two ends must differ, as the squared length is the divisor.
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return inDisc(x, y, ax + t * dx, ay + t * dy, r);
}

// Antenna, a visor with two glowing eyes on its left, chest plate, an arm
// reaching left and two legs.
Paint robotPaint(float x, float y, float w, float h)
{
    // The first match wins, so details are tested before what they lie on: eyes before visor,
    // visor before head, chest plate before body.
    if (inDisc(x, y, 0.5f * w, 0.03f * h, 0.03f * w)) return Paint::Glow;
    if (inBox(x, y, 0.48f * w, 0.03f * h, 0.52f * w, 0.09f * h)) return Paint::Dark;
    if (inDisc(x, y, 0.3f * w, 0.2f * h, 0.05f * w) || inDisc(x, y, 0.46f * w, 0.2f * h, 0.05f * w)) return Paint::Glow;
    if (inBox(x, y, 0.2f * w, 0.15f * h, 0.6f * w, 0.25f * h)) return Paint::Dark;
    if (inBox(x, y, 0.15f * w, 0.09f * h, 0.85f * w, 0.33f * h)) return Paint::Fill;
    if (inBox(x, y, 0.35f * w, 0.46f * h, 0.65f * w, 0.62f * h)) return Paint::Light;
    if (inCapsule(x, y, 0.3f * w, 0.5f * h, 0.04f * w, 0.6f * h, 0.06f * w)) return Paint::Fill;
    if (inBox(x, y, 0.12f * w, 0.36f * h, 0.88f * w, 0.8f * h)) return Paint::Fill;
    if (inBox(x, y, 0.22f * w, 0.8f * h, 0.4f * w, 0.98f * h) || inBox(x, y, 0.6f * w, 0.8f * h, 0.78f * w, 0.98f * h))
        return Paint::Fill;
    return Paint::Clear;
}

Rgb toward(Rgb from, Rgb to, float t)
{
    // The result is truncated, not rounded; t must stay within 0..1 to fit a byte. A channel of
    // 200 goes to 60 at 0.7 toward black and to 244 at 0.8 toward white.
    auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(float(a) + (float(b) - float(a)) * t); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)};
}

} // namespace

bool isStoryShape(const std::string& shape) { return shape == "robot"; }

void drawStoryShape(Image& image, int x0, int y0, int w, int h, Rgb fill)
{
    std::vector<Paint> paint(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            paint[size_t(y) * size_t(w) + size_t(x)] = robotPaint(float(x) + 0.5f, float(y) + 0.5f, float(w), float(h));
    const auto at = [&](int x, int y) {
        // Outside the region counts as Clear, so parts touching the border get a rim there too.
        return x < 0 || y < 0 || x >= w || y >= h ? Paint::Clear : paint[size_t(y) * size_t(w) + size_t(x)];
    };
    const Rgb dark = toward(fill, {0, 0, 0}, 0.7f), light = toward(fill, {255, 255, 255}, 0.8f), glow{255, 70, 60};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Paint here = at(x, y);
            if (here == Paint::Clear) continue;
            bool rim = false;
            // Looks up to three pixels left, right, up and down. The rim therefore eats into the
            // figure instead of growing it, and it overrides the other paints, glow included.
            for (int d = 1; d <= kOutline && !rim; ++d)
                rim = at(x - d, y) == Paint::Clear || at(x + d, y) == Paint::Clear || at(x, y - d) == Paint::Clear ||
                      at(x, y + d) == Paint::Clear;
            const Rgb colour = rim || here == Paint::Dark ? dark
                               : here == Paint::Light    ? light
                               : here == Paint::Glow     ? glow
                                                         : fill;
            image.blend(x0 + x, y0 + y, colour, 1.0f);
        }
    }
}

} // namespace datagen
