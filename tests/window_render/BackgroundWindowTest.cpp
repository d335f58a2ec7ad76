// The parallax background drawn span by span (see game/objects/Background.h)
// against the same layers drawn whole and blended, in a real OpenGL context
// with the sample data: the same picture, pixel for pixel, in every world and
// at camera positions across a level, for less blended fill.

#include <gtest/gtest.h>

#include <GL/glew.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/render/FrameStats.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/objects/Background.h"
#include "tests/support/GameWindow.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

constexpr int   kWidth = 1920, kHeight = 1080; // the virtual screen, one pixel a unit
constexpr float kStep = 1.0f / 60.0f;

} // namespace

TEST(BackgroundWindow, SpansDrawThePictureTheWholePiecesDraw)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    OffscreenGl gl;
    ASSERT_TRUE(gl.open(kWidth, kHeight, "background test")) << gl.error();

    // The sample data on the GL device, its background atlases measured.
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
    } scope(gl.batch());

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
            size_t differing = 0, unlikeTheCorner = 0;
            for (size_t i = 0; i < before.rgba.size(); ++i) {
                differing += before.rgba[i] != after.rgba[i];
                unlikeTheCorner += before.rgba[i] != before.rgba[i % 4];
            }
            EXPECT_EQ(differing, 0u);
            EXPECT_GT(unlikeTheCorner, before.rgba.size() / 4) << "a picture, not one colour";
            EXPECT_EQ(whole.opaqueScreens, 0.0);
            EXPECT_LT(spans.blendedScreens, whole.blendedScreens * 0.6);
            EXPECT_LT(spans.filledScreens(), whole.filledScreens() * 0.8);
        }
    }
}
