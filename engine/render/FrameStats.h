#pragma once
// What a frame costs the rasteriser, counted by the game itself: draw calls,
// vertices, and the pixels its triangles cover on screen (clipped to the
// viewport), split into blended and unblended ones and given in screens (one
// screen is the viewport's area). CountingRenderDevice sits in front of another
// device, forwards everything to it and counts the draws on the way; the frame
// benchmark and the scene benchmark read it, and a debug run can log it.
//
// Counting walks every triangle, so it costs CPU time of its own: figures come
// from counting runs, timings from runs without it.

#include <cstdint>

#include "engine/render/RenderDevice.h"

struct FrameStats {
    int64_t drawCalls = 0;
    int64_t vertices = 0;
    double  blendedScreens = 0.0; // covered pixels drawn with blending on, in screens
    double  opaqueScreens = 0.0;  // covered pixels drawn with blending off, in screens

    double filledScreens() const { return blendedScreens + opaqueScreens; }
    // Adds one draw call's triangles (lines fill nothing).
    void   count(const DrawCall& call);
};

// The area of triangle (a, b, c) inside the rectangle (0, 0) to (width, height).
double clippedTriangleArea(Vec2 a, Vec2 b, Vec2 c, float width, float height);

class CountingRenderDevice : public RenderDevice {
public:
    explicit CountingRenderDevice(RenderDevice& inner) : inner_(inner) {}

    // The counts since the last call, which starts a new frame.
    FrameStats takeFrame();

    Vec2i    framebufferSize() override { return inner_.framebufferSize(); }
    void     draw(const DrawCall& call) override;
    uint32_t createTexture(const uint8_t* rgba, int width, int height, bool linear) override
    {
        return inner_.createTexture(rgba, width, height, linear);
    }
    void     updateTexture(uint32_t id, int x, int y, int width, int height, const uint8_t* rgba) override
    {
        inner_.updateTexture(id, x, y, width, height, rgba);
    }
    void     redefineTexture(uint32_t id, const uint8_t* rgba, int width, int height) override
    {
        inner_.redefineTexture(id, rgba, width, height);
    }
    void     deleteTexture(uint32_t id) override { inner_.deleteTexture(id); }
    bool     buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                          const std::vector<std::string>& attributes, ProgramObjects& out, std::string& error) override
    {
        return inner_.buildProgram(vertexSource, fragmentSource, attributes, out, error);
    }
    int32_t  uniformLocation(uint32_t program, const std::string& name) override
    {
        return inner_.uniformLocation(program, name);
    }
    uint32_t createScreenCopy(int width, int height) override { return inner_.createScreenCopy(width, height); }
    bool     copyScreen(uint32_t texture) override { return inner_.copyScreen(texture); }
    void     clearScreen(Colour colour) override { inner_.clearScreen(colour); }

private:
    RenderDevice& inner_;
    FrameStats    frame_;
};
