/*
 * Moves a meter's lost units from pending to trail and looks up the colours they are drawn with.
 * takeLoss only records a loss and lowers value at once. update, run once a step, then overwrites
 * value, trims the sum to max, fades the trail and decides whether pending joins it.
 */
#include "engine/assets/MeterTrail.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/MathUtil.h"

namespace {
constexpr float kTrailKeptPerSecond = 0.1f;
constexpr float kQuietBeforeFading = 0.5f; // seconds without a loss
} // namespace

void MeterTrail::reset(float maximum)
{
    clear();
    max = maximum;
}

void MeterTrail::clear() { *this = MeterTrail(); }

void MeterTrail::takeLoss(float amount)
{
    value -= amount;
    pending += amount;
    fresh = true;
}

void MeterTrail::update(float newValue, float dt)
{
    value = newValue;
    // With max 100, value 90, pending 15 and trail 4 the excess is 9: the trail's 4 go first, then
    // 5 of pending, leaving 90 + 10 + 0.
    const float excess = pending + value + trail - max;
    if (excess > 0.0f) {
        // The trail goes first; whatever it cannot cover comes off pending, so
        // the three add up to max.
        if (excess > trail) {
            pending = std::max(pending - (excess - trail), 0.0f);
            trail = 0.0f;
        } else {
            trail -= excess;
        }
    }
    trail = damp(trail, 0.0f, kTrailKeptPerSecond, dt);
    if (fresh) {
        fresh = false;
        quietTime = 0.0f;
    } else {
        quietTime += dt;
        if (quietTime >= kQuietBeforeFading) {
            // Comes after the fade, so units moved here start fading at the next update.
            trail += pending;
            pending = 0.0f;
        }
    }
}

MeterColours meterColours(const std::string& prefix, Colour warning)
{
    MeterColours colours;
    colours.warning = warning;
    if (!theAssetStore) return colours;
    const Palette& palette = theAssetStore->palette();
    colours.full = palette.colour(prefix + "_full");
    colours.half = palette.colour(prefix + "_half");
    colours.active = palette.colour(prefix + "_active");
    return colours;
}
