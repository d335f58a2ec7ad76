// Shader programs in a real OpenGL context (a hidden window on the test's X
// server): a broken source is reported with the driver's message, and the
// game's default program draws through the sprite batch.

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <memory>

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
