#pragma once
// The listener through which a skeleton reports the events keyed in its
// animations. Entities and the cutscene view implement it; SkeletonAnimation
// calls it from its update.

#include <cstdint>
#include <string>

// The values an event key carries; stringValue is empty when the key has none.
struct SpriteEvent {
    int32_t     intValue = 0;
    float       floatValue = 0.0f;
    std::string stringValue;
};
using SpriteEventData = SpriteEvent;

class SpriteDelegate {
public:
    virtual ~SpriteDelegate() = default;
    virtual void onSpriteEvent(const std::string& name, const SpriteEvent& event) = 0;
};
