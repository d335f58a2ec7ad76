/*
 * Answers geometry questions about one solid (surface height, normal, blocking sides, segment
 * hits) and draws it pass by pass. The base answers derive from the rectangle and the virtual
 * slopeKind and isOneWay, so a subclass that changes those two changes blocking, layer and hits
 * together. SolidBasic supplies them from its constructor flags, paints its shape in passes 0 to 2
 * and then lets the base render lay the highlight on top.
 */
#include "game/world/Solid.h"

#include <cmath>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Shapes.h"
#include "engine/render/SpriteBatch.h"
#include "game/world/IWorld.h"
#include "game/world/SolidShape.h"

namespace {

constexpr uint8_t kHighlightAlpha = 128;
constexpr uint8_t kSolidLight = 160;    // grey of the plain shape
constexpr uint8_t kSolidDark = 64;      // grey of one-way platforms' fill
constexpr uint8_t kDisabledAlpha = 128; // a disabled solid shows half transparent
constexpr float   kSlopeTile = 20.0f;   // world units a valid slope is built from

const Colour kHighlightColours[3] = {{255, 0, 0, kHighlightAlpha}, {0, 255, 0, kHighlightAlpha},
                                     {0, 0, 255, kHighlightAlpha}};

} // namespace

Solid::Solid(IWorld* world_, Rect rect) : world(world_), rect_(rect) {}

void Solid::setRect(const Rect& r)
{
    rect_ = r;
    // The new rectangle is stored first, so whatever the world reads from *this is already
    // current.
    if (world) world->onSolidMoved(*this);
}

void Solid::link(const PropertyMap&) {}

void Solid::update(float) {}

void Solid::render(SpriteBatch& batch, int32_t)
{
    // highlight counts from 1, so 1 picks entry 0; the range test also keeps the index inside the
    // table.
    if (highlight >= 1 && highlight <= 3) batch.fillRect(rect_, kHighlightColours[highlight - 1]);
}

bool Solid::fillsOpaque(int32_t, Rect&) const { return false; }

// 15 is 1 + 2 + 4 + 8, all four sides; one-way platforms and slopes block at the top only.
int32_t Solid::blockingSides() const { return isOneWay() || isSloped() ? 1 : 15; }

int32_t Solid::collisionLayer() const { return isOneWay() ? kLayerOneWay : kLayerSolid; }

float Solid::surfaceYAt(float x) const
{
    // Clamping makes an x beside the solid read the nearer end. With x 100, y 200, w 40 and h 20,
    // a query at 110 gives t = 0.25: 205 on a falling slope, 215 on a rising one.
    const float t = clamp(inverseLerp(x, rect_.x, rect_.x + rect_.w), 0.0f, 1.0f);
    switch (slopeKind()) {
        case kSlopeDown: return rect_.y + t * rect_.h;
        case kSlopeUp: return rect_.y + rect_.h - t * rect_.h;
        default: return rect_.y;
    }
}

Vec2 Solid::surfaceNormal() const
{
    // The slope line's direction turned a quarter: (h, -w) is perpendicular to (w, h), and the
    // negative y points up. A falling 40 by 20 slope gives about (0.45, -0.89).
    switch (slopeKind()) {
        case kSlopeDown: return Vec2(rect_.h, -rect_.w).normalized();
        case kSlopeUp: return Vec2(-rect_.h, -rect_.w).normalized();
        default: return {0.0f, -1.0f};
    }
}

