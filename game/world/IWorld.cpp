// The queries every part of the level shares, built on IWorld's own.

#include "game/world/IWorld.h"

#include "game/world/Entity.h"

Entity* getPlayer(const IWorld& world) { return world.playerHandle().get(); }

Solid* findSolid(const IWorld& world, const std::string& name)
{
    for (const auto& s : world.solids()) {
        if (s->name == name) return s.get();
    }
    return nullptr;
}

std::vector<Solid*> solidsOfKind(const IWorld& world, SolidKind kind)
{
    std::vector<Solid*> found;
    for (const auto& s : world.solids()) {
        if (s->typeId() == kind) found.push_back(s.get());
    }
    return found;
}

SolidHit raycastSolids(const IWorld& world, Vec2 from, Vec2 to, int32_t mask)
{
    SolidHit nearest;
    // A crossing lies within 1 unit of the segment's box (Segment::intersects):
    // solids that do not come near it cannot be hit.
    static thread_local std::vector<uint32_t> near;
    world.solidsNear(Rect::fromPoints(from, to).inflated(2.0f), near);
    for (uint32_t i : near) {
        const SolidHit hit = world.solids()[i]->intersectSegment(from, to, mask);
        if (hit.hit && (!nearest.hit || hit.distance < nearest.distance)) nearest = hit;
    }
    return nearest;
}
