/*
 * Picks a pad's sprite in two stages: padTileVariant sorts its size into a variant, meant to be
 * kept by the pad, and drawPadSprite builds the sprite name from that variant, the frame and the
 * pressed state. The frame comes from the world's counter, so pads of one sort animate in step.
 */
#include "game/objects/PadSprite.h"

#include <cmath>
#include <string>

#include "engine/render/SpriteBatch.h"
#include "game/fx/SpriteLookup.h"
#include "game/objects/TrapArt.h"
#include "game/world/IWorld.h"

namespace {

constexpr float   kPadTile        = 40.0f; // world units
constexpr int32_t kPadFrameSteps  = 20;    // steps per frame
constexpr int32_t kPadFrameCount  = 4;
constexpr int     kMirrorX        = 1;

} // namespace

int32_t padTileVariant(const Rect& rect, bool sloped, bool jumpPad)
{
    // Rounding absorbs small size errors: a width of 118 still counts as 3 tiles.
    const long w = std::lround(rect.w / kPadTile);
    const long h = std::lround(rect.h / kPadTile);
    if (sloped && w == 3 && h == 1) return kPadSlope1x3;
    if (sloped && w == 3 && h == 2) return jumpPad ? kPadSlope2x3 : kPadPlain;
    if (!sloped && w == 3 && h == 1) return kPadFlat1x3;
    return kPadPlain;
}

const char* padVariantShape(int32_t variant)
{
    switch (variant) {
    case kPadFlat1x3: return "1x3";
    case kPadSlope1x3: return "1x3_angle";
    case kPadSlope2x3: return "2x3_angle";
    default: return "";
    }
}

int32_t padFrameNumber(int32_t worldFrames, bool jumpPad)
{
    // At world frame 45, f is 2, which gives frame 3 for a dash pad and 2 for a jump pad.
    const int32_t f = (worldFrames / kPadFrameSteps) % kPadFrameCount;
    return jumpPad ? kPadFrameCount - f : f + 1;
}

void drawPadSprite(SpriteBatch& batch, const IWorld* world, const Rect& rect, int32_t variant, bool jumpPad,
                   bool pressed, bool flipped)
{
    // Without a world the animation stays at its first step.
    const int32_t frames = world ? world->frameCount() : 0;
    std::string   name = jumpPad ? "trap_jumppad_" : "trap_dashpad_";
    name += padVariantShape(variant);
    name += "_" + std::to_string(padFrameNumber(frames, jumpPad));
    if (pressed) name += "_active";
    batch.drawRegion(sprite::region(name), rect, colourWhite, flipped ? kMirrorX : 0);
}
