/*
 * Turns lists of durations into start times by running a sum, then answers progress and length
 * queries from the two name maps.
 */
#include "engine/core/Timeline.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"

void Timeline::setSteps(const std::vector<std::string>& names, const std::vector<float>& durations, float start)
{
    if (durations.size() < names.size())
        logError("Timeline: %zu step names but only %zu durations", names.size(), durations.size());
    const size_t count = std::min(names.size(), durations.size());
    float t = start;
    for (size_t i = 0; i < count; ++i) {
        // Starting at 1, durations 0.5 and 2 give {1, 0.5} and {1.5, 2}. A repeated name keeps its
        // last entry, and steps from earlier calls stay unless named again.
        steps_[names[i]] = Step{t, durations[i]};
        t += durations[i];
    }
}

void Timeline::setCue(const std::string& name, float time) { cues_[name] = time; }

float Timeline::startOf(const std::string& name) { return steps_[name].start; }

float Timeline::progress(const std::string& name, float t, EasingFunction curve) const
{
    // find, unlike the [] in startOf, adds no step for an unknown name.
    const auto it = steps_.find(name);
    if (it == steps_.end()) return 0.0f;
    const float fraction = inverseLerp(t, it->second.start, it->second.start + it->second.duration);
    return curve ? curve(fraction) : fraction;
}

float Timeline::length() const
{
    float longest = 0.0f;
    for (const auto& [name, step] : steps_) longest = std::max(longest, step.start + step.duration);
    for (const auto& [name, time] : cues_) longest = std::max(longest, time);
    return longest;
}
