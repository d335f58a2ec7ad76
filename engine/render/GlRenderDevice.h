#pragma once
// The OpenGL render device: client-memory vertex arrays (no buffer objects) in a
// compatibility context, four texture units, the programs' stored uniforms
// uploaded at every draw.
//
// A batch's triangles go to the driver through the 16-bit index list the sprite
// batch writes with its vertices: a quad's two triangles index vertices 0, 1, 2
// and 0, 2, 5 of its six, so the driver transforms four vertices a quad
// instead of six; any other triangle is indexed as it stands. The triangles,
// and so the pixels, are the same either way.
//
// A screen copy is a texture the back buffer is copied into, not a
// framebuffer object drawn into: Mesa's software rasteriser rounds some
// blended and filtered pixels of an offscreen target one step apart from the
// window's, while a copy of the window's own pixels is that picture exactly.
// Textures are shared with the context of a window made anew for another
// video mode, so a copy outlives it.

#include <cstdint>

#include "engine/render/RenderDevice.h"
#include "engine/render/WindowSurface.h"

class GlRenderDevice : public RenderDevice {
public:
    explicit GlRenderDevice(const WindowSurface& surface) : surface_(surface) {}

    Vec2i    framebufferSize() override;
    void     draw(const DrawCall& call) override;
    uint32_t createTexture(const uint8_t* rgba, int width, int height, bool linear) override;
    void     updateTexture(uint32_t id, int x, int y, int width, int height, const uint8_t* rgba) override;
    void     redefineTexture(uint32_t id, const uint8_t* rgba, int width, int height) override;
    void     deleteTexture(uint32_t id) override;
    bool     buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                          const std::vector<std::string>& attributes, ProgramObjects& out,
                          std::string& error) override;
    int32_t  uniformLocation(uint32_t program, const std::string& name) override;
    uint32_t createScreenCopy(int width, int height) override;
    bool     copyScreen(uint32_t texture) override;
    void     clearScreen(Colour colour) override;

    // Off: every triangle list is drawn as plain arrays (for comparisons).
    void    setQuadIndices(bool on) { quadIndices_ = on; }
    // Draws made through an index list since the device was made.
    int64_t indexedDraws() const { return indexedDraws_; }

private:
    const WindowSurface& surface_;
    bool                 quadIndices_ = true;
    int64_t              indexedDraws_ = 0;
};
