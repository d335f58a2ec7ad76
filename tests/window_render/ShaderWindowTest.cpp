// Shader programs in a real OpenGL context (a hidden window on the test's X
// server): a broken source is reported with the driver's message, and the
// game's default program draws through the sprite batch.

#include <gtest/gtest.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <memory>

#include "engine/FenwoldApp.h"
#include "engine/GlRenderDevice.h"
#include "engine/ShaderProgram.h"
#include "engine/SpriteBatch.h"
#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

constexpr int kSide = 64; // pixels of the hidden window

// The device wants an application for the window size; this one is never run.
class IdleApp : public FenwoldApp {
public:
    IdleApp() : FenwoldApp(AppConfig()) {}

protected:
    void init() override {}
    void update(float) override {}
    void render() override {}
    void createWindow() override {}
};

class HiddenWindowDevice : public GlRenderDevice {
public:
    explicit HiddenWindowDevice(FenwoldApp& app) : GlRenderDevice(app) {}
    Vec2i framebufferSize() override { return {kSide, kSide}; }
};

struct GlContext : ::testing::Test {
    GLFWwindow* window = nullptr;
    IdleApp     app;
    std::unique_ptr<HiddenWindowDevice> device;

    void SetUp() override
    {
        if (!haveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_EQ(glfwInit(), GLFW_TRUE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
        window = glfwCreateWindow(kSide, kSide, "shader test", nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        glfwMakeContextCurrent(window);
        glewExperimental = GL_TRUE;
        ASSERT_EQ(glewInit(), GLEW_OK);
        device = std::make_unique<HiddenWindowDevice>(app);
        setRenderDevice(device.get());
    }
    void TearDown() override
    {
        setRenderDevice(nullptr);
        device.reset();
        // The window goes but GLFW stays initialised: terminating it unloads the
        // GL driver, whose own leftovers would then show as leaks of an unknown
        // module that the leak suppressions cannot name.
        if (window) glfwDestroyWindow(window);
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

    {
        SpriteBatch batch(600);
        batch.setDefaultShader(good);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        batch.fillRect({16, 16, 32, 32}, colourRed);
        batch.flushPending();
        glFinish();

        unsigned char inside[4] = {}, outside[4] = {};
        glReadBuffer(GL_BACK);
        glReadPixels(kSide / 2, kSide / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside);
        glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, outside);
        EXPECT_EQ(int(inside[0]), 255);
        EXPECT_EQ(int(inside[1]), 0);
        EXPECT_EQ(int(outside[0]), 0);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}
