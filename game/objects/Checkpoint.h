#pragma once
// A checkpoint (kind checkpoint): a standing marker. The first time the
// player passes it (anywhere in the column above it, up to 80 units over the
// stage's top) the world snapshots the run, the marker plays its activation
// and drops a health powerup. One in the stage where the level starts counts
// as reached from the start, silently. It arms one step after it was made.

#include <cstdint>

#include "game/world/Entity.h"

class Checkpoint : public Entity {
public:
    static constexpr int32_t kNew = 0;
    static constexpr int32_t kArmed = 1;
    static constexpr int32_t kReached = 2;

    Checkpoint(IWorld* world, Vec2 position);
    static Checkpoint* create(IWorld* world, Vec2 position);

    EntityKind typeId() const override { return kKindCheckpoint; }
    void       update(float dt) override;
    // Onto the floor; reached at once when it lies in the starting stage.
    void       onLevelStart() override;
    int32_t    renderLayers() const override { return 2; }

    // The box stretched up to 80 units above the current stage's top.
    Rect triggerColumn() const;

    int32_t state = kNew;
};
