/*
 * Gives the scene tests a complete drawing setup with no window: a device that records draw calls,
 * a batch, and an asset store holding the sample data plus small atlases and background layouts
 * written to a temporary folder. That setup lives in function statics, built once per suite and
 * dropped at its end, while each test gets a fresh world and camera. Tests place solids and
 * brushes, pass a draw callback, and read the recorded calls back as vertices, colour tags or
 * quads.
 */
#include "tests/objects/SceneFixture.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace scene_test {

namespace {

std::string& oldRoot()
{
    static std::string root;
    return root;
}
AssetStore*& previousStore()
{
    // Holds whatever theAssetStore pointed to before the suite, so that teardown can put it back;
    // it does not own the store.
    static AssetStore* previous = nullptr;
    return previous;
}
std::unique_ptr<testing_support::TempDir>& folder()
{
    static std::unique_ptr<testing_support::TempDir> dir;
    return dir;
}

// Every layer of world 1 has one "piece" 200 x 100 at its own place; layer 6
// ("3") sits at x 500 for the wrap case. World 2 has only its stars. World 3
// has two layers of a region with a coverage.
const std::vector<FixtureLayout>& fixtureLayouts()
{
    // Suite setup writes one file per entry, named after the layout. The number in a name is the
    // world index plus one, so "World_3" is used when worldIndex is 2.
    static const std::vector<FixtureLayout> layouts = {
        {"World_1_Parallax_Stars", "piece", 960.0f, 100.0f, 200.0f, 100.0f},
        {"World_1_Parallax_Clouds_0", "piece", 300.0f, 200.0f, 200.0f, 100.0f},
        {"World_1_Parallax_Clouds_1", "piece", 600.0f, 250.0f, 200.0f, 100.0f},
        {"World_1_Parallax_0", "piece", 900.0f, 300.0f, 200.0f, 100.0f},
        {"World_1_Parallax_1", "piece", 1200.0f, 600.0f, 200.0f, 100.0f},
        {"World_1_Parallax_2", "piece", 1500.0f, 700.0f, 200.0f, 100.0f},
        {"World_1_Parallax_3", "piece", 500.0f, 900.0f, 200.0f, 100.0f},
        {"World_2_Parallax_Stars", "piece", 100.0f, 100.0f, 200.0f, 100.0f},
        // World 3: layers 5 and 6 of the measured "hill", 4 units a texel
        // across on layer 5 and 16 on layer 6.
        {"World_3_Parallax_2", "hill", 464.0f, 1024.0f, 128.0f, 128.0f},
        {"World_3_Parallax_3", "hill", 456.0f, 1012.0f, 512.0f, 128.0f},
    };
    return layouts;
}

// The measured atlas: 64 x 64, rows 0 to 23 see-through left of x 40 and half
// see-through from it, solid below; "hill" at (8, 8) is 32 x 32, "slab" at
// (8, 32) 48 x 24 is solid in every texel a filter reads.
void writeCoverageAtlas(const std::string& path)
{
    // Filling with 90 sets the colour channels for good; the loop then overwrites just the fourth
    // byte of each texel, its alpha.
    std::vector<uint8_t> rgba(64 * 64 * 4, 90);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) rgba[size_t(y * 64 + x) * 4 + 3] = y >= 24 ? 255 : x >= 40 ? 100 : 0;
    asset_fixtures::writeRgbaPng(path + ".png", 64, 64, rgba);
    // "hill" covers columns 8 to 39 and rows 8 to 39, so its upper 16 rows are see-through and its
    // lower 16 solid. The half see-through texels start at column 40, directly past its right
    // edge, where filtering can reach them.
    asset_fixtures::writeAtlas(path, 64, 64, {{"hill", 8, 8, 32, 32}, {"slab", 8, 32, 48, 24}}, -1);
}

} // namespace

