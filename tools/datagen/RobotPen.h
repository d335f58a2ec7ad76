#pragma once
// The pen the robot parts are drawn with: shapes as signed distances in the
// region's own pixels (x right, y down, negative inside), combined by union,
// cut and clip, and painted over what is there with a soft one-pixel edge.
// While a rim is set, each filled shape gets a dark edge of that width inside
// its outline, so every plate of a part stands apart from the one under it.
// Each shape carries its bounds so that painting touches only those pixels:
// the generator draws every rig part on each sample-data build.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tools/datagen/Ink.h"
#include "tools/datagen/Raster.h"

namespace datagen {

template <class F>
struct Shape {
    F      distance;
    Bounds bounds;
    float  operator()(V2 p) const { return distance(p); }
};

template <class F>
Shape<F> makeShape(F distance, Bounds bounds)
{
    return {distance, bounds};
}

// A box with its corners rounded by radius.
inline auto roundBox(float x0, float y0, float x1, float y1, float radius)
{
    return makeShape(
        [=](V2 p) {
            const float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
            const float qx = std::fabs(p.x - (x0 + x1) * 0.5f) - hx, qy = std::fabs(p.y - (y0 + y1) * 0.5f) - hy;
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            return outside + std::min(std::max(qx, qy), 0.0f) - radius;
        },
        Bounds{x0, y0, x1, y1});
}

// An ellipse; the distance is exact for a circle and close enough for the others.
inline auto ellipse(V2 c, float rx, float ry)
{
    return makeShape(
        [=](V2 p) {
            const float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
            return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
        },
        Bounds{c.x - rx, c.y - ry, c.x + rx, c.y + ry});
}

inline auto disc(V2 c, float r) { return ellipse(c, r, r); }

// A segment from a to b, thickened by r at a and rb at b (a limb or a cone).
inline auto capsule(V2 a, V2 b, float r, float rb = -1.0f)
{
    if (rb < 0.0f) rb = r;
    return makeShape(
        [=](V2 p) {
            // A capsule whose ends meet is a disc (the projection would be 0 / 0).
            const float dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
            const float t =
                length2 > 0.0f ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0f, 1.0f) : 0.0f;
            return std::hypot(p.x - (a.x + dx * t), p.y - (a.y + dy * t)) - (r + (rb - r) * t);
        },
        Bounds{std::min(a.x - r, b.x - rb), std::min(a.y - r, b.y - rb), std::max(a.x + r, b.x + rb),
               std::max(a.y + r, b.y + rb)});
}

// Any simple polygon, either winding.
inline auto polygon(std::vector<V2> points)
{
    const Bounds b = boundsOf(points);
    return makeShape([points = std::move(points)](V2 p) { return polygonDistance(p, points); }, b);
}

template <class A, class B>
auto unite(A a, B b)
{
    return makeShape([=](V2 p) { return std::min(a(p), b(p)); },
                     Bounds{std::min(a.bounds.x0, b.bounds.x0), std::min(a.bounds.y0, b.bounds.y0),
                            std::max(a.bounds.x1, b.bounds.x1), std::max(a.bounds.y1, b.bounds.y1)});
}

// a without b.
template <class A, class B>
auto cut(A a, B b)
{
    return makeShape([=](V2 p) { return std::max(a(p), -b(p)); }, a.bounds);
}

// Where a and b overlap.
template <class A, class B>
auto clip(A a, B b)
{
    return makeShape([=](V2 p) { return std::max(a(p), b(p)); },
                     Bounds{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
                            std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)});
}

// The shape moved by (dx, dy).
template <class A>
auto moved(A a, float dx, float dy)
{
    return makeShape([=](V2 p) { return a(V2{p.x - dx, p.y - dy}); },
                     Bounds{a.bounds.x0 + dx, a.bounds.y0 + dy, a.bounds.x1 + dx, a.bounds.y1 + dy});
}

// The shape shrunk by d on every side (grown when d < 0).
template <class A>
auto inset(A a, float d)
{
    return makeShape([=](V2 p) { return a(p) + d; },
                     Bounds{a.bounds.x0 - std::max(0.0f, -d), a.bounds.y0 - std::max(0.0f, -d),
                            a.bounds.x1 + std::max(0.0f, -d), a.bounds.y1 + std::max(0.0f, -d)});
}

class RobotPen {
public:
    static constexpr float kRimShareOfDetail = 0.2f; // of a shape's smaller side: the most rim it gets
    static constexpr float kPlateBand = 0.06f;        // of a plate's smaller side: its lit and shaded bands

    RobotPen(Image& image, int x0, int y0, int w, int h) : image_(image), x0_(x0), y0_(y0), w_(w), h_(h) {}

