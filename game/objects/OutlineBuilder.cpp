/*
 * Turns the side and icing flags of plain solids into brushes. build visits the solids in world
 * order and, for each, adds the outline first and the icing second; add names every brush from the
 * running count, so changing any order here renames brushes. Whether an edge is free is decided by
 * probing tile centres through isGroupTile, also outside the solid, which is how neighbouring
 * solids join without a line between them. A second build appends a second set unless
 * removeAutoBrushes runs in between.
 */
#include "game/objects/OutlineBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/assets/AssetNames.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Rect.h"
#include "game/objects/Brush.h"
#include "game/world/IWorld.h"
#include "game/world/Solid.h"

namespace {

constexpr float kHalfTile = kOutlineTile / 2.0f;
constexpr float kLevelTops = 0.001f; // world units: tops this close continue one surface
constexpr int32_t kNoGroup = -1;
constexpr int32_t kSteepStep = 4; // a 4:1 slope takes a piece every 4 columns, any other every 2
constexpr int32_t kShallowStep = 2;

const char* const kEdgeSprite = assetName(AssetName::auto_outline_left_1); // mirrored for right edges
const char* const kBottomSprite = assetName(AssetName::auto_outline_bottom_1);
const char* const kCornerSprite = assetName(AssetName::auto_outline_corner);
const char* const kInnerCornerSprite = assetName(AssetName::auto_outline_corner_inner);

// Decides which solids the probes can see at all. One that takes no part counts as empty space, so
// an outline is drawn along it.
bool takesPart(const Solid& t)
{
    return (t.typeId() == kSolidBasic || t.typeId() == kSolidDashpad) && !t.isOneWay();
}

int32_t groupOf(const Solid& t)
{
    return t.typeId() == kSolidBasic || t.typeId() == kSolidDashpad ? t.paletteIndex() : kNoGroup;
}

// col and row may lie outside the solid: with its left side at x = 100 and a width of 120, columns
// 0 to 2 have centres 120, 160 and 200, while -1 gives 80 and 3 gives 240, the neighbours' tiles.
Vec2 tileCentre(const Solid& s, int32_t col, int32_t row)
{
    return Vec2(s.rect().x + kOutlineTile * float(col) + kHalfTile, s.rect().y + kOutlineTile * float(row) + kHalfTile);
}

// Part tiles are dropped: a length of 100 gives 2, and the last 20 units get no piece of their
// own.
int32_t tilesIn(float length) { return int32_t(std::trunc(length / kOutlineTile)); }

} // namespace

bool isAutoBrushLayer(const std::string& layer) { return layer == kAutoOutlineLayer || layer == kAutoIcingLayer; }

OutlineBuilder::OutlineBuilder(IWorld& world_) : world(&world_) {}

std::string OutlineBuilder::nextName()
{
    // 24 bytes hold "auto" and the ten digits of the largest count. Three digits are a minimum, so
    // 999 is followed by "auto1000".
    char name[24];
    std::snprintf(name, sizeof name, "auto%03u", count++);
    return name;
}

bool OutlineBuilder::isGroupTile(const Solid& s, int32_t col, int32_t row) const
{
    const Vec2            p = tileCentre(s, col, row);
    std::vector<uint32_t> near;
    world->solidsNear(Rect(p.x, p.y, 0.0f, 0.0f), near);
    for (uint32_t i : near) {
        const Solid& t = *world->solids()[i];
        // solidsNear only gives candidates, hence the exact point test. The first participating
        // solid that holds the point decides, even if another one overlaps it there. Two solids
        // without a palette index compare equal at -1, which matters for icing, as that is built
        // for them too.
        if (takesPart(t) && t.rect().containsPoint(p)) return groupOf(s) == groupOf(t);
    }
    return false;
}

// Looks at the next column on the chosen side, in the tile's own row and in the row above. Groups
// play no part here: a neighbour with another palette index still continues the surface.
bool OutlineBuilder::needsIcingCap(const Solid& s, int32_t col, int32_t row, bool left) const
{
    const int32_t n = left ? col - 1 : col + 1;
    const Vec2    beside = tileCentre(s, n, row);
    const Vec2    above = tileCentre(s, n, row - 1);
    std::vector<uint32_t> near;
    world->solidsNear(Rect::fromPoints(above, beside), near);
    for (uint32_t i : near) {
        const Solid& t = *world->solids()[i];
        // s itself is skipped, or its own tiles would count as the continuation and suppress the
        // caps inside its width.
        if (&t == &s || !takesPart(t)) continue;
        // Holding the point is not enough, since a taller wall does that too; its top must also
        // match. With s's top at 200, one at 200.0005 continues it and one at 160 does not.
        if (t.rect().containsPoint(beside) && std::fabs(s.rect().y - t.rect().y) < kLevelTops) return false;
        if (t.rect().containsPoint(above) && t.isSloped()) return false;
    }
    return true;
}

