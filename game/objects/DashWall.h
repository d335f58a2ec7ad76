#pragma once
// A dash wall (kind dash_wall): a dark blue block that breaks when the player
// dashes into it and re-forms from 120 steps later, as soon as no movable
// entity is within 8 units of it. Shots and attacks that touch it land (a
// bullet ends there) but change nothing.

#include "game/objects/TrapBlock.h"

class DashWall : public TrapBlock {
public:
    static constexpr int32_t kReformFrames = 120; // steps down before it tries to stand again

    DashWall(IWorld* world, Vec2 position, float width, float height);
    static DashWall* create(IWorld* world, Vec2 position, float width, float height);

    EntityKind typeId() const override { return kKindDashWall; }
    void       update(float dt) override;
    // The box filled with its colour (paler when down) and outlined in white.
    void       render(SpriteBatch& batch) override;

    // Nothing unfrozen near enough to be caught inside.
    bool mayReform() const;

    int32_t brokenFrames = 0;
};
