/*
 * Keeps a level's solids and entity lists and answers lookups over them. Solid lookups scan in the
 * order addSolid appended them, and hand out raw pointers that the world still owns. Input goes
 * through a single gate on the level state, while hit-pause requests are merely accumulated here
 * for a caller to read.
 */
#include "game/world/GameWorld.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/world/Entity.h"

GameWorld::GameWorld() = default;

GameWorld::~GameWorld()
{
    // Entities go first: their destructors may still look at solids and lists.
    entities_.clear();
    dormant_.clear();
    deactivated_.clear();
    solids_.clear();
}

Solid* GameWorld::addSolid(std::unique_ptr<Solid> solid)
{
    solids_.push_back(std::move(solid));
    // The pointer stays good when the vector grows, since only the unique_ptr moves, not the
    // solid.
    return solids_.back().get();
}

void GameWorld::setWorldIndex(int32_t index)
{
    // The index picks skins, grading images, palettes and music by position.
    if (index < 0 || index >= kWorldCount) {
        logError("World index %d is not 0..%d: using %d", index, kWorldCount - 1, std::clamp(index, 0, kWorldCount - 1));
        // For example, 7 becomes 3 and -1 becomes 0.
        index = std::clamp(index, 0, kWorldCount - 1);
    }
    worldIndex_ = index;
}

float GameWorld::seconds() const { return float(frameCount_) / 60.0f; }

void GameWorld::setPlayer(Entity* player) { playerHandle_ = EntityRef::to(player); }

std::vector<Entity*> GameWorld::entitiesOfKind(EntityKind mask) const
{
    std::vector<Entity*> found;
    // Searches the active list only, so dormant and deactivated entities are not found.
    for (Entity* e : entities_.items()) {
        if (e->isOfKind(mask)) found.push_back(e);
    }
    return found;
}

bool GameWorld::isInputEnabled() const { return state_ == kStateActive; }

GameInput GameWorld::sampleInput() const
{
    // Returns before calling the source, so a scripted one does not advance while input is off.
    if (!isInputEnabled()) return GameInput();
    return inputSource_ ? inputSource_() : pollGameInput();
}

void GameWorld::requestHitPause(HitPauseRequest request)
{
    // Each field keeps its larger value: pending 4 and 2 with a request of 3 and 5 gives 4 and 5,
    // not a sum.
    pauseFrames_ = std::max(pauseFrames_, request.pauseFrames);
    delayFrames_ = std::max(delayFrames_, request.delayFrames);
}

Entity* getPlayer(const GameWorld& world) { return world.playerHandle().get(); }

Solid* findSolid(const GameWorld& world, const std::string& name)
{
    for (const auto& s : world.solids()) {
        if (s->name == name) return s.get();
    }
    return nullptr;
}

std::vector<Solid*> solidsOfKind(const GameWorld& world, SolidKind kind)
{
    std::vector<Solid*> found;
    for (const auto& s : world.solids()) {
        if (s->typeId() == kind) found.push_back(s.get());
    }
    return found;
}

SolidHit raycastSolids(const GameWorld& world, Vec2 from, Vec2 to, int32_t mask)
{
    SolidHit nearest;
    for (const auto& s : world.solids()) {
        const SolidHit hit = s->intersectSegment(from, to, mask);
        // The first hit is taken without reading nearest.distance, which means nothing until then.
        if (hit.hit && (!nearest.hit || hit.distance < nearest.distance)) nearest = hit;
    }
    return nearest;
}
