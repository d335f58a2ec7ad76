#pragma once
// A jump pad: a solid that launches a player who jumps from it away from its
// surface (IWorld::tryJumpPad). Never one-way. The flat 3-tile pad casts a
// shadow in the outline colour of the plain solid below it.

#include "engine/core/Colour.h"
#include "game/world/Solid.h"

class JumpPad : public Solid {
public:
    JumpPad(IWorld* world, Rect rect, bool slope, bool slopeFlip);
    static JumpPad* create(IWorld* world, Rect rect, bool slope, bool slopeFlip);

    SolidKind typeId() const override { return kSolidJumppad; }
    // The tile variant, and the shadow's colour from the solid below.
    void      link(const PropertyMap& properties) override;
    void      update(float dt) override;
    // Pass 3: the shadow (flat 3-tile pads); pass 4: the pad's sprite.
    void      render(SpriteBatch& batch, int32_t pass) override;
    int32_t   collisionLayer() const override { return kLayerSolid; }
    int32_t   slopeKind() const override;
    bool      isOneWay() const override { return false; }

    bool    slope;
    bool    slopeFlip;
    int32_t tileVariant = 0;
    Colour  shadowColour = colourWhite;
    bool    pressed = false;
};
