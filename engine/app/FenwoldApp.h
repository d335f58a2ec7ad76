#pragma once
// The engine's application base: owns the window with its OpenGL context and the
// SpriteBatch, runs start-up, the fixed-step main loop and tear-down, and hands
// the game five hooks (init, shutdown, update, render, createWindow). One thread.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/render/WindowSurface.h"

struct GLFWwindow;
class RenderDevice;
class SpriteBatch;

struct AppConfig {
    bool        frameLimiter = true;   // wait until 1/60 s has passed since the frame began
    int32_t     vertexCapacity = 15000;
    int32_t     multisampleCount = 0;  // only a value above 0 is asked of the window
    std::string logFileName;           // empty: no log file
};

class FenwoldApp : public WindowSurface {
public:
    explicit FenwoldApp(const AppConfig& config);
    virtual ~FenwoldApp();

    // Start-up, the main loop until the window's close flag is set, tear-down.
    int  run();
    void requestQuit();
    // The next advance clamps its elapsed time to one step (after a long load).
    void skipCatchUp() { skipCatchUp_ = true; }
    bool skipsCatchUp() const { return skipCatchUp_; }
    // Runs the fixed update steps for an elapsed time (seconds).
    void advance(double elapsed);

    SpriteBatch&       batch() { return *batch_; }
    // The batch once the window exists; null before (and in headless runs).
    SpriteBatch*       batchIfOpen() { return batch_.get(); }
    GLFWwindow*        window() const override { return window_; }
    const AppConfig&   config() const { return config_; }
    void               windowSize(int& width, int& height) const override;
    static FenwoldApp* instance() { return instance_; }

    // (Re)creates the window: fullscreen at the primary monitor's current mode
    // with the cursor hidden, or windowed at the given size.
    void setVideoMode(int32_t width, int32_t height, bool fullscreen);

protected:
    virtual void init() = 0;
    virtual void shutdown() {}
    virtual void update(float stepSeconds) = 0;
    virtual void render() = 0;
    virtual void createWindow() = 0;

    // The virtual screen inside the window: push its transform, then pop it and
    // fill the letterbox bars.
    void beginVirtualScreen();
    void drawLetterbox();
    // A start-up failure the game cannot run past: logs the message, closes
    // GLFW and exits with code 1.
    [[noreturn]] void failStartUp(const std::string& message);

private:
    void startUp();
    void tearDown();
    void drawFrame();
    void openWindow(const std::string& title, int32_t width, int32_t height, bool fullscreen);
    void openFullscreenWindow(const std::string& title);
    [[noreturn]] void failWindow(int32_t width, int32_t height);

    static FenwoldApp*            instance_;
    AppConfig                     config_;
    GLFWwindow*                   window_ = nullptr;
    std::unique_ptr<SpriteBatch>  batch_;
    std::unique_ptr<RenderDevice> device_;
    bool                          skipCatchUp_ = false;
    bool                          glfwReady_ = false;
};
