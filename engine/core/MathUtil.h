#pragma once
// Scalar math, interpolation and smoothing, fades and jump physics. Angles are
// radians and times seconds unless a count of 60 Hz frames is named. Damping
// takes the elapsed time as its exponent, so base is the fraction of the
// distance that remains after one second whatever the step length.

#include <cstdint>

inline constexpr float kPi = 3.1415927f;
inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kHalfPi = 1.5707964f;
inline constexpr float kFramesPerSecond = 60.0f; // game logic steps per second

// lo when v <= lo, hi when v >= hi, else v.
float clamp(float v, float lo, float hi);
// 0 at or below a, 1 at or above b, linear between.
float inverseLerp(float v, float a, float b);
// (b - a)·t + a; t is not clamped.
float lerp(float a, float b, float t);
// Moves current toward target, leaving base^exponent of the distance.
float damp(float current, float target, float base, float exponent);
// damp on a logarithmic scale (for zoom factors). When current is 0 or the two
// values differ in sign there is no such scale: falls back to damp.
float dampGeometric(float current, float target, float base, float exponent);

// The fraction of the period reached at t: [0, 1) for t >= 0, negative for
// negative t. 0 for a period of 0.
float cyclePhase(float t, float period);
// a wrapped into [0, period). 0 for a period of 0.
float wrapValue(float a, float period);
// True when both are >= 0 or both are <= 0: 0 matches either sign.
bool  sameSign(float a, float b);
float toRadians(float degrees);
float toDegrees(float radians);

// The per-second rate of an amount spread over a number of 60 Hz frames;
// 0 for no frames.
float ratePerSecond(float amount, int32_t frames);
// Vertical speed at frame `frame` of a jump that rises by height in `frames`
// frames under constant deceleration (0 at the top); 0 for no frames.
float jumpSpeedAt(float height, int32_t frames, int32_t frame);

// Envelope over t in [0, 1): eases up over fadeIn, holds at 1 for hold, eases
// down over fadeOut, 0 outside. The first rises and falls with easeInOutSine,
// the second with a quarter sine and cosine.
float fadeEnvelope(float t, float fadeIn, float hold, float fadeOut);
float fadeEnvelopeSine(float t, float fadeIn, float hold, float fadeOut);

class IEntity; // the game's entities; the display factor does not depend on which one
// The display's own factor that the world multiplies into its camera zoom for
// the entity it follows: 1 on every display this game runs on.
float displayZoomFactor(const IEntity* entity);
