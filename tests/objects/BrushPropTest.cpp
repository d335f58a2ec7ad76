// Brushes and scene props: brush size and flips from the region, the ground
// tint of texture brushes, brushes and props whose image no atlas holds, and
// the props' parallax, layers, box and passes.

#include "engine/core/Log.h"
#include "game/level/LevelData.h"
#include "game/level/ObjectFactory.h"
#include "game/level/RunState.h"
#include "game/objects/SceneProp.h"
#include "tests/objects/SceneFixture.h"

using namespace scene_test;

using BrushTest = SceneTest;
using ScenePropTest = SceneTest;

// The size comes from the region: 100 by 50 units stand for 300 by 150 texels at a third. The
// position given is the rect's top-left corner, and neither the flips nor this layer change the
// tint.
TEST_F(BrushTest, ARegionOfTexelsCoversAThirdAsManyUnitsWithItsFlips)
{
    auto make = [&](bool h, bool v) { return Brush(*world, {10.0f, 20.0f}, "n", "fg1", "prop", h, v); };
    const Brush plain = make(false, false);
    EXPECT_EQ(plain.rect, Rect(10.0f, 20.0f, 100.0f, 50.0f));
    EXPECT_EQ(plain.tint, colourWhite);
    EXPECT_EQ(plain.flipFlags, 0);
    // The flags are bits, 1 for horizontal and 2 for vertical, so both flips together give 3.
    EXPECT_EQ(make(true, false).flipFlags, 1);
    EXPECT_EQ(make(false, true).flipFlags, 2);
    EXPECT_EQ(make(true, true).flipFlags, 3);

    // Drawn as one quad over its rect, mirrored by its flags.
    world->brushes().push_back(std::make_unique<Brush>(make(true, false)));
    // The first two vertices of the quad are its top-left and top-right corners. Unmirrored, u
    // would grow from the first to the second; the horizontal flip swaps them, which is why v[0].u
    // must be the larger.
    const std::vector<BatchVertex> v = frameVertices([&](SpriteBatch& b) { world->renderBrushLayers(b); });
    ASSERT_EQ(v.size(), 6u);
    EXPECT_GT(v[0].u, v[1].u) << "the top-left corner samples the region's right edge";
}

// The tint is settled in the brush's constructor from the solids already in the world. A solid is
// passed over when it is one-way, has palette -1 or overlaps too little, and the search then goes
// on to the next in list order.
TEST_F(BrushTest, TextureBrushesTakeTheColourOfTheFirstPlainSolidTheyCover)
{
    const Palette& palette = store()->worldPalette(2);
    struct Ground {
        Rect    rect;
        int32_t palette;
        bool    oneWay = false;
    };
    struct Case {
        const char*         what;
        // The order matters: solids are added to the world in this order, and the first that
        // qualifies gives the colour. In the threshold cases the brush's right edge is at 140, so
        // a solid starting at 138 overlaps by 2 units and one at 137 by 3.
        std::vector<Ground> ground;
        const char*         layer;
        int                 expectedIndex; // -1: white
    };
    // The brush covers (100, 100) to (140, 140).
    const Case cases[] = {
        {"two solids: the first in the list decides", {{{90, 120, 100, 100}, 1}, {{90, 90, 100, 100}, 2}}, "texture", 1},
        {"palette -1 is passed over", {{{90, 90, 100, 100}, -1}, {{90, 120, 100, 100}, 3}}, "texture", 3},
        {"reaching 2 units into a solid is not covering it", {{{138, 90, 100, 100}, 1}}, "texture", -1},
        {"reaching 3 units is", {{{137, 90, 100, 100}, 1}}, "texture", 1},
        {"one-way platforms do not colour", {{{90, 90, 100, 100}, 1, true}}, "texture", -1},
        {"only palette -1 below", {{{90, 90, 100, 100}, -1}}, "texture", -1},
        {"other layers stay white", {{{90, 90, 100, 100}, 1}}, "fg0", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case keeps the solids of the case before from colouring this
        // brush. Its world index must be 2 before the brush is made, because the expected colours
        // come from that world's palette.
        world = std::make_unique<GameWorld>();
        world->setWorldIndex(2);
        for (const Ground& g : c.ground) basic(g.rect, g.palette, g.oneWay);
        const Brush b(*world, {100.0f, 100.0f}, "t", c.layer, "tile", false, false);
        EXPECT_EQ(b.tint, c.expectedIndex < 0 ? colourWhite : palette.colour("texture", c.expectedIndex));
    }
}

// A missing image is not fatal: the brush stays in the list at its position with a null region and
// no size, so drawing has to cope with that null.
TEST_F(BrushTest, ABrushWithoutAnImageKeepsAZeroRectIsNotDrawnAndIsNamedOnce)
{
    // Capturing starts before the first brush because the warning is written while brushes are
    // made. Two brushes ask for the same missing name, so a count of 1 shows that the repeat is
    // silent.
    testing::internal::CaptureStderr();
    brush({50.0f, 60.0f}, "fg0", "no_such_brush_region");
    brush({70.0f, 60.0f}, "fg0", "no_such_brush_region");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing_support::occurrences(log, "no_such_brush_region"), 1u) << log;
    const Brush& first = *world->brushes().front();
    EXPECT_EQ(first.region, nullptr);
    EXPECT_EQ(first.rect, Rect(50.0f, 60.0f, 0.0f, 0.0f));
    EXPECT_TRUE(frameVertices([&](SpriteBatch& b) { world->renderBrushLayers(b); }).empty());
}

