// The sprite batch through the recording device: where batches break, what the
// vertices hold, and which texture and program each draw call carries.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/FrameStats.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteBatch.h"

namespace {

constexpr int   kCapacity = 15000; // the game's vertex capacity
constexpr float kTolerance = 1e-4f;

// Installs the device for the fixture's lifetime; declared before the batch so
// that the batch's white texture is made on it and the batch dies first.
struct DeviceScope {
    explicit DeviceScope(RenderDevice& device) { setRenderDevice(&device); }
    ~DeviceScope() { setRenderDevice(nullptr); }
};

struct BatchFixture : ::testing::Test {
    RecordingRenderDevice device;
    DeviceScope           scope{device};
    SpriteBatch           batch{kCapacity};

    // A 128 x 64 texture and a 16 x 32 region of it at (32, 16).
    TextureRegion texture(int width = 128, int height = 64)
    {
        const std::vector<uint8_t> pixels(size_t(width * height * 4), 0x80);
        return createTexture(pixels.data(), width, height, false);
    }
    TextureRegion sprite(const TextureRegion& page) { return TextureRegion::subRegion(page, {32, 16, 16, 32}); }

    // n pending triangle vertices of the region's texture.
    void fillPending(const TextureRegion& region, int n)
    {
        const std::vector<BatchVertex> list(static_cast<size_t>(n));
        batch.drawVertices(list.data(), n, &region, PrimitiveKind::Triangles);
    }
};

void expectVertex(const BatchVertex& v, float x, float y, float u, float vv)
{
    EXPECT_NEAR(v.x, x, kTolerance);
    EXPECT_NEAR(v.y, y, kTolerance);
    EXPECT_NEAR(v.u, u, kTolerance);
    EXPECT_NEAR(v.v, vv, kTolerance);
    EXPECT_EQ(v.z, 0.0f);
}

} // namespace

TEST_F(BatchFixture, QuadFlushesOnlyWhenItWouldReachTheCapacity)
{
    struct Case {
        int     pending;
        size_t  draws;        // flushed before the quad
        int64_t pendingAfter; // left in the batch after the quad
    };
    const TextureRegion page = texture();
    for (const Case c : {Case{14993, 0, 14999}, Case{14994, 1, 6}}) {
        fillPending(page, c.pending);
        batch.drawRegion(sprite(page), {0, 0, 16, 32}, colourWhite);
        ASSERT_EQ(device.draws.size(), c.draws) << c.pending;
        if (c.draws > 0) {
            EXPECT_EQ(device.draws[0].call.count, c.pending);
        }
        EXPECT_EQ(batch.vertexCount(), c.pendingAfter) << c.pending;
        batch.flushPending();
        device.clear();
    }
}

TEST_F(BatchFixture, FlagsMirrorTheTextureButNotTheCorners)
{
    const TextureRegion page = texture();
    const TextureRegion region = sprite(page); // uv (0.25, 0.25)-(0.375, 0.75)
    const float l = 0.25f, r = 0.375f, t = 0.25f, b = 0.75f;
    struct Case {
        int   flags;
        float uLeft, uRight, vTop, vBottom;
    };
    for (const Case c : {Case{0, l, r, t, b}, Case{1, r, l, t, b}, Case{2, l, r, b, t}, Case{3, r, l, b, t}}) {
        batch.drawRegion(region, {10, 20, 16, 32}, Colour(255, 0, 51, 102), c.flags);
        ASSERT_EQ(batch.vertexCount(), 6);
        // TL, TR, BR, then TL, BR, BL.
        const BatchVertex* v = batch.vertexAt(0);
        expectVertex(v[0], 10, 20, c.uLeft, c.vTop);
        expectVertex(v[1], 26, 20, c.uRight, c.vTop);
        expectVertex(v[2], 26, 52, c.uRight, c.vBottom);
        expectVertex(v[3], 10, 20, c.uLeft, c.vTop);
        expectVertex(v[4], 26, 52, c.uRight, c.vBottom);
        expectVertex(v[5], 10, 52, c.uLeft, c.vBottom);
        EXPECT_FLOAT_EQ(v[0].r, 1.0f);
        EXPECT_FLOAT_EQ(v[0].g, 0.0f);
        EXPECT_FLOAT_EQ(v[0].b, 0.2f);
        EXPECT_FLOAT_EQ(v[0].a, 0.4f);
        batch.flushPending();
    }
}

