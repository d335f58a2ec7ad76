#pragma once
// A dash pad: a solid (floor, slope or one-way platform) that shoots a player
// who dashes on it along its surface (IWorld::tryDashPad). It shows its
// active sprite while the player stands on it. Unless it is a platform it is
// filled in the colour of the plain solid below it, and the outline builder
// treats it as a plain solid of that colour.

#include "game/world/Solid.h"

class DashPad : public Solid {
public:
    DashPad(IWorld* world, Rect rect, bool slope, bool slopeFlip, bool platform);
    static DashPad* create(IWorld* world, Rect rect, bool slope, bool slopeFlip, bool platform);

    SolidKind typeId() const override { return kSolidDashpad; }
    // The tile variant, and the colour of the solid below (none for a platform).
    void      link(const PropertyMap& properties) override;
    // pressed follows the player's standing on the pad.
    void      update(float dt) override;
    // Pass 4: the filled shape (unless a platform), then the pad's sprite.
    void      render(SpriteBatch& batch, int32_t pass) override;
    int32_t   slopeKind() const override;
    bool      isOneWay() const override { return platform; }
    int32_t   paletteIndex() const override { return colourIndex; }

    bool    slope;
    bool    slopeFlip;
    bool    platform;
    bool    pressed = false;
    int32_t tileVariant = 0;
    int32_t colourIndex = -1; // entry of the world palette's "solid" list; -1 none
};
