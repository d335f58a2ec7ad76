#pragma once
// Entities get their shared behaviours by composition: an entity owns a list of
// components (hit points, hit boxes, activation, targetability, movement along a
// track path) and implements the delegate interfaces through which they call
// back (ComponentDelegates.h). Components are made in the owner's constructor
// and deleted with it. Entity::getComponent finds one by its type id. Their
// blocks come from a free list, like the entities' own.

#include <cstdint>

#include "engine/core/RecycledBlocks.h"

class Entity;

// Component type ids. No component uses 3: the level script's trigger command
// looks for it and finds nothing.
inline constexpr int32_t kComponentHitpoints = 1;
inline constexpr int32_t kComponentHitbox = 2;
inline constexpr int32_t kComponentScriptTrigger = 3;
inline constexpr int32_t kComponentActivation = 4;
inline constexpr int32_t kComponentTargetable = 5;
inline constexpr int32_t kComponentTrackMover = 6;

// Blocks of 32 to 512 bytes.
class Component : public RecycledBlocks<Component, 32, 16> {
public:
    explicit Component(Entity* owner) : owner_(owner) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual int32_t typeId() const = 0;
    Entity*         owner() const { return owner_; }

protected:
    Entity* owner_; // not owned: the entity owns the component
};
