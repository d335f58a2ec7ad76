// HUD layouts read from files and drawn through the recording device, the
// segmented meter, and the meter trail's arithmetic.

#include <gtest/gtest.h>

#include "engine/assets/HudLayout.h"
#include "engine/assets/MeterTrail.h"
#include "tests/fx/FxTestAssets.h"

namespace {

// Loads small HUD layouts from files and compares what drawing calls leave in a recorded batch
// with corners worked out by hand. Most tests go through layoutOf, which writes a file and asks
// the store for it, then draw between begin and end and read the vertices back with drawn(). A
// quad arrives there as six vertices, with index 0 its top left and index 2 its bottom right. The
// MeterTrail tests at the end need no layout and step the arithmetic of value, pending and trail
// directly.
constexpr float kLayoutTol = 1e-3f;

class HudLayoutTest : public FxTestAssets {
protected:
    // Writes the layout and reloads them all: earlier references are gone after it.
    const HudLayout& layoutOf(const std::string& name, const std::string& children)
    {
        // The children go into the root as plain text, so they must be well-formed XML. The root
        // must be "hud": a file with another root is not loaded.
        writeHudLayout(name, "<hud>" + children + "</hud>");
        return store->hudLayout(name);
    }
};

Vec2 cornerAt(const BatchVertex& v) { return {v.x, v.y}; }

// Compares x and y separately, each within kLayoutTol, so "what" has to name the corner that
// failed.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, kLayoutTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kLayoutTol) << what;
}

} // namespace

// Width and height are the furthest right and bottom edges seen from the origin, and never less
// than 0. An icon 40 wide at x -20 reaches x 20, so the width is 20 and not 40. For "right and
// below" the edges are 10 + 100 = 110 across and 30 + 40 = 70 down, each from a different element.
// Just "1" and "true" make an element floating and leave it out.
TEST_F(HudLayoutTest, SizeIsTheBoundsOfTheFixedElementsWithTheOrigin)
{
    struct Case {
        const char* what;
        const char* children;
        float       width, height;
    };
    // "bar" is 100 x 20, "hud_icon" 40 x 40.
    const Case cases[] = {
        {"nothing", "", 0, 0},
        {"all floating", R"(<e name="a" src="bar" x="50" y="50" float="1"/><e name="b" src="bar" float="true"/>)", 0,
         0},
        {"left of and above the origin", R"(<e name="a" src="hud_icon" x="-20" y="-10"/>)", 20, 30},
        {"right and below", R"(<e name="a" src="bar" x="10" y="5"/><e name="b" src="hud_icon" x="0" y="30"/>)", 110,
         70},
        {"float 0 and false count", R"(<e name="a" src="bar" float="0"/><e name="b" src="bar" y="20" float="false"/>)",
         100, 40},
        {"other float words count", R"(<e name="a" src="bar" float="yes"/>)", 100, 20},
        {"numbers that do not parse stay 0", R"(<e name="a" src="bar" x="left" y="top"/>)", 100, 20},
    };
    // Numbers the files, so that the cases do not overwrite one another.
    int n = 0;
    for (const Case& c : cases) {
        // The reference is good for this round only, as the next call reloads the layouts.
        const HudLayout& layout = layoutOf("size" + std::to_string(n++), c.children);
        EXPECT_FLOAT_EQ(layout.width(), c.width) << c.what;
        EXPECT_FLOAT_EQ(layout.height(), c.height) << c.what;
    }
    // The element at (-20, -10) of 40 x 30 in the issue's words: edges from the origin.
    const HudLayout& icon = layoutOf("neg", R"(<e name="a" src="hud_icon" x="-20" y="-10"/>)");
    // The rectangle keeps its negative position and full size, although the layout's own size
    // counts just the part right of and below the origin.
    EXPECT_EQ(icon.elementRect("a"), Rect(-20, -10, 40, 40));
}