TEST_F(BatchFixture, TransformedRegionTurnsAboutItsPivot)
{
    const TextureRegion region = sprite(texture()); // 16 x 32
    // Scaled to 32 x 32, pivot in the middle, a quarter turn clockwise: the top
    // edge now runs downward on the right-hand side.
    batch.drawRegionTransformed(region, {100, 100}, 1.5707964f, {0.5f, 0.5f}, {2.0f, 1.0f}, colourWhite);
    const BatchVertex* v = batch.vertexAt(0);
    expectVertex(v[0], 116, 84, 0.25f, 0.25f);  // TL
    expectVertex(v[1], 116, 116, 0.375f, 0.25f); // TR
    expectVertex(v[2], 84, 116, 0.375f, 0.75f);  // BR
    expectVertex(v[5], 84, 84, 0.25f, 0.75f);    // BL
}

TEST_F(BatchFixture, CircleSegmentsGrowWithTheOutline)
{
    struct Case {
        float radius;
        int   segments;
    };
    for (const Case c : {Case{0, 16}, Case{40, 16}, Case{41, 17}, Case{100, 40}}) {
        EXPECT_EQ(SpriteBatch::circleSegments(c.radius), c.segments) << c.radius;
        batch.drawCircle({{200, 300}, c.radius}, colourGreen);
        ASSERT_EQ(batch.vertexCount(), 2 * c.segments) << c.radius;
        // Separate segments, each starting where the previous one ended, the
        // last closing the loop at angle 0.
        for (int i = 0; i < c.segments; ++i) {
            const BatchVertex& from = *batch.vertexAt(2 * i);
            const BatchVertex& to = *batch.vertexAt(2 * i + 1);
            const BatchVertex& next = *batch.vertexAt(2 * ((i + 1) % c.segments));
            EXPECT_NEAR(std::hypot(from.x - 200, from.y - 300), c.radius, 1e-3f);
            EXPECT_NEAR(to.x, next.x, 1e-2f);
            EXPECT_NEAR(to.y, next.y, 1e-2f);
        }
        batch.flushPending();
        ASSERT_FALSE(device.draws.empty());
        EXPECT_EQ(device.draws.back().call.kind, PrimitiveKind::Lines);
    }
}

TEST_F(BatchFixture, CircleWithoutAFiniteRadiusDrawsNothingAndHugeOnesAreCapped)
{
    batch.drawCircle({{0, 0}, std::nanf("")}, colourGreen);
    batch.drawCircle({{0, 0}, INFINITY}, colourGreen);
    EXPECT_EQ(batch.vertexCount(), 0);
    EXPECT_EQ(SpriteBatch::circleSegments(-INFINITY), 16);
    EXPECT_EQ(SpriteBatch::circleSegments(1e30f), 4096);
}

