#pragma once
// Anti-aliased vector painting into one region of a generated atlas, for the
// icons, faces, pictures and menu art: discs, rings, arcs, rounded boxes,
// capsules and polygons in the region's own pixel coordinates (x right, y
// down). Each shape is a signed distance, so its edge is soft over one pixel
// and an outline is the same shape grown. While an outline is set, every shape
// paints it first. Shapes are laid over what is there (source over).

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/datagen/Ink.h"
#include "tools/datagen/Raster.h"

namespace datagen {

using Pt = V2;

class Sketch {
public:
    Sketch(Image& image, int x0, int y0, int w, int h) : image_(image), x0_(x0), y0_(y0), w_(w), h_(h) {}
    float w() const { return float(w_); }
    float h() const { return float(h_); }
    int   left() const { return x0_; }
    int   top() const { return y0_; }
    Image& image() { return image_; }

    // Every following shape gets a rim of `width` pixels in `edge` under it (0: none).
    void outline(Rgb edge, float width)
    {
        edge_ = edge;
        edgeWidth_ = width;
    }
    void noOutline() { edgeWidth_ = 0.0f; }

    void disc(Pt c, float r, Rgb colour, float opacity = 1.0f);
    void ring(Pt c, float r, float thickness, Rgb colour, float opacity = 1.0f);
    // A band along the circle from angle `from` to `to` (radians, clockwise on
    // screen from +x), with round ends.
    void arc(Pt c, float r, float thickness, float from, float to, Rgb colour, float opacity = 1.0f);
    void box(float x0, float y0, float x1, float y1, float radius, Rgb colour, float opacity = 1.0f);
    void capsule(Pt a, Pt b, float r, Rgb colour, float opacity = 1.0f);
    // Any simple polygon (either winding).
    void polygon(const std::vector<Pt>& points, Rgb colour, float opacity = 1.0f);
    // A star of n points between the outer and inner radius, a point straight up.
    void star(Pt c, float outer, float inner, int points, Rgb colour, float opacity = 1.0f);
    // An arrow from a to b: a shaft of half-width r and a head at b.
    void arrow(Pt a, Pt b, float r, Rgb colour, float opacity = 1.0f);
    // A soft glow: full at the centre, gone at r.
    void glow(Pt c, float r, Rgb colour, float opacity = 1.0f);
    // The whole region from top to bottom colour.
    void gradient(Rgb top, Rgb bottom, float opacity = 1.0f);

    // Paints sdf(x, y) < 0 within the bounds (region pixels), with the outline if set.
    template <class Sdf>
    void paint(float bx0, float by0, float bx1, float by1, Sdf sdf, Rgb colour, float opacity);

private:
    Image& image_;
    int    x0_, y0_, w_, h_;
    Rgb    edge_{0, 0, 0};
    float  edgeWidth_ = 0.0f;
};

template <class Sdf>
void Sketch::paint(float bx0, float by0, float bx1, float by1, Sdf sdf, Rgb colour, float opacity)
{
    const float grow = edgeWidth_ + 1.0f;
    const int   ya = std::max(0, int(by0 - grow)), yb = std::min(h_, int(by1 + grow) + 1);
    const int   xa = std::max(0, int(bx0 - grow)), xb = std::min(w_, int(bx1 + grow) + 1);
    for (int y = ya; y < yb; ++y) {
        for (int x = xa; x < xb; ++x) {
            const float d = sdf(float(x) + 0.5f, float(y) + 0.5f);
            if (edgeWidth_ > 0.0f) {
                const float rim = std::clamp(0.5f - (d - edgeWidth_), 0.0f, 1.0f);
                image_.blend(x0_ + x, y0_ + y, edge_, rim * opacity);
            }
            const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
            image_.blend(x0_ + x, y0_ + y, colour, inside * opacity);
        }
    }
}

} // namespace datagen
