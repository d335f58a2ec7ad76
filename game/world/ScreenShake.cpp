/*
 * Turns hits into an offset and an angle. add only records trauma and a push; update drains the
 * trauma and computes the shake from it, so a hit shows after the next update. offset and angle
 * apply the setting when they are read.
 */
#include "game/world/ScreenShake.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/save/SaveData.h"

namespace {

constexpr float kMaxShakeDegrees   = 4.0f;  // rotation at full trauma
constexpr float kShakeAmplitude    = 40.0f; // world units at full trauma
constexpr float kNoiseSpeed        = 2.0f;  // noise samples per second of shake time
constexpr float kNoiseRowX         = 0.0f;  // the three noise channels
constexpr float kNoiseRowY         = 0.4f;
constexpr float kNoiseRowAngle     = 0.8f;
constexpr float kDirectionalDamp   = 0.03f; // fraction of the push left after one second
constexpr float kTraumaDrainPerSec = 1.0f;

} // namespace

ScreenShake::ScreenShake() : noise_(randomRaw()) {}

void ScreenShake::add(Vec2 direction, ShakeAmount shake)
{
    trauma_    = std::min(trauma_ + shake.amount, 1.0f);
    // The newest push replaces the last, while trauma adds up to 1: 0.7 and then 0.5 gives 1.
    direction_ = direction * shake.strength;
}

void ScreenShake::update(float dt)
{
    time_ += dt;
    // Drained before it is squared: trauma 0.6 with dt 0.1 drops to 0.5, so c is 0.25.
    trauma_       = std::max(trauma_ - dt * kTraumaDrainPerSec, 0.0f);
    const float c = trauma_ * trauma_;
    const float t = kNoiseSpeed * time_;
    noiseOffset_  = Vec2(noise_.noise2(t, kNoiseRowX), noise_.noise2(t, kNoiseRowY)) * (kShakeAmplitude * c);
    angle_        = noise_.noise2(t, kNoiseRowAngle) * c * toRadians(kMaxShakeDegrees);
    // direction_ is not cleared here; the push dies out because c takes the target to zero.
    target_       = direction_ * (kShakeAmplitude * c);
    smoothed_     = Vec2::damp(smoothed_, target_, kDirectionalDamp, dt);
}

Vec2 ScreenShake::offset() const { return (smoothed_ + noiseOffset_) * currentSaveData().screenshakeScale(); }

float ScreenShake::angle() const { return angle_ * currentSaveData().screenshakeScale(); }

Vec2 scaleVec2X(Vec2 v, float f) { return {v.x * f, v.y}; }

Vec2 vec2Down() { return {0.0f, 1.0f}; }
