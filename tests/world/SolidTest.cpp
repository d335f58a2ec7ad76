// Solids and zones: surfaces, normals, segment hits, the world's raycast, the
// floor inside a zone, camera zone settings and the shapes solids draw.

#include <gtest/gtest.h>

#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "game/world/PropertyMap.h"
#include "game/world/SolidGrid.h"
#include "game/world/SolidShape.h"
#include "game/world/StageInfo.h"
#include "tests/world/WorldFixture.h"

using namespace world_test;

// Builds solids and zones in the fixture's world, or bare rects for a grid, and compares their
// answers with numbers worked out by hand. The y axis grows downwards, so a smaller y is higher
// and the normal of a floor has a negative y. Ray and segment queries consider a solid only if its
// layer is in the mask they are given. The drawing tests install a recording device first, flush
// the batch before they read what was drawn, and take the device away at the end.
TEST_F(WorldTest, SlopeSurfacesAndNormals)
{
    const Solid* down = slope({0, 0, 80, 40});
    const Solid* up = slope({0, 0, 80, 40}, true);
    const Solid* flat = floor({0, 0, 80, 40});
    struct Case {
        float x, downY, upY;
    };
    // Between the ends the falling slope follows y = 40 * x / 80, so x = 40 gives 20, and the
    // flipped one mirrors it. Left of 0 and right of 80 the height stays at that of the nearer
    // end.
    for (const Case& c : {Case{-10, 0, 40}, {0, 0, 40}, {40, 20, 20}, {80, 40, 0}, {200, 40, 0}}) {
        EXPECT_FLOAT_EQ(down->surfaceYAt(c.x), c.downY) << c.x;
        EXPECT_FLOAT_EQ(up->surfaceYAt(c.x), c.upY) << c.x;
        EXPECT_FLOAT_EQ(flat->surfaceYAt(c.x), 0.0f);
    }
    // The slope runs 80 across and 40 down, so its normal is (40, -80) divided by its length of
    // about 89.44. Flipping the slope changes only the sign of x.
    EXPECT_NEAR(down->surfaceNormal().x, 0.447f, 1e-3f);
    EXPECT_NEAR(down->surfaceNormal().y, -0.894f, 1e-3f);
    EXPECT_NEAR(up->surfaceNormal().x, -0.447f, 1e-3f);
    EXPECT_EQ(flat->surfaceNormal(), Vec2(0, -1));
    const Solid* thin = slope({0, 0, 0, 40}); // no width: no division by zero
    EXPECT_FLOAT_EQ(thin->surfaceYAt(0), 0.0f);
    EXPECT_FLOAT_EQ(thin->surfaceYAt(5), 40.0f);
}

TEST_F(WorldTest, SolidsKnowTheirSidesAndLayers)
{
    struct Case {
        Solid*  solid;
        int32_t sides, layer;
    };
    // 15 has the bits of all four sides set. One-way platforms and slopes block from the top
    // alone, but a slope shares the layer of a full floor. A zone has no side and no layer, so no
    // mask can select it.
    const Case cases[] = {
        {floor({0, 0, 10, 10}), 15, kLayerSolid},
        {platform({0, 0, 10, 10}), kSideTop, kLayerOneWay},
        {slope({0, 0, 10, 10}), kSideTop, kLayerSolid},
        {zone<SpawnZone>(Rect{0, 0, 10, 10}), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.solid->blockingSides(), c.sides) << solidKindName(c.solid->typeId());
        EXPECT_EQ(c.solid->collisionLayer(), c.layer) << solidKindName(c.solid->typeId());
    }
}

