/*
 * Drives the program from start-up through the frame loop to tear-down, calling the game's hooks
 * at fixed points. Each frame runs the update steps for the time since the previous frame began,
 * then draws, swaps and polls events. The GL context has to exist before GLEW, the device and the
 * batch are set up, and the last two are released before GLFW ends. Opening another window later
 * replaces the current one and shares its GL objects.
 */
#include "engine/app/FenwoldApp.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdlib>

#include "engine/app/DisplayMode.h"
#include "engine/app/FrameReport.h"
#include "engine/app/FrameTiming.h"
#include "engine/core/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Keyboard.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "platform/os/OsServices.h"

FenwoldApp* FenwoldApp::instance_ = nullptr;

FenwoldApp::FenwoldApp(const AppConfig& config) : config_(config) {}

FenwoldApp::~FenwoldApp()
{
    // Only the instance that startUp registered clears the shared pointers; destroying another one
    // leaves them alone.
    if (instance_ != this) return;
    instance_ = nullptr;
    attachDisplayWindow(nullptr);
}

int FenwoldApp::run()
{
    startUp();
    double   t0 = glfwGetTime();
    uint32_t framesDrawn = 0;
    while (!glfwWindowShouldClose(window_)) {
        // Taken before the update, so the next elapsed time covers this whole frame, swap and
        // limiter wait included.
        const double t = glfwGetTime();
        advance(t - t0);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawFrame();
        glfwSwapBuffers(window_);
        reportFramesDrawn(window_, ++framesDrawn);
        glfwPollEvents();
        // A quit asked by a signal (logout, Ctrl+C) takes the window's road out.
        if (os::quitSignalled()) requestQuit();
        if (config_.frameLimiter) {
            // Measured from the frame's start: after 10 ms of work about 6.7 ms are waited here,
            // and a frame already past 16.7 ms is not held up.
            while (glfwGetTime() - t < kFrameLimiterSeconds) {
                // Busy-wait: a sleep overshoots the frame on most schedulers.
            }
        }
        t0 = t;
    }
    tearDown();
    return 0;
}

void FenwoldApp::startUp()
{
    instance_ = this;
    attachDisplayWindow(this);
    if (!config_.logFileName.empty()) {
        openLog(config_.logFileName);
        logMessage("Open Log");
    }
    logMessage("GLFW init");
    // A failure is only logged here; openWindow tests the flag and exits.
    glfwReady_ = glfwInit() == GLFW_TRUE;
    if (!glfwReady_) logError("GLFW could not be initialised");
    skipCatchUp_ = false;
    if (glfwReady_) initGamepads();
    createWindow();

    glewExperimental = GL_TRUE;
    // GLEW loads its entry points from the current context, so createWindow must have made one
    // current by now.
    const GLenum glewResult = glewInit();
    if (glewResult != GLEW_OK) {
        logError("GLEW init failed: %s", reinterpret_cast<const char*>(glewGetErrorString(glewResult)));
        // Without the GL entry points the window is of no use: the same exit as
        // a window that could not be opened, naming the size it has.
        int width = 0, height = 0;
        windowSize(width, height);
        failWindow(width, height);
    }
    device_ = std::make_unique<GlRenderDevice>(*this);
    setRenderDevice(device_.get());
    batch_ = std::make_unique<SpriteBatch>(config_.vertexCapacity);
    logMessage("System Init done.");
    init();
    logMessage("Init done.");
}

void FenwoldApp::tearDown()
{
    // The game's hook runs first, while batch, device and context still exist. Batch and device
    // then go before glfwTerminate, which destroys the window and its context.
    shutdown();
    clearGamepads();
    shutdownFontStashes();
    detachInput();
    batch_.reset();
    setRenderDevice(nullptr);
    device_.reset();
    glfwTerminate();
    window_ = nullptr;
    glfwReady_ = false;
    logMessage("Close Log");
    closeLog();
}

void FenwoldApp::advance(double elapsed)
{
    const bool clamp = skipCatchUp_;
    // Cleared before the steps run, so a skipCatchUp() called from inside update counts for the
    // next advance instead of being lost.
    skipCatchUp_ = false;
    bool first = true;
    forEachUpdateStep(elapsed, clamp, [&](float step) {
        // Every step after the first is marked as catch-up: 0.05 s gives a normal step of 1/30 s,
        // then a catch-up step of about 1/60 s.
        setCatchUpStep(!first);
        first = false;
        update(step);
        advanceInputStep();
        pollGamepads();
    });
    setCatchUpStep(false);
}

void FenwoldApp::drawFrame()
{
    render();
    batch_->flushPending();
}