void OutlineBuilder::add(const std::string& sprite, const char* layer, Vec2 at, bool hflip, bool vflip,
                         const Colour* tint)
{
    auto brush = std::make_unique<Brush>(*world, at, nextName(), layer, sprite, hflip, vflip);
    // Without a tint the brush keeps its own default, which is how icing is added.
    if (tint) brush->tint = *tint;
    world->brushes().push_back(std::move(brush));
}

void OutlineBuilder::build()
{
    // Plain solids are gathered first, then worked through; only the brush list grows meanwhile,
    // so the pointers stay valid.
    std::vector<const Solid*> plain;
    for (const auto& solid : world->solids())
        if (solid->typeId() == kSolidBasic && !solid->isOneWay()) plain.push_back(solid.get());
    for (const Solid* s : plain) {
        // Slopes get no outline, and neither do solids without a palette index, which have no
        // colour to look up. Both can still have icing.
        if (!s->isSloped() && s->paletteIndex() != kNoGroup) buildOutline(*s);
        const auto* basic = dynamic_cast<const SolidBasic*>(s);
        if (!basic || !basic->icing) continue;
        if (s->isSloped())
            buildSlopeIcing(*s);
        else
            buildFlatIcing(*s);
    }
}

void OutlineBuilder::buildOutline(const Solid& s)
{
    const auto* basic = dynamic_cast<const SolidBasic*>(&s);
    if (!basic) return;
    const Colour colour = theAssetStore ? theAssetStore->worldPalette(world->worldIndex()).colour(assetName(AssetName::outline), s.paletteIndex())
                                        : Palette::kMissingColour;
    const Rect    r = s.rect();
    const int32_t cols = tilesIn(r.w), rows = tilesIn(r.h);
    // Column -1 and column cols are the tiles just beside the solid, row rows the one just beneath
    // it.
    auto G = [&](int32_t c, int32_t row) { return isGroupTile(s, c, row); };

    for (int32_t row = 0; row < rows; ++row) {
        const float y = r.y + kOutlineTile * float(row);
        if (basic->outlineLeft && !G(-1, row)) add(kEdgeSprite, kAutoOutlineLayer, {r.x - kHalfTile, y}, false, false, &colour);
        if (basic->outlineRight && !G(cols, row))
            add(kEdgeSprite, kAutoOutlineLayer, {r.x + r.w - kHalfTile, y}, true, false, &colour);
        for (int32_t c = 0; c < cols; ++c) {
            // A solid of another group that overlaps this tile can be found first, and the tile
            // then makes no inner corners.
            if (!G(c, row)) continue;
            const Vec2 p(r.x + kOutlineTile * float(c), y);
            const bool below = G(c, row + 1);
            // An inner corner is a grid point with three of its four surrounding tiles in the
            // group. Only the tiles above the point test for it, so neighbours do not both add a
            // piece. These first two cases have the gap beside the upper tile, as where a wall
            // stands on a wider floor.
            if (!G(c - 1, row) && below && G(c - 1, row + 1))
                add(kInnerCornerSprite, kAutoOutlineLayer, p + Vec2(-kHalfTile, kHalfTile), true, true, &colour);
            if (!G(c + 1, row) && below && G(c + 1, row + 1))
                add(kInnerCornerSprite, kAutoOutlineLayer, p + Vec2(kHalfTile, kHalfTile), false, true, &colour);
            // Here the gap is diagonally below, as under an overhang beside its stem.
            if (G(c - 1, row) && below && !G(c - 1, row + 1))
                add(kInnerCornerSprite, kAutoOutlineLayer, p + Vec2(-kHalfTile, kHalfTile), true, false, &colour);
            if (G(c + 1, row) && below && !G(c + 1, row + 1))
                add(kInnerCornerSprite, kAutoOutlineLayer, p + Vec2(kHalfTile, kHalfTile), false, false, &colour);
        }
    }
    const float bottom = r.y + r.h - kHalfTile;
    if (basic->outlineBottom)
        for (int32_t c = 0; c < cols; ++c)
            if (!G(c, rows)) add(kBottomSprite, kAutoOutlineLayer, {r.x + kOutlineTile * float(c), bottom}, false, false, &colour);
    // An outer corner joins two lines, so both sides must be marked and both neighbours free;
    // otherwise it would end a line that was never drawn.
    if (basic->outlineLeft && basic->outlineBottom && !G(-1, rows - 1) && !G(0, rows))
        add(kCornerSprite, kAutoOutlineLayer, {r.x - kHalfTile, bottom}, false, true, &colour);
    if (basic->outlineRight && basic->outlineBottom && !G(cols, rows - 1) && !G(cols - 1, rows))
        add(kCornerSprite, kAutoOutlineLayer, {r.x + r.w - kHalfTile, bottom}, true, true, &colour);
}

