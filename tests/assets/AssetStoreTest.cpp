// The asset store over small fixture folders: atlas bookkeeping, the shared
// texture pages seen through the render seam, lazy loading by lookup, frame
// sequences, groups, and missing or damaged files.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteBatch.h"
#include "tests/support/AssetFixtures.h"
#include "tests/support/TestSupport.h"

using namespace asset_fixtures;
using namespace testing_support;

namespace {

// Records every sub-image upload and every change of a texture's size as well.
class UploadRecorder : public RecordingRenderDevice {
public:
    struct Upload {
        uint32_t id;
        int      x, y, width, height;
        bool     resized; // the texture took this size (redefineTexture)
    };
    void updateTexture(uint32_t id, int x, int y, int width, int height, const uint8_t* rgba) override
    {
        uploads.push_back({id, x, y, width, height, false});
        RecordingRenderDevice::updateTexture(id, x, y, width, height, rgba);
    }
    void redefineTexture(uint32_t id, const uint8_t* rgba, int width, int height) override
    {
        uploads.push_back({id, 0, 0, width, height, true});
        RecordingRenderDevice::redefineTexture(id, rgba, width, height);
    }
    std::vector<Upload> uploads;
};

class AssetStoreFixture : public testing::Test {
protected:
    void SetUp() override
    {
        setRenderDevice(&device);
        setDataFolders(dir.path());
        gfx = dir.path() + "/data/gfx";
        dir.write("data/gfx/.keep", "");
        batch = std::make_unique<SpriteBatch>(600);
        store = std::make_unique<AssetStore>(batch.get());
    }
    void TearDown() override
    {
        store.reset();
        batch.reset();
        setRenderDevice(nullptr);
    }

    TempDir                      dir;
    std::string                  gfx;
    UploadRecorder               device;
    std::unique_ptr<SpriteBatch> batch;
    std::unique_ptr<AssetStore>  store;
};

} // namespace

TEST_F(AssetStoreFixture, AtlasWithItsOwnTexture)
{
    writeAtlas(gfx + "/game", 256, 128,
               {{"box", 16, 32, 64, 48}, {"solidfill", 200, 100, 10, 10}, {"bar", 0, 0, 256, 8}});
    const int32_t index = store->addAtlas("game", gfx + "/game", true);
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(store->hasRegion("solidfill"));
    ASSERT_TRUE(store->hasRegion("box"));

    const RegionEntry entry = store->regionEntry("box");
    EXPECT_EQ(entry.atlasIndex, 0);
    EXPECT_FLOAT_EQ(entry.width, 64.0f);
    EXPECT_FLOAT_EQ(entry.uLeft, 16.0f / 256.0f);
    EXPECT_FLOAT_EQ(entry.vBottom, 80.0f / 128.0f);

    const AtlasRecord& record = store->atlases()[0];
    EXPECT_TRUE(record.loaded);
    ASSERT_NE(record.textureId, 0);
    const RecordingRenderDevice::RecordedTexture* texture = device.texture(uint32_t(record.textureId));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 256);
    EXPECT_TRUE(texture->linear);

    TextureRegion* box = store->region("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textureId, record.textureId);
    EXPECT_FLOAT_EQ(box->vTop, 32.0f / 128.0f);

    // Shapes drawn while the atlas is bound sample its patch, inset by a tenth.
    batch->setTexture(record.textureId, 0);
    const TextureRegion* fill = batch->solidFillForCurrentTexture();
    EXPECT_EQ(fill->textureId, record.textureId);
    EXPECT_FLOAT_EQ(fill->uLeft, 201.0f / 256.0f);
}

