#pragma once
// Real OpenGL drawing for tests that check pixels without starting the game: a
// hidden GLFW window with a current context, the GL render device sized to it,
// and a sprite batch with the default program. GLFW stays initialised after
// close: terminating it unloads the GL driver, whose own leftovers would then
// show as leaks of an unknown module that the leak suppressions cannot name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Colour.h"
#include "tests/support/GameWindow.h"

struct GLFWwindow;
class AppView;
class GlRenderDevice;
class SpriteBatch;

namespace testing_support {

// A frame read back from the GL back buffer, addressed top to bottom.
struct GlFrame {
    int                  width = 0;
    int                  height = 0;
    std::vector<uint8_t> rgba; // as GL reads them: bottom row first

    Screenshot::Pixel at(int x, int y) const;
    bool              bright(int x, int y) const; // r + g + b above 3 · 128
    int               brightIn(float x0, float y0, float x1, float y1) const;
    bool              save(const std::string& path) const; // PPM
};

class OffscreenGl {
public:
    OffscreenGl();
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // False when there is no display or GL does not start; error() says why.
    bool open(int width, int height, const std::string& title);
    void close();
    const std::string& error() const { return error_; }

    SpriteBatch&    batch() { return *batch_; }
    GlRenderDevice& device();
    // Clears to the background, renders the view, flushes and reads the frame.
    GlFrame renderFrame(AppView& view, Colour background);
    GlFrame readFrame() const;

private:
    class Device;
    class IdleApp;

    int                          width_ = 0;
    int                          height_ = 0;
    GLFWwindow*                  window_ = nullptr;
    std::unique_ptr<IdleApp>     app_;
    std::unique_ptr<Device>      device_;
    std::unique_ptr<SpriteBatch> batch_;
    std::string                  error_;
};

} // namespace testing_support
