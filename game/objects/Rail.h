#pragma once
// A rail: a solid only the grinding player collides with (collision layer 4,
// which no other entity's solid mask holds). It may be a slope or a one-way
// platform; it draws as a cyan shape in the traps' pass.

#include "game/world/Solid.h"

class PropertyMap;

class Rail : public Solid {
public:
    Rail(IWorld* world, Rect rect, bool slope, bool slopeFlip, bool platform);
    static Rail* create(IWorld* world, Rect rect, bool slope, bool slopeFlip, bool platform);

    SolidKind typeId() const override { return kSolidRail; }
    void      render(SpriteBatch& batch, int32_t pass) override;
    int32_t   collisionLayer() const override { return kLayerRail; }
    int32_t   slopeKind() const override;
    bool      isOneWay() const override { return platform; }

    bool slope;
    bool slopeFlip;
    bool platform;
};