// One texture per page, as large as the atlas it holds now; a region pointer
// stays valid when its atlas leaves the page (absent, drawing nothing) and
// comes back right when the atlas loads again.
TEST_F(AssetStoreFixture, PageAtlasesShareOnePageSizedToTheAtlasItHolds)
{
    writeAtlas(gfx + "/background1", 64, 64, {{"one", 0, 0, 32, 32}}, 0xFF0000);
    writeAtlas(gfx + "/background2", 128, 32, {{"two", 8, 0, 16, 16}}, 0x00FF00);
    const int32_t first = store->addAtlas("background1", gfx + "/background1", false);
    const int32_t second = store->addAtlas("background2", gfx + "/background2", false);
    EXPECT_TRUE(device.textures.size() == 1u && device.uploads.empty()) << "only the batch's white texture";
    EXPECT_TRUE(store->atlasesUnloaded({"background1", "background2"}));

    // A lookup loads the atlas into page 1, made its size; uv relative to it.
    TextureRegion* two = store->region("two");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(store->region("two"), two);
    const int32_t page = store->pages().textures[1];
    ASSERT_NE(page, 0);
    EXPECT_EQ(two->textureId, page);
    EXPECT_FLOAT_EQ(two->uLeft, 8.0f / 128.0f);
    EXPECT_FLOAT_EQ(two->vBottom, 16.0f / 32.0f);
    EXPECT_EQ(device.texture(uint32_t(page))->width, 128);
    EXPECT_EQ(device.texture(uint32_t(page))->height, 32);

    // The first atlas takes the page over at its own size, under the same name;
    // the second, whose pixels are gone, reads as absent, and the pointer handed
    // out for its region is still the store's and draws nothing.
    testing::internal::CaptureStderr();
    store->loadAtlas(first);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("background1 takes texture page 1 from background2"), std::string::npos) << log;
    EXPECT_TRUE(store->atlasesLoaded({"background1"}));
    EXPECT_TRUE(store->atlasesUnloaded({"background2"}));
    EXPECT_TRUE(store->hasRegion("two"));
    EXPECT_EQ(store->regionEntry("two").region, nullptr);
    EXPECT_EQ(store->regionEntry("two").held, two);
    EXPECT_EQ(two->textureId, 0);
    batch->drawRegion(*two, {0, 0, 16, 16}, colourWhite);
    EXPECT_EQ(batch->vertexCount(), 0);
    TextureRegion* one = store->region("one");
    EXPECT_EQ(one->textureId, page);
    EXPECT_FLOAT_EQ(one->uRight, 32.0f / 64.0f);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_TRUE(device.uploads[0].resized);
    EXPECT_EQ(device.uploads[0].id, uint32_t(page));
    EXPECT_EQ(device.texture(uint32_t(page))->width, 64);
    EXPECT_EQ(device.textures.size(), 2u) << "no second page texture";

    // A look-up of the second loads it back into the same texture name, with
    // its own size and uv, and the first leaves the page in turn.
    EXPECT_EQ(store->region("two"), two);
    EXPECT_EQ(two->textureId, page);
    EXPECT_FLOAT_EQ(two->uLeft, 8.0f / 128.0f);
    EXPECT_TRUE(store->atlasesLoaded({"background2"}));
    EXPECT_TRUE(store->atlasesUnloaded({"background1"}));
    EXPECT_EQ(one->textureId, 0);
    EXPECT_EQ(device.texture(uint32_t(page))->width, 128);

    // Loading an atlas of the page's present size writes into it as it stands.
    store->unloadAtlases({"background2", "not_an_atlas"});
    EXPECT_TRUE(store->atlasesUnloaded({"background1", "background2"}));
    store->loadAtlas(second);
    ASSERT_EQ(device.uploads.size(), 3u);
    EXPECT_FALSE(device.uploads.back().resized);
    EXPECT_EQ(device.uploads.back().width, 128);
}

