#pragma once
// The fading loss of a meter: recent losses collect in `pending` (drawn at full
// strength) while they keep coming less than half a second apart, then turn
// into `trail`, which fades away at 10 % per second. The HUD's energy meter
// owns one; HudLayout::drawSegmentedMeter draws it.

#include <string>

#include "engine/core/Colour.h"

struct MeterTrail {
    float value = 0.0f;     // shown as filled
    float pending = 0.0f;   // lost recently, not yet fading
    float trail = 0.0f;     // lost and fading
    float max = 0.0f;
    bool  fresh = false;    // a loss arrived since the last update
    float quietTime = 0.0f; // seconds since the last loss

    void reset(float maximum);
    void clear();
    void takeLoss(float amount);
    // One step: takes the new value, keeps value + pending + trail within max,
    // fades the trail and moves pending into it once the losses have stopped.
    void update(float newValue, float dt);
};

// The colours of a segmented meter.
struct MeterColours {
    Colour full;    // completed segments
    Colour half;    // the segment being filled
    Colour active;  // recent loss: pending and trail
    Colour warning; // over the empty part; not drawn while its alpha is 0
};

// prefix + "_full", "_half" and "_active" from the palette, and the given warning.
MeterColours meterColours(const std::string& prefix, Colour warning);
