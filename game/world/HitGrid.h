#pragma once
// The broad phase of the hit scans: a grid over the hit bounds of one entity
// list's entities, so that a scan looks only at the targets near its own
// bounds instead of at the whole list. The list builds it at the first scan
// of an update pass and drops it when the pass is over; outside a pass the
// scans walk the whole list.
//
// What it relies on: an entity's hit bounds (its hit box component's
// worldBounds) move out of their cells' margin only in its own update, or
// before it when it is new (a query tests the bounds as they are now, so a
// nudge by another entity's update within the margin is met).
// The list refiles every entity after its update; an entity added during the
// pass is looked at by itself (its maker may still move it) until its own
// update has filed it. Each entity is filed in the cells of its bounds grown
// by a margin, so a step's move rarely takes it out of them; one that leaves
// them, or is too large for the cells, is looked at by itself too. The cells
// are kept per category of kind (the low half's one bit), so a scan for the
// player walks no enemy and a scan for enemies no shot. A query
// answers in the list's order (the order its entities were added), so a scan
// over the candidates meets its targets in the order the whole list gives.
// Nothing here allocates once the largest list has been seen.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"
#include "game/world/EntityKind.h"

class Entity;
class HitboxComponent;

class HitGrid {
public:
    static constexpr float   kCellSize = 128.0f;  // world units
    static constexpr float   kMargin = 16.0f;     // world units around each entity's bounds
    static constexpr int32_t kGroups = 6;         // categories with cells of their own: bits 0 to 5 of a kind
    static constexpr int32_t kBucketCount = 1024; // a group's cells hash into this many buckets (a power of two)
    static constexpr int32_t kMaxCells = 64;      // an entity over more cells is kept by itself

    HitGrid();

    bool valid() const { return valid_; }
    // Files every entity of the list that has a hit box, in list order.
    void build(const std::vector<Entity*>& entities);
    // Forgets the entities (the end of the list's pass).
    void clear();

    // After the entity's update: its bounds as they are now; a new entity
    // stays looked at by itself (it has no cells).
    void refile(Entity& entity);
    // An entity added to the list during the pass.
    void addNew(Entity& entity);
    // An entity that left the list.
    void drop(Entity& entity);

    // The entities whose hit bounds meet area and whose kind passes mask
    // (Entity::isOfKind), in list order, into out (cleared first).
    void query(const Rect& area, EntityKind mask, std::vector<Entity*>& out);

private:
    // Entity::hitSlot_ while the grid is valid: a slot index, or one of these.
    static constexpr int32_t kNoHitbox = -1; // in the list without a hit box
    static constexpr int32_t kDropped = -2;  // left the list

    struct Slot {
        Entity*          entity = nullptr; // null once dropped
        HitboxComponent* hitbox = nullptr;
        EntityKind       kind = 0;
        int64_t          order = 0;
        int32_t          group = -1;  // the category's cells; -1: none (no single category bit)
        int32_t          cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0; // the cells it is filed in
        bool             loose = false; // in loose_: new, too large, or moved out of its cells
        uint32_t         stamp = 0;     // the last query that looked at it
    };
    struct CellRange {
        int32_t x0, y0, x1, y1;
        bool    fits; // finite and over at most kMaxCells cells
    };

    static CellRange cellsOf(const Rect& r);
    static int32_t   bucketOf(int32_t group, int32_t cx, int32_t cy);
    static int32_t   groupOf(EntityKind kind);
    void             makeLoose(int32_t slot);
    std::vector<int32_t>& looseOf(int32_t group) { return loose_[size_t(group < 0 ? kGroups : group)]; }
    void             consider(int32_t slot, const Rect& area, EntityKind mask);

    bool                 valid_ = false;
    std::vector<Slot>    slots_;
    std::vector<int32_t> bucketStart_; // kGroups x kBucketCount + 1 offsets into entries_
    std::vector<int32_t> entries_;     // slot indices, bucket by bucket
    // Slots looked at by every query of their category (new ones, too large or
    // moved out of their cells), one list per group and a last one, looked at
    // by every query, for those of no group: a scan for the player walks none
    // of the shots just made.
    std::array<std::vector<int32_t>, kGroups + 1> loose_;
    std::vector<int32_t> fill_;        // scratch of build
    uint32_t             stamp_ = 0;
    struct Found {
        int64_t order;
        Entity* entity;
    };
    std::vector<Found> found_; // scratch of query
};
