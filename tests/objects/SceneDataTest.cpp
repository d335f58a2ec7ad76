// The sample data behind the scene: every name the levels' brushes, props and
// icing, the outline builder, the backgrounds and the skill pages build at run
// time is in the data; the palettes have the colours the scene picks by index;
// the parallax layers cover the screen at every camera position.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/objects/Background.h"
#include "game/objects/SkillInfo.h"
#include "game/player/SkillNames.h"
#include "tests/support/AssetFixtures.h"
#include "tests/support/TestSupport.h"
#include "tools/datagen/AssetLists.h"

using namespace testing_support;

namespace {

float luminance(const Colour& c) { return 0.2126f * float(c.r) + 0.7152f * float(c.g) + 0.0722f * float(c.b); }

Colour colourOf(const std::string& hex)
{
    const unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
    return Colour{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
}

} // namespace

TEST(SceneData, EveryNameTheScenesBuildIsInTheData)
{
    asset_fixtures::SampleStoreScope scope;
    AssetStore&                      store = scope.store();
    const std::string                levels = sourceDir() + "/data/levels";
    const std::vector<std::string>   files = listDirectory(levels, "xml");
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const LevelData data = loadLevelData(levels + "/" + file);
        const Palette&  palette = store.worldPalette(data.properties.getInt("worldIndex", 0));
        for (const PropertyMap& brush : data.brushes) {
            const std::string id = brush.getString("brushID", "");
            EXPECT_TRUE(store.hasRegion(id)) << "brush " << brush.getString("name", "") << ": " << id;
        }
        for (const PropertyMap& entity : data.entities) {
            if (entity.getString("type", "") != "scene_prop") continue;
            EXPECT_TRUE(store.hasRegion(entity.getString("propName", ""))) << entity.getString("name", "");
        }
        for (const PropertyMap& solid : data.solids) {
            const std::string name = solid.getString("name", "");
            if (solid.getBool("icing", false)) {
                for (const char* piece : {"_1", "_end", "_2_angle", "_4_angle"})
                    EXPECT_TRUE(store.hasRegion(solid.getString("icingName", "") + piece)) << name << piece;
            }
            const int32_t index = solid.getInt("palette", -1);
            if (index < 0) continue;
            for (const char* list : {"solid", "texture", "outline"})
                EXPECT_GT(palette.colourCount(list), index) << name << ": " << list << "[" << index << "]";
        }
    }
    for (const char* piece : {"auto_outline_left_1", "auto_outline_bottom_1", "auto_outline_corner",
                              "auto_outline_corner_inner"})
        EXPECT_TRUE(store.hasRegion(piece)) << piece;
    for (int32_t w = 0; w < 4; ++w) {
        EXPECT_EQ(store.worldPalette(w).colourCount("sky"), 3) << "world " << w;
        for (int32_t layer = 0; layer < kParallaxLayerCount; ++layer) {
            const BackgroundLayout layout = store.backgroundLayout(Background::layoutName(w, layer));
            EXPECT_FALSE(layout.regions.empty()) << Background::layoutName(w, layer);
            for (const BackgroundRegion& r : layout.regions) EXPECT_TRUE(store.hasRegion(r.name)) << r.name;
        }
    }
    EXPECT_TRUE(store.palette().hasColour("superbeam_bg"));
    EXPECT_TRUE(store.palette().hasColour("superbeam_trail"));
    for (const char* skill : kSkillNames) {
        const SkillInfo info = buildSkillInfoPages(skill);
        for (const InfoPage& page : info.pages) EXPECT_TRUE(store.hasRegion(page.image)) << page.image;
    }
}

// Each sideways-scrolling layer spreads pieces no wider than its wrap width
// less 1920, so that wherever the camera stands the screen is covered; the two
// still layers are one piece three screens wide. Stars high, near hills low,
// all of them darker than the ground in front.
TEST(SceneData, ParallaxLayersCoverTheScreenWhereverTheCameraStands)
{
    asset_fixtures::SampleStoreScope scope;
    const auto layers = assetlists::readBackgroundList(sourceDir() + "/tools/datagen/backgrounds.txt");
    ASSERT_EQ(layers.size(), size_t(4 * kParallaxLayerCount));
    for (const assetlists::BackgroundLayerPlan& bg : layers) {
        SCOPED_TRACE(bg.layoutName());
        const int32_t layer = int32_t(std::find_if(std::begin(kParallaxSuffixes), std::end(kParallaxSuffixes),
                                                   [&](const char* s) { return bg.suffix == s; }) -
                                      std::begin(kParallaxSuffixes));
        ASSERT_LT(layer, kParallaxLayerCount);
        EXPECT_EQ(bg.wrap, kParallaxWidths[layer]);
        if (kParallaxFactorX[layer] == 0.0f && layer != 1 && layer != 2) {
            EXPECT_EQ(bg.pieces, 1);
            EXPECT_GE(bg.width, 3.0f * 1920.0f);
        } else {
            EXPECT_LE(bg.width, bg.wrap - 1920.0f - 1.0f);
        }
        const Colour ground = scope.store().worldPalette(bg.world - 1).colour("texture", 0);
        if (bg.kind == "ridge" || bg.kind == "hills") {
            EXPECT_LT(luminance(colourOf(bg.colour)), luminance(ground));
        }
    }

    // Drawn through the game's own layer code, whole pieces (spans leave out
    // what shows nothing, such as the gaps between stars): the ranges and
    // hills leave no gap across the screen at any camera position.
    RecordingRenderDevice& device = static_cast<RecordingRenderDevice&>(renderDevice());
    SpriteBatch            batch(20000);
    for (int32_t w = 0; w < 4; ++w) {
        GameWorld world;
        world.setWorldIndex(w);
        world.camera() = Camera(&world.shake(), Rect(0.0f, 0.0f, 1920.0f, 1080.0f), Rect());
        Background background(world, LevelData());
        background.setDrawBySpans(false);
        for (int32_t layer : {0, 3, 4, 5, 6}) {
            for (float x = -7000.0f; x <= 7000.0f; x += 173.0f) {
                world.camera().reset({x, 0.0f}, {}, 1.0f);
                device.clear();
                background.drawLayer(batch, layer);
                batch.flushPending();
                std::vector<std::pair<float, float>> spans;
                for (const auto& d : device.draws)
                    for (size_t i = 0; i + 6 <= d.vertices.size(); i += 6) {
                        float lo = d.vertices[i].x, hi = lo;
                        for (size_t k = i; k < i + 6; ++k) lo = std::min(lo, d.vertices[k].x), hi = std::max(hi, d.vertices[k].x);
                        spans.emplace_back(lo, hi);
                    }
                std::sort(spans.begin(), spans.end());
                float covered = 0.0f;
                for (const auto& [lo, hi] : spans)
                    if (lo <= covered + 0.01f) covered = std::max(covered, hi);
                EXPECT_GE(covered, 1920.0f) << "world " << w + 1 << " layer " << layer << " camera x " << x;
            }
        }
        // Stars above the ranges, the near hills lowest.
        auto centreY = [&](int32_t layer) { return background.layer(layer).regions.front().centre.y; };
        EXPECT_LT(centreY(0), centreY(4));
        EXPECT_LT(centreY(4), centreY(6));
    }
}
