#pragma once
// A small table of named, timed steps and cues (seconds) that menu animations
// ask for their progress: "how far into slide_in are we at t?".

#include <map>
#include <string>
#include <vector>

#include "engine/core/Easing.h"

class Timeline {
public:
    struct Step {
        float start = 0.0f;    // seconds
        float duration = 0.0f; // seconds
    };

    // Consecutive steps: the first starts at start, each next one when the
    // previous ends. Names without a duration are left out.
    void  setSteps(const std::vector<std::string>& names, const std::vector<float>& durations, float start);
    // Sets or replaces a cue at a time (seconds).
    void  setCue(const std::string& name, float time);
    // The step's start. A name that is not a step is added as {0, 0} and gives 0.
    float startOf(const std::string& name);
    // 0 without such a step; else the curve (linear when null) applied to the
    // fraction of the step reached at t, clamped to [0, 1].
    float progress(const std::string& name, float t, EasingFunction curve) const;
    // The largest of 0, every step's end and every cue's time.
    float length() const;

private:
    std::map<std::string, Step>  steps_;
    std::map<std::string, float> cues_;
};
