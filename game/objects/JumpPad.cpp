/*
 * Works out the pad's look in link and its pressed state in each update, and render only reads the
 * results. Until link has run, the variant is 0 and the pad is drawn as its plain shape, so link
 * has to come before the first render.
 */
#include "game/objects/JumpPad.h"

#include "engine/render/SpriteBatch.h"
#include "game/objects/PadSprite.h"
#include "game/fx/SpriteLookup.h"
#include "game/objects/TrapArt.h"
#include "game/objects/TrapServices.h"
#include "game/world/IWorld.h"
#include "game/world/SolidShape.h"

namespace {

constexpr float kSpriteMargin = 20.0f; // world units around the pad

} // namespace

JumpPad::JumpPad(IWorld* world, Rect rect, bool slope_, bool slopeFlip_)
    : Solid(world, rect), slope(slope_), slopeFlip(slopeFlip_)
{
}

JumpPad* JumpPad::create(IWorld* world, Rect rect, bool slope, bool slopeFlip)
{
    return new JumpPad(world, rect, slope, slopeFlip);
}

int32_t JumpPad::slopeKind() const { return slope ? (slopeFlip ? kSlopeUp : kSlopeDown) : kSlopeFlat; }

void JumpPad::link(const PropertyMap&)
{
    tileVariant = padTileVariant(rect(), slope, true);
    // Here -1 covers both a missing world and no colour found below; the shadow then keeps its
    // initial white.
    const int32_t below = world ? world->padColourIndexBelow(*this) : -1;
    if (below != -1) shadowColour = worldColour(world, "outline", below);
}

void JumpPad::update(float) { pressed = world && isPlayerStandingOn(this, getPlayer(*world)); }

void JumpPad::render(SpriteBatch& batch, int32_t pass)
{
    const Rect r = rect().inflated(kSpriteMargin);
    if (pass == kSolidPassGlow && tileVariant == kPadFlat1x3)
        batch.drawRegion(sprite::region("trap_jumppad_1x3_shadow"), r, shadowColour);
    if (pass == kSolidPassTraps) {
        // The plain variant has no shape text to build a sprite name from, so the solid's own
        // shape is drawn.
        if (tileVariant == kPadPlain) drawSolidShape(batch, *this, true, colourWhite);
        else drawPadSprite(batch, world, r, tileVariant, true, pressed, slopeFlip);
    }
    Solid::render(batch, pass);
}
