// The parallax background drawn span by span (see game/objects/Background.h)
// against the same layers drawn whole and blended, in a real OpenGL context
// with the sample data: the same picture, pixel for pixel, in every world and
// at camera positions across a level, for less blended fill. And a level's
// whole frame with what its opaque brushes and fills hide left out against the
// same frame drawing everything (GameWorld::setCullHidden).

#include <gtest/gtest.h>

#include <GL/glew.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Constants.h"
#include "engine/core/Files.h"
#include "engine/render/FrameStats.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/level/RunState.h"
#include "game/objects/Background.h"
#include "tests/support/GameWindow.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

constexpr int   kWidth = 1920, kHeight = 1080; // the virtual screen, one pixel a unit
constexpr float kStep = 1.0f / 60.0f;

// The sample data on the GL device, every atlas loaded and the measured ones
// measured.
struct StoreScope {
    explicit StoreScope(SpriteBatch& batch) : store(&batch)
    {
        setDataFolders(sourceDir());
        theAssetStore = &store;
        testing::internal::CaptureStderr();
        store.loadAll();
        testing::internal::GetCapturedStderr();
    }
    ~StoreScope()
    {
        theAssetStore = previous;
        setDataFolders(oldRoot);
    }
    std::string oldRoot = rootPath();
    AssetStore* previous = theAssetStore;
    AssetStore  store;
};

size_t differingBytes(const GlFrame& a, const GlFrame& b)
{
    size_t differing = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) differing += a.rgba[i] != b.rgba[i];
    return differing;
}

} // namespace

TEST(BackgroundWindow, SpansDrawThePictureTheWholePiecesDraw)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    OffscreenGl gl;
    ASSERT_TRUE(gl.open(kWidth, kHeight, "background test")) << gl.error();

    StoreScope scope(gl.batch());

    CountingRenderDevice counter(gl.device());
    SpriteBatch&         batch = gl.batch();
    auto                 frame = [&](const Background& bg, FrameStats& stats) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        setRenderDevice(&counter);
        bg.draw(batch);
        batch.flushPending();
        stats = counter.takeFrame();
        setRenderDevice(&gl.device());
        return gl.readFrame();
    };

    const Vec2 cameras[] = {{960.0f, 540.0f}, {2471.0f, 160.0f}, {-3305.5f, 900.25f}};
    for (int32_t w = 0; w < 4; ++w) {
        for (const Vec2 camera : cameras) {
            SCOPED_TRACE(testing::Message() << "world " << w + 1 << " camera " << camera.x << ", " << camera.y);
            GameWorld world;
            world.setWorldIndex(w);
            world.camera() = Camera(&world.shake(), Rect(0.0f, 0.0f, 1920.0f, 1080.0f), Rect());
            world.camera().reset(camera, Vec2(), 1.0f);
            Background bg(world, LevelData());
            for (int i = 0; i < 200; ++i) bg.update(kStep); // the clouds drift off their places

            FrameStats whole, spans;
            bg.setDrawBySpans(false);
            const GlFrame before = frame(bg, whole);
            bg.setDrawBySpans(true);
            const GlFrame after = frame(bg, spans);
            ASSERT_EQ(before.rgba.size(), after.rgba.size());
            size_t unlikeTheCorner = 0;
            for (size_t i = 0; i < before.rgba.size(); ++i) unlikeTheCorner += before.rgba[i] != before.rgba[i % 4];
            EXPECT_EQ(differingBytes(before, after), 0u);
            EXPECT_GT(unlikeTheCorner, before.rgba.size() / 4) << "a picture, not one colour";
            EXPECT_EQ(whole.opaqueScreens, 0.0);
            EXPECT_LT(spans.blendedScreens, whole.blendedScreens * 0.6);
            EXPECT_LT(spans.filledScreens(), whole.filledScreens() * 0.8);
        }
    }
}

// World 4's heaviest level, its ground of solid brushes along the screen's
// bottom: at places along it and zoomed out, the frame that leaves out what
// the ground and nearer solid art hide is the frame that draws everything,
// and its background fills less.
TEST(BackgroundWindow, WhatTheLevelHidesLeftOutDrawsTheSamePicture)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    OffscreenGl gl;
    ASSERT_TRUE(gl.open(kWidth, kHeight, "scene cover test")) << gl.error();
    StoreScope scope(gl.batch());

    CountingRenderDevice counter(gl.device());
    SpriteBatch&         batch = gl.batch();
    testing::internal::CaptureStderr();
    GameWorld world(loadLevelData(levelFilePath("4_4")), RunState(), true, nullptr);
    for (int i = 0; i < 30; ++i) world.update(kStep);
    testing::internal::GetCapturedStderr();
    struct Fill {
        FrameStats background, level;
    };
    auto frame = [&](bool cull, Fill& fill) {
        world.setCullHidden(cull);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        setRenderDevice(&counter);
        world.renderBackground(batch);
        batch.flushPending();
        fill.background = counter.takeFrame();
        batch.pushTransform();
        world.camera().applyToBatch(batch);
        world.render(batch);
        batch.popTransform();
        batch.flushPending();
        fill.level = counter.takeFrame();
        setRenderDevice(&gl.device());
        return gl.readFrame();
    };

    // As the level's bounds hold the camera at its start: the view's bottom
    // where the ground ends (y 640), at the level's zoom and at 1. Then along
    // the level, and higher up.
    const Vec2  start = world.camera().viewCentre();
    const float zoom = world.camera().effectiveZoom();
    const float groundEnd = start.y + kVirtualHeight / 2.0f / zoom;
    const struct {
        Vec2  centre;
        float zoom;
    } views[] = {{start, zoom},
                 {{start.x + 1400.6f, start.y}, zoom},
                 {{start.x + 2903.7f, start.y - 60.4f}, zoom},
                 {{start.x + 611.9f, groundEnd - kVirtualHeight / 2.0f}, 1.0f}};
    double everythingBackground = 0.0, culledBackground = 0.0;
    for (const auto& view : views) {
        SCOPED_TRACE(testing::Message() << "camera " << view.centre.x << ", " << view.centre.y << " zoom " << view.zoom);
        world.camera() = Camera(&world.shake(), Rect(0.0f, 0.0f, kVirtualWidth, kVirtualHeight), Rect());
        world.camera().reset(view.centre, Vec2(), view.zoom);
        Fill          everything, culled;
        const GlFrame before = frame(false, everything);
        const GlFrame after = frame(true, culled);
        EXPECT_EQ(differingBytes(before, after), 0u);
        EXPECT_LE(culled.background.filledScreens(), everything.background.filledScreens());
        EXPECT_LE(culled.level.filledScreens(), everything.level.filledScreens());
        EXPECT_LT(culled.level.blendedScreens, everything.level.blendedScreens);
        everythingBackground += everything.background.filledScreens();
        culledBackground += culled.background.filledScreens();
    }
    EXPECT_LT(culledBackground, everythingBackground - 0.1) << "the ground hides some of the background";
}
