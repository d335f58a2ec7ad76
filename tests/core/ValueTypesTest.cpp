// Vectors, rectangles, colours, transforms and shapes: the values every other
// part passes around. Expectations are worked out by hand from the geometry.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Colour.h"
#include "engine/core/Constants.h"
#include "engine/core/Rect.h"
#include "engine/core/Shapes.h"
#include "engine/core/Vec2.h"

namespace {

constexpr float kVecTolerance = 1e-5f;
constexpr float kPiF = 3.14159265f;

// Compares each component on its own, for results that pass through sines, roots or divisions.
// Where the arithmetic is exact in float the tests use EXPECT_EQ instead.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = kVecTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

TEST(Vec2, ArithmeticAndZeroDivision)
{
    EXPECT_EQ(Vec2(), Vec2(0, 0));
    EXPECT_EQ(zeroVec2(), vec2Zero);
    EXPECT_EQ(Vec2::splat(2), Vec2(2, 2));
    // Dividing by zero gives the zero vector rather than infinities, and normalizing a zero vector
    // further down gives zero in the same way, so callers get no NaN from either.
    EXPECT_EQ(Vec2(3, 4) / 0.0f, Vec2(0, 0));
    EXPECT_EQ(Vec2(3, 4) / 2.0f, Vec2(1.5f, 2));
    EXPECT_EQ(Vec2(1, 2) + Vec2(3, 4) - Vec2(1, 1), Vec2(3, 5));
    // One vector runs through the three compound operators: (1, 2) becomes (3, 6), then (4, 7),
    // then zero. Comparing the expression itself also checks that each operator returns the
    // updated value.
    Vec2 v(1, 2);
    EXPECT_EQ(v *= 3.0f, Vec2(3, 6));
    EXPECT_EQ(v += Vec2(1, 1), Vec2(4, 7));
    EXPECT_EQ(v -= Vec2(4, 7), vec2Zero);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NE(Vec2(nan, 0), Vec2(nan, 0));
    EXPECT_FLOAT_EQ(Vec2(3, 4).length(), 5.0f);
    EXPECT_FLOAT_EQ(Vec2(3, 4).lengthSquared(), 25.0f);
    EXPECT_EQ(Vec2().normalized(), vec2Zero);
    expectNear(Vec2(3, 4).normalized(), {0.6f, 0.8f});
    EXPECT_EQ(Vec2(2.5f, -2.5f).rounded(), Vec2(3, -3)); // halves away from zero
    EXPECT_EQ(Vec2(1.4f, -1.6f).rounded(), Vec2(1, -2));
    EXPECT_EQ(Vec2i(1, 2) + Vec2i(-3, 4), Vec2i(-2, 6));
    EXPECT_EQ(Vec2i(), Vec2i(0, 0));
}

// With y pointing down, a positive angle turns from right towards down. angleBetween drops the
// sign, so up and right are pi/2 apart there, while signedAngleTo gives -pi/2 for the same pair.
TEST(Vec2, AnglesTurnClockwiseOnScreen)
{
    EXPECT_NEAR(Vec2::angleBetween({1, 0}, {0, -1}), kPiF / 2, kVecTolerance);
    EXPECT_NEAR(Vec2::signedAngleTo({1, 0}, {0, -1}), -kPiF / 2, kVecTolerance);
    EXPECT_NEAR(Vec2::signedAngleTo({1, 0}, {0, 1}), kPiF / 2, kVecTolerance);
    EXPECT_NEAR(Vec2::angleBetween({1, 0}, {-1, 0}), kPiF, kVecTolerance);
    EXPECT_NEAR(Vec2(0, 1).angle(), kPiF / 2, kVecTolerance);
    expectNear(Vec2::polar(kPiF / 2, 3), {0, 3});
    expectNear(Vec2::unitFromAngle(kPiF), {-1, 0});
}

TEST(Vec2, DeadZoneBounceAndNearest)
{
    expectNear(applyRadialDeadZone({0.3f, 0}, 0.4f), {0, 0});
    expectNear(applyRadialDeadZone({0.4f, 0}, 0.4f), {0, 0});
    // Past the dead zone the length is stretched to start from 0 again: (0.7 - 0.4) / (1 - 0.4) =
    // 0.5. The result is capped at length 1, as the next line shows, and the direction is kept.
    expectNear(applyRadialDeadZone({0.7f, 0}, 0.4f), {0.5f, 0});
    expectNear(applyRadialDeadZone({2, 0}, 0.4f), {1, 0});
    expectNear(applyRadialDeadZone({0, -0.7f}, 0.4f), {0, -0.5f});

    // The velocity is mirrored at the surface, v - 2(v.n)n. For (1, 1) and the normal (0, -1) the
    // product is -1, which gives (1, -1). The third case moves along its normal and is mirrored
    // all the same.
    expectNear(bounceVelocity({1, 1}, {0, -1}), {1, -1});
    expectNear(bounceVelocity({3, 0}, {-1, 0}), {-3, 0});
    expectNear(bounceVelocity({2, 2}, {1, 0}), {-2, 2});

    // Three of the points are 5 away from the origin, so the order of this list decides the first
    // check.
    const std::vector<Vec2> points = {{10, 0}, {0, 5}, {5, 0}, {0, -5}};
    EXPECT_EQ(nearestPoint({0, 0}, points), Vec2(0, 5)); // first among equals
    EXPECT_EQ(nearestPoint({9, 1}, points), Vec2(10, 0));
}

TEST(Rect, CornersAndContainment)
{
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_TRUE(r.containsPoint({0, 0}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    EXPECT_TRUE(r.containsRect({0, 0, 10, 10}));
    EXPECT_TRUE(r.containsRect({2, 2, 3, 3}));
    EXPECT_FALSE(r.containsRect({8, 2, 3, 3}));
    // A zero side makes a rectangle empty, but a negative one does not.
    EXPECT_TRUE(Rect(0, 0, 0, 5).isEmpty());
    EXPECT_FALSE(Rect(0, 0, -1, 5).isEmpty());
    // The corners may come in any order: the smaller x and y become the position and the
    // differences the size.
    EXPECT_EQ(Rect::fromPoints({5, 1}, {2, 7}), Rect(2, 1, 3, 6));
    EXPECT_EQ(Rect::centredOn({10, 10}, 4, 6), Rect(8, 7, 4, 6));
    EXPECT_EQ(Rect::centredSquare({0, 0}, 2), Rect(-1, -1, 2, 2));
    EXPECT_EQ(Rect::atPosition({1, 2}, 3, 4), Rect(1, 2, 3, 4));
    const Rect s(1, 2, 4, 6);
    EXPECT_EQ(s.right(), 5);
    EXPECT_EQ(s.bottom(), 8);
    EXPECT_EQ(s.topRight(), Vec2(5, 2));
    EXPECT_EQ(s.bottomLeft(), Vec2(1, 8));
    EXPECT_EQ(s.bottomRight(), Vec2(5, 8));
    EXPECT_EQ(s.centre(), Vec2(3, 5));
    // The amount is added on each side, so the size grows by twice as much. A negative amount
    // shrinks: -1 in x takes the width from 4 to 2 and moves the left edge from 1 to 2.
    EXPECT_EQ(s.inflated(1), Rect(0, 1, 6, 8));
    EXPECT_EQ(s.inflatedXY(-1, 2), Rect(2, 0, 2, 10));
    EXPECT_EQ(s.offsetBy({1, 1}), Rect(2, 3, 4, 6));
    EXPECT_EQ(s.translated(-1, 0), Rect(0, 2, 4, 6));
}

TEST(Rect, IntersectionsTouchAtEdges)
{
    // overlap tells two results apart that both have no area: touching rectangles give a strip of
    // zero width at the shared edge, while separate ones give Rect::zero().
    struct Case {
        Rect a, b;
        bool intersects;
        Rect overlap;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, true, {10, 0, 0, 5}},   // touching edge
        {{0, 0, 10, 10}, {11, 0, 5, 5}, false, Rect::zero()},   // apart in x
        {{0, 0, 10, 10}, {0, 12, 5, 5}, false, Rect::zero()},   // apart in y
        {{0, 0, 10, 10}, {2, 3, 4, 4}, true, {2, 3, 4, 4}},     // inside
        {{2, 3, 4, 4}, {0, 0, 10, 10}, true, {2, 3, 4, 4}},     // around
        {{0, 0, 10, 10}, {5, -5, 10, 10}, true, {5, 0, 5, 5}},  // corner overlap
        {{0, 0, 10, 10}, {-5, 4, 20, 2}, true, {0, 4, 10, 2}},  // crossing band
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.intersects(c.b), c.intersects);
        // Touching and overlapping must not depend on which rectangle asks.
        EXPECT_EQ(c.b.intersects(c.a), c.intersects);
        EXPECT_EQ(Rect::intersection(c.a, c.b), c.overlap);
    }
    EXPECT_EQ(Rect::united({0, 0, 2, 2}, {5, 5, 1, 1}), Rect(0, 0, 6, 6));
    // The empty rectangle still adds its corner (4, 4), so the union runs from there to (6, 6).
    EXPECT_EQ(Rect::united({4, 4, 0, 0}, {5, 5, 1, 1}), Rect(4, 4, 2, 2)); // empty still counts
}

TEST(Rect, ClampingMirroringAndSegments)
{
    // The box is 30 wide in an area of 20, so both edges cannot fit. Aligning the right edge with
    // 20 puts the left one at -10.
    EXPECT_EQ(Rect::clampInside({-5, 0, 30, 10}, {0, 0, 20, 20}), Rect(-10, 0, 30, 10)); // right edge wins
    EXPECT_EQ(Rect::clampInside({15, -3, 10, 10}, {0, 0, 20, 20}), Rect(10, 0, 10, 10));
    EXPECT_EQ(Rect::clampInside({1, 1, 5, 5}, {0, 0, 20, 20}), Rect(1, 1, 5, 5));
    EXPECT_EQ(Rect::clampPoint({-3, 30}, {0, 0, 10, 20}), Vec2(0, 20));

    const Rect hitBox(10, -5, 20, 10); // centre x 20, in front of an entity facing right
    EXPECT_EQ(Rect::mirroredForFacing(hitBox, 1), hitBox);
    // The box is relative to an entity at x 0. Its far edge, 10 + 20 = 30, becomes the near edge
    // on the other side, so the mirrored x is -30.
    EXPECT_EQ(Rect::mirroredForFacing(hitBox, -1), Rect(-30, -5, 20, 10));
    EXPECT_EQ(Rect::alongDirection(hitBox, {1, 0}), hitBox);
    // The centre's distance of 20 is laid along the direction, here to (0, 20), and the box is
    // centred there without being turned: the size stays 20 by 10.
    EXPECT_EQ(Rect::alongDirection(hitBox, {0, 1}), Rect(-10, 15, 20, 10));

    const Rect box(0, 0, 10, 10);
    EXPECT_TRUE(box.intersectsSegment(Segment::fromCoords(5, 5, 50, 50)));    // starts inside
    EXPECT_TRUE(box.intersectsSegment(Segment::fromCoords(-5, 5, 15, 6)));    // crosses
    EXPECT_TRUE(box.intersectsSegment(Segment::fromCoords(5, -10, 5.5f, 20))); // nearly vertical
    EXPECT_FALSE(box.intersectsSegment(Segment::fromCoords(20, 0, 30, 10)));
}

TEST(Colour, HexAndFloats)
{
    // The second argument is where the digits start, so 1 skips the "#". Pieces that are missing
    // read as 0, even when the start lies past the end of the text, and alpha is 255 throughout.
    EXPECT_EQ(colourFromHex("ff8000", 0), Colour(255, 128, 0, 255));
    EXPECT_EQ(colourFromHex("#00ff80", 1), Colour(0, 255, 128, 255));
    EXPECT_EQ(colourFromHex("g0A0b0", 0), Colour(0, 160, 176, 255)); // g reads as 0
    EXPECT_EQ(colourFromHex("#12345", 1), Colour(0x12, 0x34, 0x5, 255)); // a one-character piece
    EXPECT_EQ(colourFromHex("#12", 1), Colour(0x12, 0, 0, 255));
    EXPECT_EQ(colourFromHex("abc", 10), Colour(0, 0, 0, 255));
    EXPECT_EQ(parseHex("1F"), 31);
    EXPECT_EQ(parseHex(""), 0);
    EXPECT_EQ(parseHex("7fffffff"), 0x7fffffff);
    // The value needs all 32 bits and does not fit a positive int, hence the comparison as
    // unsigned.
    EXPECT_EQ(static_cast<unsigned>(parseHex("ffffffff")), 0xffffffffu);

    const ColourFloats f = Colour::toFloats({255, 0, 51, 102});
    EXPECT_FLOAT_EQ(f.r, 1.0f);
    EXPECT_FLOAT_EQ(f.g, 0.0f);
    EXPECT_FLOAT_EQ(f.b, 0.2f);
    EXPECT_FLOAT_EQ(f.a, 0.4f);
    EXPECT_EQ(Colour::grey(7, 9), Colour(7, 7, 7, 9));
    EXPECT_EQ(Colour::withAlpha(colourRed, 0), Colour(255, 0, 0, 0));
    EXPECT_EQ(Colour::white(), colourWhite);
    EXPECT_EQ(colourGrey, Colour(128, 128, 128, 255));
    EXPECT_EQ(colourLightGrey, Colour(192, 192, 192, 255));
}

TEST(Colour, ContrastIsWcagsAndTheInkThatReadsBetterIsChosen)
{
    const Colour midGrey{118, 118, 118, 255}; // 4.5:1 on white
    EXPECT_NEAR(contrastRatio(colourWhite, colourBlack), 21.0f, 0.01f);
    EXPECT_NEAR(contrastRatio(colourWhite, colourWhite), 1.0f, 0.001f);
    EXPECT_NEAR(contrastRatio(midGrey, colourWhite), 4.54f, 0.02f);
    EXPECT_NEAR(contrastRatio(colourWhite, midGrey), 4.54f, 0.02f) << "either way round";
    const Colour dark{28, 20, 48, 255};
    // Of the two inks the one with the higher contrast wins. On this orange white reaches about
    // 1.8:1 and the dark ink about 9.6:1; on the olive below it is about 6.8:1 against 2.6:1.
    EXPECT_EQ(inkOn(Colour(255, 176, 32), colourWhite, dark), dark) << "an orange plate takes dark words";
    EXPECT_EQ(inkOn(Colour(80, 98, 11), colourWhite, dark), colourWhite) << "an olive one white words";
}

TEST(Affine2, ComposesInLocalCoordinates)
{
    EXPECT_EQ(identityTransform.apply({3, 4}), Vec2(3, 4));
    // Translate, then rotate: the rotation happens about the translated origin.
    const Affine2 m = identityTransform.translated(10, 0).rotated(kPiF / 2);
    expectNear(m.apply({1, 0}), {10, 1});
    // Translate, rotate, scale places a scaled, rotated sprite at a position.
    const Affine2 sprite = identityTransform.translated(100, 50).rotated(kPiF / 2).scaled(2, 3);
    // The last call is applied to the point first: (1, 0) is scaled to (2, 0), turned to (0, 2)
    // and moved to (100, 52). In another order the scale would act on the screen's axes or on the
    // position.
    expectNear(sprite.apply({1, 0}), {100, 52});
    expectNear(sprite.apply({0, 1}), {97, 50});
    // The values are the two rows of the matrix, then the offset: x = 1 + 2 + 5 = 8 and y = 3 + 4
    // + 6 = 13.
    const Affine2 raw = Affine2::fromValues(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(raw.apply({1, 1}), Vec2(8, 13));
    expectNear(raw.translated(1, 0).apply({0, 0}), raw.apply({1, 0}));
}

TEST(Segment, CrossingsWithOneUnitOfSlack)
{
    Vec2 crossing;
    EXPECT_TRUE(Segment::fromCoords(0, 0, 10, 10).intersects(Segment::fromCoords(0, 10, 10, 0), &crossing));
    expectNear(crossing, {5, 5});
    // Parallel and collinear segments never intersect.
    EXPECT_FALSE(Segment::fromCoords(0, 0, 10, 0).intersects(Segment::fromCoords(0, 1, 10, 1)));
    EXPECT_FALSE(Segment::fromCoords(0, 0, 10, 0).intersects(Segment::fromCoords(5, 0, 15, 0)));
    // Lines that cross less than one unit beyond an end count.
    EXPECT_TRUE(Segment::fromCoords(0, 0, 10, 0).intersects(Segment::fromCoords(10.5f, -5, 10.5f, 5)));
    // The vertical line lies 2 units past the end, which is beyond the slack; the one at 10.5 was
    // half a unit past it.
    EXPECT_FALSE(Segment::fromCoords(0, 0, 10, 0).intersects(Segment::fromCoords(12, -5, 12, 5)));

    const Circle circle({0, 0}, 2);
    EXPECT_TRUE(Segment::fromCoords(-5, 1, 5, 1).intersectsCircle(circle));
    EXPECT_TRUE(Segment::fromCoords(-5, 2, 5, 2).intersectsCircle(circle)); // tangent
    EXPECT_FALSE(Segment::fromCoords(-5, 3, 5, 3).intersectsCircle(circle));
    // The infinite line passes through the centre, but the segment starts at x 3 and the radius is
    // 2, so the nearest end decides.
    EXPECT_FALSE(Segment::fromCoords(3, 0, 9, 0).intersectsCircle(circle)); // line hits, segment does not
    EXPECT_TRUE(Segment::fromCoords(1, 1, 1, 1).intersectsCircle(circle));  // zero length
}

TEST(SharedConstants, DirectionsAndTexts)
{
    EXPECT_EQ(dirs4[0], dirUp);
    EXPECT_EQ(dirs4[1], dirRight);
    EXPECT_EQ(dirs4[2], dirDown);
    EXPECT_EQ(dirs4[3], dirLeft);
    EXPECT_EQ(dirUp, Vec2i(0, -1));
    // dirs8 turns clockwise from up: each step is 45 degrees on the y-down screen.
    for (int i = 0; i < 8; ++i) {
        const Vec2 a(float(dirs8[i].x), float(dirs8[i].y));
        const Vec2 b(float(dirs8[(i + 1) % 8].x), float(dirs8[(i + 1) % 8].y));
        // The modulo above closes the circle, so the turn from the last direction back to the
        // first is checked too.
        EXPECT_NEAR(Vec2::signedAngleTo(a, b), kPiF / 4, kVecTolerance) << i;
    }
    EXPECT_EQ(vec2One, Vec2(1, 1));
    EXPECT_STREQ(multiplySign, "\xC3\x97");
    EXPECT_STREQ(gameTitle, "Quelvaro");
    EXPECT_STREQ(gameVersion, "v1.0.5");
}
