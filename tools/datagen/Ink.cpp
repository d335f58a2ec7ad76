/*
 * Supplies the geometry and colour sums for the drawing code: how far a point lies from a polygon,
 * the box around a set of points, and blends between two colours.
 */
#include "tools/datagen/Ink.h"

#include <algorithm>
#include <cmath>

namespace datagen {

float polygonDistance(V2 p, const std::vector<V2>& points)
{
    // The nearest edge gives the distance; the crossings of a ray to the right
    // say whether p is inside.
    float nearest = 1e30f;
    // Starts from the closing edge, last point to first. Neighbouring points must differ, as t
    // divides by the squared edge length.
    bool  inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const V2    a = points[j], b = points[i];
        const float ex = b.x - a.x, ey = b.y - a.y, wx = p.x - a.x, wy = p.y - a.y;
        const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        nearest = std::min(nearest, std::hypot(wx - ex * t, wy - ey * t));
        // Counting only one end of an edge as above p keeps a shared corner from counting twice
        // and skips level edges, which would divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ex) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

Bounds boundsOf(const std::vector<V2>& points)
{
    // No points leave this inside out, x0 above x1.
    Bounds b{1e30f, 1e30f, -1e30f, -1e30f};
    for (const V2& p : points) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

Rgb mixRgb(Rgb a, Rgb b, float t)
{
    auto mix = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(float(x) + (float(y) - float(x)) * t)); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

Rgb shade(Rgb c, float t) { return mixRgb(c, {0, 0, 0}, t); }
Rgb tint(Rgb c, float t) { return mixRgb(c, {255, 255, 255}, t); }

} // namespace datagen
