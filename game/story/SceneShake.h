#pragma once
// The small random shake of a story scene: three offsets, one per layer of the
// picture (the talkie's portraits, dialogue box and background; the cutscene's
// frame uses the first), picked anew every few steps and fading from a preset's
// decay start to its decay end. The views scale the offsets by the screen shake
// setting when they draw, so the shake runs (and its sound plays) even at 0.

#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"

struct ShakePreset {
    int32_t decayStart = 0; // step from which the strength falls
    int32_t decayEnd = 1;   // step at which it reaches 0
    int32_t interval = 4;   // new offsets every this many steps
    float   amplitude = 0.0f;
    bool    squared = false; // the falling strength is squared
};

inline constexpr ShakePreset kShakeNone{0, 1, 4, 0.0f, false}; // both views start with it
inline constexpr ShakePreset kShakeNormal{16, 48, 4, 1.0f, true};
inline constexpr ShakePreset kShakeSmall{16, 48, 4, 0.6f, true};
inline constexpr ShakePreset kShakeBig{16, 60, 2, 1.6f, true};
inline constexpr ShakePreset kShakeBump{0, 12, 4, 0.6f, false};
inline constexpr ShakePreset kShakeRumble{0, 90, 2, 0.6f, false};

// The preset a cutscene's "screenshake" event names ("normal", "small", "big",
// "bump", "rumble"); null for any other string.
const ShakePreset* findShakePreset(const std::string& eventString);

struct SceneShake {
    static constexpr int kLayers = 3;

    ShakePreset preset;
    int32_t     frame = 0; // steps since the shake began
    Vec2        offsets[kLayers];

    explicit SceneShake(const ShakePreset& preset = kShakeNone) : preset(preset) {}
    // One step: on every interval-th step new offsets (length first, then the
    // angle, each drawn from the shared random source), then frame + 1.
    void update();
};
