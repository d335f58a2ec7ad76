#pragma once
// The one seam between the renderer and OpenGL. The sprite batch, shader programs
// and textures talk only to the current RenderDevice: the OpenGL device in the
// game, a recording device in tests and benchmarks (it keeps what would be drawn),
// and a null device before any other is installed (it hands out texture ids and
// draws nothing), so everything above runs without a GL context.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Colour.h"
#include "engine/render/RenderTypes.h"

class ShaderProgram;

// Everything one flush of the batch hands to the device.
struct DrawCall {
    int32_t            textureUnits[4] = {0, 0, 0, 0};
    BlendMode          blendMode = BlendMode::Alpha;
    float              lineWidth = 1.0f;
    bool               colourMask[4] = {true, true, true, true};
    ShaderProgram*     program = nullptr; // may be null before the default program is set
    PrimitiveKind      kind = PrimitiveKind::Triangles;
    const BatchVertex* vertices = nullptr;
    // Triangles: `count` indices into vertices to draw them by (quads name their
    // corners once each), or null to draw the vertices in order.
    const uint16_t*    indices = nullptr;
    int64_t            count = 0;
    Vec2i              viewport;          // window pixels
};

// Names of a linked program and its two shaders.
struct ProgramObjects {
    uint32_t program = 0;
    uint32_t vertexShader = 0;
    uint32_t fragmentShader = 0;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // The window's client size in pixels (the flush's viewport).
    virtual Vec2i    framebufferSize() = 0;
    virtual void     draw(const DrawCall& call) = 0;
    virtual uint32_t createTexture(const uint8_t* rgba, int width, int height, bool linear) = 0;
    virtual void     updateTexture(uint32_t id, int x, int y, int width, int height, const uint8_t* rgba) = 0;
    // New contents of a new size for an existing texture, which keeps its name
    // and filters (a shared page taking an atlas of another size).
    virtual void     redefineTexture(uint32_t id, const uint8_t* rgba, int width, int height) = 0;
    virtual void     deleteTexture(uint32_t id) = 0;
    // Compiles and links a program with the attributes bound to locations 0, 1, ...
    // On failure returns false with the driver's message in error.
    virtual bool     buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                  const std::vector<std::string>& attributes, ProgramObjects& out,
                                  std::string& error) = 0;
    virtual int32_t  uniformLocation(uint32_t program, const std::string& name) = 0;

    // A picture that stands still is drawn once and kept: a texture of the
    // window's size in pixels (filtered nearest, so that shown one texel a
    // pixel it gives back the pixels copied into it), or 0 when the device
    // cannot copy the window (the caller draws the picture each frame as
    // before). Deleted as a texture.
    virtual uint32_t createScreenCopy(int width, int height) = 0;
    // Copies what has been drawn to the window this frame into such a texture,
    // the window's bottom row first (as the window's rows lie in OpenGL);
    // false when it cannot (not such a texture, or another size).
    virtual bool     copyScreen(uint32_t texture) = 0;
    // Fills the whole window with one colour, as a frame starts.
    virtual void     clearScreen(Colour colour) = 0;
};

// Draws nothing; hands out increasing texture and program names.
class NullRenderDevice : public RenderDevice {
public:
    Vec2i    framebufferSize() override { return size; }
    void     draw(const DrawCall&) override {}
    uint32_t createTexture(const uint8_t*, int, int, bool) override { return ++lastName; }
    void     updateTexture(uint32_t, int, int, int, int, const uint8_t*) override {}
    void     redefineTexture(uint32_t, const uint8_t*, int, int) override {}
    void     deleteTexture(uint32_t) override {}
    bool     buildProgram(const std::string&, const std::string&, const std::vector<std::string>&,
                          ProgramObjects& out, std::string&) override;
    int32_t  uniformLocation(uint32_t, const std::string&) override { return -1; }
    uint32_t createScreenCopy(int, int) override { return ++lastName; }
    bool     copyScreen(uint32_t) override { return true; }
    void     clearScreen(Colour) override {}

    Vec2i    size{1920, 1080};

protected:
    uint32_t lastName = 0;
};

// Keeps a copy of every draw call and texture operation, for tests and benchmarks.
class RecordingRenderDevice : public NullRenderDevice {
public:
    struct RecordedDraw {
        DrawCall                 call;     // vertices and indices point into the copies below
        std::vector<BatchVertex> vertices;
        std::vector<uint16_t>    indices;  // empty when the call had none
    };
    // A clear or a copy of the window, after drawsBefore of the draws.
    struct RecordedScreenOp {
        size_t   drawsBefore = 0;
        Colour   colour;          // a clear's
        uint32_t texture = 0;     // a copy's
    };
    struct RecordedTexture {
        uint32_t id = 0;
        int      width = 0, height = 0;
        bool     linear = false;
        bool     deleted = false;
        bool     screenCopy = false; // made by createScreenCopy
        std::vector<uint8_t> pixels;
    };

    void     draw(const DrawCall& call) override;
    uint32_t createTexture(const uint8_t* rgba, int width, int height, bool linear) override;
    void     updateTexture(uint32_t id, int x, int y, int width, int height, const uint8_t* rgba) override;
    void     redefineTexture(uint32_t id, const uint8_t* rgba, int width, int height) override;
    void     deleteTexture(uint32_t id) override;
    uint32_t createScreenCopy(int width, int height) override;
    bool     copyScreen(uint32_t texture) override;
    void     clearScreen(Colour colour) override;

    RecordedTexture* texture(uint32_t id);
    void clear()
    {
        draws.clear();
        clears.clear();
        copies.clear();
    }

    std::vector<RecordedDraw>    draws;
    std::vector<RecordedScreenOp> clears;
    std::vector<RecordedScreenOp> copies;
    std::vector<RecordedTexture> textures;
    bool                         keepVertices = true; // benchmarks turn copying off
    bool                         keepPixels = false;  // texture pixels are copied only when asked
};

// The current device; never null (a null device until another is installed).
RenderDevice& renderDevice();
// Installs a device (not owned); null restores the null device.
void setRenderDevice(RenderDevice* device);
