// Composite shapes: the vertices each one hands to the batch.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/CompositeDraw.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"

namespace {

// Checks the geometry of composite shapes by reading the batch's pending vertices back before they
// are flushed. The fixture sets a recording device as the global one before it makes the batch,
// and takes them down in reverse order. Lines use two vertices and quads six, so the tests find
// corners by index; flushPending between two shapes makes the indices start from 0 again. The base
// region begins at (64, 32) of a 256 x 256 texture, which is the offset in the expected u and v.
class CompositeDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setRenderDevice(&device);
        batch = std::make_unique<SpriteBatch>(4000);
        region.textureId = 42;
        region.textureWidth = region.textureHeight = 256.0f;
        region.x = 64.0f;
        region.y = 32.0f;
    }
    void TearDown() override
    {
        batch.reset();
        setRenderDevice(nullptr);
    }
    TextureRegion regionOfSize(float w, float h)
    {
        // The rectangle is relative to the base region, so the result starts at (64, 32) too, not
        // at the corner of the texture.
        TextureRegion r = TextureRegion::subRegion(region, Rect(0, 0, w, h));
        return r;
    }
    Vec2 at(int i) const { return {batch->vertexAt(i)->x, batch->vertexAt(i)->y}; }
    // Size of quad q of the pending vertices (corners 0 and 2 are opposite).
    Vec2 quadSize(int q) const
    {
        // Quad q fills vertices 6q to 6q + 5. The difference keeps its sign, so a mirrored quad
        // reports a negative size.
        const Vec2 a = at(q * 6), b = at(q * 6 + 2);
        return {b.x - a.x, b.y - a.y};
    }
    void expectAt(int i, Vec2 p) const
    {
        EXPECT_NEAR(at(i).x, p.x, 1e-4f) << "vertex " << i;
        EXPECT_NEAR(at(i).y, p.y, 1e-4f) << "vertex " << i;
    }

    RecordingRenderDevice        device;
    std::unique_ptr<SpriteBatch> batch;
    TextureRegion                region;
};

TEST_F(CompositeDrawTest, ArrowShaftAndClosedHead)
{
    drawArrow(batch.get(), Vec2(0, 0), Vec2(100, 0), 20.0f, colourRed);
    ASSERT_EQ(batch->vertexCount(), 8);
    // Four lines: the shaft, two barbs from the tip and the line that closes the head. With size
    // 20 the barbs end 20 behind the tip and 10 to either side.
    const Vec2 expected[8] = {{0, 0}, {100, 0}, {100, 0}, {80, 10}, {100, 0}, {80, -10}, {80, 10}, {80, -10}};
    for (int i = 0; i < 8; ++i) expectAt(i, expected[i]);
}

TEST_F(CompositeDrawTest, CrossDiagonals)
{
    drawCross(batch.get(), Vec2(50, 50), 10.0f, colourGreen);
    ASSERT_EQ(batch->vertexCount(), 4);
    // The size is the full width of the cross: 10 around 50 reaches from 45 to 55.
    const Vec2 expected[4] = {{45, 45}, {55, 55}, {55, 45}, {45, 55}};
    for (int i = 0; i < 4; ++i) expectAt(i, expected[i]);
}

TEST_F(CompositeDrawTest, ThickLineGradient)
{
    batch->drawThickLine(Vec2(10, 20), Vec2(10, 120), 8.0f, colourRed, colourBlue);
    ASSERT_EQ(batch->vertexCount(), 6);
    // Going down, the perpendicular (-d.y, d.x) points to -x.
    const Vec2 a1(14, 20), a2(6, 20), b1(14, 120), b2(6, 120);
    // Half of the width 8 lies on each side of x = 10, giving 14 and 6. The two triangles share
    // the diagonal from a1 to b2.
    const Vec2 expected[6] = {a1, a2, b2, a1, b2, b1};
    const bool fromColour[6] = {true, true, false, true, false, false};
    for (int i = 0; i < 6; ++i) {
        expectAt(i, expected[i]);
        EXPECT_FLOAT_EQ(batch->vertexAt(i)->r, fromColour[i] ? 1.0f : 0.0f) << i;
        EXPECT_FLOAT_EQ(batch->vertexAt(i)->b, fromColour[i] ? 0.0f : 1.0f) << i;
    }
}

TEST_F(CompositeDrawTest, NineSliceCells)
{
    batch->drawNineSlice(regionOfSize(30, 30), Rect(100, 200, 100, 50), 10.0f, colourWhite);
    ASSERT_EQ(batch->vertexCount(), 9 * 6);
    // Cells come row by row from the top left. The corners keep the border size and the middle
    // takes the rest: 100 - 2 * 10 = 80 wide and 50 - 2 * 10 = 30 high.
    const Vec2 sizes[9] = {{10, 10}, {80, 10}, {10, 10}, {10, 30}, {80, 30}, {10, 30}, {10, 10}, {80, 10}, {10, 10}};
    for (int q = 0; q < 9; ++q) {
        EXPECT_NEAR(quadSize(q).x, sizes[q].x, 1e-4f) << q;
        EXPECT_NEAR(quadSize(q).y, sizes[q].y, 1e-4f) << q;
    }
    expectAt(0, Vec2(100, 200));
    expectAt(8 * 6 + 2, Vec2(200, 250));
    // The bottom-right cell samples the bottom-right 10 x 10 of the region.
    const BatchVertex& v = *batch->vertexAt(8 * 6);
    // The last cell starts one border before the region's end, at 30 - 10 = 20.
    EXPECT_FLOAT_EQ(v.u, (64.0f + 20.0f) / 256.0f);
    EXPECT_FLOAT_EQ(v.v, (32.0f + 20.0f) / 256.0f);

    // Separate borders, and a destination smaller than two borders mirrors the middle.
    batch->flushPending();
    batch->drawNineSliceXY(regionOfSize(30, 30), Rect(0, 0, 12, 100), 10.0f, 5.0f, colourWhite);
    EXPECT_NEAR(quadSize(0).y, 5.0f, 1e-4f);
    // The middle width is 12 - 2 * 10 = -8; it is not clamped to zero.
    EXPECT_NEAR(quadSize(1).x, -8.0f, 1e-4f);
}