TEST_F(HudLayoutTest, BrokenFilesAndElementsAreSkippedWithALogLine)
{
    // The complaints are logged while files load, so the capture has to span all three writes.
    testing::internal::CaptureStderr();
    // Three of the five elements are faulty: one lacks a name, one lacks a source and one asks for
    // an unknown region. The returned reference is dropped, because the two writes below would
    // leave it stale.
    layoutOf("mixed", R"(<e src="bar"/><e name="nosrc"/><e name="lost" src="no_such_region"/>
        <e name="good" src="bar" x="4"/><any name="tagless" src="hud_icon"/>)");
    writeHudLayout("notxml", "<hud><e name=");
    writeHudLayout("otherroot", R"(<layout><e name="a" src="bar"/></layout>)");
    const std::string log = testing::internal::GetCapturedStderr();
    const HudLayout&  mixed = store->hudLayout("mixed"); // every write reloads the layouts
    // Stops the test on a wrong count, since the next two lines index the list.
    ASSERT_EQ(mixed.elements().size(), 2u);
    EXPECT_EQ(mixed.elements()[0].name, "good");
    EXPECT_EQ(mixed.elements()[1].name, "tagless"); // any tag is an element
    EXPECT_NE(log.find("has no \"name\""), std::string::npos) << log;
    EXPECT_NE(log.find("has no \"src\""), std::string::npos) << log;
    EXPECT_NE(log.find("no region \"no_such_region\""), std::string::npos) << log;
    EXPECT_NE(log.find("notxml"), std::string::npos) << log;
    EXPECT_NE(log.find("otherroot.xml has no root \"hud\""), std::string::npos) << log;
    // Unreadable files leave their names unknown: the shared empty layout.
    EXPECT_EQ(&store->hudLayout("notxml"), &HudLayout::none());
    EXPECT_EQ(&store->hudLayout("otherroot"), &HudLayout::none());
    // Loading a file directly reports failure through an empty optional instead of the shared
    // layout.
    EXPECT_FALSE(HudLayout::load(dir.path() + "/nowhere.xml").has_value());
}

TEST_F(HudLayoutTest, UnknownLayoutsAndElementsDrawNothingAndChangeNothing)
{
    const HudLayout& unknown = store->hudLayout("never_written");
    EXPECT_EQ(&unknown, &HudLayout::none());
    // Taken before begin, to show that an unknown layout pushes no transform and that its end pops
    // none. A caller can therefore keep its begin and end pairs without asking whether the layout
    // exists.
    const int depth = batch->transformDepth();
    unknown.begin(*batch, {10, 10}, 1.0f);
    EXPECT_EQ(batch->transformDepth(), depth);
    unknown.drawElement("meter", {0, 0}, {1, 1}, colourWhite);
    unknown.drawElementPart("meter", 0.0f, 1.0f, colourWhite);
    unknown.end();
    EXPECT_EQ(batch->transformDepth(), depth);
    EXPECT_TRUE(HudLayout::none().elements().empty());
    // Asking for and drawing an unknown name leaves no entry behind: the second lookup gives the
    // same shared layout.
    EXPECT_EQ(&store->hudLayout("never_written"), &HudLayout::none());

    // From here the layout exists and just the element is missing. It is written before the
    // capture starts, so messages from loading stay out of the count.
    const HudLayout& layout = layoutOf("one", R"(<e name="bar" src="bar"/>)");
    testing::internal::CaptureStderr();
    EXPECT_EQ(layout.elementRect("missing"), Rect());
    layout.begin(*batch, {0, 0}, 1.0f);
    // Repeats the request through two drawing methods, because the report must be made once per
    // name and not once per call or per method.
    for (int i = 0; i < 3; ++i) {
        layout.drawElement("missing", {0, 0}, {1, 1}, colourWhite);
        layout.drawElementRadial("missing", 0.0f, 1.0f, colourWhite);
    }
    layout.end();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(drawn().empty());
    // Seven requests for the missing element, one for its rectangle and six for drawing, leave its
    // quoted name in the log once.
    EXPECT_EQ(testing_support::occurrences(log, "\"missing\""), 1u) << log;
}

