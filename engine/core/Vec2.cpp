/*
 * Does the trigonometry and length math of Vec2, along with stick, bounce and nearest-point
 * helpers built on it; nothing here keeps state.
 */
#include "engine/core/Vec2.h"

#include <cassert>
#include <cmath>

float Vec2::length() const { return std::sqrt(x * x + y * y); }

Vec2 Vec2::normalized() const
{
    const float len = length();
    if (len == 0.0f) return Vec2();
    return {x / len, y / len};
}

float Vec2::angle() const { return std::atan2(y, x); }

Vec2 Vec2::rounded() const { return {std::round(x), std::round(y)}; }

float Vec2::signedAngleTo(Vec2 a, Vec2 b)
{
    // Cross product over dot product: both grow with the two lengths, so neither vector needs unit
    // length. (1, 0) to (0, 1) gives pi/2.
    return std::atan2(a.x * b.y - b.x * a.y, a.x * b.x + a.y * b.y);
}

float Vec2::angleBetween(Vec2 a, Vec2 b) { return std::fabs(signedAngleTo(a, b)); }

Vec2 Vec2::polar(float angle, float length)
{
    return {std::cos(angle) * length, std::sin(angle) * length};
}

Vec2 Vec2::unitFromAngle(float angle) { return {std::cos(angle), std::sin(angle)}; }

Vec2 applyRadialDeadZone(Vec2 stick, float deadZone)
{
    const float len = stick.length();
    if (len <= deadZone) return Vec2();
    // With a dead zone of 0.2, length 0.6 gives 0.4 / 0.8 = 0.5. The cap covers sticks that read
    // longer than 1. deadZone must stay below 1.
    const float scaled = std::fmin(1.0f, (len - deadZone) / (1.0f - deadZone));
    return stick.normalized() * scaled;
}

Vec2 bounceVelocity(Vec2 velocity, Vec2 normal)
{
    // Mirrors the reversed velocity about the normal. (1, 1) on normal (0, -1): -180 + 135 = -45
    // degrees, so (1, -1).
    const float angle = 2.0f * normal.angle() - (-velocity).angle();
    return Vec2::polar(angle, velocity.length());
}

Vec2 nearestPoint(Vec2 position, const std::vector<Vec2>& points)
{
    assert(!points.empty());
    if (points.empty()) return position; // release builds: no point to pick, stay put
    Vec2 best = points.front();
    float bestDistance = (best - position).lengthSquared();
    for (const Vec2& p : points) {
        const float d = (p - position).lengthSquared();
        // Strictly less keeps the first of equals.
        if (d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}
