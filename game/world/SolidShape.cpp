/*
 * Fills a solid as one rectangle or, when sloped, as triangles under its slope line. The caller
 * chooses pass and colour; full makes a difference only for one-way solids.
 */
#include "game/world/SolidShape.h"

#include "engine/render/SpriteBatch.h"
#include "game/world/Solid.h"

void drawSolidShape(SpriteBatch& batch, const Solid& solid, bool full, Colour colour)
{
    const Rect& r = solid.rect();
    const bool  band = solid.isOneWay() && !full;
    if (!solid.isSloped()) {
        batch.fillRect(band ? Rect(r.x, r.y, r.w, kOneWayBand) : r, colour);
        return;
    }
    // The slope line from a to b, and the corner under it that closes the triangle.
    const bool falls = solid.slopeKind() == kSlopeDown;
    const Vec2 a = falls ? r.topLeft() : r.bottomLeft();
    const Vec2 b = falls ? r.bottomRight() : r.topRight();
    const Vec2 corner = falls ? r.bottomLeft() : r.bottomRight();
    // The sloped band is a parallelogram, split along the line from a to b + down into two
    // triangles.
    if (band) {
        const Vec2 down(0.0f, kOneWayBand);
        batch.fillTriangle(a, b, b + down, colour);
        batch.fillTriangle(a, b + down, a + down, colour);
    } else {
        batch.fillTriangle(a, b, corner, colour);
    }
}