// A prop is drawn at its distance from the camera's centre times one plus a factor. From the
// table, the foreground factors are 0.3 and 0.15 and the background ones -0.1 and -0.2: 100 units
// become 130, 115, 90 and 80. Layers outside 0 to 1 are clamped, so -3 acts as 0 and 7 as 1.
TEST_F(ScenePropTest, PropsSlideByTheFactorOfTheirSideAndLayer)
{
    // 100 units right of the camera's centre.
    const struct {
        bool    foreground;
        int32_t layer;
        // Measured from the camera's centre, not a world x.
        float   drawnAt;
    } cases[] = {{true, 0, 130.0f}, {true, 1, 115.0f}, {false, 0, 90.0f}, {false, 1, 80.0f},
                 {true, -3, 130.0f}, {false, 7, 80.0f}};
    lookAt({1000.0f, 500.0f});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.foreground << " " << c.layer);
        auto* prop = new SceneProp(world.get(), {1100.0f, 500.0f}, "prop", c.foreground, c.layer, false);
        world->entities().add(prop);
        EXPECT_EQ(prop->layer, std::clamp(c.layer, 0, 1));
        // The side alone picks the render pass; the layer number changes just the sliding.
        EXPECT_EQ(prop->renderLayers(), c.foreground ? 0x20000 : 0x1);
        const std::vector<BatchVertex> v = frameVertices([&](SpriteBatch& b) { prop->render(b); });
        ASSERT_EQ(v.size(), 6u);
        float lo = v[0].x, hi = v[0].x;
        for (const BatchVertex& p : v) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        // The middle of the quad's extents is the drawn centre in world units; taking off the
        // camera's x of 1000 leaves the offset the table lists.
        EXPECT_NEAR((lo + hi) / 2.0f - 1000.0f, c.drawnAt, 0.01f);
        EXPECT_NEAR(hi - lo, 100.0f, 0.01f) << "drawn at a third of its texels";
        prop->remove();
    }
    // At the camera's centre a prop is where it stands, whatever its factor.
    SceneProp centred(world.get(), {1000.0f, 500.0f}, "prop", true, 0, false);
    // The distance to the centre is zero here, so the factor has nothing to multiply.
    EXPECT_EQ(centred.drawnPosition(world->camera().viewCentre()), Vec2(1000.0f, 500.0f));
}

