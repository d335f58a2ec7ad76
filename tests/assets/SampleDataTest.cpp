// The sample data folder that the build makes: nothing the game asks for is
// missing, the start-up load finds every atlas where it belongs, and the
// generated images follow the formats their readers expect.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "engine/assets/AssetStore.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/core/Files.h"
#include "engine/render/PngImage.h"
#include "engine/render/RenderDevice.h"
#include "tests/support/TestSupport.h"
#include "tools/assetcheck/AssetCheck.h"
#include "tools/datagen/AssetLists.h"

using namespace testing_support;

namespace {

// Gives each test a recording device as the global render device, so the store can load without a
// real one. The global points at a member of the fixture, so TearDown must clear it before that
// member is destroyed.
class SampleData : public testing::Test {
protected:
    void SetUp() override { setRenderDevice(&device); }
    void TearDown() override { setRenderDevice(nullptr); }
    RecordingRenderDevice device;
};

} // namespace

TEST_F(SampleData, CheckerFindsNothingMissing)
{
    const std::vector<std::string> missing = assetcheck::findMissingAssets(sourceDir(), sourceDir());
    // Joined into one text so that a failure prints all the missing names at once.
    std::string                    list;
    for (const std::string& line : missing) list += line + "\n";
    EXPECT_TRUE(missing.empty()) << list;
}

TEST_F(SampleData, CheckerReportsWhatAnEmptyFolderLacks)
{
    TempDir empty;
    testing::internal::CaptureStderr();
    // The names asked for still come from the source tree; only the folder that is searched is
    // empty. What the checker writes to stderr meanwhile is captured and dropped.
    const std::vector<std::string> missing = assetcheck::findMissingAssets(sourceDir(), empty.path());
    testing::internal::GetCapturedStderr();
    // Compares whole lines, so the wording before each name is fixed too. The checks below take
    // one or more samples of several kinds of asset.
    auto has = [&](const std::string& line) { return std::find(missing.begin(), missing.end(), line) != missing.end(); };
    EXPECT_TRUE(has("region hud_icon"));
    EXPECT_TRUE(has("colour menu_title"));
    EXPECT_TRUE(has("atlas image talkie.png"));
    EXPECT_TRUE(has("font pack /font"));
    EXPECT_TRUE(has("grading image grading_w4"));
    EXPECT_TRUE(has("table /player.dat"));
}

// The shared names reach the checker from their table, whatever the lists say.
TEST(AssetChecker, AsksForEverySharedNameAsItsKindsSay)
{
    TempDir noLists;
    // The folder holds no list files, so the names checked below cannot have come from one.
    const assetcheck::AskedNames names = assetcheck::askedNames(noLists.path());
    EXPECT_EQ(names.regions.count("levelclear_badge_great"), 1u);
    EXPECT_EQ(names.regions.count("hud_icon"), 1u) << "a region and a colour";
    EXPECT_EQ(names.colours.count("hud_icon"), 1u);
    EXPECT_EQ(names.colours.count("fx_explode_spark"), 1u);
    EXPECT_EQ(names.colours.count("auto_outline_corner"), 0u) << "a region only";
    // A colour of one world is kept in a set of its own, under the world and the name joined by a
    // slash.
    EXPECT_EQ(names.worldColours.count("world3/sky"), 1u);
    for (const AssetNameRecord& record : kAssetNames) {
        // A record whose kind puts it in neither set would never be asked for, and its absence
        // from the data would go unnoticed.
        EXPECT_TRUE(names.regions.count(record.name) || names.colours.count(record.name)) << record.name;
    }
}

