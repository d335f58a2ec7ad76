#pragma once
// Moves its owner along its own copy of a track path: closed paths loop, open
// ones ping-pong between their ends, and with repeat off the mover stops at
// the end.

#include "engine/core/Vec2.h"
#include "game/world/Component.h"
#include "game/world/TrackPath.h"

class TrackMoverComponent : public Component {
public:
    TrackMoverComponent(Entity* owner, float speed, TrackPath path);

    int32_t typeId() const override { return kComponentTrackMover; }
    // Advances by speed · dt in the current direction and puts the owner at the
    // path's point plus offset.
    void    advance(float dt, Vec2 offset);

    float            distance() const { return distance_; }
    void             setDistance(float d) { distance_ = d; }
    int32_t          direction() const { return direction_; }
    const TrackPath& path() const { return path_; }

    bool  repeat = true;
    float speed; // units per second

private:
    TrackPath path_;
    float     distance_ = 0.0f;
    int32_t   direction_ = 1;
};
