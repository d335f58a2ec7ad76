/*
 * Fills in the plain values that drawing needs: batch vertices, parts of textures with their
 * coordinates, and an orthographic projection.
 */
#include "engine/render/RenderTypes.h"

void makeBatchVertex(BatchVertex& out, Vec2 position, Colour colour, Vec2 uv)
{
    const ColourFloats c = Colour::toFloats(colour);
    out.x = position.x;
    out.y = position.y;
    out.z = 0.0f;
    out.r = c.r;
    out.g = c.g;
    out.b = c.b;
    out.a = c.a;
    out.u = uv.x;
    out.v = uv.y;
}

TextureRegion TextureRegion::subRegion(const TextureRegion& parent, const Rect& pixels)
{
    TextureRegion r;
    r.textureId = parent.textureId;
    r.textureWidth = parent.textureWidth;
    r.textureHeight = parent.textureHeight;
    // The rectangle is relative to the parent and is not clipped to it. In a texture 256 wide, a
    // parent at x 64 and a part at x 32 of width 32 give x 96, uLeft 0.375 and uRight 0.5.
    r.x = parent.x + pixels.x;
    r.y = parent.y + pixels.y;
    r.width = pixels.w;
    r.height = pixels.h;
    r.uLeft = r.x / r.textureWidth;
    r.vTop = r.y / r.textureHeight;
    r.uRight = (r.x + r.width) / r.textureWidth;
    r.vBottom = (r.y + r.height) / r.textureHeight;
    return r;
}

Vec2 TextureRegion::uvAt(const TextureRegion& region, Vec2 fraction)
{
    return {region.uLeft + (region.uRight - region.uLeft) * fraction.x,
            region.vTop + (region.vBottom - region.vTop) * fraction.y};
}

void orthoMatrix(float m[16], float left, float right, float bottom, float top)
{
    for (int i = 0; i < 16; ++i) m[i] = 0.0f;
    // Neither span may be zero. For left 0 and right 1920 the scale is 2 / 1920 and m[12] is -1,
    // so x 960 lands at 0.
    m[0] = 2.0f / (right - left);
    m[5] = 2.0f / (top - bottom);
    m[10] = -1.0f;
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -0.0f;
    m[15] = 1.0f;
}
