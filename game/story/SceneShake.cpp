/*
 * Turns a preset and a step count into random offsets whose strength falls with time, and finds
 * presets by event string. Offsets change only on steps that the interval divides; in between the
 * last ones stand.
 */
#include "game/story/SceneShake.h"

#include <iterator>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"

namespace {

constexpr float kMinLength = 0.5f; // of an offset, before strength and amplitude
constexpr float kMaxLength = 1.0f;

struct NamedPreset {
    const char*        name;
    const ShakePreset* preset;
};

constexpr NamedPreset kNamedPresets[] = {
    {"normal", &kShakeNormal}, {"small", &kShakeSmall}, {"big", &kShakeBig},
    {"bump", &kShakeBump},     {"rumble", &kShakeRumble},
};

} // namespace

const ShakePreset* findShakePreset(const std::string& eventString)
{
    for (const NamedPreset& named : kNamedPresets)
        if (eventString == named.name) return named.preset;
    return nullptr;
}

void SceneShake::update()
{
    if (preset.interval > 0 && frame % preset.interval == 0) {
        const float span = float(preset.decayEnd - preset.decayStart);
        // With kShakeNormal at frame 32, fall is (32 - 16) / 32 = 0.5, and the squared strength is
        // 0.25. An empty span would divide by zero, so there the strength drops from 1 to 0 at
        // decayEnd instead.
        const float fall = span > 0.0f ? clamp(float(frame - preset.decayStart) / span, 0.0f, 1.0f)
                                       : (frame >= preset.decayEnd ? 1.0f : 0.0f);
        float strength = 1.0f - fall;
        if (preset.squared) strength *= strength;
        for (Vec2& offset : offsets) {
            const float length = randomRange(kMinLength, kMaxLength) * strength;
            const float angle = randomAngle();
            offset = Vec2::polar(angle, length * preset.amplitude);
        }
    }
    ++frame;
}