// A prop's position is the centre of its box, unlike a brush's: (300, 200) with a size of 100 by
// 50 gives a top-left corner of (250, 175).
TEST_F(ScenePropTest, APropIsFrozenSceneryWithTheBoxOfItsSprite)
{
    PropertyMap map = defaultObjectProperties(kKindSceneProp, {300.0f, 200.0f}, "rock");
    map.setString("propName", "prop");
    map.setBool("foreground", false);
    map.setInt("layer", 1);
    map.setBool("hflip", true);
    // The factory hands back a raw pointer that the caller must own. The cast pointer below merely
    // borrows it, so it must not outlive made.
    std::unique_ptr<Entity> made(createEntity(kKindSceneProp, *world, map));
    auto* prop = dynamic_cast<SceneProp*>(made.get());
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->typeId(), EntityKind(0x0000002500000002ll));
    EXPECT_EQ(prop->collisionBox(), Rect(250.0f, 175.0f, 100.0f, 50.0f));
    EXPECT_TRUE(prop->hflip);
    EXPECT_TRUE(prop->isFrozen());
    EXPECT_FALSE(prop->affectedByGravity());
    EXPECT_EQ(prop->solidMask(), 0);
    // Killing a prop must not remove it from the level.
    prop->kill();
    EXPECT_FALSE(prop->isRemoved());

    testing::internal::CaptureStderr();
    SceneProp missing(world.get(), {0.0f, 0.0f}, "no_such_prop_region", false, 0, false);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("no_such_prop_region"), std::string::npos);
    EXPECT_EQ(missing.width, 0.0f);
    EXPECT_EQ(missing.height, 0.0f);
    EXPECT_TRUE(frameVertices([&](SpriteBatch& b) { missing.render(b); }).empty());
}

// 1_1 with its last "brush1_texture_brick" made "brush2_texture_brick": the
// lookup that loads "brush2" takes the brushes' texture page from "brush1",
// and a later brush of the first set takes it back. Whichever set holds the
// page at the end, the brushes of the other keep the region the store handed
// them, absent now: they draw nothing, the others draw from the page, and
// nothing reads a freed region (the store once deleted them under the brushes).
TEST(BrushAtlases, ABrushOfAnotherWorldsSetLeavesTheOtherSetAbsentNotFreed)
{
    // Declared before the world so that it is destroyed after it: the brushes hold region pointers
    // that the store gave them.
    asset_fixtures::SampleStoreScope scope;
    LevelData                        level = loadLevelData(levelFilePath("1_1"));
    PropertyMap*                     last = nullptr;
    // There is no break, so last ends on the final match. Brushes of the first set come before it,
    // which means brush1 already holds the page when brush2 asks for it.
    for (PropertyMap& brush : level.brushes)
        if (brush.getString("brushID", "") == "brush1_texture_brick") last = &brush;
    ASSERT_NE(last, nullptr);
    last->setString("brushID", "brush2_texture_brick");

    testing::internal::CaptureStderr();
    GameWorld         world(level, RunState(), false, nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("brush2 takes texture page 0 from brush1"), std::string::npos) << log;

    AssetStore&   store = scope.store();
    const int32_t page = store.pages().textures[0];
    // Texture id 0 marks an absent region in the checks below, so a page of 0 would make both
    // outcomes look the same.
    ASSERT_NE(page, 0);
    const bool set1 = store.atlasesLoaded({"brush1"});
    // Two differing booleans mean that exactly one of the sets is loaded. Which one depends on the
    // order of the level's brushes, so the test takes either.
    EXPECT_NE(set1, store.atlasesLoaded({"brush2"})) << "one set on the page";
    SpriteBatch batch(15000);
    int         drawn = 0, brushes = 0;
    for (const auto& brush : world.brushes()) {
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test.
        const bool ofSet1 = brush->brushId.rfind("brush1_", 0) == 0;
        if (!ofSet1 && brush->brushId.rfind("brush2_", 0) != 0) continue;
        ++brushes;
        ASSERT_NE(brush->region, nullptr) << brush->name;
        // True for a brush1 brush while brush1 is loaded, and for a brush2 brush while brush2 is.
        const bool onPage = ofSet1 == set1;
        EXPECT_EQ(brush->region->textureId, onPage ? page : 0) << brush->name;
        // The view is two million units on a side, so no brush is left out for being off screen
        // and a missing quad can only mean an absent region.
        brush->draw(batch, Rect(-1e6f, -1e6f, 2e6f, 2e6f));
        drawn += onPage;
    }
    // Guards against passing on an almost empty list, where the vertex count below would prove
    // little.
    EXPECT_GT(brushes, 10);
    EXPECT_EQ(batch.vertexCount(), drawn * SpriteBatch::kQuadVertices) << "only brushes of the set on the page draw";
}
