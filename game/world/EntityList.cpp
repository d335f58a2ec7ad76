#include "game/world/EntityList.h"

#include <algorithm>

#include "game/world/Entity.h"
#include "game/world/HitGrid.h"

namespace {
constexpr size_t kParkedRoom = 16; // removals in one update before the parked list grows
} // namespace

EntityList::EntityList(int32_t capacityHint)
{
    if (capacityHint > 0) entities_.reserve(size_t(capacityHint));
    parked_.reserve(kParkedRoom);
    doomed_.reserve(kParkedRoom);
}

EntityList::~EntityList() { clear(); }

void EntityList::clear()
{
    // Detach first: an entity's destructor must not find itself in a list.
    if (hitGrid_) hitGrid_->clear();
    std::vector<Entity*> doomed;
    doomed.swap(entities_);
    ids_.clear();
    for (Entity* e : parked_) doomed.push_back(e);
    parked_.clear();
    for (Entity* e : doomed) {
        e->ownerList_ = nullptr;
        delete e;
    }
}

void EntityList::add(Entity* entity)
{
    if (!entity) return;
    entity->ownerList_ = this;
    entity->listOrder_ = nextOrder_++;
    entities_.push_back(entity);
    ids_[entity->id()] = entity;
    if (hitGrid_ && hitGrid_->valid()) hitGrid_->addNew(*entity);
}

Entity* EntityList::find(int64_t id) const
{
    const auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

int32_t EntityList::indexOf(const Entity* entity) const
{
    const auto it = std::find(entities_.begin(), entities_.end(), entity);
    return it == entities_.end() ? -1 : int32_t(it - entities_.begin());
}

void EntityList::stepCursorBack(int32_t index)
{
    if (updating_ && cursor_ >= index) --cursor_;
}

void EntityList::removeAt(int32_t index)
{
    if (index < 0 || size_t(index) >= entities_.size()) return;
    Entity* entity = entities_[size_t(index)];
    if (hitGrid_ && hitGrid_->valid()) hitGrid_->drop(*entity);
    parked_.push_back(entity);
    ids_.erase(entity->id());
    entities_.erase(entities_.begin() + index);
    stepCursorBack(index);
}

void EntityList::moveTo(Entity* entity, EntityList& other)
{
    const int32_t index = indexOf(entity);
    if (index < 0 || &other == this) return;
    if (hitGrid_ && hitGrid_->valid()) hitGrid_->drop(*entity);
    ids_.erase(entity->id());
    entities_.erase(entities_.begin() + index);
    stepCursorBack(index);
    other.add(entity);
}

void EntityList::update(float dt)
{
    updating_ = true;
    // The size is read again before every entity: the pass runs what was added during it.
    for (cursor_ = 0; size_t(cursor_) < entities_.size(); ++cursor_) {
        Entity* e = entities_[size_t(cursor_)];
        e->update(dt);
        // Its hit bounds as the update left them, unless it has left the list.
        if (hitGrid_ && hitGrid_->valid() && e->ownerList_ == this && !e->isRemoved()) hitGrid_->refile(*e);
    }
    updating_ = false;
    if (hitGrid_) hitGrid_->clear();
    deletePending();
}

bool EntityList::hitCandidates(const Rect& area, EntityKind mask, std::vector<Entity*>& out)
{
    if (!updating_) return false;
    if (!hitGrid_) hitGrid_ = std::make_unique<HitGrid>();
    if (!hitGrid_->valid()) hitGrid_->build(entities_);
    hitGrid_->query(area, mask, out);
    return true;
}

void EntityList::deletePending()
{
    // A destructor may park further entities; take the list before deleting.
    // The two lists trade places and keep their storage for the next step.
    while (!parked_.empty()) {
        doomed_.swap(parked_);
        for (Entity* e : doomed_) {
            e->ownerList_ = nullptr;
            delete e;
        }
        doomed_.clear();
    }
}

EntityRef EntityRef::to(const Entity* entity)
{
    EntityRef ref;
    if (!entity || !entity->ownerList()) return ref;
    ref.set = true;
    ref.list = entity->ownerList();
    ref.id = entity->id();
    return ref;
}

Entity* EntityRef::get() const { return set && list ? list->find(id) : nullptr; }
