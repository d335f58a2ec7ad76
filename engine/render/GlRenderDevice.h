#pragma once
// The OpenGL render device: client-memory vertex arrays (no buffer objects) in a
// compatibility context, four texture units, the programs' stored uniforms
// uploaded at every draw.

#include "engine/render/RenderDevice.h"
#include "engine/render/WindowSurface.h"

class GlRenderDevice : public RenderDevice {
public:
    explicit GlRenderDevice(const WindowSurface& surface) : surface_(surface) {}

    Vec2i    framebufferSize() override;
    void     draw(const DrawCall& call) override;
    uint32_t createTexture(const uint8_t* rgba, int width, int height, bool linear) override;
    void     updateTexture(uint32_t id, int x, int y, int width, int height, const uint8_t* rgba) override;
    void     deleteTexture(uint32_t id) override;
    bool     buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                          const std::vector<std::string>& attributes, ProgramObjects& out,
                          std::string& error) override;
    int32_t  uniformLocation(uint32_t program, const std::string& name) override;

private:
    const WindowSurface& surface_;
};