TEST_F(SampleData, LoadAllPlacesEveryAtlas)
{
    // Must come before loadAll, which reads from the folders set here.
    setDataFolders(sourceDir());
    AssetStore store;
    theAssetStore = &store; // skeletons resolve their regions through it
    testing::internal::CaptureStderr();
    store.loadAll();
    const std::string log = testing::internal::GetCapturedStderr();
    // Cleared before the first ASSERT, because an early return there would leave the global
    // pointing at a local store that is gone.
    theAssetStore = nullptr;
    EXPECT_EQ(log, "") << "the sample data loads without a complaint";

    // The loop below indexes both tables with one counter, so a different count has to end the
    // test here. The store keeps its atlases in the order of kGameAtlases.
    ASSERT_EQ(store.atlases().size(), std::size(kGameAtlases));
    for (size_t i = 0; i < std::size(kGameAtlases); ++i) {
        const AtlasRecord& record = store.atlases()[i];
        SCOPED_TRACE(record.name);
        EXPECT_EQ(record.name, kGameAtlases[i].name);
        // Only atlases marked loadAtOnce are loaded now, yet the width checked next must be known
        // for the others too.
        EXPECT_EQ(record.loaded, kGameAtlases[i].loadAtOnce);
        EXPECT_GT(record.width, 0);
        // A negative page means that the atlas belongs to no texture page, so no page size limits
        // it. The others must fit their page in both directions.
        const int page = pageOfAtlas(record.name);
        if (page >= 0) {
            EXPECT_LE(record.width, kTexturePageSizes[page].width);
            EXPECT_LE(record.height, kTexturePageSizes[page].height);
        }
        // Every atlas needs its own solid fill region, not just one of them.
        const bool hasFill = std::any_of(record.images.begin(), record.images.end(),
                                         [](const AtlasImage& image) { return image.name == kSolidFillName; });
        EXPECT_TRUE(hasFill);
    }
    for (const auto& region : assetlists::readRegionList(sourceDir() + "/tools/datagen/regions.txt")) {
        SCOPED_TRACE(region.name);
        // Entries are found by name alone, so a name listed under two atlases would fail here for
        // one of them. The width must match the list as well, which catches images built from an
        // older list.
        const RegionEntry entry = store.regionEntry(region.name);
        EXPECT_EQ(entry.atlasIndex, store.atlasIndex(region.atlas));
        EXPECT_FLOAT_EQ(entry.width, float(region.width));
    }
    EXPECT_NE(store.defaultShader(), nullptr);
    EXPECT_NE(store.spriteShader(), nullptr);
    EXPECT_EQ(store.regionSequence("fx_dust")->size(), 3u);
    const BackgroundLayout stars = store.backgroundLayout("World_2_Parallax_Stars");
    // Stops the test on an empty layout, since the next check reads the first region.
    ASSERT_FALSE(stars.regions.empty());
    EXPECT_TRUE(store.hasRegion(stars.regions[0].name));
    EXPECT_TRUE(store.worldPalette(3).hasColour("solid"));
    EXPECT_EQ(store.palette().colourCount("fx_explode_spark"), 4);
}