TEST_F(BatchFixture, SolidFillJoinsTheAtlasOrSwitchesToWhite)
{
    const TextureRegion atlas = texture(100, 100);
    batch.addSolidFill(TextureRegion::subRegion(atlas, {50, 0, 10, 20}), SpriteBatch::kSolidFillInset);
    const TextureRegion plain = texture();
    const int32_t white = batch.whiteTexture().textureId;

    // Atlas with a solid-fill patch: a filled rectangle stays in the sprite's batch
    // and samples inside the patch, a tenth off each side.
    batch.drawRegion(TextureRegion::subRegion(atlas, {0, 0, 10, 10}), {0, 0, 10, 10}, colourWhite);
    batch.fillRect({0, 0, 5, 5}, colourRed);
    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(batch.vertexCount(), 12);
    EXPECT_NEAR(batch.vertexAt(6)->u, 0.51f, kTolerance);
    EXPECT_NEAR(batch.vertexAt(6)->v, 0.02f, kTolerance);
    EXPECT_NEAR(batch.vertexAt(8)->u, 0.59f, kTolerance);
    EXPECT_NEAR(batch.vertexAt(8)->v, 0.18f, kTolerance);
    // A line keeps the atlas on unit 0 (it only breaks the batch by its kind).
    batch.drawLine({0, 0}, {10, 0}, colourRed);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(batch.textureOnUnit(0), atlas.textureId);
    EXPECT_NEAR(batch.vertexAt(0)->u, 0.51f, kTolerance);
    EXPECT_NEAR(batch.vertexAt(1)->u, 0.59f, kTolerance);
    EXPECT_NEAR(batch.vertexAt(1)->v, 0.02f, kTolerance);
    batch.flushPending();
    device.clear();

    // Texture without one: the fill flushes the sprite and moves unit 0 to white.
    batch.drawRegion(sprite(plain), {0, 0, 16, 32}, colourWhite);
    batch.fillRect({0, 0, 5, 5}, colourRed);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].call.textureUnits[0], plain.textureId);
    EXPECT_EQ(device.draws[0].call.count, 6);
    EXPECT_EQ(batch.textureOnUnit(0), white);
    EXPECT_EQ(batch.vertexCount(), 6);
    EXPECT_FLOAT_EQ(batch.vertexAt(2)->u, 1.0f);
}

TEST_F(BatchFixture, RemovingTheAtlasFillsFallsBackToWhite)
{
    const TextureRegion atlas = texture(100, 100);
    batch.addSolidFill(TextureRegion::subRegion(atlas, {50, 0, 10, 20}), SpriteBatch::kSolidFillInset);
    batch.setTexture(atlas.textureId, 0);
    EXPECT_EQ(batch.currentSolidFill().textureId, atlas.textureId);
    batch.removeSolidFills(atlas.textureId);
    EXPECT_EQ(&batch.currentSolidFill(), &batch.whiteTexture());
    batch.drawLine({0, 0}, {1, 1}, colourRed);
    EXPECT_EQ(batch.textureOnUnit(0), batch.whiteTexture().textureId);
}

TEST_F(BatchFixture, SetTextureWithTheSameIdChangesNothing)
{
    const TextureRegion page = texture();
    batch.drawRegion(sprite(page), {0, 0, 16, 32}, colourWhite);
    batch.setTexture(page.textureId, 0);
    batch.setTexture(0, 1);
    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(batch.vertexCount(), 6);

    // Another texture on unit 1 flushes what was drawn with the old one.
    batch.setTexture(page.textureId, 1);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].call.textureUnits[1], 0);
    EXPECT_EQ(batch.textureOnUnit(1), page.textureId);
}

TEST_F(BatchFixture, ProgramChangesFlushWithTheOldProgram)
{
    ShaderProgram* standard = ShaderProgram::fromSources("v", "f", "default");
    batch.setDefaultShader(standard); // the batch owns it from here
    std::unique_ptr<ShaderProgram> special(ShaderProgram::fromSources("v", "f", "special"));
    const TextureRegion region = sprite(texture());

    batch.setShader(special.get()); // nothing pending: nothing drawn
    EXPECT_TRUE(device.draws.empty());
    batch.setShader(nullptr);

    batch.drawRegion(region, {0, 0, 16, 32}, colourWhite);
    batch.setShader(special.get());
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].call.program, standard);

    batch.drawRegion(region, {0, 0, 16, 32}, colourWhite);
    batch.setShader(nullptr);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[1].call.program, special.get());
    EXPECT_EQ(batch.currentShader(), standard);

    batch.drawRegion(region, {0, 0, 16, 32}, colourWhite);
    batch.setShader(nullptr);
    EXPECT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(batch.vertexCount(), 6);
}