    float w() const { return float(w_); }
    float h() const { return float(h_); }
    // Every following shape gets an edge of `width` pixels in `colour` inside its outline (0: none).
    void  setRim(Rgb colour, float width)
    {
        rimColour_ = colour;
        rimWidth_ = width;
    }
    float rim() const { return rimWidth_; }
    Rgb   rimColour() const { return rimColour_; }

    template <class S>
    void fill(const S& shape, Rgb colour, float opacity = 1.0f);
    // A filled shape with a lit band along its top-left edge and a shaded one
    // along its bottom-right, so that it reads as a raised plate.
    template <class S>
    void plate(const S& shape, Rgb colour);
    // A glow over the shape's neighbourhood: full inside, gone `reach` pixels out.
    template <class S>
    void glow(const S& shape, Rgb colour, float reach, float opacity = 1.0f);
    // The detail painted where it lies inside the shape's rim, with no rim of
    // its own: stripes, seams and bands across a plate.
    template <class S, class D>
    void inlay(const S& within, const D& detail, Rgb colour);

private:
    Image& image_;
    int    x0_, y0_, w_, h_;
    Rgb    rimColour_{0, 0, 0};
    float  rimWidth_ = 0.0f;

    template <class Paint>
    void scan(Bounds b, float grow, Paint paint);
    // A small detail keeps most of its colour: its rim is at most a share of its size.
    float rimWithin(const Bounds& b) const
    {
        return std::min(rimWidth_, kRimShareOfDetail * std::min(b.x1 - b.x0, b.y1 - b.y0));
    }
};

// Sets the pen's rim for a scope and puts the one before back at its end.
class RimScope {
public:
    RimScope(RobotPen& pen, Rgb colour, float width) : pen_(pen), colour_(pen.rimColour()), width_(pen.rim())
    {
        pen.setRim(colour, width);
    }
    ~RimScope() { pen_.setRim(colour_, width_); }
    RimScope(const RimScope&) = delete;
    RimScope& operator=(const RimScope&) = delete;

private:
    RobotPen& pen_;
    Rgb       colour_;
    float     width_;
};

template <class Paint>
void RobotPen::scan(Bounds b, float grow, Paint paint)
{
    const int xa = std::max(0, int(std::floor(b.x0 - grow))), xb = std::min(w_, int(std::ceil(b.x1 + grow)) + 1);
    const int ya = std::max(0, int(std::floor(b.y0 - grow))), yb = std::min(h_, int(std::ceil(b.y1 + grow)) + 1);
    for (int y = ya; y < yb; ++y)
        for (int x = xa; x < xb; ++x) paint(x, y, V2{float(x) + 0.5f, float(y) + 0.5f});
}

template <class S>
void RobotPen::fill(const S& shape, Rgb colour, float opacity)
{
    const Bounds& b = shape.bounds;
    const float   rim = rimWithin(b);
    scan(b, 1.0f, [&](int x, int y, V2 p) {
        const float d = shape(p);
        const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (inside <= 0.0f) return;
        // Within the rim the edge colour, fading into the fill over a pixel.
        const float core = rim > 0.0f ? std::clamp(-d - rim + 0.5f, 0.0f, 1.0f) : 1.0f;
        image_.blend(x0_ + x, y0_ + y, core >= 1.0f ? colour : mixRgb(rimColour_, colour, core), inside * opacity);
    });
}

template <class S>
void RobotPen::plate(const S& shape, Rgb colour)
{
    fill(shape, colour);
    const Bounds& b = shape.bounds;
    const float   band = std::max(1.5f, kPlateBand * std::min(b.x1 - b.x0, b.y1 - b.y0));
    const float   rim = rimWithin(b);
    const float   width = rimWidth_;
    rimWidth_ = 0.0f;
    const auto inner = inset(shape, rim);
    fill(cut(inner, moved(inner, band, band)), tint(colour, 0.35f));
    fill(cut(inner, moved(inner, -band, -band)), shade(colour, 0.22f));
    rimWidth_ = width;
}

template <class S, class D>
void RobotPen::inlay(const S& within, const D& detail, Rgb colour)
{
    const float rim = rimWithin(within.bounds);
    const float width = rimWidth_;
    rimWidth_ = 0.0f;
    fill(clip(inset(within, rim), detail), colour);
    rimWidth_ = width;
}

template <class S>
void RobotPen::glow(const S& shape, Rgb colour, float reach, float opacity)
{
    scan(shape.bounds, reach + 1.0f, [&](int x, int y, V2 p) {
        const float t = 1.0f - std::clamp(shape(p) / reach, 0.0f, 1.0f);
        image_.blend(x0_ + x, y0_ + y, colour, t * t * opacity);
    });
}

} // namespace datagen
