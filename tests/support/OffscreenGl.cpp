/*
 * Opens a hidden GL window, draws a view into its back buffer and reads the pixels back for a test
 * to inspect. open() sets up the context, the device and then the batch with its shader, and must
 * succeed before anything is drawn; close() takes them down in reverse. renderFrame() clears,
 * draws, flushes and ends in readFrame(), which copies the back buffer into a GlFrame. The
 * accessors of GlFrame turn GL's bottom-up rows into coordinates counted from the top.
 */
#include "tests/support/OffscreenGl.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/app/AppView.h"
#include "engine/app/FenwoldApp.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteBatch.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

namespace {
constexpr int kInitAttempts = 5;
}

// The device asks an application for the window size; this one is never run.
class OffscreenGl::IdleApp : public FenwoldApp {
public:
    IdleApp() : FenwoldApp(AppConfig()) {}

protected:
    void init() override {}
    void update(float) override {}
    void render() override {}
    void createWindow() override {}
};

// Answers with the size given to open(), since the idle application creates no window that could
// be measured.
class OffscreenGl::Device : public GlRenderDevice {
public:
    Device(const WindowSurface& surface, int width, int height) : GlRenderDevice(surface), size_{width, height} {}
    Vec2i framebufferSize() override { return size_; }

private:
    Vec2i size_;
};

GlRenderDevice& OffscreenGl::device() { return *device_; }

Screenshot::Pixel GlFrame::at(int x, int y) const
{
    // Row y from the top is stored as row height - 1 - y. In a frame 4 wide and 3 high, (1, 0) is
    // pixel 2 * 4 + 1 = 9, so its bytes start at 36. x and y must lie inside the frame.
    const uint8_t* p = &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
}

bool GlFrame::bright(int x, int y) const
{
    const Screenshot::Pixel p = at(x, y);
    return p.r + p.g + p.b > 3 * 128;
}

int GlFrame::brightIn(float x0, float y0, float x1, float y1) const
{
    int n = 0;
    // The edges are cut to whole pixels and to the frame, and the far ones are left out: x from
    // 1.9 to 4.2 covers columns 1 to 3. A box outside the frame counts 0.
    for (int y = std::max(int(y0), 0); y < std::min(int(y1), height); ++y)
        for (int x = std::max(int(x0), 0); x < std::min(int(x1), width); ++x) n += bright(x, y);
    return n;
}

bool GlFrame::save(const std::string& path) const
{
    Screenshot shot;
    shot.width = width;
    shot.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Screenshot::Pixel p = at(x, y);
            shot.rgb.insert(shot.rgb.end(), {p.r, p.g, p.b});
        }
    }
    return shot.savePpm(path);
}

OffscreenGl::OffscreenGl() = default;

OffscreenGl::~OffscreenGl() { close(); }

bool OffscreenGl::open(int width, int height, const std::string& title)
{
    if (!haveDisplay()) {
        error_ = "no X display";
        return false;
    }
    glfwSetErrorCallback([](int code, const char* what) { std::fprintf(stderr, "GLFW error %d: %s\n", code, what); });
    // Under a full parallel test run the X server now and then refuses one
    // connection; a moment later it takes it.
    bool ready = false;
    for (int attempt = 0; attempt < kInitAttempts && !ready; ++attempt) {
        // The pause comes only between attempts, so five failures add 4 * 200 = 800 ms.
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ready = glfwInit() == GLFW_TRUE;
    }
    if (!ready) {
        error_ = "glfwInit failed";
        return false;
    }
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (!window_) {
        error_ = "no GL window";
        return false;
    }
    glfwMakeContextCurrent(window_);
    glewExperimental = GL_TRUE;
    // GLEW looks up the GL functions through the current context, so the context has to be made
    // current first.
    if (glewInit() != GLEW_OK) {
        error_ = "glewInit failed";
        return false;
    }
    width_ = width;
    height_ = height;
    app_ = std::make_unique<IdleApp>();
    device_ = std::make_unique<Device>(*app_, width, height);
    setRenderDevice(device_.get());
    batch_ = std::make_unique<SpriteBatch>(15000);
    const std::string glsl = sourceDir() + "/data/shaders/glsl/";
    batch_->setDefaultShader(ShaderProgram::fromSources(readFile(glsl + "default.vsh"),
                                                        readFile(glsl + "default.fsh"), "/glsl/default.fsh"));
    return true;
}

void OffscreenGl::close()
{
    // The batch and the device go while the GL context still exists, and the global device pointer
    // is cleared before its object is deleted. Members that were never set are passed over, so
    // this also tidies up after an open() that failed halfway, and a second call does nothing.
    batch_.reset();
    if (device_) setRenderDevice(nullptr);
    device_.reset();
    app_.reset();
    if (window_) glfwDestroyWindow(window_);
    window_ = nullptr;
}

GlFrame OffscreenGl::renderFrame(AppView& view, Colour background)
{
    glViewport(0, 0, width_, height_);
    glClearColor(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    view.render(*batch_);
    // Sprites still waiting in the batch have to reach GL before the pixels are read.
    batch_->flushPending();
    glFinish();
    return readFrame();
}

GlFrame OffscreenGl::readFrame() const
{
    GlFrame frame;
    frame.width = width_;
    frame.height = height_;
    frame.rgba.resize(size_t(width_) * size_t(height_) * 4);
    glReadBuffer(GL_BACK);
    // Rows arrive without padding, matching the width * height * 4 bytes reserved above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    return frame;
}

} // namespace testing_support