TEST_F(WorldTest, SegmentsHitTheEdgesThatFaceTheirStart)
{
    const Solid* box = floor({100, 100, 100, 50});
    struct Case {
        Vec2    a, b;
        bool    hit;
        Vec2    point;
        int32_t side;
    };
    // Opposite directions through the same box must give opposite edges: down from y 0 meets the
    // top at 100, up from y 300 meets the bottom at 150. A segment that starts inside hits
    // nothing, although it crosses the bottom edge on its way out.
    const Case cases[] = {
        {{150, 0}, {150, 300}, true, {150, 100}, kSideTop},
        {{0, 120}, {300, 120}, true, {100, 120}, kSideLeft},
        {{300, 120}, {0, 120}, true, {200, 120}, kSideRight},
        {{150, 300}, {150, 0}, true, {150, 150}, kSideBottom},
        {{150, 120}, {150, 300}, false, {}, 0}, // starts inside
        {{0, 0}, {50, 50}, false, {}, 0},
    };
    for (const Case& c : cases) {
        const SolidHit hit = box->intersectSegment(c.a, c.b, 11);
        EXPECT_EQ(hit.hit, c.hit) << c.a.x << "," << c.a.y;
        // The point and side of a case without a hit are mere fillers and are not compared.
        if (!c.hit) continue;
        EXPECT_NEAR(hit.point.x, c.point.x, 1e-3f);
        EXPECT_NEAR(hit.point.y, c.point.y, 1e-3f);
        EXPECT_NEAR(hit.distance, (c.point - c.a).length(), 1e-3f);
        EXPECT_EQ(hit.side, c.side);
    }
    EXPECT_FALSE(box->intersectSegment({150, 0}, {150, 300}, kLayerOneWay).hit); // layer not in the mask

    const Solid* ramp = slope({300, 100, 80, 40});
    // x = 340 is halfway along the ramp, so its surface there is 100 + 40 / 2 = 120, well below
    // the top of its rect.
    const SolidHit onRamp = ramp->intersectSegment({340, 0}, {340, 300}, 11);
    EXPECT_TRUE(onRamp.hit);
    EXPECT_NEAR(onRamp.point.y, 120.0f, 1e-3f);
    EXPECT_EQ(onRamp.side, kSideTop);
}

TEST_F(WorldTest, RaycastKeepsTheNearestHitAndTheEarlierSolidOnATie)
{
    // The far floor is added first, so taking the first solid hit would give the wrong answer. The
    // next two share one rect and tie at distance 100, which leaves the order of adding to decide.
    // The platform at 50 would be nearest of all if its layer counted.
    Solid* farFloor = floor({-50, 200, 100, 10});
    Solid* first = floor({-50, 100, 100, 10});
    Solid* twin = floor({-50, 100, 100, 10});
    platform({-50, 50, 100, 10});
    const SolidHit hit = raycastSolids(world, {0, 0}, {0, 400}, 9); // the platform's layer is not in 9
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(hit.solid, first);
    EXPECT_NE(hit.solid, twin);
    EXPECT_NE(hit.solid, farFloor);
    EXPECT_FLOAT_EQ(hit.distance, 100.0f);
    // All the solids end at x = 50, so this ray passes them by, and the point of a miss keeps its
    // default value.
    const SolidHit miss = raycastSolids(world, {500, 0}, {500, 400}, 11);
    EXPECT_FALSE(miss.hit);
    EXPECT_EQ(miss.point, Vec2());
}

TEST_F(WorldTest, FloorPointInsideAZone)
{
    floor({0, 300, 100, 20});
    Zone* z = zone<SpawnZone>(Rect{0, 0, 300, 400});
    // The floor's top is at 300 and the answer lies one unit above it. At x = 200 that floor,
    // which ends at 100, is no longer underneath.
    EXPECT_EQ(z->floorPointAt(50), Vec2(50, 299));
    EXPECT_EQ(z->floorPointAt(200), Vec2(200, 400)); // no floor below: the zone's bottom
}

TEST_F(WorldTest, ZonesReadTheirSettings)
{
    PropertyMap none;
    const CameraZone* plain = zone<CameraZone>(Rect{0, 0, 10, 10}, none);
    EXPECT_EQ(plain->priority, 0);
    EXPECT_FALSE(plain->snapTop || plain->snapRight || plain->snapBottom || plain->snapLeft);

    PropertyMap p;
    p.setInt("priority", 3);
    p.setBool("snapLeft", true);
    p.setFloat("snapLeftOffset", 12.5f);
    p.setInt("snapTopOffset", 4); // an int is no float
    const CameraZone* set = zone<CameraZone>(Rect{0, 0, 10, 10}, p);
    EXPECT_EQ(set->priority, 3);
    EXPECT_TRUE(set->snapLeft);
    EXPECT_FLOAT_EQ(set->snapLeftOffset, 12.5f);
    EXPECT_FLOAT_EQ(set->snapTopOffset, 0.0f);

    PropertyMap stage;
    stage.setString("nextStage", "s2");
    stage.setString("stageType", "arena");
    stage.setString("stageZoom", "Wide"); // texts compare exactly
    stage.setBool("bossStage", true);
    stage.setInt("musicProgression", 2);
    const StageInfo info(stage);
    EXPECT_EQ(info.nextStage, "s2");
    EXPECT_EQ(info.stageType, kStageArena);
    EXPECT_EQ(info.stageZoom, kStageZoomNormal);
    EXPECT_TRUE(info.bossStage);
    // A stage that names a next one is not the last; the empty map, which names none, makes a last
    // stage further down.
    EXPECT_FALSE(info.isLastStage());
    EXPECT_EQ(info.musicProgression, 2);
    EXPECT_EQ(StageInfo(none).stageType, kStageUnknown);
    EXPECT_TRUE(StageInfo(none).isLastStage());
    EXPECT_FLOAT_EQ(stageZoomFactor(kStageZoomClose), 3.0f);
    EXPECT_FLOAT_EQ(stageZoomFactor(9), 2.4f);

    // 5 is 1 + 4, two sides out of four. Names come in the order top, right, bottom, left, and a
    // comma follows each of them, the last one too.
    EXPECT_EQ(collisionSidesText(5), "top,bottom,");
    EXPECT_EQ(collisionSidesText(15), "top,right,bottom,left,");
    EXPECT_EQ(collisionSidesText(0), "");
}

