/*
 * Keeps the current device for the whole program and implements the parts of the null and
 * recording devices that are more than one line. The recording device takes its names from the
 * null device's counter, appends draws, clears and copies to separate lists, and keeps a record of
 * each texture it creates. Clears and copies note how many draws came before them, which ties the
 * separate lists back into one order.
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>

namespace {

NullRenderDevice theNullDevice;
RenderDevice*    theDevice = nullptr;

} // namespace

RenderDevice& renderDevice() { return theDevice ? *theDevice : theNullDevice; }

// Only the pointer is stored, so a device must be replaced, by another or by null, before it is
// destroyed.
void setRenderDevice(RenderDevice* device) { theDevice = device; }

bool NullRenderDevice::buildProgram(const std::string&, const std::string&, const std::vector<std::string>&,
                                    ProgramObjects& out, std::string&)
{
    // Shaders, programs and textures share one counter: on a fresh device this gives 1, 2 and 3,
    // the program being 3.
    out.vertexShader = ++lastName;
    out.fragmentShader = ++lastName;
    out.program = ++lastName;
    return true;
}

void RecordingRenderDevice::draw(const DrawCall& call)
{
    RecordedDraw record;
    record.call = call;
    if (keepVertices) {
        record.vertices.assign(call.vertices, call.vertices + call.count);
        if (call.indices) record.indices.assign(call.indices, call.indices + call.count);
    }
    // The caller's pointers are dropped, so a record does not refer to memory the caller may
    // reuse.
    record.call.vertices = nullptr;
    record.call.indices = nullptr;
    draws.push_back(std::move(record));
    // The pointers are set once the record is in the list. When the list grows, the records are
    // moved and their buffers keep their addresses; a copy of a record, however, would still point
    // into the original's buffers.
    RecordedDraw& kept = draws.back();
    kept.call.vertices = kept.vertices.data();
    if (!kept.indices.empty()) kept.call.indices = kept.indices.data();
}

uint32_t RecordingRenderDevice::createTexture(const uint8_t* rgba, int width, int height, bool linear)
{
    RecordedTexture t;
    t.id = NullRenderDevice::createTexture(rgba, width, height, linear);
    t.width = width;
    t.height = height;
    t.linear = linear;
    if (keepPixels && rgba && width > 0 && height > 0) t.pixels.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
    textures.push_back(std::move(t));
    return textures.back().id;
}

void RecordingRenderDevice::updateTexture(uint32_t id, int x, int y, int width, int height, const uint8_t* rgba)
{
    RecordedTexture* t = texture(id);
    // Without kept pixels there is nothing to patch, so the update leaves no trace.
    if (!t || t->pixels.empty() || !rgba) return;
    for (int row = 0; row < height; ++row) {
        const int ty = y + row;
        // Clips texel by texel: with x at -1 the first source column is skipped and the second
        // lands in column 0.
        if (ty < 0 || ty >= t->height) continue;
        for (int col = 0; col < width; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= t->width) continue;
            std::copy_n(rgba + (size_t(row) * size_t(width) + size_t(col)) * 4, 4,
                        t->pixels.begin() + (size_t(ty) * size_t(t->width) + size_t(tx)) * 4);
        }
    }
}

void RecordingRenderDevice::redefineTexture(uint32_t id, const uint8_t* rgba, int width, int height)
{
    RecordedTexture* t = texture(id);
    if (!t) return;
    t->width = width;
    t->height = height;
    // The old pixels go even when new ones are not kept, since they no longer match the size.
    t->pixels.clear();
    if (keepPixels && rgba && width > 0 && height > 0) t->pixels.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
}

void RecordingRenderDevice::deleteTexture(uint32_t id)
{
    // The record stays in the list, marked, so it can still be looked up by its id.
    if (RecordedTexture* t = texture(id)) t->deleted = true;
}

uint32_t RecordingRenderDevice::createScreenCopy(int width, int height)
{
    RecordedTexture t;
    t.id = NullRenderDevice::createScreenCopy(width, height);
    t.width = width;
    t.height = height;
    t.screenCopy = true;
    textures.push_back(std::move(t));
    return textures.back().id;
}

bool RecordingRenderDevice::copyScreen(uint32_t id)
{
    const RecordedTexture* t = texture(id);
    // The size must equal the window's exactly, so a copy made before the window changed size is
    // refused.
    if (!t || !t->screenCopy || t->deleted || t->width != size.x || t->height != size.y) return false;
    copies.push_back({draws.size(), Colour(), id});
    return true;
}

void RecordingRenderDevice::clearScreen(Colour colour) { clears.push_back({draws.size(), colour, 0}); }

// The pointer leads into the textures list, so creating another texture may invalidate it.
RecordingRenderDevice::RecordedTexture* RecordingRenderDevice::texture(uint32_t id)
{
    auto it = std::find_if(textures.begin(), textures.end(), [id](const RecordedTexture& t) { return t.id == id; });
    return it == textures.end() ? nullptr : &*it;
}
