#pragma once
// Composite shapes built only on the SpriteBatch's primitives: markers (arrow,
// cross) and a pie fill of a round sprite for cooldowns and meters here; the
// thick line with a colour gradient and the nine- and three-slice panels and
// bars are SpriteBatch members, defined in CompositeDraw.cpp beside these.
// They keep no state and draw under the batch's current transform; quads use
// flags 0. A null batch draws nothing.

#include "engine/core/Colour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/render/RenderTypes.h"

class SpriteBatch;

inline constexpr int   kRadialFillTriangles = 12;
inline constexpr float kThreeSliceMinWidth = 0.001f; // units: narrower draws nothing

// A line from → to with a closed triangular head headSize long and wide at to.
void drawArrow(SpriteBatch* batch, Vec2 from, Vec2 to, float headSize, Colour colour);
// The two diagonals of the square of side size centred on centre.
void drawCross(SpriteBatch* batch, Vec2 centre, float size, Colour colour);
// The pie from fromTurn to toTurn (turns; 0 straight up, growing clockwise) of a
// round sprite whose square maps onto the circle's bounding square.
void drawRadialFill(SpriteBatch* batch, const TextureRegion& region, Vec2 centre, float fromTurn, float toTurn,
                    Colour colour);
