#pragma once
// The outline and icing brushes of a level, made when the level starts. Level
// designers mark per plain solid which sides get a drawn outline and whether
// its top gets icing; the builder walks each solid on a grid of 40-unit tiles
// anchored at its top-left corner and adds ordinary brushes on the two
// automatic layers: outline pieces along free left, right and bottom edges
// with outer and inner corners, tinted with the world palette's "outline"
// colour of the solid's palette index; icing pieces along the free top with
// end caps, or one slope piece every 2 or 4 columns on a slope.
//
// Solids of one group share edges without outlines between them: a plain
// solid's group is its palette index, a dash pad's (solid kind 4) is the
// colour index it reports as its palette index, any other solid has none.
// One-way platforms take no part. The brushes are appended in a fixed order,
// solid by solid, which fixes their names ("auto000", "auto001" ...) and
// their drawing order within a layer.

#include <cstdint>
#include <string>

#include "engine/core/Colour.h"
#include "engine/core/Vec2.h"

class IWorld;
class Solid;

inline constexpr float kOutlineTile = 40.0f; // world units

// "auto_outline" or "auto_icing".
bool isAutoBrushLayer(const std::string& layer);

class OutlineBuilder {
public:
    explicit OutlineBuilder(IWorld& world);

    // Appends the brushes of every plain solid to the world's brush list.
    void        build();
    // "auto%03d" of the running count, then the count moves on.
    std::string nextName();
    // The centre of tile (col, row) of s lies in a solid (s itself counts) of s's group.
    bool        isGroupTile(const Solid& s, int32_t col, int32_t row) const;
    // No other solid continues the top beside the tile (col, row) on that side,
    // neither level with s's top nor as a slope rising from the row above.
    bool        needsIcingCap(const Solid& s, int32_t col, int32_t row, bool left) const;

    IWorld* world; // not owned
    uint32_t   count = 0;

private:
    void buildOutline(const Solid& s);
    void buildFlatIcing(const Solid& s);
    void buildSlopeIcing(const Solid& s);
    void add(const std::string& sprite, const char* layer, Vec2 at, bool hflip, bool vflip, const Colour* tint);
};

// Deletes the brushes of the automatic layers; the others keep their order.
void removeAutoBrushes(OutlineBuilder& builder);
