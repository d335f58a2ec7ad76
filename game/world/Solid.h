#pragma once
// The static geometry of a level: axis-aligned rectangles owned by the world,
// in level-file order. Plain solids are floors, walls, one-way platforms and
// slopes; the trap kinds derive from Solid too, and zones (Zone.h) are solids
// that block nothing. Movement, standing and raycasts read the queries here;
// y grows downward, so a rect's top edge is its y.
//
// Collision layers (tested against Entity::solidMask): 1 ordinary, 2 one-way
// platform, 4 rail, 8 standing trap block, 0 zones. Blocking sides: 1 top,
// 2 right, 4 bottom, 8 left. Slope kinds: 0 flat; 1 the top runs from the
// top-left corner down to the bottom-right one; 2 from the bottom-left corner
// up to the top-right one. The solid part lies under the slope line.

#include <cstdint>
#include <string>

#include "engine/core/Colour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "game/world/EntityKind.h"

class IWorld;
class PropertyMap;
class Solid;
class SpriteBatch;

inline constexpr int32_t kLayerSolid = 1;
inline constexpr int32_t kLayerOneWay = 2;
inline constexpr int32_t kLayerRail = 4;
inline constexpr int32_t kLayerTrapBlock = 8;

inline constexpr int32_t kSlopeFlat = 0;
inline constexpr int32_t kSlopeDown = 1; // falls to the right
inline constexpr int32_t kSlopeUp = 2;   // rises to the right

// What a segment met: the nearest crossing, its distance from the start, the
// solid and the side (1 for slopes).
struct SolidHit {
    bool         hit = false;
    Vec2         point;
    float        distance = 0.0f;
    const Solid* solid = nullptr;
    int32_t      side = 0;
};

// The rects overlap with a non-empty area (shared edges do not count).
inline bool overlapsStrictly(const Rect& a, const Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class Solid {
public:
    Solid(IWorld* world, Rect rect);
    virtual ~Solid() = default;
    Solid(const Solid&) = delete;
    Solid& operator=(const Solid&) = delete;

    virtual SolidKind typeId() const = 0;
    // Once, with the solid's own property map, after the whole level is built.
    virtual void      link(const PropertyMap& properties);
    // Every full world step.
    virtual void      update(float dt);
    // The highlight overlay (every pass).
    virtual void      render(SpriteBatch& batch, int32_t pass);
    // Whether render draws nothing in `pass` but `filled`, one rectangle of
    // opaque colour (which then hides whatever it covers). Not by default.
    virtual bool      fillsOpaque(int32_t pass, Rect& filled) const;
    virtual int32_t   blockingSides() const;
    virtual int32_t   collisionLayer() const;
    virtual int32_t   slopeKind() const = 0;
    virtual bool      isOneWay() const = 0;
    virtual bool      isZone() const { return false; }
    // The colour index in the world palette's "solid" list; -1 for none.
    virtual int32_t   paletteIndex() const { return -1; }

    const Rect& rect() const { return rect_; }
    // Moves the solid; the world's copy of its rect follows.
    void        setRect(const Rect& r);
    bool        isSloped() const { return slopeKind() != kSlopeFlat; }
    // The height of the top surface at x (clamped to the solid's width).
    float       surfaceYAt(float x) const;
    // The upward unit normal of the top surface.
    Vec2        surfaceNormal() const;
    // Where the segment a-b first crosses an edge this solid blocks with, among
    // the edges that face a (a start inside a flat solid crosses none).
    SolidHit    intersectSegment(Vec2 a, Vec2 b, int32_t mask) const;

    IWorld*     world;           // not owned
    std::string name;
    int32_t     highlight = 0;   // > 0: red (1), green (2) or blue (3) overlay
    bool        enabled = true;  // collision ignores a disabled solid

private:
    Rect rect_;
};

// A floor, wall, one-way platform or slope, with the level keys it is built from.
class SolidBasic : public Solid {
public:
    SolidBasic(IWorld* world, Rect rect, bool oneWay, bool slope, bool slopeFlip, int32_t palette,
               bool outlineLeft, bool outlineRight, bool outlineBottom, bool icing, bool icingLeftCap,
               bool icingRightCap, std::string icingName);

    SolidKind typeId() const override { return kSolidBasic; }
    // Pass 0: one-way solids filled dark; pass 1: the light shape; pass 2: the
    // world palette's colour of solids that have one; then the highlight.
    void      render(SpriteBatch& batch, int32_t pass) override;
    // A flat, solid-from-all-sides shape without a highlight fills its rect
    // opaque in pass 1 while enabled, and in pass 2 when its palette colour is.
    bool      fillsOpaque(int32_t pass, Rect& filled) const override;
    int32_t   slopeKind() const override;
    bool      isOneWay() const override { return oneWay; }
    int32_t   paletteIndex() const override { return palette; }

    bool        oneWay;
    bool        slope;
    bool        slopeFlip;
    int32_t     palette;
    bool        outlineLeft, outlineRight, outlineBottom;
    bool        icing, icingLeftCap, icingRightCap;
    std::string icingName;

private:
    // Pass 2's colour: the world palette's "solid" colour of its index.
    Colour paletteFill() const;
};

// A slope drawn from whole 20-unit tiles at a 2:1 or 4:1 pitch; others show red.
bool isValidSlopeShape(const Rect& rect);