// Prompt glyphs read as what they stand for: a key cap has rounded corners, a
// light face and its label in dark ink (no name of ours printed on a coloured
// box); a pad button is a round or rounded shape with a label of its own.
TEST_F(SampleData, PromptGlyphsAreKeyCapsAndPadButtons)
{
    const std::string gfx = sourceDir() + "/data/gfx/";
    PngImage          png = loadImagePixels(gfx + "menu.png");
    ASSERT_NE(png.pixels, nullptr);
    std::map<std::string, AtlasImage> images;
    for (const AtlasImage& image : readAtlasDescription(gfx + "menu.xml").images) images[image.name] = image;
    for (const auto& region : assetlists::readRegionList(sourceDir() + "/tools/datagen/regions.txt")) {
        // rfind with position 0 matches only at the start, so this is a prefix test. Regions with
        // neither prefix are skipped.
        const bool key = region.name.rfind("key_", 0) == 0, button = region.name.rfind("button_", 0) == 0;
        if (!key && !button) continue;
        SCOPED_TRACE(region.name);
        EXPECT_TRUE(region.shape == "keycap" || region.shape == "padbutton");
        ASSERT_EQ(images.count(region.name), 1u);
        const Rect r = images[region.name].rect;
        // Turns a place within the region into one in the whole sheet, four bytes a pixel. For a
        // region at (10, 20) in a sheet 256 wide, pixel(3, 2) is at (22 x 256 + 13) x 4 = 22580.
        auto pixel = [&](int x, int y) { return png.pixels + (size_t(r.y + y) * size_t(png.width) + size_t(r.x + x)) * 4; };
        EXPECT_EQ(pixel(0, 0)[3], 0) << "a rounded corner";
        // Two opposite corners stand for all four. The last pixel is at width - 1 and height - 1.
        EXPECT_EQ(pixel(int(r.w) - 1, int(r.h) - 1)[3], 0);
        int light = 0, dark = 0, opaque = 0;
        for (int y = 0; y < int(r.h); ++y) {
            for (int x = 0; x < int(r.w); ++x) {
                const uint8_t* p = pixel(x, y);
                // Half-covered edge pixels are left out, since their colours would blur the counts
                // of light and dark.
                if (p[3] < 255) continue;
                ++opaque;
                // The plain mean of the three channels. Greys from 60 to 220 count as neither
                // light nor dark, so the two counts need not add up to opaque.
                const int grey = (p[0] + p[1] + p[2]) / 3;
                light += grey > 220;
                dark += grey < 60;
            }
        }
        // A key cap is judged by its colours, a pad button only by how much of its region it
        // covers: at 32 x 32, more than 512 opaque pixels.
        if (region.shape == "keycap") {
            EXPECT_GT(light, opaque / 3) << "a light face";
            EXPECT_GT(dark, 20) << "a printed label";
        } else {
            // The plus between two glyphs is a bare sign; the rest are buttons.
            EXPECT_GT(opaque, region.name == "button_shared_plus" ? 100 : int(r.w * r.h) / 2);
        }
    }
    std::free(png.pixels);
}

TEST_F(SampleData, GradingStripsFollowTheShaderLayout)
{
    const std::string folder = sourceDir() + "/data/gfx/grading/";
    PngImage identity = loadImagePixels(folder + "grading_none.png");
    ASSERT_NE(identity.pixels, nullptr);
    // The offsets below are built on this size, 16 slices of 16 x 16 side by side, so another size
    // must stop the test before any pixel is read.
    ASSERT_EQ(identity.width, 256);
    ASSERT_EQ(identity.height, 16);
    // Blue slice b at x = 16 b + red, green down the rows, 17 per step.
    for (int b : {0, 7, 15})
        for (int g : {0, 9, 15})
            for (int r : {0, 4, 15}) {
                // For b = 7, g = 9, r = 4 the column is 7 x 16 + 4 = 116 and the offset (9 x 256 +
                // 116) x 4 = 9680; the pixel there must be 68, 153, 119. Step 15 gives 15 x 17 =
                // 255, so the strip spans the full range.
                const uint8_t* p = identity.pixels + (size_t(g) * 256 + size_t(b * 16 + r)) * 4;
                EXPECT_EQ(p[0], r * 17);
                EXPECT_EQ(p[1], g * 17);
                EXPECT_EQ(p[2], b * 17);
                EXPECT_EQ(p[3], 255);
            }
    for (const char* world : {"grading_w1", "grading_w2", "grading_w3", "grading_w4"}) {
        PngImage tint = loadImagePixels(folder + world + ".png");
        ASSERT_NE(tint.pixels, nullptr) << world;
        EXPECT_EQ(tint.width, 256);
        // Compares all 16384 bytes with the neutral strip. One differing byte is enough to pass,
        // so this catches a plain copy but does not judge the tint.
        EXPECT_NE(std::memcmp(tint.pixels, identity.pixels, 256 * 16 * 4), 0) << world << " is a tint";
        std::free(tint.pixels);
    }
    // Freed last, because each world's strip is compared with it; the strips themselves are freed
    // on each pass.
    std::free(identity.pixels);
}
