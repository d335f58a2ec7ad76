#pragma once
// Composite shapes built only on the SpriteBatch's primitives: markers (arrow,
// cross), a thick line with a colour gradient, nine- and three-slice panels and
// bars, and a pie fill of a round sprite for cooldowns and meters. They keep no
// state and draw under the batch's current transform; quads use flags 0.
// A null batch draws nothing.

#include "engine/Colour.h"
#include "engine/Rect.h"
#include "engine/RenderTypes.h"
#include "engine/Vec2.h"

class SpriteBatch;

inline constexpr int   kRadialFillTriangles = 12;
inline constexpr float kThreeSliceMinWidth = 0.001f; // units: narrower draws nothing

// A line from → to with a closed triangular head headSize long and wide at to.
void drawArrow(SpriteBatch* batch, Vec2 from, Vec2 to, float headSize, Colour colour);
// The two diagonals of the square of side size centred on centre.
void drawCross(SpriteBatch* batch, Vec2 centre, float size, Colour colour);
// Two triangles width wide; the colour runs from the from edge to the to edge.
void drawThickLine(SpriteBatch* batch, Vec2 from, Vec2 to, float width, Colour fromColour, Colour toColour);
// Corners keep their size, edges stretch along, the centre both ways. A
// destination smaller than two borders gives mirrored middle cells.
void drawNineSlice(SpriteBatch* batch, const TextureRegion& region, const Rect& destination, float border,
                   Colour colour);
void drawNineSliceXY(SpriteBatch* batch, const TextureRegion& region, const Rect& destination, float borderX,
                     float borderY, Colour colour);
// Square caps (as wide as the destination is high) and a stretched middle;
// narrow destinations squeeze the two caps side by side.
void drawThreeSlice(SpriteBatch* batch, const TextureRegion& region, const Rect& destination, Colour colour);
// The pie from fromTurn to toTurn (turns; 0 straight up, growing clockwise) of a
// round sprite whose square maps onto the circle's bounding square.
void drawRadialFill(SpriteBatch* batch, const TextureRegion& region, Vec2 centre, float fromTurn, float toTurn,
                    Colour colour);