TEST_F(AssetStoreFixture, PngLargerThanItsPageIsCut)
{
    // Page 5 holds at most 2048 x 1024.
    writeAtlas(gfx + "/cutscene_postboss2", 2100, 1030, {{"frame", 0, 0, 2100, 1030}});
    store->addAtlas("cutscene_postboss2", gfx + "/cutscene_postboss2", false);
    testing::internal::CaptureStderr();
    ASSERT_NE(store->region("frame"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cut to its page"), std::string::npos);
    const RecordingRenderDevice::RecordedTexture* page = device.texture(uint32_t(store->pages().textures[5]));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->width, 2048);
    EXPECT_EQ(page->height, 1024);
}

TEST_F(AssetStoreFixture, LookupsOfAbsentNamesCreateNothing)
{
    writeAtlas(gfx + "/hud", 64, 64, {{"icon", 0, 0, 8, 8}});
    store->addAtlas("hud", gfx + "/hud", true);
    EXPECT_EQ(store->region("missing"), nullptr);
    EXPECT_FALSE(store->hasRegion("missing"));
    const RegionEntry entry = store->regionEntry("missing");
    EXPECT_EQ(entry.atlasIndex, 0);
    EXPECT_EQ(entry.region, nullptr);
    EXPECT_EQ(entry.width, 0.0f);
    EXPECT_FALSE(store->hasRegion("missing"));
    EXPECT_EQ(store->regions().size(), 1u);
    EXPECT_EQ(store->skeletonData("missing"), nullptr);
    EXPECT_TRUE(store->backgroundLayout("missing").regions.empty());
    EXPECT_TRUE(store->atlasesLoaded({}));
    EXPECT_TRUE(store->atlasesUnloaded({"nothing", "else"}));
}

TEST_F(AssetStoreFixture, FrameSequences)
{
    writeAtlas(gfx + "/game", 256, 16,
               {{"run0", 0, 0, 8, 8}, {"run1", 8, 0, 8, 8}, {"run2", 16, 0, 8, 8}, {"run3", 24, 0, 8, 8},
                {"run4", 32, 0, 8, 8}, {"run5", 40, 0, 8, 8}, {"run7", 56, 0, 8, 8}, {"walk1", 64, 0, 8, 8}});
    store->addAtlas("game", gfx + "/game", false);
    const std::vector<TextureRegion>* run = store->regionSequence("run");
    ASSERT_EQ(run->size(), 6u);
    EXPECT_FLOAT_EQ((*run)[5].x, 40.0f);
    EXPECT_TRUE(store->atlases()[0].loaded) << "building the frames loads their atlas";
    EXPECT_EQ(store->regionSequence("run"), run);
    const std::vector<TextureRegion>* walk = store->regionSequence("walk");
    EXPECT_TRUE(walk->empty());
    EXPECT_EQ(store->regionSequence("walk"), walk);
}

TEST_F(AssetStoreFixture, UnloadedTalkieRegionsStayKnownAndReload)
{
    writeAtlas(gfx + "/talkie", 64, 64, {{"portrait", 0, 0, 32, 32}, {"solidfill", 40, 40, 8, 8}});
    store->addAtlas("talkie", gfx + "/talkie", true);
    const int32_t texture = store->atlases()[0].textureId;
    batch->setTexture(texture, 0);
    EXPECT_EQ(batch->solidFillForCurrentTexture()->textureId, texture);
    store->unloadAtlases({"talkie"});
    EXPECT_EQ(batch->solidFillForCurrentTexture(), &batch->whiteTexture()) << "the patch leaves with the atlas";
    EXPECT_TRUE(store->hasRegion("portrait"));
    ASSERT_NE(store->region("portrait"), nullptr);
    EXPECT_TRUE(store->atlases()[0].loaded);
}

TEST_F(AssetStoreFixture, LaterAtlasTakesOverARegionName)
{
    writeAtlas(gfx + "/game", 64, 64, {{"shared", 0, 0, 8, 8}});
    writeAtlas(gfx + "/menu", 32, 32, {{"shared", 4, 4, 16, 16}});
    store->addAtlas("game", gfx + "/game", true);
    ASSERT_NE(store->regionEntry("shared").region, nullptr);
    store->addAtlas("menu", gfx + "/menu", false);
    const RegionEntry entry = store->regionEntry("shared");
    EXPECT_EQ(entry.atlasIndex, 1);
    EXPECT_EQ(entry.region, nullptr);
    EXPECT_FLOAT_EQ(entry.width, 16.0f);
    store->unloadAtlas(0); // the earlier atlas no longer owns the entry
    TextureRegion* region = store->region("shared");
    ASSERT_NE(region, nullptr);
    EXPECT_FLOAT_EQ(region->x, 4.0f);
}

TEST_F(AssetStoreFixture, MissingAndDamagedAtlasFilesAreSkipped)
{
    writeAtlas(gfx + "/game", 64, 64, {{"nopng", 0, 0, 8, 8}}, -1);           // description only
    dir.write("data/gfx/hud.xml", "<atlas w=\"64\" h=\"64\"><image name=\"broken\"");  // damaged XML
    dir.write("data/gfx/menu.xml", "<notatlas/>");
    writeAtlas(gfx + "/talkie", 64, 64, {{"face", 0, 0, 8, 8}}, -1);
    dir.write("data/gfx/talkie.png", "garbage");
    writeAtlas(gfx + "/spine", 0, 0, {{"sizeless", 0, 0, 8, 8}}, -1);
    writeSolidPng(gfx + "/spine.png", 16, 16, 9, 9, 9);

    testing::internal::CaptureStderr();
    store->addAtlas("game", gfx + "/game", true);
    store->addAtlas("hud", gfx + "/hud", true);
    store->addAtlas("menu", gfx + "/menu", true);
    store->addAtlas("absent", gfx + "/absent", true);
    store->addAtlas("talkie", gfx + "/talkie", false);
    store->addAtlas("spine", gfx + "/spine", false);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("game.png"), std::string::npos);
    EXPECT_NE(log.find("hud.xml"), std::string::npos);
    EXPECT_NE(log.find("absent.xml"), std::string::npos);

    EXPECT_EQ(store->atlases().size(), 6u);
    EXPECT_FALSE(store->hasRegion("broken"));
    ASSERT_TRUE(store->hasRegion("nopng"));
    const TextureRegion* nopng = store->region("nopng");
    ASSERT_NE(nopng, nullptr);
    EXPECT_EQ(nopng->textureId, 0) << "draws nothing";

    // A page atlas whose PNG cannot be decoded keeps the page as it was, and its
    // regions draw nothing rather than what the page held.
    testing::internal::CaptureStderr();
    const TextureRegion* face = store->region("face");
    testing::internal::GetCapturedStderr();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->textureId, 0);
    EXPECT_TRUE(device.uploads.empty());

    const RegionEntry sizeless = store->regionEntry("sizeless");
    EXPECT_EQ(sizeless.uRight, 0.0f);
    ASSERT_NE(store->region("sizeless"), nullptr);
}

