#pragma once
// An owning list of entities in insertion order with an id map for lookups.
// The world keeps three: the active list and the two dormant lists. Removal
// during an update is safe: removed entities are parked and deleted only when
// the update is over, and the update's cursor steps back over a removal so that
// no entity is skipped. Entities added during an update run in the same pass.
// During its update the list keeps a hit grid (HitGrid) for the hit scans of
// its entities, built at the first scan and refiled after every entity's update.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/RecycledBlocks.h"
#include "game/world/EntityKind.h"

class Entity;
class HitGrid;

class EntityList {
public:
    // Reserves that many slots when above 0.
    explicit EntityList(int32_t capacityHint = 0);
    // Deletes every entity still in the list and every parked one.
    ~EntityList();
    EntityList(const EntityList&) = delete;
    EntityList& operator=(const EntityList&) = delete;

    // Takes ownership; sets the entity's owner list.
    void    add(Entity* entity);
    // Null for an id that is not (or no longer) in the list.
    Entity* find(int64_t id) const;
    // -1 when the entity is not in the list.
    int32_t indexOf(const Entity* entity) const;
    size_t  size() const { return entities_.size(); }
    Entity* at(size_t index) const { return entities_[index]; }
    bool    empty() const { return entities_.empty(); }
    const std::vector<Entity*>& items() const { return entities_; }

    // Parks the entity at index for deletion (it leaves the list and its id map).
    void removeAt(int32_t index);
    // Hands the entity to another list: nothing is parked or deleted.
    void moveTo(Entity* entity, EntityList& other);
    // Updates every entity in order, then deletes the parked ones.
    void update(float dt);
    void deletePending();
    // Deletes every entity, parked ones included (the world's teardown).
    void clear();

    // The hit scan's targets: during the list's update, the entities with a
    // hit box whose bounds meet area and whose kind passes mask, in list
    // order, into out, and true; false outside an update (the scan then
    // walks the whole list).
    bool hitCandidates(const Rect& area, EntityKind mask, std::vector<Entity*>& out);

private:
    // Keeps the update's cursor on the next entity when the one at index leaves.
    void stepCursorBack(int32_t index);

    std::vector<Entity*>      entities_; // owned
    // Its nodes come from a free list: an entity made and dropped every step
    // takes and gives back one.
    std::map<int64_t, Entity*, std::less<int64_t>, RecycledContainerAllocator<std::pair<const int64_t, Entity*>>> ids_;
    std::vector<Entity*>      parked_;   // owned, deleted after the update
    std::vector<Entity*>      doomed_;   // the parked ones while they are deleted
    bool                      updating_ = false;
    int32_t                   cursor_ = 0;
    int64_t                   nextOrder_ = 1;
    std::unique_ptr<HitGrid>  hitGrid_; // made at the first scan of an update
};

// A weak handle to an entity: the list it lives in and its id, looked up on
// every use, so a removed entity reads as null instead of a dangling pointer.
struct EntityRef {
    bool        set = false;
    EntityList* list = nullptr;
    int64_t     id = 0;

    // The handle of an entity in its current list (unset for null or an entity in no list).
    static EntityRef to(const Entity* entity);
    Entity*          get() const;
    void             reset() { *this = EntityRef(); }
};
