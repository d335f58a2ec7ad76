#pragma once
// A dash portal: a wall for everything, which a dashing player passes through
// (IWorld::tryDashPortal). Doors stand at both sides; a pass lights them
// for 60 frames and warms the glow for 90. Every 20th step it sends its
// particles from each side towards the door.

#include "game/world/Solid.h"

class DashPortal : public Solid {
public:
    static constexpr int32_t kActiveFrames = 90; // steps the portal stays active after a pass
    static constexpr int32_t kDoorFrames   = 60; // steps the doors show their active sprite

    DashPortal(IWorld* world, Rect rect);
    static DashPortal* create(IWorld* world, Rect rect);

    SolidKind typeId() const override { return kSolidDashportal; }
    void      update(float dt) override;
    // Pass 4: the doors; pass 5: their glow.
    void      render(SpriteBatch& batch, int32_t pass) override;
    int32_t   blockingSides() const override { return 15; }
    int32_t   collisionLayer() const override { return kLayerSolid; }
    int32_t   slopeKind() const override { return kSlopeFlat; }
    bool      isOneWay() const override { return false; }

    // A dash just went through.
    void activate();
    // The door of a side (-1 left, +1 right) and where its particles start.
    Rect doorRect(int32_t side) const;
    Rect fxTargetRect(int32_t side) const;
    Rect fxSourceRect(int32_t side) const;

    int32_t fxFrame = 0;
    bool    active = false;
    int32_t activeFrames = 0;
};
