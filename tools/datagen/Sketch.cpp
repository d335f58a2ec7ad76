/*
 * Turns simple shapes into pixels of one piece of an image. Most shapes give paint a bounding box
 * and a function for the signed distance to their edge, negative inside; star and arrow only build
 * corner points and pass them to polygon. glow and gradient have no edge to measure, so they skip
 * paint and blend into image_ themselves, adding the piece's origin.
 */
#include "tools/datagen/Sketch.h"

#include <cmath>

namespace datagen {
namespace {

constexpr float kArrowHeadLength = 3.2f; // of the shaft's half-width
constexpr float kArrowHeadWidth = 2.6f;  // of the shaft's half-width, each side

float length(float x, float y) { return std::sqrt(x * x + y * y); }

float segmentDistance(float px, float py, Pt a, Pt b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float l2 = dx * dx + dy * dy;
    // A segment of no length gives t = 0, so a capsule whose ends coincide becomes a disc.
    const float t = l2 > 0.0f ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / l2, 0.0f, 1.0f) : 0.0f;
    return length(px - (a.x + t * dx), py - (a.y + t * dy));
}

} // namespace

void Sketch::disc(Pt c, float r, Rgb colour, float opacity)
{
    paint(c.x - r, c.y - r, c.x + r, c.y + r, [&](float x, float y) { return length(x - c.x, y - c.y) - r; }, colour,
          opacity);
}

void Sketch::ring(Pt c, float r, float thickness, Rgb colour, float opacity)
{
    // The outer radius: a ring of radius 10 and thickness 4 covers distances 8 to 12, so the box
    // must reach 12.
    const float o = r + thickness / 2.0f;
    paint(c.x - o, c.y - o, c.x + o, c.y + o,
          [&](float x, float y) { return std::fabs(length(x - c.x, y - c.y) - r) - thickness / 2.0f; }, colour, opacity);
}

void Sketch::arc(Pt c, float r, float thickness, float from, float to, Rgb colour, float opacity)
{
    const float o = r + thickness / 2.0f;
    const Pt    ends[2] = {{c.x + r * std::cos(from), c.y + r * std::sin(from)},
                           {c.x + r * std::cos(to), c.y + r * std::sin(to)}};
    paint(c.x - o, c.y - o, c.x + o, c.y + o,
          [&](float x, float y) {
              // atan2 gives -pi to pi, and the loop raises the angle by full turns until it
              // reaches from. With from = 3 and to = 4, a point at -2.5 becomes 3.78 and counts as
              // inside. Angles are never lowered, so from should be at least -pi and to no less
              // than from.
              float a = std::atan2(y - c.y, x - c.x);
              while (a < from) a += 2.0f * kPi;
              if (a <= to) return std::fabs(length(x - c.x, y - c.y) - r) - thickness / 2.0f;
              // Outside the sweep the nearer end point counts, which gives the arc round caps.
              return std::min(length(x - ends[0].x, y - ends[0].y), length(x - ends[1].x, y - ends[1].y)) -
                     thickness / 2.0f;
          },
          colour, opacity);
}

void Sketch::box(float x0, float y0, float x1, float y1, float radius, Rgb colour, float opacity)
{
    const float cx = (x0 + x1) / 2.0f, cy = (y0 + y1) / 2.0f, hx = (x1 - x0) / 2.0f, hy = (y1 - y0) / 2.0f;
    // Limited to half the shorter side, so a 20 by 8 box with radius 10 uses 4 and gets fully
    // round ends.
    const float r = std::min({radius, hx, hy});
    paint(x0, y0, x1, y1,
          [&](float x, float y) {
              const float qx = std::fabs(x - cx) - hx + r, qy = std::fabs(y - cy) - hy + r;
              // The first term measures past the corner's centre, the second is the depth inside.
              // At the centre of a 20 by 8 box with r = 2 this is 0 - 2 - 2 = -4, the distance to
              // the nearest side.
              return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
          },
          colour, opacity);
}

void Sketch::capsule(Pt a, Pt b, float r, Rgb colour, float opacity)
{
    paint(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
          [&](float x, float y) { return segmentDistance(x, y, a, b) - r; }, colour, opacity);
}

void Sketch::polygon(const std::vector<Pt>& points, Rgb colour, float opacity)
{
    if (points.size() < 3) return;
    float x0, y0, x1, y1;
    const Bounds b = boundsOf(points);
    paint(b.x0, b.y0, b.x1, b.y1, [&](float x, float y) { return polygonDistance({x, y}, points); }, colour, opacity);
}

void Sketch::star(Pt c, float outer, float inner, int points, Rgb colour, float opacity)
{
    std::vector<Pt> v;
    for (int i = 0; i < 2 * points; ++i) {
        // Starts at -pi / 2, which points up because y grows downwards. Five points give ten
        // corners, 36 degrees apart, alternating between outer and inner.
        const float a = -kPi / 2.0f + float(i) * kPi / float(points);
        const float r = i % 2 ? inner : outer;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    polygon(v, colour, opacity);
}

void Sketch::arrow(Pt a, Pt b, float r, Rgb colour, float opacity)
{
    const float dx = b.x - a.x, dy = b.y - a.y, l = std::max(length(dx, dy), 1e-3f);
    const float ux = dx / l, uy = dy / l, nx = -uy, ny = ux;
    // The head takes at most 60% of the length, so a short arrow keeps some shaft: with r = 5 it
    // is 16 long, but 12 on an arrow of length 20.
    const float head = std::min(kArrowHeadLength * r, l * 0.6f), wing = kArrowHeadWidth * r;
    const Pt    base{b.x - ux * head, b.y - uy * head};
    polygon({{a.x + nx * r, a.y + ny * r},
             {base.x + nx * r, base.y + ny * r},
             {base.x + nx * wing, base.y + ny * wing},
             b,
             {base.x - nx * wing, base.y - ny * wing},
             {base.x - nx * r, base.y - ny * r},
             {a.x - nx * r, a.y - ny * r}},
            colour, opacity);
}

void Sketch::glow(Pt c, float r, Rgb colour, float opacity)
{
    const int ya = std::max(0, int(c.y - r)), yb = std::min(h_, int(c.y + r) + 1);
    const int xa = std::max(0, int(c.x - r)), xb = std::min(w_, int(c.x + r) + 1);
    for (int y = ya; y < yb; ++y)
        for (int x = xa; x < xb; ++x) {
            // Squared when blended, so halfway out a quarter of the opacity is left and the rim
            // fades out softly.
            const float t = 1.0f - length(float(x) + 0.5f - c.x, float(y) + 0.5f - c.y) / r;
            if (t > 0.0f) image_.blend(x0_ + x, y0_ + y, colour, t * t * opacity);
        }
}

void Sketch::gradient(Rgb top, Rgb bottom, float opacity)
{
    for (int y = 0; y < h_; ++y) {
        const Rgb c = mixRgb(top, bottom, (float(y) + 0.5f) / float(h_));
        for (int x = 0; x < w_; ++x) image_.blend(x0_ + x, y0_ + y, c, opacity);
    }
}

} // namespace datagen
