/*
 * Settles a pad's look in link and draws it from that: link picks the tile variant from the pad's
 * rect and slope and the fill colour from the world, update refreshes pressed, and render reads
 * all three. Until link has run, the pad keeps variant 0 and no palette colour.
 */
#include "game/objects/DashPad.h"

#include "game/objects/PadSprite.h"
#include "game/objects/TrapArt.h"
#include "game/objects/TrapServices.h"
#include "game/world/IWorld.h"
#include "game/world/SolidShape.h"

namespace {

constexpr float   kSpriteMargin   = 20.0f;  // world units around the pad
constexpr float   kSpriteHeightAdjust = 20.0f; // taller for the sloped pad, shorter for the flat one
constexpr uint8_t kUncolouredGrey = 160;

} // namespace

DashPad::DashPad(IWorld* world, Rect rect, bool slope_, bool slopeFlip_, bool platform_)
    : Solid(world, rect), slope(slope_), slopeFlip(slopeFlip_), platform(platform_)
{
}

DashPad* DashPad::create(IWorld* world, Rect rect, bool slope, bool slopeFlip, bool platform)
{
    return new DashPad(world, rect, slope, slopeFlip, platform);
}

// slopeFlip has no say here unless the pad is sloped.
int32_t DashPad::slopeKind() const { return slope ? (slopeFlip ? kSlopeUp : kSlopeDown) : kSlopeFlat; }

void DashPad::link(const PropertyMap&)
{
    tileVariant = padTileVariant(rect(), slope, false);
    colourIndex = platform || !world ? -1 : world->padColourIndexBelow(*this);
}

void DashPad::update(float) { pressed = world && isPlayerStandingOn(this, getPlayer(*world)); }

void DashPad::render(SpriteBatch& batch, int32_t pass)
{
    if (pass == kSolidPassTraps) {
        if (!platform) {
            const Colour fill =
                colourIndex == -1 ? Colour::grey(kUncolouredGrey, 255) : worldColour(world, "solid", colourIndex);
            drawSolidShape(batch, *this, true, fill);
        }
        // Variant 0 gets no sprite: a white shape covers the fill instead.
        if (tileVariant == 0) {
            drawSolidShape(batch, *this, true, colourWhite);
        } else {
            // After the margin only the height changes, so the top edge stays and the bottom one
            // moves: a pad 120 by 40 becomes 160 by 80, then 100 high for kPadSlope1x3 or 60 for
            // kPadFlat1x3.
            Rect r = rect().inflated(kSpriteMargin);
            if (tileVariant == kPadSlope1x3) r.h += kSpriteHeightAdjust;
            if (tileVariant == kPadFlat1x3) r.h -= kSpriteHeightAdjust;
            drawPadSprite(batch, world, r, tileVariant, false, pressed, slopeFlip);
        }
    }
    Solid::render(batch, pass);
}
