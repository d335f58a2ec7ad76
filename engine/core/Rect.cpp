/*
 * Builds, tests, combines and moves rectangles from their edges, returning new values and leaving
 * the inputs unchanged. Touching edges count as contact throughout.
 */
#include "engine/core/Rect.h"

#include <algorithm>

#include "engine/core/Shapes.h"

Rect Rect::centredOn(Vec2 centre, float w, float h)
{
    return {centre.x - w / 2.0f, centre.y - h / 2.0f, w, h};
}

Rect Rect::fromPoints(Vec2 p, Vec2 q)
{
    const float minX = std::min(p.x, q.x);
    const float minY = std::min(p.y, q.y);
    return {minX, minY, std::max(p.x, q.x) - minX, std::max(p.y, q.y) - minY};
}

bool Rect::containsRect(const Rect& r) const
{
    return r.x >= x && r.x <= right() && r.right() >= x && r.right() <= right() && r.y >= y &&
           r.y <= bottom() && r.bottom() >= y && r.bottom() <= bottom();
}

bool Rect::intersectsSegment(const Segment& s) const
{
    // Catches a segment lying wholly inside, which crosses none of the four edges tested below.
    if (containsPoint(s.a) || containsPoint(s.b)) return true;
    const Segment edges[4] = {
        {{x, y}, {right(), y}},
        {{x, y}, {x, bottom()}},
        {{x, bottom()}, {right(), bottom()}},
        {{right(), y}, {right(), bottom()}},
    };
    for (const Segment& edge : edges) {
        if (s.intersects(edge)) return true;
    }
    return false;
}

Rect Rect::intersection(const Rect& a, const Rect& b)
{
    const float left = std::max(a.x, b.x);
    const float rightEdge = std::min(a.right(), b.right());
    // Strict, so rectangles that only touch give a result of zero width at the shared edge, not
    // the zero rectangle.
    if (left > rightEdge) return Rect::zero();
    const float top = std::max(a.y, b.y);
    const float bottomEdge = std::min(a.bottom(), b.bottom());
    if (top > bottomEdge) return Rect::zero();
    return {left, top, rightEdge - left, bottomEdge - top};
}

Rect Rect::united(const Rect& a, const Rect& b)
{
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

Vec2 Rect::clampPoint(Vec2 p, const Rect& r)
{
    // The inner max keeps the upper limit from falling below the lower, which std::clamp requires;
    // a negative size collapses to the top-left coordinate.
    return {std::clamp(p.x, r.x, std::max(r.x, r.right())), std::clamp(p.y, r.y, std::max(r.y, r.bottom()))};
}

Rect Rect::clampInside(const Rect& r, const Rect& bounds)
{
    Rect out = r;
    if (out.x < bounds.x) out.x = bounds.x;
    // Tests the already moved x, so this edge has the last word: width 12 in bounds from 0 to 10
    // ends at x = -2.
    if (out.right() > bounds.right()) out.x = bounds.right() - out.w;
    if (out.y < bounds.y) out.y = bounds.y;
    if (out.bottom() > bounds.bottom()) out.y = bounds.bottom() - out.h;
    return out;
}

Rect Rect::mirroredForFacing(const Rect& r, int32_t facing)
{
    const float cx = r.centre().x;
    // Facing 1 shifts by 0. Facing -1 shifts by twice the centre: a box from 2 to 8 has centre 5
    // and moves by -10, to -8 up to -2.
    return r.translated(static_cast<float>(facing) * cx - cx, 0.0f);
}

Rect Rect::alongDirection(const Rect& r, Vec2 direction)
{
    // The centre's x serves as a distance: it is removed first, then applied along direction,
    // while the centre's y stays as an added offset.
    const float cx = r.centre().x;
    return r.translated(-cx, 0.0f).offsetBy(direction * cx);
}