// A loading view's group decoded ahead on a worker: nothing is loaded or
// uploaded until the load, which then uploads the same pixels; a file the
// worker could not decode is decoded again at the load, with the log line and
// the fallback of any failed decode; a load of another atlas in between takes
// the scratch back without mixing up pixels.
TEST_F(AssetStoreFixture, AtlasesDecodedAheadLoadWhenAskedWithTheirOwnPixels)
{
    writeAtlas(gfx + "/brush1", 64, 32, {{"b1", 0, 0, 8, 8}}, 0xFF0000);
    writeAtlas(gfx + "/background1", 32, 32, {{"g1", 0, 0, 8, 8}}, 0x00FF00);
    writeAtlas(gfx + "/sceneprop1", 8, 8, {{"p1", 0, 0, 8, 8}}, -1);
    writeSolidPng(gfx + "/sceneprop1.png", 48, 48, 0, 0, 255); // larger than described: room of its own
    writeAtlas(gfx + "/talkie", 16, 16, {{"face", 0, 0, 8, 8}}, -1);
    dir.write("data/gfx/talkie.png", "garbage");
    writeAtlas(gfx + "/brush2", 16, 16, {{"b2", 0, 0, 8, 8}}, 0xFFFF00);
    writeAtlas(gfx + "/background2", 16, 16, {{"g2", 0, 0, 8, 8}}, 0x00FFFF);
    for (const char* name : {"brush1", "brush2", "talkie", "background1", "background2", "sceneprop1"})
        store->addAtlas(name, gfx + "/" + name, false);
    const std::vector<std::string> group = {"brush1", "background1", "sceneprop1", "talkie"};

    // What a plain load of the damaged atlas logs.
    std::string plainLog;
    {
        AssetStore plain(batch.get());
        plain.addAtlas("talkie", gfx + "/talkie", false);
        testing::internal::CaptureStderr();
        plain.loadAtlases({"talkie"});
        plainLog = testing::internal::GetCapturedStderr();
    }
    ASSERT_NE(plainLog.find("talkie.png"), std::string::npos);

    device.keepPixels = true;
    const size_t texturesBefore = device.textures.size();
    testing::internal::CaptureStderr();
    store->prefetchAtlases(group);
    EXPECT_TRUE(store->atlasesUnloaded(group));
    EXPECT_TRUE(device.uploads.empty());
    EXPECT_EQ(device.textures.size(), texturesBefore);
    store->loadAtlases(group);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), plainLog) << "the worker said nothing; the load said it once";

    auto firstPixel = [&](const char* region) {
        const TextureRegion* r = store->region(region);
        const auto*          texture = device.texture(uint32_t(r->textureId));
        return texture && !texture->pixels.empty() ? std::vector<uint8_t>(texture->pixels.begin(), texture->pixels.begin() + 4)
                                                   : std::vector<uint8_t>{};
    };
    EXPECT_TRUE(store->atlasesLoaded(group));
    EXPECT_EQ(firstPixel("b1"), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(firstPixel("g1"), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(firstPixel("p1"), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(device.texture(uint32_t(store->pages().textures[2]))->width, 48);
    EXPECT_EQ(store->region("face")->textureId, 0) << "the failed atlas draws nothing";

    // Another atlas loads while a group waits: each gets its own pixels.
    store->prefetchAtlases({"brush2"});
    EXPECT_EQ(firstPixel("g2"), (std::vector<uint8_t>{0, 255, 255, 255}));
    store->loadAtlases({"brush2"});
    EXPECT_EQ(firstPixel("b2"), (std::vector<uint8_t>{255, 255, 0, 255}));
}

TEST_F(AssetStoreFixture, LoadAllOverAnEmptyDataFolder)
{
    testing::internal::CaptureStderr();
    store->loadAll();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Could not open resource pack: /font"), std::string::npos);
    EXPECT_EQ(store->atlases().size(), 23u);
    EXPECT_TRUE(store->regions().empty());
    EXPECT_EQ(store->defaultShader(), nullptr);
    EXPECT_FALSE(store->palette().hasColour("solid"));
    EXPECT_EQ(store->enemyTable().rowCount(), 0);
}

TEST_F(AssetStoreFixture, SkeletonsAreReadAtTheFirstAskOnce)
{
    dir.write("data/gfx/spine/rig.json", R"({"skeleton": {"spine": "3.8"}, "bones": [{"name": "root"}]})");
    dir.write("data/gfx/cutscene/scene.json", "{ not a skeleton");
    testing::internal::CaptureStderr();
    store->loadAll();
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("scene.json"), std::string::npos) << "not read yet";

    testing::internal::CaptureStderr();
    const skel::SkeletonData* rig = store->skeletonData("rig");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("scene.json is malformed"), std::string::npos)
        << "both folders are read at the first ask";
    EXPECT_NE(rig, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(store->skeletonData("scene"), nullptr);
    EXPECT_EQ(store->skeletonData("rig"), rig);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "read once";
}

TEST_F(AssetStoreFixture, GradingImagesAndWorldPalettes)
{
    dir.write("data/gfx/grading/notes.txt", "not an image");
    writeSolidPng(gfx + "/grading/grading_none.png", 256, 16, 1, 2, 3);
    dir.write("data/gfx/grading/grading_bad.png", "garbage");
    dir.write("data/gfx/palette/palette.xml",
              "<palette><item name=\"solid\" colour=\"010101\"/>"
              "<palette name=\"world4\"><item name=\"solid\" colour=\"040404\"/></palette></palette>");
    testing::internal::CaptureStderr();
    store->loadGradingImages(gfx + "/grading");
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store->hasRegion("grading_none"));
    EXPECT_FALSE(store->hasRegion("grading_bad"));
    const RegionEntry grading = store->regionEntry("grading_none");
    EXPECT_EQ(grading.atlasIndex, -1);
    ASSERT_NE(grading.region, nullptr);
    EXPECT_FLOAT_EQ(grading.width, 256.0f);

    store->loadData();
    EXPECT_EQ(store->worldPalette(3).colour("solid"), Colour(4, 4, 4));
    EXPECT_EQ(store->palette().colour("solid"), Colour(1, 1, 1));
}