TEST_F(BatchFixture, AProgramThatDidNotBuildDrawsWithTheDefault)
{
    ShaderProgram* standard = ShaderProgram::fromSources("v", "f", "default");
    batch.setDefaultShader(standard);
    // Missing sources never build.
    testing::internal::CaptureStderr();
    auto broken = std::make_unique<ShaderProgram>(nullptr, "/glsl/none.vsh", "/glsl/none.fsh");
    testing::internal::GetCapturedStderr();
    ASSERT_FALSE(broken->isValid());
    batch.setShader(broken.get());
    EXPECT_EQ(batch.currentShader(), standard);
    batch.drawRegion(sprite(texture()), {0, 0, 16, 32}, colourWhite);
    batch.flushPending();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].call.program, standard);
}

TEST_F(BatchFixture, FlushHandsTheDeviceTheWindowProjectionAndState)
{
    device.size = {1280, 720};
    batch.setDefaultShader(ShaderProgram::fromSources("v", "f", "default"));
    const TextureRegion page = texture();
    batch.drawRegion(sprite(page), {0, 0, 16, 32}, colourWhite);
    batch.flushPending();
    ASSERT_EQ(device.draws.size(), 1u);
    const DrawCall& call = device.draws[0].call;
    EXPECT_EQ(call.viewport, Vec2i(1280, 720));
    EXPECT_EQ(call.blendMode, BlendMode::Alpha);
    EXPECT_EQ(call.textureUnits[0], page.textureId);
    EXPECT_EQ(call.count, 6);
    EXPECT_EQ(batch.vertexCount(), 0);

    // Window pixel (x, y) lands on clip (2x/w - 1, 1 - 2y/h): the origin top-left.
    const UniformValue& projection = batch.currentShader()->uniformValues().at("projMatrix");
    EXPECT_EQ(projection.kind, UniformValue::Matrix);
    const float* m = projection.data;
    for (const Vec2 p : {Vec2(0, 0), Vec2(1280, 720), Vec2(320, 540)}) {
        EXPECT_NEAR(m[0] * p.x + m[4] * p.y + m[12], 2 * p.x / 1280 - 1, 1e-6f);
        EXPECT_NEAR(m[1] * p.x + m[5] * p.y + m[13], 1 - 2 * p.y / 720, 1e-6f);
    }
    EXPECT_EQ(m[10], -1.0f);
    EXPECT_EQ(m[15], 1.0f);

    batch.flushPending(); // nothing pending: no second draw
    EXPECT_EQ(device.draws.size(), 1u);
}

TEST_F(BatchFixture, DrawVerticesGoesThroughTheTopTransform)
{
    const TextureRegion page = texture();
    BatchVertex source[3];
    makeBatchVertex(source[0], {1, 0}, colourRed, {0.1f, 0.2f});
    makeBatchVertex(source[1], {0, 1}, colourRed, {0.3f, 0.4f});
    makeBatchVertex(source[2], {0, 0}, colourRed, {0.5f, 0.6f});
    for (BatchVertex& v : source) v.z = 7.0f;

    batch.pushTransform();
    batch.transform({100, 50}, 1.5707964f, {2, 3}); // translate, turn clockwise, scale
    batch.drawVertices(source, 3, &page, PrimitiveKind::Triangles);
    batch.popTransform();
    EXPECT_EQ(batch.transformDepth(), 1);

    // (1, 0) -> scaled (2, 0) -> turned (0, 2) -> moved (100, 52); (0, 1) -> (0, 3) -> (-3, 0).
    ASSERT_EQ(batch.vertexCount(), 3);
    expectVertex(*batch.vertexAt(0), 100, 52, 0.1f, 0.2f);
    expectVertex(*batch.vertexAt(1), 97, 50, 0.3f, 0.4f);
    expectVertex(*batch.vertexAt(2), 100, 50, 0.5f, 0.6f);
    EXPECT_FLOAT_EQ(batch.vertexAt(1)->r, 1.0f);
    EXPECT_EQ(batch.textureOnUnit(0), page.textureId);
}

