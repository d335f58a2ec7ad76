#pragma once
// Zones are solids that block nothing (no blocking sides, collision layer 0, so
// no move, stand or raycast ever meets them) and only mark an area of the
// level: where enemies spawn, where flying enemies may fly, the stages, where
// the camera may scroll and how it snaps.

#include <cstdint>
#include <string>
#include <utility>

#include "game/world/Solid.h"
#include "game/world/StageInfo.h"

class Zone : public Solid {
public:
    Zone(IWorld* world, Rect rect) : Solid(world, rect) {}

    SolidKind typeId() const override { return kSolidZone; }
    int32_t   blockingSides() const final { return 0; }
    int32_t   collisionLayer() const final { return 0; }
    int32_t   slopeKind() const override { return kSlopeFlat; }
    bool      isOneWay() const override { return false; }
    bool      isZone() const override { return true; }

    // The floor under x inside the zone: 1 unit above the first solid a cast
    // from the zone's top to its bottom meets (mask 11), else the bottom edge.
    Vec2 floorPointAt(float x) const;
};

// Where waves and the level script place new enemies.
class SpawnZone : public Zone {
public:
    using Zone::Zone;
    SolidKind typeId() const override { return kSolidSpawnZone; }
};

// Where flying enemies may fly; the navigation graph is cut from these.
class FlyZone : public Zone {
public:
    using Zone::Zone;
    SolidKind typeId() const override { return kSolidFlyZone; }
};

// One stage of the level, with its stage information.
class StageZone : public Zone {
public:
    StageZone(IWorld* world, Rect rect, StageInfo info) : Zone(world, rect), info(std::move(info)) {}
    SolidKind typeId() const override { return kSolidStageZone; }

    StageInfo info;
};

// A scrolling stage's window may grow out to the right edge of these.
class YesScrollZone : public Zone {
public:
    using Zone::Zone;
    SolidKind typeId() const override { return kSolidYesScrollZone; }
};

// A scrolling stage's window does not move past one of these until it is left behind.
class NoScrollZone : public Zone {
public:
    using Zone::Zone;
    SolidKind typeId() const override { return kSolidNoScrollZone; }
};

// Snaps view edges while the player is inside; the highest priority wins.
class CameraZone : public Zone {
public:
    // "priority" (int), the four snap flags (bool) and their offsets (float); 0, false, 0 when absent.
    CameraZone(IWorld* world, Rect rect, const PropertyMap& properties);
    SolidKind typeId() const override { return kSolidCameraZone; }

    int32_t priority = 0;
    bool    snapTop = false, snapRight = false, snapBottom = false, snapLeft = false;
    float   snapTopOffset = 0.0f, snapRightOffset = 0.0f, snapBottomOffset = 0.0f, snapLeftOffset = 0.0f;
};