TEST_F(AssetStoreFixture, ShadersFromAnArchivePack)
{
    writeZip(dir.path() + "/data/shaders.fnw",
             {{"glsl/default.vsh", "void main() {}"}, {"glsl/default.fsh", "void main() {}"},
              {"glsl/mask.fsh", "void main() {}"}, {"glsl/sprite.fsh", "void main() {}"}});
    testing::internal::CaptureStderr();
    store->loadAll();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("Shader"), std::string::npos) << log;
    ASSERT_NE(store->defaultShader(), nullptr);
    EXPECT_TRUE(store->defaultShader()->isValid());
    EXPECT_TRUE(store->maskShader()->isValid());
    EXPECT_TRUE(store->spriteShader()->isValid());
}

namespace {

// Refuses to build a program whose fragment source says "broken", as a driver
// refuses one that does not compile.
class RefusingDevice : public RecordingRenderDevice {
public:
    bool buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                      const std::vector<std::string>& attributeNames, ProgramObjects& out,
                      std::string& error) override
    {
        if (fragmentSource.find("broken") != std::string::npos) {
            error = "0:1(1): error: syntax error";
            return false;
        }
        return RecordingRenderDevice::buildProgram(vertexSource, fragmentSource, attributeNames, out, error);
    }
};

} // namespace

