#pragma once
// Float and integer 2D vectors. Screen and world y grows downward; angles are
// radians and positive angles turn clockwise on screen.

#include <cstdint>
#include <vector>

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vec2 splat(float s) { return {s, s}; }

    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Division by exactly zero gives the zero vector rather than infinities.
    Vec2 operator/(float s) const { return s == 0.0f ? Vec2() : Vec2(x / s, y / s); }
    Vec2 operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2 operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2 operator*=(float s) { x *= s; y *= s; return *this; }

    float length() const;
    float lengthSquared() const { return x * x + y * y; }
    Vec2  normalized() const;
    float angle() const;
    Vec2  rounded() const;

    static float angleBetween(Vec2 a, Vec2 b);
    static float signedAngleTo(Vec2 a, Vec2 b);
    static Vec2  polar(float angle, float length);
    static Vec2  unitFromAngle(float angle);
    static Vec2  lerp(Vec2 a, Vec2 b, float t);
    static Vec2  damp(Vec2 current, Vec2 target, float base, float exponent);
};

constexpr Vec2 zeroVec2() { return Vec2(); }

// (0, 0) inside the dead zone; beyond it the stick's direction with its length
// rescaled so the edge of the dead zone reads as 0 and full tilt as 1.
Vec2 applyRadialDeadZone(Vec2 stick, float deadZone);
// The velocity reflected off a surface with the given normal, length kept.
Vec2 bounceVelocity(Vec2 velocity, Vec2 normal);
// The point of a non-empty list nearest to position; the first among equals.
Vec2 nearestPoint(Vec2 position, const std::vector<Vec2>& points);

struct Vec2i {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vec2i() = default;
    constexpr Vec2i(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    constexpr Vec2i operator+(const Vec2i& o) const { return {x + o.x, y + o.y}; }
    constexpr bool operator==(const Vec2i& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2i& o) const { return !(*this == o); }
};

inline constexpr Vec2 vec2Zero{0.0f, 0.0f};
inline constexpr Vec2 vec2One{1.0f, 1.0f};

inline constexpr Vec2i dirUp{0, -1};
inline constexpr Vec2i dirDown{0, 1};
inline constexpr Vec2i dirLeft{-1, 0};
inline constexpr Vec2i dirRight{1, 0};
inline constexpr Vec2i dirs4[4] = {dirUp, dirRight, dirDown, dirLeft};
inline constexpr Vec2i dirs8[8] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                   {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
