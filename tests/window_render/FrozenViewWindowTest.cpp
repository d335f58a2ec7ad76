// The views under a pause-like view shown from their copy (engine/app/ViewStack.h)
// in a real OpenGL context: the frame that draws and copies them and the
// frames that show the copy are, pixel for pixel, the frame that draws them,
// letterboxed, with gradients, blended and filtered pieces under a dimming.

#include <gtest/gtest.h>

#include <GL/glew.h>

#include "engine/app/ViewStack.h"
#include "engine/core/Constants.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

constexpr int kWidth = 1000, kHeight = 700; // 16:9 inside, bars above and below

// Rounding-prone content: a tilted gradient, see-through overlaps, a texture
// drawn filtered at fractional places and sizes.
class SceneView : public AppView {
public:
    explicit SceneView(const TextureRegion& image) : AppView("v_scene"), image_(image) {}
    void render(SpriteBatch& batch) override
    {
        ++renders;
        batch.fillTriangleGradient({-300.0f, 0.0f}, Colour(20, 40, 200), {2200.0f, -100.0f}, Colour(250, 120, 30),
                                   {900.0f, 1300.0f}, Colour(10, 200, 90));
        for (int i = 0; i < 12; ++i) {
            const float x = 37.3f + 151.7f * float(i), y = 80.6f + 61.9f * float(i);
            batch.fillRect({x, y, 300.5f, 170.25f}, Colour(uint8_t(30 * i), 90, uint8_t(250 - 20 * i), 97));
            batch.drawRegionCentred(image_, {x + 20.0f, y + 300.0f}, 0.3f * float(i), {7.3f, 5.1f},
                                    Colour(255, 255, 255, uint8_t(120 + 10 * i)));
        }
    }
    int renders = 0;

private:
    TextureRegion image_;
};

class DimView : public AppView {
public:
    DimView() : AppView("v_dim") {}
    void render(SpriteBatch& batch) override
    {
        batch.fillRect({200.0f, 100.0f, 1500.0f, 800.0f}, Colour(0, 0, 0, 128));
    }
    bool drawsBelow() const override { return true; }
    bool freezesBelow() const override { return true; }
};

} // namespace

TEST(FrozenViewWindow, TheCopyShowsThePixelsTheViewsDraw)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    OffscreenGl gl;
    ASSERT_TRUE(gl.open(kWidth, kHeight, "frozen view test")) << gl.error();
    SpriteBatch& batch = gl.batch();

    // A 16 x 16 image of hard-edged stripes, filtered.
    std::vector<uint8_t> pixels(16 * 16 * 4);
    for (size_t i = 0; i < 16 * 16; ++i) {
        const bool on = (i / 3) % 2 == 0;
        pixels[i * 4 + 0] = on ? 255 : 20;
        pixels[i * 4 + 1] = uint8_t(i);
        pixels[i * 4 + 2] = on ? 40 : 230;
        pixels[i * 4 + 3] = on ? 255 : 60;
    }
    const TextureRegion image = createTexture(pixels.data(), 16, 16, true);

    auto* scene = new SceneView(image);
    ViewStack stack(scene);
    stack.push(new DimView());
    const float scale = float(kWidth) / kVirtualWidth;
    auto frame = [&] {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        batch.pushTransform();
        batch.transform({0.0f, (float(kHeight) - kVirtualHeight * scale) / 2.0f}, 0.0f, {scale, scale});
        stack.render(batch);
        batch.popTransform();
        batch.flushPending();
        glFinish();
        return gl.readFrame();
    };

    stack.setFreezing(false);
    const GlFrame drawn = frame();
    stack.setFreezing(true);
    const GlFrame copied = frame();
    ASSERT_NE(stack.frozenPicture(), 0u) << "the GL device copies the window";
    const int rendersBefore = scene->renders;
    const GlFrame shown = frame();
    const GlFrame shownAgain = frame();
    EXPECT_EQ(scene->renders, rendersBefore) << "shown from the copy, not drawn";

    for (const GlFrame* f : {&copied, &shown, &shownAgain}) {
        ASSERT_EQ(f->rgba.size(), drawn.rgba.size());
        size_t differing = 0;
        for (size_t i = 0; i < drawn.rgba.size(); i += 4)
            differing += drawn.rgba[i] != f->rgba[i] || drawn.rgba[i + 1] != f->rgba[i + 1] ||
                         drawn.rgba[i + 2] != f->rgba[i + 2];
        EXPECT_EQ(differing, 0u);
    }
    // A picture, not one colour: the dimmed gradient differs across the window.
    EXPECT_NE(drawn.at(200, 100).r, drawn.at(800, 100).r);
    renderDevice().deleteTexture(uint32_t(image.textureId));
}