// The rectangles must stay inside the 512 x 256 atlas that suite setup writes. "piece" is 64 x 32
// here, but the layouts draw it at 200 x 100.
const std::vector<asset_fixtures::FixtureImage>& fixtureImages()
{
    static const std::vector<asset_fixtures::FixtureImage> images = {
        {"tile", 0, 0, 120, 120},
        {"prop", 128, 0, 300, 150},
        {"piece", 0, 160, 64, 32},
        {"solidfill", 480, 0, 16, 16},
        // The generated pieces, all on one patch.
        {"auto_outline_left_1", 0, 200, 40, 40},
        {"auto_outline_bottom_1", 0, 200, 40, 40},
        {"auto_outline_corner", 0, 200, 40, 40},
        {"auto_outline_corner_inner", 0, 200, 40, 40},
        {"icing_snow_1", 0, 200, 40, 40},
        {"icing_snow_end", 0, 200, 40, 40},
        {"icing_snow_2_angle", 0, 200, 40, 40},
        {"icing_snow_4_angle", 0, 200, 40, 40},
    };
    return images;
}

std::vector<DrawnQuad> drawnQuads(const RecordingRenderDevice& device)
{
    std::vector<DrawnQuad> quads;
    for (const auto& d : device.draws)
        for (size_t i = 0; i + 6 <= d.vertices.size(); i += 6) {
            // A quad is six vertices, and the first and third are taken as opposite corners. This
            // holds for upright quads; a rotated one would give the box of its diagonal.
            Rect r = Rect::fromPoints({d.vertices[i].x, d.vertices[i].y}, {d.vertices[i + 2].x, d.vertices[i + 2].y});
            quads.push_back({r, d.call.blendMode != BlendMode::None});
        }
    return quads;
}

bool has(const std::vector<DrawnQuad>& quads, const DrawnQuad& q)
{
    return std::find(quads.begin(), quads.end(), q) != quads.end();
}

// Builds the skin JSON the layout loader reads, with y negated because it points up there. "piece"
// at (960, 100) becomes x 960.000000, y -100.000000. An empty list still gives valid JSON with an
// empty default skin.
std::string skinFile(const std::vector<FixtureLayout>& regions)
{
    std::string json = "{\"skins\": {\"default\": {";
    for (size_t i = 0; i < regions.size(); ++i) {
        const FixtureLayout& r = regions[i];
        json += (i ? ", \"" : "\"") + r.region + "\": {\"" + r.region + "\": {\"x\": " + std::to_string(r.x) +
                ", \"y\": " + std::to_string(-r.y) + ", \"width\": " + std::to_string(r.w) +
                ", \"height\": " + std::to_string(r.h) + "}}";
    }
    return json + "}}}";
}

// The old root is saved before it is replaced, and the sample data is loaded before the fixture
// atlases are added. theAssetStore is switched last, once the store is complete.
void SceneTest::SetUpTestSuite()
{
    setRenderDevice(&device());
    oldRoot() = rootPath();
    setDataFolders(testing_support::sourceDir());
    folder() = std::make_unique<testing_support::TempDir>();
    batch() = std::make_unique<SpriteBatch>(20000);
    store() = std::make_unique<AssetStore>(batch().get());
    testing::internal::CaptureStderr();
    store()->loadData();
    asset_fixtures::writeAtlas(folder()->file("scenetest"), 512, 256, fixtureImages(), 0xC0C0C0);
    store()->addAtlas("scenetest", folder()->file("scenetest"), true);
    writeCoverageAtlas(folder()->file("scenecover"));
    // This atlas is added with one more true than "scenetest". The cover tests count on "slab"
    // being measured here and "tile" there not.
    store()->addAtlas("scenecover", folder()->file("scenecover"), true, true);
    for (const FixtureLayout& layout : fixtureLayouts())
        folder()->write("background/" + layout.name + ".json", skinFile({layout}));
    store()->loadBackgroundLayouts(folder()->file("background"));
    // The captured loading messages are dropped. The capture has to end here, since GoogleTest
    // allows one stderr capture at a time and a test may start its own.
    testing::internal::GetCapturedStderr();
    previousStore() = theAssetStore;
    theAssetStore = store().get();
}