TEST_F(BatchFixture, MissingRegionsAndOversizedListsDrawNothing)
{
    const TextureRegion* missing = nullptr;
    batch.drawRegion(missing, {0, 0, 10, 10}, colourWhite);
    batch.drawRegionAt(missing, {0, 0}, colourWhite);
    batch.drawRegionTransformed(missing, {0, 0}, 0.0f, {0.5f, 0.5f}, {1, 1}, colourWhite);
    batch.drawRegionCentred(missing, {0, 0}, 0.0f, {1, 1}, colourWhite);
    BatchVertex one;
    batch.drawVertices(&one, 1, nullptr, PrimitiveKind::Triangles);
    EXPECT_EQ(batch.vertexCount(), 0);
    EXPECT_EQ(batch.textureOnUnit(0), 0);

    // A region without a texture (an atlas not loaded now) draws nothing either.
    TextureRegion absent = sprite(texture());
    absent.textureId = 0;
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    batch.drawRegion(absent, {0, 0, 10, 10}, colourWhite);
    batch.drawRegionCentred(absent, {0, 0}, 0.5f, {1, 1}, colourWhite);
    batch.drawRegionQuad(absent, corners, colourWhite);
    batch.drawVertices(&one, 1, &absent, PrimitiveKind::Triangles);
    EXPECT_EQ(batch.vertexCount(), 0);

    // A list longer than the whole array would be written past its end.
    const TextureRegion page = texture();
    const std::vector<BatchVertex> tooMany(static_cast<size_t>(kCapacity + 1));
    testing::internal::CaptureStderr();
    batch.drawVertices(tooMany.data(), kCapacity + 1, &page, PrimitiveKind::Triangles);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("do not fit"), std::string::npos);
    EXPECT_EQ(batch.vertexCount(), 0);
    EXPECT_TRUE(device.draws.empty());
}

// The batch writes the index list the device draws triangles by as it writes
// the vertices: a quad names its four corners once (0, 1, 2, 0, 2, 5 of its
// six), anything else stands as it is, also off the six-vertex grid.
TEST_F(BatchFixture, QuadsNameTheirCornersOnceInTheIndexList)
{
    const TextureRegion page = texture();
    batch.fillTriangle({0, 0}, {4, 0}, {0, 4}, colourRed);
    batch.drawRegion(sprite(page), {0, 0, 16, 32}, colourWhite);
    const Vec2 corners[4] = {{0, 0}, {8, 1}, {9, 9}, {1, 8}};
    batch.drawRegionQuad(sprite(page), corners, colourWhite);
    batch.drawRegionCentred(sprite(page), {50, 50}, 0.3f, {1, 1}, colourWhite);
    batch.flushPending();
    ASSERT_EQ(device.draws.size(), 2u) << "the triangle used the white texture";
    EXPECT_EQ(device.draws[0].indices, (std::vector<uint16_t>{0, 1, 2}));
    std::vector<uint16_t> quads;
    for (uint16_t b = 0; b < 18; b += 6) quads.insert(quads.end(), {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 5)});
    EXPECT_EQ(device.draws[1].indices, quads);
    // Each quad's fourth and fifth vertices are its first and third.
    for (size_t b = 0; b < 18; b += 6) {
        const std::vector<BatchVertex>& v = device.draws[1].vertices;
        EXPECT_EQ(std::memcmp(&v[b + 3], &v[b], sizeof(BatchVertex)), 0);
        EXPECT_EQ(std::memcmp(&v[b + 4], &v[b + 2], sizeof(BatchVertex)), 0);
    }

    // Lines go in order, without a list; a mixed draw keeps the triangle's own order.
    device.clear();
    batch.drawLine({0, 0}, {5, 5}, colourWhite);
    batch.flushPending();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].call.indices, nullptr);
    device.clear();
    batch.addSolidFill(TextureRegion::subRegion(page, {0, 0, 8, 8}), SpriteBatch::kSolidFillInset);
    batch.drawRegion(sprite(page), {0, 0, 16, 32}, colourWhite);
    batch.fillTriangle({0, 0}, {4, 0}, {0, 4}, colourRed); // the page's patch: same draw
    batch.drawRegion(sprite(page), {0, 0, 16, 32}, colourWhite);
    batch.flushPending();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 5, 6, 7, 8, 9, 10, 11, 9, 11, 14}));
}

