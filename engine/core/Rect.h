#pragma once
// Float rectangle: (x, y) is the top-left corner, sizes are meant to be non-negative.

#include <cstdint>

#include "engine/core/Vec2.h"

struct Segment;

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
    static constexpr Rect zero() { return Rect(); }
    static Rect atPosition(Vec2 position, float w, float h) { return {position.x, position.y, w, h}; }
    static Rect centredOn(Vec2 centre, float w, float h);
    static Rect centredSquare(Vec2 centre, float size) { return centredOn(centre, size, size); }
    static Rect fromPoints(Vec2 p, Vec2 q);

    bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    bool operator!=(const Rect& o) const { return !(*this == o); }

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    Vec2  topLeft() const { return {x, y}; }
    Vec2  topRight() const { return {x + w, y}; }
    Vec2  bottomLeft() const { return {x, y + h}; }
    Vec2  bottomRight() const { return {x + w, y + h}; }
    Vec2  centre() const { return {x + w / 2.0f, y + h / 2.0f}; }
    bool  isEmpty() const { return w == 0.0f || h == 0.0f; }

    // Edges inclusive. Inline: the world's queries ask these millions of times a second.
    bool containsPoint(Vec2 p) const { return x <= p.x && p.x <= x + w && y <= p.y && p.y <= y + h; }
    bool containsRect(const Rect& r) const;
    bool intersects(const Rect& r) const { return r.x <= x + w && x <= r.x + r.w && r.y <= y + h && y <= r.y + r.h; }
    bool intersectsSegment(const Segment& s) const;

    Rect inflated(float d) const { return inflatedXY(d, d); }
    Rect inflatedXY(float dx, float dy) const { return {x - dx, y - dy, w + 2 * dx, h + 2 * dy}; }
    Rect offsetBy(Vec2 v) const { return {x + v.x, y + v.y, w, h}; }
    Rect translated(float dx, float dy) const { return {x + dx, y + dy, w, h}; }

    static Rect intersection(const Rect& a, const Rect& b);
    static Rect united(const Rect& a, const Rect& b);
    static Vec2 clampPoint(Vec2 p, const Rect& r);
    // Moves r (never resizes it) inside bounds; when r is larger, the right or
    // bottom edge wins.
    static Rect clampInside(const Rect& r, const Rect& bounds);
    // Mirrors a box given for an entity facing right about x = 0 when facing is -1.
    static Rect mirroredForFacing(const Rect& r, int32_t facing);
    static Rect alongDirection(const Rect& r, Vec2 direction);
    static Rect lerp(const Rect& a, const Rect& b, float t);
    static Vec2 randomPoint(const Rect& r);
};
