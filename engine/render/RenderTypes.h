#pragma once
// The records the sprite batch hands to a render device: vertices, texture
// regions, primitive kinds, blend modes and uniform values.

#include <cstdint>

#include "engine/core/Colour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

// One vertex of the batch: position after the top transform (window pixels),
// colour as floats, texture coordinates. 9 floats, 36 bytes.
struct BatchVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(BatchVertex) == 36, "the vertex layout is part of the shader interface");

void makeBatchVertex(BatchVertex& out, Vec2 position, Colour colour, Vec2 uv);

enum class PrimitiveKind : int32_t { Lines = 0, Triangles = 1 };
enum class BlendMode : int32_t { None = 0, Alpha = 1, Additive = 2 };

// A rectangle of a texture, passed by value. textureId 0 means no texture.
struct TextureRegion {
    int32_t textureId = 0;
    float   x = 0.0f, y = 0.0f;
    float   textureWidth = 0.0f, textureHeight = 0.0f;
    float   width = 0.0f, height = 0.0f;
    float   uLeft = 0.0f, vTop = 0.0f, uRight = 1.0f, vBottom = 1.0f;

    static TextureRegion subRegion(const TextureRegion& parent, const Rect& pixels);
    static Vec2          uvAt(const TextureRegion& region, Vec2 fraction);
};

// A uniform value stored in a program and uploaded at every flush.
struct UniformValue {
    enum Kind : int32_t { FloatVector = 0, Matrix = 1, IntArray = 2 };
    int32_t kind = FloatVector;
    float   data[16] = {};
    int32_t count = 0;
};

// Column-major orthographic projection with near -1 and far 1.
void orthoMatrix(float out[16], float left, float right, float bottom, float top);
