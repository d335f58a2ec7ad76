#include "game/world/TrackMoverComponent.h"

#include <cmath>
#include <utility>

#include "game/world/Entity.h"

TrackMoverComponent::TrackMoverComponent(Entity* owner, float speed_, TrackPath path)
    : Component(owner), speed(speed_), path_(std::move(path))
{
}

void TrackMoverComponent::advance(float dt, Vec2 offset)
{
    const float length = path_.length();
    float       d = distance_ + float(direction_) * speed * dt;
    if (length == 0.0f || !std::isfinite(d)) {
        d = 0.0f;
    } else if (repeat) {
        // A whole loop (closed) or there-and-back (open) changes nothing: take
        // them off at once so that a huge step cannot spin or lose precision.
        const float period = path_.isClosed() ? length : 2.0f * length;
        if (std::fabs(d) > 2.0f * period) d = std::fmod(d, period);
        // One loop for both ends: a step longer than twice an open path turns
        // at both ends and must still land on the path.
        while (d > length || d < 0.0f) {
            if (d > length) {
                d -= length;
                if (!path_.isClosed()) {
                    direction_ = -direction_;
                    d = length - d;
                }
            } else if (path_.isClosed()) {
                d += length;
            } else {
                direction_ = -direction_;
                d = -d;
            }
        }
    } else if (d > length) {
        d = length;
    }
    distance_ = d;
    owner_->position = path_.pointAt(d) + offset;
}
