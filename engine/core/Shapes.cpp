/*
 * Tests a segment against another segment, through their line equations, and against a circle,
 * through the segment's nearest point.
 */
#include "engine/core/Shapes.h"

#include <algorithm>

namespace {

constexpr float kVerticalSlope = 1e10f;   // stands in for an infinite slope
constexpr float kSegmentSlack = 1.0f;     // units the bounding boxes are widened by

float slopeOf(const Segment& s)
{
    const float dx = s.b.x - s.a.x;
    return dx == 0.0f ? kVerticalSlope : (s.b.y - s.a.y) / dx;
}

bool withinBox(const Segment& s, Vec2 p)
{
    return std::min(s.a.x, s.b.x) - kSegmentSlack <= p.x && p.x <= std::max(s.a.x, s.b.x) + kSegmentSlack &&
           std::min(s.a.y, s.b.y) - kSegmentSlack <= p.y && p.y <= std::max(s.a.y, s.b.y) + kSegmentSlack;
}

} // namespace

bool Segment::intersects(const Segment& other, Vec2* crossing) const
{
    const float m1 = slopeOf(*this);
    const float m2 = slopeOf(other);
    const float k1 = a.y - m1 * a.x;
    const float k2 = other.a.y - m2 * other.a.x;
    // Solves m1*x + k1 = m2*x + k2. Equal slopes divide by zero, and the resulting infinity or NaN
    // fails the box test.
    const Vec2 p((k1 - k2) / (m2 - m1), (k1 * m2 - k2 * m1) / (m2 - m1));
    if (crossing) *crossing = p;
    return withinBox(*this, p) && withinBox(other, p);
}

bool Segment::intersectsCircle(const Circle& circle) const
{
    const Vec2 ab = b - a;
    const float len2 = ab.lengthSquared();
    float t = 0.0f;
    if (len2 > 0.0f) {
        // Centre (12, 1) against (0, 0) to (10, 0) gives t = 1.2, clamped to 1: the end point is
        // nearest. A segment of no length keeps t = 0, point a.
        t = ((circle.centre.x - a.x) * ab.x + (circle.centre.y - a.y) * ab.y) / len2;
        t = std::clamp(t, 0.0f, 1.0f);
    }
    const Vec2 closest = a + ab * t;
    return (closest - circle.centre).lengthSquared() <= circle.radius * circle.radius;
}
