#pragma once
// Trauma-driven screen shake. Hits add trauma (0..1) and a direction; trauma
// drains by one per second and the shake's strength is its square, so a full
// hit shakes hard for an instant and fades within a second. The offset mixes a
// smoothed push along the hit's direction with gradient noise; the angle is
// noise only. Both are scaled by the player's screenshake setting (0..10), so
// at 0 nothing moves. The world owns one; its camera points at it.

#include "engine/core/PerlinNoise.h"
#include "engine/core/Vec2.h"

// How hard a hit shakes: trauma to add, and the length of the push.
struct ShakeAmount {
    float amount   = 0.0f;
    float strength = 0.0f;
};

class ScreenShake {
public:
    ScreenShake(); // seeds its noise from the global generator

    void  add(Vec2 direction, ShakeAmount shake);
    void  update(float dt);
    // Offset in world units and angle in radians, scaled by the setting.
    Vec2  offset() const;
    float angle() const;

    float trauma() const { return trauma_; }

private:
    float       time_ = 0.0f;
    PerlinNoise noise_;
    Vec2        smoothed_;
    Vec2        noiseOffset_;
    Vec2        target_;
    float       trauma_ = 0.0f;
    Vec2        direction_;
    float       angle_ = 0.0f;
};

// (v.x * f, v.y)
Vec2 scaleVec2X(Vec2 v, float f);
// (0, 1): down on screen.
Vec2 vec2Down();
