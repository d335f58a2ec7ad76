#pragma once
// What the dash pad and the jump pad share: the tile variant that picks their
// sprite from the pad's size in 40-unit tiles, and the animated pad sprite
// itself (four frames, 20 steps each; the jump pad's run backwards).

#include <cstdint>

#include "engine/core/Rect.h"

class IWorld;
class SpriteBatch;

inline constexpr int32_t kPadPlain      = 0; // no sprite: the plain shape
inline constexpr int32_t kPadFlat1x3    = 1;
inline constexpr int32_t kPadSlope1x3   = 2;
inline constexpr int32_t kPadSlope2x3   = 3; // jump pads only

// w and h in whole tiles (rounded): a sloped 3 x 1 pad 2, a sloped 3 x 2 pad 3
// (jump pads) or 0 (dash pads), a flat 3 x 1 pad 1, anything else 0.
int32_t padTileVariant(const Rect& rect, bool sloped, bool jumpPad);

// "trap_dashpad_" or "trap_jumppad_" + the variant's shape + "_" + the frame
// number, "_active" while pressed, for a variant above 0.
const char* padVariantShape(int32_t variant);
int32_t     padFrameNumber(int32_t worldFrames, bool jumpPad);

// The pad's sprite in rect (white, mirrored when flipped).
void drawPadSprite(SpriteBatch& batch, const IWorld* world, const Rect& rect, int32_t variant, bool jumpPad,
                   bool pressed, bool flipped);
