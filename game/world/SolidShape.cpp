#include "game/world/SolidShape.h"

#include "engine/render/SpriteBatch.h"
#include "game/world/Solid.h"

void drawSolidShape(SpriteBatch& batch, const Solid& solid, bool full, Colour colour)
{
    const Rect& r = solid.rect();
    const bool  band = solid.isOneWay() && !full;
    switch (solid.slopeKind()) {
        case kSlopeDown: {
            const Vec2 topLeft = r.topLeft(), bottomRight = r.bottomRight();
            if (band) {
                const Vec2 down(0.0f, kOneWayBand);
                batch.fillTriangle(topLeft, bottomRight, bottomRight + down, colour);
                batch.fillTriangle(topLeft, bottomRight + down, topLeft + down, colour);
            } else {
                batch.fillTriangle(topLeft, bottomRight, r.bottomLeft(), colour);
            }
            break;
        }
        case kSlopeUp: {
            const Vec2 bottomLeft = r.bottomLeft(), topRight = r.topRight();
            if (band) {
                const Vec2 down(0.0f, kOneWayBand);
                batch.fillTriangle(bottomLeft, topRight, topRight + down, colour);
                batch.fillTriangle(bottomLeft, topRight + down, bottomLeft + down, colour);
            } else {
                batch.fillTriangle(bottomLeft, topRight, r.bottomRight(), colour);
            }
            break;
        }
        default:
            batch.fillRect(band ? Rect(r.x, r.y, r.w, kOneWayBand) : r, colour);
            break;
    }
}
