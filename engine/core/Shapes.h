#pragma once
// Circle, segment and triangle for hit tests and drawing.

#include "engine/core/Vec2.h"

struct Circle {
    Vec2  centre;
    float radius = 0.0f;

    constexpr Circle() = default;
    constexpr Circle(Vec2 c, float r) : centre(c), radius(r) {}
};

struct Segment {
    Vec2 a;
    Vec2 b;

    constexpr Segment() = default;
    constexpr Segment(Vec2 a_, Vec2 b_) : a(a_), b(b_) {}
    static constexpr Segment fromCoords(float x1, float y1, float x2, float y2) { return {{x1, y1}, {x2, y2}}; }

    // Line-against-line crossing inside both bounding boxes widened by 1 unit;
    // parallel and collinear segments never intersect. crossing, when given,
    // receives the lines' crossing point whatever the outcome.
    bool intersects(const Segment& other, Vec2* crossing = nullptr) const;
    bool intersectsCircle(const Circle& circle) const;
};

struct Triangle {
    Vec2 a, b, c;

    constexpr Triangle() = default;
    constexpr Triangle(Vec2 a_, Vec2 b_, Vec2 c_) : a(a_), b(b_), c(c_) {}
};
