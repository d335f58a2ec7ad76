#pragma once
// The frame's timing rules as pure functions, so they are tested without a window.

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

inline constexpr double kMaxStepSeconds = 1.0 / 30.0;     // longest update step
inline constexpr double kViewStepSeconds = 1.0 / 60.0;    // what the views are always handed
inline constexpr double kFrameLimiterSeconds = 1.0 / 60.0; // busy-wait period of the limiter

// Cuts an elapsed time into update steps of at most 1/30 s and calls step(seconds)
// for each. With skipCatchUp the elapsed time is first clamped to one step. The
// remainder runs in double precision while it is above 0, so 0.1 s gives three
// steps of 1/30 s and a tiny fourth.
template <typename StepFn>
void forEachUpdateStep(double elapsed, bool skipCatchUp, StepFn&& step)
{
    if (skipCatchUp && elapsed > kMaxStepSeconds) elapsed = kMaxStepSeconds;
    while (elapsed > 0.0) {
        const double length = elapsed < kMaxStepSeconds ? elapsed : kMaxStepSeconds;
        step(static_cast<float>(length));
        elapsed -= length;
    }
}

// Where the 1920 x 1080 virtual screen lies in a window of the given pixel size:
// uniformly scaled, centred, position rounded to whole pixels, size unrounded.
Rect letterboxRect(Vec2i windowSize);