TEST_F(WorldTest, SolidShapesFillRectsTrianglesAndBands)
{
    RecordingRenderDevice device;
    setRenderDevice(&device);
    {
        // The inner block ends the life of the batch before the device is taken away below.
        SpriteBatch batch(600);
        struct Case {
            Solid* solid;
            bool   full;
            int    vertices;
            float  top, bottom;
        };
        // A rect is two triangles, hence 6 vertices, and a plain slope is one. Unless drawn in
        // full, a platform shows only a strip 10 high. The one-way slope's line falls from 0 to 40
        // and its band reaches 10 further down, which gives a bottom of 50.
        const Case cases[] = {
            {floor({0, 0, 80, 40}), false, 6, 0, 40},
            {platform({0, 0, 80, 40}), false, 6, 0, 10},
            {platform({0, 0, 80, 40}), true, 6, 0, 40},
            {slope({0, 0, 80, 40}), false, 3, 0, 40},
            {add({0, 0, 80, 40}, true, true, false), false, 6, 0, 50}, // a band under the slope line
        };
        for (const Case& c : cases) {
            // Draws pile up in the device, so without clearing it the count of exactly one would
            // fail from the second case on.
            device.clear();
            drawSolidShape(batch, *c.solid, c.full, colourWhite);
            batch.flushPending();
            ASSERT_EQ(device.draws.size(), 1u);
            const auto& v = device.draws[0].vertices;
            EXPECT_EQ(int(v.size()), c.vertices);
            // The start values lie far outside the shapes, so the first vertex replaces both.
            float top = 1e9f, bottom = -1e9f;
            for (const BatchVertex& x : v) {
                top = std::min(top, x.y);
                bottom = std::max(bottom, x.y);
            }
            EXPECT_FLOAT_EQ(top, c.top);
            EXPECT_FLOAT_EQ(bottom, c.bottom);
        }
    }
    setRenderDevice(nullptr);
}

TEST(SlopeShapes, ValidSlopesAreWholeEvenTilesAtTwoOrFourToOne)
{
    // With tiles of 20 units this is 4 x 2 tiles, a ratio of 2:1, and the next is 8 x 2, or 4:1.
    // The refused shapes each break one rule: 60 x 30 has the right ratio but a broken tile count,
    // 120 x 40 has whole tiles but the wrong ratio.
    EXPECT_TRUE(isValidSlopeShape({0, 0, 80, 40}));
    EXPECT_TRUE(isValidSlopeShape({0, 0, 160, 40}));
    EXPECT_FALSE(isValidSlopeShape({0, 0, 60, 30}));  // 3 x 1.5 tiles
    EXPECT_FALSE(isValidSlopeShape({0, 0, 120, 40})); // 3:1
    EXPECT_FALSE(isValidSlopeShape({0, 0, 80, 0}));
}

TEST(SolidGrid, AnswersExactlyTheRectsThatMeetAnAreaInOrder)
{
    // The fixed seed makes every run use the same rects and areas, so a failure can be repeated.
    seedRandomWith(3);
    std::vector<Rect> rects;
    for (int i = 0; i < 300; ++i) {
        rects.push_back({randomRange(-3000, 3000), randomRange(-1000, 1000), randomRange(0, 900), randomRange(0, 300)});
    }
    // This rect gets index 300, a multiple of 3, so it takes part in the first round and is left
    // out of the second.
    rects.push_back({-1e30f, 0, 2e30f, 10}); // reaches beyond measure
    // Every rect, then every third one left out (as the world leaves out its
    // zones): the grid answers exactly the indexed rects that meet the area.
    std::vector<bool> everyThird(rects.size());
    for (size_t i = 0; i < rects.size(); ++i) everyThird[i] = i % 3 != 0;
    // An empty list of flags means that every rect is indexed.
    for (const std::vector<bool>& indexed : {std::vector<bool>{}, everyThird}) {
        SolidGrid grid;
        grid.build(rects, indexed);
        // The same vector serves all queries, so query has to replace its contents; results left
        // from an earlier area would break the comparison.
        std::vector<uint32_t> found;
        for (int q = 0; q < 200; ++q) {
            const Rect area{randomRange(-4000, 4000), randomRange(-1500, 1500), randomRange(0, 1200),
                            randomRange(0, 600)};
            grid.query(area, found);
            // A plain scan over all rects gives the reference in rising index order. Since whole
            // vectors are compared, the grid must also answer in that order and name a rect once,
            // however much of the grid it covers.
            std::vector<uint32_t> expected;
            for (uint32_t i = 0; i < rects.size(); ++i)
                if ((indexed.empty() || indexed[i]) && rects[i].intersects(area)) expected.push_back(i);
            ASSERT_EQ(found, expected) << "query " << q << (indexed.empty() ? "" : ", every third left out");
        }
    }
}

