/*
 * Finds floor points inside level zones and fills a camera zone's snap settings from its level
 * properties.
 */
#include "game/world/Zone.h"

#include "game/world/IWorld.h"
#include "game/world/PropertyMap.h"

namespace {

constexpr int32_t kFloorMask = 11;     // the layers enemies stand on
constexpr float   kAboveFloor = 1.0f;  // world units between the floor and the point

} // namespace

// y grows downward: a hit at y 250 gives 249, while a miss gives the bottom edge itself, not
// lifted.
Vec2 Zone::floorPointAt(float x) const
{
    const Rect& r = rect();
    if (world) {
        const SolidHit hit = raycastSolids(*world, {x, r.y}, {x, r.bottom()}, kFloorMask);
        if (hit.hit) return hit.point - Vec2(0.0f, kAboveFloor);
    }
    return {x, r.bottom()};
}

// Flags and offsets are read apart, so an offset given without its flag is still stored.
CameraZone::CameraZone(IWorld* world, Rect rect, const PropertyMap& p) : Zone(world, rect)
{
    priority = p.getInt("priority", 0);
    snapTop = p.getBool("snapTop", false);
    snapRight = p.getBool("snapRight", false);
    snapBottom = p.getBool("snapBottom", false);
    snapLeft = p.getBool("snapLeft", false);
    snapTopOffset = p.getFloat("snapTopOffset", 0.0f);
    snapRightOffset = p.getFloat("snapRightOffset", 0.0f);
    snapBottomOffset = p.getFloat("snapBottomOffset", 0.0f);
    snapLeftOffset = p.getFloat("snapLeftOffset", 0.0f);
}