// A change of blend mode flushes what was drawn before with the old mode.
TEST_F(BatchFixture, BlendModeChangesFlushWithTheOldMode)
{
    const TextureRegion page = texture();
    EXPECT_EQ(batch.blendMode(), BlendMode::Alpha);
    batch.drawRegion(sprite(page), {0, 0, 16, 32}, colourWhite);
    batch.setBlendMode(BlendMode::Alpha);
    EXPECT_TRUE(device.draws.empty()) << "no change, no flush";
    batch.setBlendMode(BlendMode::None);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].call.blendMode, BlendMode::Alpha);
    batch.drawRegion(sprite(page), {0, 0, 16, 32}, colourWhite);
    batch.setBlendMode(BlendMode::Alpha);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[1].call.blendMode, BlendMode::None);
}

// The counting device: what each draw covers on the screen, clipped to the
// viewport, by blend mode; lines fill nothing.
TEST(FrameStats, TrianglesCountTheScreenTheyCover)
{
    struct Case {
        const char* what;
        Vec2        a, b, c;
        double      area;
    };
    const Case cases[] = {
        {"inside", {10, 10}, {50, 10}, {10, 30}, 400.0},
        {"half off the left", {-20, 0}, {20, 0}, {-20, 40}, 400.0 - 0.5 * 20 * 20},
        {"over the whole viewport", {-1000, -1000}, {3000, -1000}, {-1000, 3000}, 100.0 * 50.0},
        {"outside", {200, 200}, {300, 200}, {200, 300}, 0.0},
        {"either winding", {10, 10}, {10, 30}, {50, 10}, 400.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(clippedTriangleArea(c.a, c.b, c.c, 100.0f, 50.0f), c.area, 1e-3) << c.what;

    RecordingRenderDevice inner;
    inner.size = {100, 50};
    setRenderDevice(&inner);
    {
        CountingRenderDevice counter(inner);
        setRenderDevice(&counter);
        SpriteBatch batch(600);
        batch.fillRect({0, 0, 50, 50}, colourWhite);        // half the screen, blended
        batch.setBlendMode(BlendMode::None);
        batch.fillRect({-10, -10, 200, 100}, colourWhite);   // all of it, not blended
        batch.setBlendMode(BlendMode::Alpha);
        batch.drawLine({0, 0}, {100, 50}, colourWhite);
        batch.flushPending();
        const FrameStats frame = counter.takeFrame();
        EXPECT_EQ(frame.drawCalls, 3);
        EXPECT_EQ(frame.vertices, 14);
        EXPECT_NEAR(frame.blendedScreens, 0.5, 1e-6);
        EXPECT_NEAR(frame.opaqueScreens, 1.0, 1e-6);
        EXPECT_EQ(counter.takeFrame().drawCalls, 0) << "a new frame";
        EXPECT_EQ(inner.draws.size(), 3u) << "everything reaches the device behind";
    }
    setRenderDevice(nullptr);
}