void OutlineBuilder::buildFlatIcing(const Solid& s)
{
    // The cast relies on build, which calls this only after its dynamic_cast to SolidBasic
    // succeeded.
    const auto&       basic = static_cast<const SolidBasic&>(s);
    const Rect        r = s.rect();
    const int32_t     cols = tilesIn(r.w);
    const std::string flat = basic.icingName + "_1";
    const std::string cap = basic.icingName + "_end";
    const float       y = r.y - kHalfTile;
    // Icing is laid in runs of uncovered columns. With 5 columns and column 2 covered, the runs
    // are 0 to 1 and 3 to 4, and each end may get its own cap.
    bool              inRun = false;
    for (int32_t c = 0; c < cols; ++c) {
        const float x = r.x + kOutlineTile * float(c);
        // Only a tile of the same group on top interrupts the icing; a solid of another group
        // standing there does not.
        const bool  top = !isGroupTile(s, c, -1);
        if (top) {
            add(flat, kAutoIcingLayer, {x, y}, false, false, nullptr);
            if (!inRun && basic.icingLeftCap && needsIcingCap(s, c, 0, true))
                add(cap, kAutoIcingLayer, {x - kHalfTile, y}, true, false, nullptr);
            inRun = true;
        } else if (inRun) {
            if (basic.icingRightCap && needsIcingCap(s, c, 0, false)) add(cap, kAutoIcingLayer, {x, y}, false, false, nullptr);
            inRun = false;
        }
        // The run reaching the right edge: the test looks one column past the cap.
        if (c == cols - 1 && top && basic.icingRightCap && needsIcingCap(s, cols, 0, false))
            add(cap, kAutoIcingLayer, {r.x + kOutlineTile * float(cols), y}, false, false, nullptr);
    }
}

void OutlineBuilder::buildSlopeIcing(const Solid& s)
{
    const auto&   basic = static_cast<const SolidBasic&>(s);
    const Rect    r = s.rect();
    const int32_t cols = tilesIn(r.w), rows = tilesIn(r.h);
    // A zero height would divide by zero, so it counts as pitch 0 and takes the shallow step. 160
    // by 40 gives 4, while 120 by 40 gives 3 and so also steps by 2.
    const long    pitch = r.h == 0.0f ? 0 : std::lround(r.w / r.h); // halves away from zero
    const int32_t step = pitch == kSteepStep ? kSteepStep : kShallowStep;
    const std::string name = basic.icingName + "_" + std::to_string(step) + "_angle";
    const bool    falls = s.slopeKind() == kSlopeDown;
    // The row follows the surface from left to right, one row per piece. A rising 160 by 80 slope
    // has 4 columns and 2 rows: column 0 gets row 1, column 2 gets row 0.
    int32_t       row = falls ? 0 : rows - 1;
    const int32_t rowStep = falls ? 1 : -1;
    for (int32_t c = 0; c < cols; c += step) {
        add(name, kAutoIcingLayer, {r.x + kOutlineTile * float(c), r.y + kOutlineTile * float(row) - kHalfTile}, falls,
            false, nullptr);
        row += rowStep;
    }
}

void removeAutoBrushes(OutlineBuilder& builder)
{
    auto& brushes = builder.world->brushes();
    // Erasing destroys the brushes, so no pointer to one may be kept across this call.
    // builder.count is not set back, so a later build with the same builder goes on numbering.
    brushes.erase(std::remove_if(brushes.begin(), brushes.end(),
                                 [](const std::unique_ptr<Brush>& b) { return isAutoBrushLayer(b->layer); }),
                  brushes.end());
}
