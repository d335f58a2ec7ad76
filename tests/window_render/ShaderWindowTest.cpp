// Shader programs in a real OpenGL context (a hidden window on the test's X
// server): a broken source is reported with the driver's message, and the
// game's default program draws through the sprite batch.

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <memory>
#include <vector>

#include "engine/render/GlRenderDevice.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteBatch.h"
#include "tests/support/GameWindow.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

constexpr int kSide = 64; // pixels of the hidden window

struct GlContext : ::testing::Test {
    OffscreenGl gl;

    void SetUp() override
    {
        if (!haveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(gl.open(kSide, kSide, "shader test")) << gl.error();
    }
};

std::string shaderSource(const std::string& name) { return readFile(sourceDir() + "/data/shaders/glsl/" + name); }

} // namespace

TEST_F(GlContext, BrokenShaderIsReportedAndAGoodOneDraws)
{
    const std::string vertex = shaderSource("default.vsh");
    ASSERT_FALSE(vertex.empty());

    testing::internal::CaptureStderr();
    std::unique_ptr<ShaderProgram> broken(ShaderProgram::fromSources(
        vertex, "#version 120\nvoid main()\n{\n    gl_FragColor = vec4(1.0)\n}\n", "/glsl/broken.fsh"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(broken->isValid());
    EXPECT_NE(log.find("/glsl/broken.fsh"), std::string::npos) << log;
    EXPECT_NE(log.find("error"), std::string::npos) << log; // the driver's own words

    testing::internal::CaptureStderr();
    auto* good = ShaderProgram::fromSources(vertex, shaderSource("default.fsh"), "/glsl/default.fsh");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(good->isValid());

    SpriteBatch& batch = gl.batch();
    batch.setDefaultShader(good);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    batch.fillRect({16, 16, 32, 32}, colourRed);
    batch.flushPending();
    glFinish();
    const GlFrame frame = gl.readFrame();
    EXPECT_EQ(int(frame.at(kSide / 2, kSide / 2).r), 255);
    EXPECT_EQ(int(frame.at(kSide / 2, kSide / 2).g), 0);
    EXPECT_EQ(int(frame.at(4, 4).r), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The device draws quads through its index list (four vertices a quad) and
// everything else as it stands; the frame is the same, pixel for pixel, as
// with plain arrays: turned, tinted and mirrored sprites, a lone gradient
// triangle that shifts a quad of the same draw off its six-vertex grid, a
// filled bar and a line.
TEST_F(GlContext, IndexedQuadsDrawTheSamePixelsAsPlainArrays)
{
    auto* program = ShaderProgram::fromSources(shaderSource("default.vsh"), shaderSource("default.fsh"), "default");
    ASSERT_TRUE(program->isValid());
    SpriteBatch& batch = gl.batch();
    batch.setDefaultShader(program);
    std::vector<uint8_t> texels(16 * 16 * 4);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = uint8_t(i * 37 + 11);
    const TextureRegion texture = createTexture(texels.data(), 16, 16, true);

    auto scene = [&] {
        glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The triangle and the bar share a draw, the bar's six vertices off the grid.
        batch.fillTriangleGradient({2, 2}, colourRed, {30, 6}, colourGreen, {10, 28}, colourBlue);
        batch.fillRect({40, 44, 20, 14}, Colour(255, 200, 0, 180));
        for (int i = 0; i < 12; ++i) {
            const Colour tint(uint8_t(40 + i * 17), uint8_t(255 - i * 13), 200, uint8_t(120 + i * 11));
            batch.drawRegionCentred(texture, {8.0f + float(i) * 4.5f, 20.0f + float(i % 5) * 8.0f}, 0.37f * float(i),
                                    {0.6f + 0.1f * float(i % 3), 0.8f}, tint, i % 4);
        }
        batch.drawLine({0, 63}, {63, 0}, colourWhite);
        batch.flushPending();
        return gl.readFrame();
    };
    const int64_t before = gl.device().indexedDraws();
    const GlFrame indexed = scene();
    EXPECT_GE(gl.device().indexedDraws() - before, 1) << "the sprites went through the index list";
    gl.device().setQuadIndices(false);
    const GlFrame plain = scene();
    gl.device().setQuadIndices(true);
    ASSERT_EQ(indexed.rgba.size(), plain.rgba.size());
    EXPECT_TRUE(indexed.rgba == plain.rgba);
    int drawn = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) drawn += !nearColour(indexed.at(x, y), 26, 26, 51, 3);
    EXPECT_GT(drawn, 500) << "the scene drew something";
}