void FenwoldApp::requestQuit()
{
    // Only raises the close flag: the frame under way still finishes, and run tears down when its
    // loop next tests the flag.
    if (window_) glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

void FenwoldApp::windowSize(int& width, int& height) const
{
    width = height = 0;
    if (window_) glfwGetFramebufferSize(window_, &width, &height);
}

void FenwoldApp::setVideoMode(int32_t width, int32_t height, bool fullscreen)
{
    if (fullscreen) {
        openFullscreenWindow(gameTitle);
        glfwSetInputMode(window_, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
    } else {
        openWindow(gameTitle, width, height, false);
        glfwSetInputMode(window_, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    }
}

void FenwoldApp::openFullscreenWindow(const std::string& title)
{
    GLFWmonitor* monitor = glfwReady_ ? glfwGetPrimaryMonitor() : nullptr;
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    // failWindow does not return, so mode is valid below.
    if (!mode) failWindow(0, 0);
    openWindow(title, mode->width, mode->height, true);
}

void FenwoldApp::openWindow(const std::string& title, int32_t width, int32_t height, bool fullscreen)
{
    if (!glfwReady_) failWindow(width, height);
    GLFWmonitor* monitor = fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    if (fullscreen && !monitor) failWindow(width, height);
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    // GLFW asks for 8 stencil bits by default, and drivers that only pair stencil
    // with depth then hand out a depth buffer anyway, cleared every frame for
    // nothing: the game uses neither.
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    if (config_.multisampleCount > 0) glfwWindowHint(GLFW_SAMPLES, config_.multisampleCount);
    if (monitor) {
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) {
            // Asking for the monitor's own colour depth and refresh rate lets GLFW keep the
            // desktop's video mode instead of switching it.
            glfwWindowHint(GLFW_RED_BITS, mode->redBits);
            glfwWindowHint(GLFW_GREEN_BITS, mode->greenBits);
            glfwWindowHint(GLFW_BLUE_BITS, mode->blueBits);
            glfwWindowHint(GLFW_REFRESH_RATE, mode->refreshRate);
        }
    }
    GLFWwindow* created = nullptr;
    // The old window is passed as the share partner, so textures and buffers made in its context
    // stay usable in the new one. It therefore has to live until this call is done; for the first
    // window it is null and nothing is shared.
    if (width > 0 && height > 0) created = glfwCreateWindow(width, height, title.c_str(), monitor, window_);
    if (!created) failWindow(width, height);
    glfwMakeContextCurrent(created);
    if (window_) {
        detachInput();
        glfwDestroyWindow(window_);
    }
    window_ = created;
    attachInput(window_);
    // The swap interval belongs to the current context, so it is set again for each new window.
    glfwSwapInterval(1);
    glfwSetInputMode(window_, GLFW_STICKY_KEYS, GLFW_TRUE);
    glfwSetInputMode(window_, GLFW_STICKY_MOUSE_BUTTONS, GLFW_TRUE);
}

void FenwoldApp::failWindow(int32_t width, int32_t height)
{
    failStartUp(formatScratch("Failed to open GLFW window, %dx%d", width, height));
}

void FenwoldApp::failStartUp(const std::string& message)
{
    logError("%s", message.c_str());
    if (glfwReady_) glfwTerminate();
    std::exit(1);
}

void FenwoldApp::beginVirtualScreen()
{
    int w = 0, h = 0;
    windowSize(w, h);
    const Rect r = letterboxRect({w, h});
    const float s = r.w / kVirtualWidth;
    batch_->pushTransform();
    batch_->transform(r.topLeft(), 0.0f, {s, s});
}

void FenwoldApp::drawLetterbox()
{
    int w = 0, h = 0;
    windowSize(w, h);
    const Rect r = letterboxRect({w, h});
    // The bars are measured in window pixels, so the virtual screen's transform has to come off
    // first.
    batch_->popTransform();
    if (r.y > 0.0f) {
        batch_->fillRect({0.0f, 0.0f, r.w, r.y}, colourBlack);
        // The 2 extra pixels make up for the rounded position. In a 1000 x 701 window the 69.25
        // pixel bar rounds to 69, and this one would otherwise end at 700.5.
        batch_->fillRect({0.0f, r.bottom(), r.w, r.y + 2.0f}, colourBlack);
    }
    if (r.x > 0.0f) {
        batch_->fillRect({0.0f, 0.0f, r.x, r.h}, colourBlack);
        batch_->fillRect({r.right(), 0.0f, r.x + 2.0f, r.h}, colourBlack);
    }
    batch_->flushPending();
}