TEST_F(CompositeDrawTest, ThreeSliceCapsAndMiddle)
{
    const TextureRegion bar = regionOfSize(120, 20);
    batch->drawThreeSlice(bar, Rect(0, 0, 100, 40), colourWhite);
    ASSERT_EQ(batch->vertexCount(), 18);
    // The 20 x 20 caps are scaled to the height of 40 and so become 40 wide, which leaves 100 - 80
    // = 20 for the middle. The order is left cap, right cap, middle: the second quad starts at x =
    // 60, the third at x = 40.
    EXPECT_NEAR(quadSize(0).x, 40.0f, 1e-4f);
    EXPECT_NEAR(quadSize(1).x, 40.0f, 1e-4f);
    EXPECT_NEAR(quadSize(2).x, 20.0f, 1e-4f);
    expectAt(6, Vec2(60, 0)) ;
    expectAt(12, Vec2(40, 0));
    // The right cap samples the region's last 20 x 20.
    EXPECT_FLOAT_EQ(batch->vertexAt(6)->u, (64.0f + 100.0f) / 256.0f);

    batch->flushPending();
    batch->drawThreeSlice(bar, Rect(0, 0, 60, 40), colourWhite);
    ASSERT_EQ(batch->vertexCount(), 12) << "caps squeezed side by side, no middle";
    // Two caps of 40 do not fit into 60, so each gets half the width.
    EXPECT_NEAR(quadSize(0).x, 30.0f, 1e-4f);
    EXPECT_NEAR(quadSize(1).x, 30.0f, 1e-4f);

    batch->flushPending();
    // A width this close to zero adds no vertices at all, rather than quads without area.
    batch->drawThreeSlice(bar, Rect(0, 0, 0.0005f, 40), colourWhite);
    EXPECT_EQ(batch->vertexCount(), 0);
}

TEST_F(CompositeDrawTest, RadialFillQuarter)
{
    const TextureRegion round = regionOfSize(64, 64);
    const Vec2 centre(300, 300);
    drawRadialFill(batch.get(), round, centre, 0.0f, 0.25f, colourWhite);
    // Twelve separate triangles of three vertices, starting at the centre. The radius is half the
    // region's size, 32.
    ASSERT_EQ(batch->vertexCount(), 36);
    expectAt(0, centre);
    expectAt(1, centre + Vec2(0, -32)); // straight up first
    EXPECT_NEAR(at(35).x, centre.x + 32, 1e-3f); // straight right last
    EXPECT_NEAR(at(35).y, centre.y, 1e-3f);
    // Turns run clockwise from the top with y growing downwards, so the first quarter stays right
    // of and above the centre.
    for (int i = 0; i < 36; ++i) {
        EXPECT_GE(at(i).x, centre.x - 1e-3f);
        EXPECT_LE(at(i).y, centre.y + 1e-3f);
        // uv maps the circle's bounding square onto the region.
        const Vec2 fraction = (at(i) - centre) / 64.0f + Vec2(0.5f, 0.5f);
        // The top vertex (300, 268) has the fraction (0.5, 0), so u is (64 + 32) / 256 = 0.375 and
        // v is 32 / 256 = 0.125.
        EXPECT_NEAR(batch->vertexAt(i)->u, (64.0f + fraction.x * 64.0f) / 256.0f, 1e-5f);
        EXPECT_NEAR(batch->vertexAt(i)->v, (32.0f + fraction.y * 64.0f) / 256.0f, 1e-5f);
    }
    EXPECT_EQ(batch->textureOnUnit(0), 42);

    batch->flushPending();
    drawRadialFill(batch.get(), round, centre, 0.4f, 0.4f, colourWhite);
    ASSERT_EQ(batch->vertexCount(), 36);
    for (int t = 0; t < 12; ++t) {
        const Vec2 a = at(3 * t), b = at(3 * t + 1), c = at(3 * t + 2);
        // The cross product of two sides is twice the signed area; it is zero when the three
        // corners lie on one line. Equal turns thus still emit all 36 vertices, but they cover
        // nothing.
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        EXPECT_NEAR(area, 0.0f, 1e-3f) << "equal turns: degenerate triangle " << t;
    }
}

TEST_F(CompositeDrawTest, NullBatchDrawsNothing)
{
    drawArrow(nullptr, Vec2(), Vec2(1, 1), 1.0f, colourWhite);
    drawCross(nullptr, Vec2(), 1.0f, colourWhite);
    drawRadialFill(nullptr, region, Vec2(), 0.0f, 1.0f, colourWhite);
    // The fixture's batch stays empty, so a null batch is not replaced by another one.
    EXPECT_EQ(batch->vertexCount(), 0);
}

} // namespace