SolidHit Solid::intersectSegment(Vec2 a, Vec2 b, int32_t mask) const
{
    SolidHit result;
    // Layer 0 shares no bit with any mask, so such solids are never hit.
    if (!(mask & collisionLayer())) return result;
    const Segment ray(a, b);
    const Rect&   r = rect_;
    // A slope is tested by its surface line alone, without asking which side a lies on.
    if (isSloped()) {
        const Segment line = slopeKind() == kSlopeDown ? Segment({r.x, r.y}, {r.right(), r.bottom()})
                                                       : Segment({r.x, r.bottom()}, {r.right(), r.y});
        Vec2 crossing;
        if (ray.intersects(line, &crossing)) {
            result = {true, crossing, (crossing - a).length(), this, 1};
        }
        return result;
    }
    // The edges that block and face the segment's start, in a fixed order; the
    // nearest crossing wins, the earlier edge on a tie.
    struct Edge {
        int32_t side;
        // True only when a lies strictly outside the rectangle beyond this edge.
        bool    faces;
        Segment segment;
    };
    const int32_t sides = blockingSides();
    // From (0, 0) towards a rectangle at (10, 10), only the top and left edges face the start. A
    // segment through that corner crosses both at equal distance and reports side 1.
    const Edge    edges[4] = {
        {1, a.y < r.y, Segment({r.x, r.y}, {r.right(), r.y})},
        {2, a.x > r.right(), Segment({r.right(), r.y}, {r.right(), r.bottom()})},
        {4, a.y > r.bottom(), Segment({r.x, r.bottom()}, {r.right(), r.bottom()})},
        {8, a.x < r.x, Segment({r.x, r.y}, {r.x, r.bottom()})},
    };
    for (const Edge& e : edges) {
        if (!(sides & e.side) || !e.faces) continue;
        Vec2 crossing;
        if (!ray.intersects(e.segment, &crossing)) continue;
        const float distance = (crossing - a).length();
        if (!result.hit || distance < result.distance) result = {true, crossing, distance, this, e.side};
    }
    return result;
}

SolidBasic::SolidBasic(IWorld* world, Rect rect, bool oneWay_, bool slope_, bool slopeFlip_, int32_t palette_,
                       bool outlineLeft_, bool outlineRight_, bool outlineBottom_, bool icing_, bool icingLeftCap_,
                       bool icingRightCap_, std::string icingName_)
    : Solid(world, rect), oneWay(oneWay_), slope(slope_), slopeFlip(slopeFlip_), palette(palette_),
      outlineLeft(outlineLeft_), outlineRight(outlineRight_), outlineBottom(outlineBottom_), icing(icing_),
      icingLeftCap(icingLeftCap_), icingRightCap(icingRightCap_), icingName(std::move(icingName_))
{
}

int32_t SolidBasic::slopeKind() const { return slope ? (slopeFlip ? kSlopeUp : kSlopeDown) : kSlopeFlat; }

bool isValidSlopeShape(const Rect& rect)
{
    // Sizes are rounded to tiles and both counts must be even: 80 by 40 gives 4 and 2 at pitch 2
    // and passes, 80 by 20 gives an odd height and fails. Zero height gets pitch 0, which avoids
    // the division and fails too.
    const long tilesWide = std::lround(rect.w / kSlopeTile);
    const long tilesHigh = std::lround(rect.h / kSlopeTile);
    const long pitch = rect.h == 0.0f ? 0 : std::lround(rect.w / rect.h);
    return tilesWide % 2 == 0 && tilesHigh % 2 == 0 && (pitch == 2 || pitch == 4);
}

void SolidBasic::render(SpriteBatch& batch, int32_t pass)
{
    const uint8_t alpha = enabled ? 255 : kDisabledAlpha;
    Colour        light = Colour::grey(kSolidLight, alpha);
    Colour        dark = Colour::grey(kSolidDark, alpha);
    if (isSloped() && !isValidSlopeShape(rect())) {
        // withAlpha comes after the blend, so the tint cannot alter the transparency that marks a
        // disabled solid.
        light = Colour::withAlpha(Colour::lerp(light, colourRed, 0.5f), alpha);
        dark = Colour::withAlpha(Colour::lerp(dark, colourRed, 0.5f), alpha);
    }
    if (pass == 0 && oneWay) drawSolidShape(batch, *this, true, dark);
    // Not full, so a one-way solid gets only its light band here, over the dark fill of pass 0.
    if (pass == 1) drawSolidShape(batch, *this, false, light);
    if (pass == 2 && !oneWay && palette != -1) drawSolidShape(batch, *this, false, paletteFill());
    Solid::render(batch, pass);
}

Colour SolidBasic::paletteFill() const
{
    const int32_t worldIndex = world ? world->worldIndex() : 0;
    return theAssetStore ? theAssetStore->worldPalette(worldIndex).colour("solid", palette) : Palette::kMissingColour;
}

bool SolidBasic::fillsOpaque(int32_t pass, Rect& filled) const
{
    // Keep this in step with render: one-way solids paint only a band in pass 1, slopes leave a
    // corner bare, and a highlight adds a translucent layer. filled stays untouched when the
    // answer is false.
    if (oneWay || isSloped() || (highlight >= 1 && highlight <= 3)) return false;
    const bool opaque = (pass == 1 && enabled) || (pass == 2 && palette != -1 && paletteFill().a == 255);
    if (opaque) filled = rect();
    return opaque;
}