TEST_F(HudLayoutTest, CoordsGiveTheCornersAndNeverMoreThanFour)
{
    // The pairs are parsed when the layout loads, so their warnings appear during layoutOf.
    testing::internal::CaptureStderr();
    const HudLayout& layout = layoutOf("coords", R"(<e name="slant" src="bar" coords="0,0 100,0 80,20 0,20"/>
        <e name="long" src="bar" coords="1,2 3,4 5,6 7,8 9,10 11,12"/>
        <e name="short" src="bar" coords="5,5  6,6"/>
        <e name="odd" src="bar" coords="1,1 22 3,3 4,4"/>
        <e name="plain" src="bar"/>)");
    const std::string log = testing::internal::GetCapturedStderr();
    // Dereferences the element without a check, so it may be used only with names the layout above
    // defines.
    auto corners = [&](const char* name) { return layout.element(name)->corners; };
    // Corners run clockwise from the top left, which makes index 2 the bottom right.
    EXPECT_EQ(corners("slant")[2], Vec2(80, 20));
    // Six pairs are given and the first four are kept, so the last corner is 7,8 and not 11,12.
    EXPECT_EQ(corners("long")[3], Vec2(7, 8));
    // Two spaces between pairs count as one separator. Corners without a pair stay at 0,0 and are
    // not filled in from the region's size.
    EXPECT_EQ(corners("short")[1], Vec2(6, 6));
    EXPECT_EQ(corners("short")[2], Vec2(0, 0));
    // The bad pair "22" keeps its place as 0,0, so 3,3 stays at index 2 instead of moving up to
    // index 1.
    EXPECT_EQ(corners("odd")[1], Vec2(0, 0));
    EXPECT_EQ(corners("odd")[2], Vec2(3, 3));
    // Without "coords" the corners are those of the region, 100 x 20.
    EXPECT_EQ(corners("plain")[2], Vec2(100, 20));
    EXPECT_NE(log.find("6 \"coords\" pairs"), std::string::npos) << log;
    EXPECT_NE(log.find("\"22\" is no x,y pair"), std::string::npos) << log;
}