// The global pointer is restored before the store it points to is destroyed, and the store goes
// before the batch whose raw pointer it was given. Resetting the statics lets the next suite build
// its own set.
void SceneTest::TearDownTestSuite()
{
    theAssetStore = previousStore();
    store().reset();
    batch().reset();
    folder().reset();
    setDataFolders(oldRoot());
    setRenderDevice(nullptr);
}

// The fixed seed comes before the world, so random choices repeat from run to run. Clearing the
// device last leaves a test with no earlier draws on record.
void SceneTest::SetUp()
{
    seedRandomWith(3);
    world = std::make_unique<GameWorld>();
    world->setStageRect({-5000.0f, -5000.0f, 20000.0f, 10000.0f});
    lookAt({960.0f, 540.0f});
    device().clear();
}

void SceneTest::TearDown() { world.reset(); }

// The camera takes a pointer to this world's shake, so call this again after replacing the world.
// At zoom 1, centre (960, 540) makes world and screen coordinates equal; centre (0, 540) puts
// world x 0 at screen x 960.
void SceneTest::lookAt(Vec2 centre)
{
    Camera& camera = world->camera();
    camera = Camera(&world->shake(), Rect(0.0f, 0.0f, 1920.0f, 1080.0f), Rect());
    camera.reset(centre, Vec2(), 1.0f);
}

SolidBasic* SceneTest::basic(Rect r, int32_t palette, bool oneWay, bool slope, bool slopeFlip)
{
    // The world owns the solid; the returned pointer is good until the world is reset.
    return static_cast<SolidBasic*>(world->addSolid(std::make_unique<SolidBasic>(
        world.get(), r, oneWay, slope, slopeFlip, palette, false, false, false, false, false, false, "")));
}

Brush* SceneTest::brush(Vec2 at, const std::string& layer, const std::string& region)
{
    // Brushes are held by unique_ptr, so pointers returned earlier survive when the vector grows.
    world->brushes().push_back(std::make_unique<Brush>(*world, at, "b", layer, region, false, false));
    return world->brushes().back().get();
}

std::vector<BatchVertex> SceneTest::frameVertices(const std::function<void(SpriteBatch&)>& draw)
{
    // Without the clear, earlier draws would be mixed in; without the flush, quads still waiting
    // in the batch would be missing. The record stays on the device afterwards, so drawnQuads can
    // read the same frame.
    device().clear();
    draw(*batch());
    batch()->flushPending();
    std::vector<BatchVertex> out;
    for (const auto& d : device().draws) out.insert(out.end(), d.vertices.begin(), d.vertices.end());
    return out;
}

std::vector<int> SceneTest::frameTags(const std::function<void(SpriteBatch&)>& draw)
{
    std::vector<int> tags;
    for (const BatchVertex& v : frameVertices(draw)) {
        // Rounding matters: a channel that went through a float can come back slightly below its
        // whole number, and truncation would change the tag.
        const int r = int(std::lround(v.r * 255.0f)), g = int(std::lround(v.g * 255.0f));
        const int b = int(std::lround(v.b * 255.0f)), a = int(std::lround(v.a * 255.0f));
        // A tagged colour gives its red value, black gives its alpha as a negative number (opaque
        // black is -355), and other colours give -1.
        int       tag = -1;
        if (g == kTagG && b == kTagB) tag = r;
        else if (r == 0 && g == 0 && b == 0) tag = -(100 + a);
        // Runs are merged, so a quad's six vertices give one entry. Neighbouring quads with the
        // same tag also become one, but a tag that returns later is listed again.
        if (tags.empty() || tags.back() != tag) tags.push_back(tag);
    }
    return tags;
}

RecordingRenderDevice& SceneTest::device()
{
    // Unlike the batch and store, the device is not rebuilt between suites, so its record has to
    // be cleared by its users.
    static RecordingRenderDevice d;
    return d;
}
std::unique_ptr<SpriteBatch>& SceneTest::batch()
{
    static std::unique_ptr<SpriteBatch> b;
    return b;
}
std::unique_ptr<AssetStore>& SceneTest::store()
{
    static std::unique_ptr<AssetStore> s;
    return s;
}

} // namespace scene_test
