/*
 * Builds compound shapes from the batch's lines, gradient triangles, textured regions and raw
 * vertices. The free functions return at once on a null batch, while the SpriteBatch members draw
 * through their own batch. Both slicing members report the whole panel first, then raise slicing_
 * around their drawRegion calls and lower it at the end, so a return added in between would leave
 * the flag raised.
 */
#include "engine/render/CompositeDraw.h"

#include "engine/render/SpriteBatch.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;

} // namespace

void drawArrow(SpriteBatch* batch, Vec2 from, Vec2 to, float headSize, Colour colour)
{
    if (!batch) return;
    // With from (0, 0), to (10, 0) and headSize 4, d is (1, 0) and p is (0, 1): the base lies at
    // (6, 0) and the corners at (6, 2) and (6, -2).
    const Vec2 d = (to - from).normalized();
    const Vec2 p(-d.y, d.x);
    const Vec2 base = to - d * headSize;
    const Vec2 c1 = base + p * (headSize * 0.5f);
    const Vec2 c2 = base - p * (headSize * 0.5f);
    batch->drawLine(from, to, colour);
    batch->drawLine(to, c1, colour);
    batch->drawLine(to, c2, colour);
    batch->drawLine(c1, c2, colour);
}

void drawCross(SpriteBatch* batch, Vec2 centre, float size, Colour colour)
{
    if (!batch) return;
    const Rect r(centre.x - size / 2.0f, centre.y - size / 2.0f, size, size);
    batch->drawLine(r.topLeft(), r.bottomRight(), colour);
    batch->drawLine(r.topRight(), r.bottomLeft(), colour);
}

// The colour runs from the from edge to the to edge.
void SpriteBatch::drawThickLine(Vec2 from, Vec2 to, float width, Colour fromColour, Colour toColour)
{
    // half reaches from the centre line to one long side. A line from (0, 0) to (10, 0) of width 4
    // gets half (0, 2), so its corners lie at y -2 and 2.
    const Vec2 d = (to - from).normalized();
    const Vec2 half = Vec2(-d.y, d.x) * (width / 2.0f);
    const Vec2 a1 = from - half, a2 = from + half, b1 = to - half, b2 = to + half;
    // The two triangles share the diagonal a1 to b2 with the same colours at both ends, so the
    // gradient runs on without a seam.
    fillTriangleGradient(a1, fromColour, a2, fromColour, b2, toColour);
    fillTriangleGradient(a1, fromColour, b2, toColour, b1, toColour);
}

void SpriteBatch::drawNineSlice(const TextureRegion& region, const Rect& destination, float border, Colour colour)
{
    drawNineSliceXY(region, destination, border, border, colour);
}

// Corners keep their size, edges stretch along, the centre both ways. A
// destination smaller than two borders gives mirrored middle cells.
void SpriteBatch::drawNineSliceXY(const TextureRegion& region, const Rect& dest, float bx, float by, Colour colour)
{
    reportSliced(region, dest, colour);
    slicing_ = true;
    const float w = region.width, h = region.height;
    // Four cuts per axis bound three cells. A 32 wide region with bx 8 cuts at 0, 8, 24 and 32; on
    // a destination at x 100, 100 wide, the cuts fall at 100, 108, 192 and 200, so 16 source units
    // stretch over 84.
    const float srcX[4] = {0.0f, bx, w - bx, w};
    const float srcY[4] = {0.0f, by, h - by, h};
    const float dstX[4] = {dest.x, dest.x + bx, dest.right() - bx, dest.right()};
    const float dstY[4] = {dest.y, dest.y + by, dest.bottom() - by, dest.bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect source(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
            const Rect cell(dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]);
            drawRegion(TextureRegion::subRegion(region, source), cell, colour, 0);
        }
    }
    slicing_ = false;
}

// Square caps as wide as the destination is high and a stretched middle;
// narrow destinations squeeze the two caps side by side.
void SpriteBatch::drawThreeSlice(const TextureRegion& region, const Rect& dest, Colour colour)
{
    // Must stay ahead of reportSliced, so that a bar too narrow to draw is not reported either.
    if (dest.w < kThreeSliceMinWidth) return;
    reportSliced(region, dest, colour);
    slicing_ = true;
    const float w = region.width, h = region.height;
    float cap = dest.h;
    float middle = dest.w - 2.0f * dest.h;
    // A 100 by 20 bar gets caps of 20 and a middle of 60; a 30 by 20 bar gets two caps of 15 and
    // no middle. The source caps stay h by h squares, so narrow bars squash them.
    if (dest.w <= 2.0f * dest.h) {
        cap = dest.w / 2.0f;
        middle = 0.0f;
    }
    drawRegion(TextureRegion::subRegion(region, Rect(0.0f, 0.0f, h, h)), Rect(dest.x, dest.y, cap, dest.h), colour,
               0);
    drawRegion(TextureRegion::subRegion(region, Rect(w - h, 0.0f, h, h)), Rect(dest.right() - cap, dest.y, cap, dest.h),
               colour, 0);
    if (middle >= kThreeSliceMinWidth)
        drawRegion(TextureRegion::subRegion(region, Rect(h, 0.0f, w - 2.0f * h, h)),
                   Rect(dest.x + cap, dest.y, middle, dest.h), colour, 0);
    slicing_ = false;
}

void drawRadialFill(SpriteBatch* batch, const TextureRegion& region, Vec2 centre, float fromTurn, float toTurn,
                    Colour colour)
{
    if (!batch) return;
    const float radius = region.width / 2.0f;
    // Signed angle of one slice: half a turn over 12 triangles is 15 degrees each. The triangle
    // count is fixed, so wider pies get coarser rims.
    const float step = (toTurn - fromTurn) * kTwoPi / float(kRadialFillTriangles);
    // Taking off a quarter turn makes turn 0 point up instead of along +x.
    const float start = fromTurn * kTwoPi - kHalfPi;
    for (int i = 0; i < kRadialFillTriangles; ++i) {
        const float a = start + float(i) * step;
        // The zero vector is the pie's centre. Halving a direction and adding 0.5 turns -1..1 into
        // 0..1 across the region, so straight up (0, -1) samples (0.5, 0), the middle of the top
        // edge.
        const Vec2 directions[3] = {Vec2(), Vec2::unitFromAngle(a), Vec2::unitFromAngle(a + step)};
        BatchVertex vertices[3];
        for (int v = 0; v < 3; ++v) {
            const Vec2 uv = TextureRegion::uvAt(region, directions[v] * 0.5f + Vec2(0.5f, 0.5f));
            makeBatchVertex(vertices[v], centre + directions[v] * radius, colour, uv);
        }
        batch->drawVertices(vertices, 3, &region, PrimitiveKind::Triangles);
    }
}