TEST_F(HudLayoutTest, WholeElementsKeepTheirCentreUnderScaleAndFollowBeginAndEnd)
{
    const HudLayout& layout = layoutOf("whole", R"(<e name="bar" src="bar" x="20" y="30"/>)");
    struct Case {
        Vec2 offset, scale;
        Rect expected; // in layout coordinates
    };
    // Scaling works about the element's centre, after the offset is added. The bar at 20,30 has
    // its centre at 70,40; half size gives 50 x 10 with its corner at 45,35. In the last case the
    // offset moves the centre to 75,35, and twice the width puts the left edge at 75 - 100 = -25.
    const Case cases[] = {
        {{0, 0}, {1, 1}, {20, 30, 100, 20}},
        {{0, 0}, {0.5f, 0.5f}, {45, 35, 50, 10}},
        {{5, -5}, {2, 1}, {-25, 25, 200, 20}},
    };
    const int depth = batch->transformDepth();
    for (const Case& c : cases) {
        // Each round expects exactly six vertices, so the quad of the round before has to go
        // first.
        clearBatch();
        // The position given to begin shifts the corners by 10,12 and its last argument multiplies
        // the alpha. It pushes one transform, which end has to take off again.
        layout.begin(*batch, {10, 12}, 0.5f);
        EXPECT_EQ(batch->transformDepth(), depth + 1);
        layout.drawElement("bar", c.offset, c.scale, Colour(255, 255, 255, 200));
        layout.end();
        EXPECT_EQ(batch->transformDepth(), depth);
        const std::vector<BatchVertex> v = drawn();
        ASSERT_EQ(v.size(), 6u);
        expectNear(cornerAt(v[0]), {c.expected.x + 10, c.expected.y + 12}, "top left");
        expectNear(cornerAt(v[2]), {c.expected.right() + 10, c.expected.bottom() + 12}, "bottom right");
        EXPECT_NEAR(v[0].a, 100.0f / 255.0f, 1e-4f); // alpha 200 x 0.5
    }
    clearBatch();
    layout.begin(*batch, {0, 0}, 1.0f);
    // A scale of 0 on either axis leaves no area, and then no vertices are sent at all.
    layout.drawElement("bar", {0, 0}, {0, 1}, colourWhite);
    layout.drawElement("bar", {0, 0}, {1, 0}, colourWhite);
    layout.end();
    EXPECT_TRUE(drawn().empty());
    // Outside begin and end nothing is drawn.
    layout.drawElement("bar", {0, 0}, {1, 1}, colourWhite);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(HudLayoutTest, PartsRunAlongTheCornerQuadWithMatchingTexture)
{
    const HudLayout& layout = layoutOf("parts", R"(<e name="slant" src="bar" x="10" coords="0,0 100,0 80,20 0,20"/>
        <e name="plain" src="bar"/>)");
    // Both elements use the same region, so this one also serves to check the slanted part's
    // texture below.
    const TextureRegion& bar = layout.element("plain")->region;
    layout.begin(*batch, {0, 0}, 1.0f);
    layout.drawElementPart("plain", 0.0f, 1.0f, colourWhite);
    layout.end();
    std::vector<BatchVertex> v = drawn();
    ASSERT_EQ(v.size(), 6u);
    expectNear(cornerAt(v[0]), {0, 0}, "whole: top left");
    expectNear(cornerAt(v[2]), {100, 20}, "whole: bottom right");
    // A part from 0 to 1 covers the whole region, so the texture ends exactly at the region's
    // edges.
    EXPECT_NEAR(v[0].u, bar.uLeft, 1e-6f);
    EXPECT_NEAR(v[2].u, bar.uRight, 1e-6f);
    EXPECT_NEAR(v[2].v, bar.vBottom, 1e-6f);

    clearBatch();
    layout.begin(*batch, {0, 0}, 1.0f);
    layout.drawElementPart("slant", 0.5f, 1.0f, colourWhite);
    // An empty span and a reversed one draw nothing. The six vertices counted below all belong to
    // the part from 0.5 to 1.
    layout.drawElementPart("slant", 0.5f, 0.5f, colourWhite);
    layout.drawElementPart("slant", 0.6f, 0.4f, colourWhite);
    layout.end();
    v = drawn();
    ASSERT_EQ(v.size(), 6u);
    // top(from), top(to), bottom(to), top(from), bottom(to), bottom(from); moved by x 10.
    const Vec2 expected[6] = {{60, 0}, {110, 0}, {90, 20}, {60, 0}, {90, 20}, {50, 20}};
    // The texture follows a corner's place in the 100 x 20 region, not the fraction of the part.
    // Halfway along the bottom edge is x 40 of its 80, so u is 0.4 while the top edge has 0.5. The
    // slant thus cuts the picture off instead of squeezing it.
    const Vec2 fractions[6] = {{0.5f, 0}, {1, 0}, {0.8f, 1}, {0.5f, 0}, {0.8f, 1}, {0.4f, 1}};
    for (int i = 0; i < 6; ++i) {
        expectNear(cornerAt(v[size_t(i)]), expected[i], "slanted part " + std::to_string(i));
        const Vec2 uv = TextureRegion::uvAt(bar, fractions[i]);
        EXPECT_NEAR(v[size_t(i)].u, uv.x, 1e-6f) << i;
        EXPECT_NEAR(v[size_t(i)].v, uv.y, 1e-6f) << i;
    }
}

TEST_F(HudLayoutTest, RadialPartsOfARoundElement)
{
    const HudLayout& layout = layoutOf("radial", R"(<e name="ring" src="ring" x="20" y="20"/>)");
    layout.begin(*batch, {0, 0}, 1.0f);
    // A span of 0.0009 of a turn is too thin to draw. As it leaves nothing behind, the next sweep
    // needs no cleared batch.
    layout.drawElementRadial("ring", 0.4f, 0.4009f, colourWhite);
    layout.end();
    EXPECT_TRUE(drawn().empty());
    layout.begin(*batch, {0, 0}, 1.0f);
    layout.drawElementRadial("ring", 0.0f, 0.25f, colourWhite);
    layout.end();
    const std::vector<BatchVertex> v = drawn();
    // The triangles form a fan round the centre. The first one holds the centre and the starting
    // edge, and the last vertex of the last one is where the sweep ends. The ring is 80 across, so
    // its rim is 40 from 60,60.
    ASSERT_EQ(v.size(), 36u); // 12 triangles
    expectNear(cornerAt(v[0]), {60, 60}, "the centre");
    expectNear(cornerAt(v[1]), {60, 20}, "straight up at 0");
    expectNear(cornerAt(v[35]), {100, 60}, "a quarter turn clockwise");
}

TEST_F(HudLayoutTest, SegmentedMeterDrawsFullHalfWarningAndActiveSpans)
{
    const HudLayout& layout = layoutOf("meter", R"(<e name="m0" src="bar"/><e name="m1" src="bar" x="100"/>
        <e name="m2" src="bar" x="200"/><e name="m3" src="bar" x="300"/>)");
    // The fields are set directly and update is not called, so nothing fades. The value ends at
    // 250, pending losses reach 280 and the trail reaches 300, out of a maximum of 400.
    MeterTrail trail;
    trail.reset(400);
    trail.value = 250;
    trail.pending = 30;
    trail.trail = 20;
    const std::vector<std::string> names = {"m0", "m1", "m2", "m3"};
    const std::vector<float>       sizes = {100, 100, 100, 100};
    struct Span {
        float  left, right; // x on screen
        Colour colour;
    };
    const Colour full(0, 255, 0), half(0, 128, 0), active(255, 0, 0), warning(0, 0, 255, 128);
    // Draws the meter with the given warning colour and turns each quad back into a span of x with
    // its colour, in drawing order.
    auto spansOf = [&](Colour warn) {
        clearBatch();
        layout.begin(*batch, {0, 0}, 1.0f);
        layout.drawSegmentedMeter(trail, names, sizes, {full, half, active, warn});
        layout.end();
        const std::vector<BatchVertex> v = drawn();
        std::vector<Span> spans;
        // Six vertices make one quad, with the top left first and the top right second. Adding 0.5
        // rounds the colour to the nearest byte, where plain truncation could land one too low.
        for (size_t i = 0; i + 5 < v.size(); i += 6)
            spans.push_back({v[i].x, v[i + 1].x,
                             Colour(uint8_t(v[i].r * 255 + 0.5f), uint8_t(v[i].g * 255 + 0.5f),
                                    uint8_t(v[i].b * 255 + 0.5f), uint8_t(v[i].a * 255 + 0.5f))});
        return spans;
    };
    // A warning colour with alpha 0 adds no spans.
    const std::vector<Span> quiet = spansOf(Colour(0, 0, 0, 0));
    // The third segment is half filled and takes the half colour. Pending and trail share the
    // active colour but stay two spans, split at 280.
    const Span expectQuiet[] = {{0, 100, full}, {100, 200, full}, {200, 250, half}, {250, 280, active},
                                {280, 300, active}};
    ASSERT_EQ(quiet.size(), std::size(expectQuiet));
    for (size_t i = 0; i < quiet.size(); ++i) {
        EXPECT_NEAR(quiet[i].left, expectQuiet[i].left, kLayoutTol) << i;
        EXPECT_NEAR(quiet[i].right, expectQuiet[i].right, kLayoutTol) << i;
        EXPECT_EQ(quiet[i].colour, expectQuiet[i].colour) << i;
    }
    // A visible warning covers the empty part, 250 to 400, before the active spans.
    const std::vector<Span> warned = spansOf(warning);
    // The warning is split at 300 because one segment ends there. Its spans come before the active
    // ones, which are therefore painted over it.
    const Span expectWarned[] = {{0, 100, full},      {100, 200, full},    {200, 250, half},    {250, 300, warning},
                                 {300, 400, warning}, {250, 280, active}, {280, 300, active}};
    ASSERT_EQ(warned.size(), std::size(expectWarned));
    for (size_t i = 0; i < warned.size(); ++i) {
        EXPECT_NEAR(warned[i].left, expectWarned[i].left, kLayoutTol) << i;
        EXPECT_NEAR(warned[i].right, expectWarned[i].right, kLayoutTol) << i;
        EXPECT_EQ(warned[i].colour, expectWarned[i].colour) << i;
    }
}

TEST_F(HudLayoutTest, MeterColoursComeFromThePalette)
{
    // The palette name supplies three of the colours; the warning is the caller's own and passes
    // through unchanged.
    const MeterColours c = meterColours("hud_special", Colour(1, 2, 3, 4));
    EXPECT_EQ(c.full, Colour(0, 255, 0));
    EXPECT_EQ(c.half, Colour(0, 128, 0));
    EXPECT_EQ(c.active, Colour(255, 0, 0));
    EXPECT_EQ(c.warning, Colour(1, 2, 3, 4));
}

TEST(MeterTrail, LossesWaitWhileTheyKeepComingThenFade)
{
    constexpr float dt = 1.0f / 60.0f;
    MeterTrail m;
    m.reset(400);
    m.update(400, dt);
    // The loss is announced before the update that brings the lower value: takeLoss feeds pending,
    // while update sets the value.
    m.takeLoss(100);
    m.update(300, dt);
    EXPECT_FLOAT_EQ(m.value, 300);
    EXPECT_FLOAT_EQ(m.pending, 100);
    // Another loss 0.4 s later restarts the wait.
    for (int i = 0; i < 24; ++i) m.update(300, dt);
    EXPECT_FLOAT_EQ(m.pending, 100);
    m.takeLoss(50);
    m.update(250, dt);
    // The losses add up, 100 + 50, and the first has not moved into the trail on its own.
    EXPECT_FLOAT_EQ(m.pending, 150);
    EXPECT_EQ(m.trail, 0.0f);
    int steps = 0;
    // The limit of 100 steps ends the loop if pending never empties; the exact count is checked
    // after it.
    while (m.pending > 0.0f && steps < 100) {
        m.update(250, dt);
        ++steps;
        // Value, pending and trail together must fit the meter at every step, including the one
        // that moves pending into the trail.
        EXPECT_LE(m.value + m.pending + m.trail, m.max + kLayoutTol);
    }
    EXPECT_EQ(steps, 30); // the first update at least 0.5 s after the loss
    EXPECT_FLOAT_EQ(m.trail, 150);
    for (int i = 0; i < 60; ++i) m.update(250, dt);
    EXPECT_NEAR(m.trail, 15.0f, 0.5f); // 10 % after a second
}

TEST(MeterTrail, RisingValuesCutTheTrailFirstThenPending)
{
    struct Case {
        const char* what;
        float       pending, trail, newValue;
        float       expectPending, expectTrail;
    };
    // What has to fit is the maximum less the new value. At 380 there is room for 20: pending 60
    // and trail 30 are 70 too much, so the trail loses all 30 and pending the other 40. At 350
    // there is room for 50, and the 30 too much comes out of the trail alone.
    const Case cases[] = {
        {"pending alone is cut", 100, 0, 380, 20, 0},
        {"the trail covers it", 30, 50, 350, 30, 20},
        {"past the trail, pending gives the rest", 60, 30, 380, 20, 0},
        {"at the maximum nothing is left", 60, 30, 400, 0, 0},
        {"room to spare changes nothing", 10, 10, 300, 10, 10},
    };
    for (const Case& c : cases) {
        MeterTrail m;
        m.reset(400);
        m.pending = c.pending;
        m.trail = c.trail;
        m.fresh = true; // no fading of pending in this step
        // With no time passing the trail cannot fade either, so a change can only come from the
        // cut.
        m.update(c.newValue, 0.0f);
        EXPECT_FLOAT_EQ(m.pending, c.expectPending) << c.what;
        EXPECT_FLOAT_EQ(m.trail, c.expectTrail) << c.what;
        EXPECT_LE(m.value + m.pending + m.trail, 400.0f + kLayoutTol) << c.what;
    }
}