// A program that did not build is named in the log and reads as absent, so what
// draws with it uses the default program; without a default program that built,
// the store hands the batch none and says nothing can be drawn.
TEST(AssetStoreShaders, ProgramsThatDidNotBuildAreNamedAndLeftToTheDefault)
{
    RefusingDevice device;
    setRenderDevice(&device);
    struct Case {
        const char* brokenFragment;
        bool        defaultUsable;
    };
    for (const Case& c : {Case{"mask", true}, Case{"default", false}}) {
        TempDir dir;
        setDataFolders(dir.path());
        dir.write("data/shaders/glsl/default.vsh", "void main() {}");
        for (const char* name : {"default", "mask", "sprite"}) {
            dir.write(std::string("data/shaders/glsl/") + name + ".fsh",
                      name == std::string(c.brokenFragment) ? "broken" : "void main() {}");
        }
        SpriteBatch batch(600);
        testing::internal::CaptureStderr();
        {
            AssetStore store(&batch);
            store.loadAll();
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find(std::string("Shader program \"") + c.brokenFragment + "\""), std::string::npos) << log;
            EXPECT_EQ(store.handOverDefaultShader(batch), c.defaultUsable);
            EXPECT_EQ(store.defaultShader() != nullptr, c.defaultUsable);
            EXPECT_NE(store.spriteShader(), nullptr);
            if (c.defaultUsable) {
                EXPECT_EQ(store.maskShader(), nullptr);
                EXPECT_EQ(batch.currentShader(), store.defaultShader());
            }
        }
    }
    setRenderDevice(nullptr);
}

