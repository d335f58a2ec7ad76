/*
 * Measures how much of the viewport each draw call covers, and wraps a device so that its draws
 * are measured on the way through. Each triangle is clipped against the four viewport edges in
 * turn, and the area of what remains is added up in screens. Overlapping triangles each count in
 * full, so a frame can exceed one screen.
 */
#include "engine/render/FrameStats.h"

#include <cmath>

namespace {

constexpr int kMaxClipped = 7; // a triangle cut by four edges has at most seven corners

// Keeps the part of the polygon on the inner side of one edge (Sutherland-Hodgman).
// inside(p) >= 0 on the kept side; the crossing is found along the signed distances.
template <typename Side>
int clipPolygon(const Vec2* in, int count, Vec2* out, Side side)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2  a = in[i], b = in[(i + 1) % count];
        const float da = side(a), db = side(b);
        if (da >= 0.0f) out[n++] = a;
        // The ends lie on different sides here, so da - db is never zero. With da 2 and db -6 the
        // crossing sits at 2 / 8, a quarter of the way from a to b.
        if ((da >= 0.0f) != (db >= 0.0f)) out[n++] = a + (b - a) * (da / (da - db));
    }
    return n;
}

// Shoelace sum; its sign depends on the winding, which fabs removes.
double polygonArea(const Vec2* p, int count)
{
    double twice = 0.0;
    for (int i = 0; i < count; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % count];
        twice += double(a.x) * double(b.y) - double(b.x) * double(a.y);
    }
    return std::fabs(twice) * 0.5;
}

} // namespace

double clippedTriangleArea(Vec2 a, Vec2 b, Vec2 c, float width, float height)
{
    Vec2 one[kMaxClipped + 1] = {a, b, c};
    Vec2 two[kMaxClipped + 1];
    int  n = 3;
    // The buffers swap roles at each edge, and after four passes the result is back in one. A
    // polygon that is clipped away has count 0 and passes through the remaining steps.
    n = clipPolygon(one, n, two, [](Vec2 p) { return p.x; });
    n = clipPolygon(two, n, one, [width](Vec2 p) { return width - p.x; });
    n = clipPolygon(one, n, two, [](Vec2 p) { return p.y; });
    n = clipPolygon(two, n, one, [height](Vec2 p) { return height - p.y; });
    return n < 3 ? 0.0 : polygonArea(one, n);
}

void FrameStats::count(const DrawCall& call)
{
    ++drawCalls;
    vertices += call.count;
    // Lines and calls without vertices or viewport still count as draw calls and vertices, but add
    // no area.
    if (call.kind != PrimitiveKind::Triangles || !call.vertices || call.viewport.x <= 0 || call.viewport.y <= 0)
        return;
    const float width = float(call.viewport.x), height = float(call.viewport.y);
    double      area = 0.0;
    for (int64_t i = 0; i + 3 <= call.count; i += 3) {
        const BatchVertex* v = call.vertices + i;
        area += clippedTriangleArea({v[0].x, v[0].y}, {v[1].x, v[1].y}, {v[2].x, v[2].y}, width, height);
    }
    const double screens = area / (double(width) * double(height));
    if (call.blendMode == BlendMode::None) opaqueScreens += screens;
    else blendedScreens += screens;
}

FrameStats CountingRenderDevice::takeFrame()
{
    const FrameStats frame = frame_;
    frame_ = FrameStats{};
    return frame;
}

void CountingRenderDevice::draw(const DrawCall& call)
{
    frame_.count(call);
    inner_.draw(call);
}
