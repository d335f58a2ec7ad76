#pragma once
// The boxes through which an entity hits and is hit. Attack boxes (bit 1) of
// the owner are tested against the body boxes (bit 2) of the entities of its
// target mask, or first against their guard boxes (bit 4) when guardFirst is
// set. The owner runs scanHits once per step; each entity touched is reported
// once per pass to the delegate with the own boxes that touched it. When two
// entities' attack boxes hit each other's bodies, the lower priority value
// wins; equal priorities both land. A scan during the active list's update
// looks only at the targets the list's hit grid finds near it (HitGrid.h), in
// the order of the list, so it hits what a walk of the whole list would.

#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/RecycledBlocks.h"
#include "game/world/Component.h"
#include "game/world/EntityKind.h"

class HitboxDelegate;

inline constexpr int32_t kBoxAttack = 1;
inline constexpr int32_t kBoxBody = 2;
inline constexpr int32_t kBoxGuard = 4;

struct HitBox {
    int32_t flags = 0;
    Rect    rect;      // relative to the owner's position
    int32_t index = 0; // which of the owner's boxes (the owner's own numbering)

    static bool isGuard(const HitBox& box) { return (box.flags & kBoxGuard) != 0; }
};

// An owner's boxes, in storage handed on from dropped owners.
using HitBoxes = std::vector<HitBox, RecycledContainerAllocator<HitBox>>;

class HitboxComponent : public Component {
public:
    // Starts with one body box of the owner's size centred on it.
    HitboxComponent(Entity* owner, HitboxDelegate* delegate, EntityKind targetMask, EntityKind attackerMask,
                    int32_t priority);

    int32_t typeId() const override { return kComponentHitbox; }
    // The union of every box at the owner's position; the zero rect without boxes.
    Rect    worldBounds() const;
    void    scanHits();

    HitBoxes            boxes;
    EntityKind          targetMask;
    EntityKind          attackerMask;
    bool                guardFirst = false;
    int32_t             priority;
    HitboxDelegate*     delegate; // may be null

private:
    // One pass against the boxes with the tested bit; true when it reported a hit.
    bool scanPass(const std::vector<Entity*>& targets, std::vector<HitBox>& hits, int32_t testedBit);
    void scanWith(std::vector<Entity*>& targets, std::vector<HitBox>& hits);
    // Not the owner, of the target mask, with a hit box open to the owner's
    // kind, its bounds meeting own: a target the boxes are tested against.
    bool mayHit(const Entity& e, const Rect& own) const;
    // Debug builds: the grid's candidates are every target the whole list has.
    void checkCandidates(const std::vector<Entity*>& all, const std::vector<Entity*>& candidates) const;
};