namespace {

// 64 x 64: rows 0 to 23 see-through left of x 40 and half see-through from it,
// solid below.
std::vector<uint8_t> bandedPixels()
{
    std::vector<uint8_t> rgba(64 * 64 * 4, 200);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) rgba[size_t(y * 64 + x) * 4 + 3] = y >= 24 ? 255 : x >= 40 ? 100 : 0;
    return rgba;
}

bool sameSpans(const std::vector<CoverageSpan>& a, const std::vector<CoverageSpan>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CoverageSpan& x, const CoverageSpan& y) {
        return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom &&
               x.opaque == y.opaque;
    });
}

} // namespace

// Along each band of 8 rows a column is read with the ring of texels a linear
// filter reaches from it: the see-through rows' edge makes the rows next to it
// partial, a ring that leaves the image makes a column partial, runs of one
// kind are one span, and a partial span keeps only the rows whose reads show.
// A region solid in every texel it reads is solid.
TEST(RegionCoverage, ColumnsAreJudgedWithTheRingTheFilterReads)
{
    const std::vector<uint8_t> rgba = bandedPixels();
    struct Case {
        const char*               what;
        Rect                      region;
        std::vector<CoverageSpan> spans;
        bool                      solid;
    };
    const Case cases[] = {
        {"inside",
         {8, 8, 32, 32},
         {{31, 0, 32, 8, false}, {0, 8, 32, 16, false}, {0, 16, 32, 24, false}, {0, 24, 32, 32, true}},
         false},
        {"at the image's left edge",
         {0, 40, 16, 16},
         {{0, 0, 1, 8, false}, {1, 0, 16, 8, true}, {0, 8, 1, 16, false}, {1, 8, 16, 16, true}},
         false},
        {"see-through rows trimmed off a partial span", {24, 8, 8, 16}, {{0, 15, 8, 16, false}}, false},
        {"solid, the band cut by the region's end", {8, 32, 16, 12}, {{0, 0, 16, 8, true}, {0, 8, 16, 12, true}}, true},
        {"outside the image", {60, 60, 16, 16}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RegionCoverage coverage = measureCoverage(rgba.data(), 64, 64, c.region, 8);
        EXPECT_TRUE(sameSpans(coverage.spans, c.spans)) << coverage.spans.size() << " spans";
        EXPECT_EQ(coverage.solid, c.solid);
    }
    const RegionCoverage cut = measureCoverage(rgba.data(), 64, 64, Rect(24, 40, 20, 12.5f), 8);
    EXPECT_EQ(cut.spanTexels(cut.spans[1], 20.0f, 12.5f), Rect(0, 8, 20, 4.5f)) << "the last band ends with the region";
}

// Only an atlas added to be measured keeps coverages, from its first load on.
TEST_F(AssetStoreFixture, CoverageOfTheAtlasesThatAskForIt)
{
    asset_fixtures::writeRgbaPng(gfx + "/background1.png", 64, 64, bandedPixels());
    writeAtlas(gfx + "/background1", 64, 64, {{"hill", 8, 8, 32, 32}}, -1);
    writeAtlas(gfx + "/game", 64, 64, {{"box", 8, 8, 32, 32}});
    store->addAtlas("background1", gfx + "/background1", false, true);
    store->addAtlas("game", gfx + "/game", true);
    EXPECT_EQ(store->coverage("hill"), nullptr) << "not loaded yet";
    EXPECT_EQ(store->coverage("box"), nullptr) << "not asked for";
    ASSERT_NE(store->region("hill"), nullptr);
    const RegionCoverage* hill = store->coverage("hill");
    ASSERT_NE(hill, nullptr);
    EXPECT_EQ(hill->spans.size(), 4u);
    store->unloadAtlases({"background1"});
    EXPECT_EQ(store->coverage("hill"), hill);
}