TEST_F(WorldTest, MovedSolidsAreMetWhereTheyAreNow)
{
    SolidBasic* f = floor({-100, 100, 200, 20});
    Probe*      p = probe({0, 70});
    // Casting once before the floor moves matters: anything the world remembers from this query
    // must not be used for the next one.
    EXPECT_TRUE(raycastSolids(world, {0, 0}, {0, 400}, 11).hit);
    f->setRect({-100, 300, 200, 20});
    EXPECT_FLOAT_EQ(raycastSolids(world, {0, 0}, {0, 400}, 11).point.y, 300.0f);
    p->move({0, 400});
    // The probe is 40 high, so its feet are 20 below its position. Asked to move down by 400 from
    // feet at 90, it passes the floor's old place at 100 and stops 0.01 above the new one.
    EXPECT_NEAR(p->position.y + 20, 299.99f, 1e-3f);
}

TEST_F(WorldTest, PlainSolidsDrawTheirPasses)
{
    RecordingRenderDevice device;
    setRenderDevice(&device);
    {
        SpriteBatch batch(600);
        // Renders one pass of a solid on its own and answers the colours in drawing order, with
        // neighbouring repeats merged. An empty result means that the pass drew nothing.
        auto colours = [&](Solid& s, int32_t pass) {
            device.clear();
            s.render(batch, pass);
            batch.flushPending();
            std::vector<Colour> seen; // one per primitive's first vertex
            for (const auto& d : device.draws) {
                for (size_t i = 0; i < d.vertices.size(); i += 3) {
                    const BatchVertex& v = d.vertices[i];
                    // Vertex colours are floats from 0 to 1. Adding 0.5 before the cast rounds to
                    // the nearest step, so that 160 / 255 comes back as 160 and not as 159.
                    const Colour c(uint8_t(v.r * 255 + 0.5f), uint8_t(v.g * 255 + 0.5f), uint8_t(v.b * 255 + 0.5f),
                                   uint8_t(v.a * 255 + 0.5f));
                    if (seen.empty() || seen.back() != c) seen.push_back(c);
                }
            }
            return seen;
        };
        SolidBasic* wall = floor({0, 0, 80, 40});
        SolidBasic* oneWay = platform({0, 0, 80, 40});
        SolidBasic* badSlope = slope({0, 0, 60, 30});
        EXPECT_TRUE(colours(*wall, 0).empty());
        EXPECT_EQ(colours(*wall, 1), std::vector<Colour>{Colour::grey(160, 255)});
        EXPECT_TRUE(colours(*wall, 2).empty()); // no palette colour
        EXPECT_EQ(colours(*oneWay, 0), std::vector<Colour>{Colour::grey(64, 255)});
        EXPECT_EQ(colours(*oneWay, 1), std::vector<Colour>{Colour::grey(160, 255)});
        // Disabling keeps the grey and halves the opacity from 255 to 128.
        oneWay->enabled = false;
        EXPECT_EQ(colours(*oneWay, 1), std::vector<Colour>{Colour::grey(160, 128)});
        // A slope that is not built from whole tiles at 2:1 or 4:1 shows reddish.
        const std::vector<Colour> bad = colours(*badSlope, 1);
        ASSERT_EQ(bad.size(), 1u);
        // This slope is 2:1 but only 1.5 tiles high. The test asks for a clear lead of red over
        // green and leaves the exact shade open.
        EXPECT_GT(bad[0].r, bad[0].g + 60);
        // A highlight goes over every pass.
        wall->highlight = 2;
        // Pass 0 drew nothing for this wall before, so the one colour found now is the highlight
        // itself.
        const std::vector<Colour> lit = colours(*wall, 0);
        EXPECT_EQ(lit, std::vector<Colour>{Colour(0, 255, 0, 128)});
    }
    setRenderDevice(nullptr);
}
