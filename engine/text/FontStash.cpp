/*
 * Connects the font kit to the renderer through callbacks that create, clear, update and draw the
 * glyph atlas, with one FontBackend per stash passed back as user. fontStashFor creates a stash on
 * first use and finds it by key later; a text draw then points it at its batch. Callbacks that
 * replace or change the texture flush that batch first. When the atlas is full, the error handler
 * enlarges or empties it. Shutdown deletes the stashes, which still uses the render device and the
 * batches, so both must be alive then.
 */
#include "engine/text/FontStash.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <map>
#include <new>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"

namespace {

// Belongs to its stash and is freed by backendDelete; batch is only borrowed and may be null. The
// two vectors keep their capacity between calls, so steady text drawing does not allocate each
// time.
struct FontBackend {
    SpriteBatch* batch = nullptr;
    uint32_t     texture = 0;
    int          width = 0;
    int          height = 0;
    std::vector<uint8_t>     pixels;   // RGBA scratch for uploads
    std::vector<BatchVertex> vertices; // scratch for draws
};

// Never destroyed: a stash lives until shutdownFontStashes or the end of the
// process, and the registry must not drop it during static destruction.
std::map<int, FontStash*>&          theStashes = *new std::map<int, FontStash*>;
std::map<FontStash*, FontBackend*>& theBackends = *new std::map<FontStash*, FontBackend*>;
// 0 means not determined yet. The first full atlas sets it and it stays until shutdown, so an
// override set in between has no effect before then.
int theAtlasLimit = 0;
int theMaxTextureSizeOverride = 0;

void flushBatch(FontBackend& b)
{
    if (b.batch) b.batch->flushPending();
}

bool backendCreate(void* user, int width, int height)
{
    auto& b = *static_cast<FontBackend*>(user);
    if (b.texture != 0) {
        flushBatch(b);
        renderDevice().deleteTexture(b.texture);
        // Cleared before the new texture is requested, so a failed creation leaves 0, which the
        // update and draw callbacks skip, and not a deleted id.
        b.texture = 0;
    }
    const uint32_t texture = renderDevice().createTexture(nullptr, width, height, true);
    if (texture == 0) {
        logMessageNoFlush("glfons__renderCreate failed");
        return false;
    }
    b.texture = texture;
    b.width = width;
    b.height = height;
    return true;
}

bool backendResize(void* user, int width, int height)
{
    auto& b = *static_cast<FontBackend*>(user);
    // An enlarged atlas gets a new texture; an emptied one keeps its size, so its texture is
    // cleared in place below.
    if (width != b.width || height != b.height) return backendCreate(user, width, height);
    try {
        // Transparent white: the same colour the uploads give, with alpha 0.
        b.pixels.assign(size_t(width) * size_t(height) * 4, 0);
        for (size_t i = 0; i < b.pixels.size(); i += 4) b.pixels[i] = b.pixels[i + 1] = b.pixels[i + 2] = 255;
    } catch (const std::bad_alloc&) {
        logMessageNoFlush("glfons__renderResize failed");
        return false;
    }
    if (b.texture != 0) {
        flushBatch(b);
        renderDevice().updateTexture(b.texture, 0, 0, width, height, b.pixels.data());
    }
    return true;
}

void backendUpdate(void* user, const int rect[4], const uint8_t* bitmap)
{
    auto& b = *static_cast<FontBackend*>(user);
    if (b.texture == 0) return;
    // rect holds left, top, right and bottom, the last two exclusive. Inside a larger texture,
    // {10, 20, 14, 22} is 4 x 2 pixels, or 32 RGBA bytes.
    const int x0 = std::max(rect[0], 0), y0 = std::max(rect[1], 0);
    const int x1 = std::min(rect[2], b.width), y1 = std::min(rect[3], b.height);
    if (x1 <= x0 || y1 <= y0) return;
    flushBatch(b);
    const int w = x1 - x0, h = y1 - y0;
    b.pixels.resize(size_t(w) * size_t(h) * 4);
    uint8_t* out = b.pixels.data();
    for (int y = y0; y < y1; ++y) {
        // bitmap is the whole atlas at one byte per pixel, not just the changed part, so rows are
        // b.width apart: with a width of 1024, row 20 starts at byte 20480.
        const uint8_t* row = bitmap + size_t(y) * size_t(b.width);
        for (int x = x0; x < x1; ++x) {
            // The glyph's coverage goes into alpha over plain white, which leaves the colour to
            // the vertices.
            out[0] = out[1] = out[2] = 255;
            out[3] = row[x];
            out += 4;
        }
    }
    renderDevice().updateTexture(b.texture, x0, y0, w, h, b.pixels.data());
}

void backendDraw(void* user, const float* positions, const float* texCoords, const uint32_t* colours, int count)
{
    auto& b = *static_cast<FontBackend*>(user);
    if (!b.batch || b.texture == 0 || count <= 0) return;
    TextureRegion atlas;
    atlas.textureId = int32_t(b.texture);
    atlas.textureWidth = atlas.width = float(b.width);
    atlas.textureHeight = atlas.height = float(b.height);
    b.vertices.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const uint32_t c = colours[i];
        const Colour colour(uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24));
        makeBatchVertex(b.vertices[size_t(i)], {positions[2 * i], positions[2 * i + 1]}, colour,
                        {texCoords[2 * i], texCoords[2 * i + 1]});
    }
    // The batch takes fewer vertices than its capacity in one call: whole triangles.
    const int chunk = std::max(3, int((b.batch->vertexCapacity() - 1) / 3 * 3));
    // A capacity of 6000 gives chunks of 5999 / 3 * 3 = 5997 vertices, so no triangle is split
    // between two calls; the last call takes what is left.
    for (int first = 0; first < count; first += chunk)
        b.batch->drawVertices(&b.vertices[size_t(first)], std::min(chunk, count - first), &atlas,
                              PrimitiveKind::Triangles);
}

void backendDelete(void* user)
{
    auto* b = static_cast<FontBackend*>(user);
    if (b->texture != 0) {
        flushBatch(*b);
        renderDevice().deleteTexture(b->texture);
    }
    delete b;
}

int driverMaxTextureSize()
{
    if (theMaxTextureSizeOverride > 0) return theMaxTextureSizeOverride;
    // A GL query needs a current context. The 0 returned without one is clamped to
    // kFontAtlasMinLimit by the caller, so the atlas then stays at 1024.
    if (!glfwGetCurrentContext()) return 0;
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

void onFontStashError(void* user, int code, int value)
{
    auto* stash = static_cast<FontStash*>(user);
    if (code != fontkit::kErrorAtlasFull) {
        logMessage("fontstash error %d, val %d", code, value);
        return;
    }
    if (theAtlasLimit == 0) {
        theAtlasLimit = std::clamp(driverMaxTextureSize(), kFontAtlasMinLimit, kFontAtlasMaxLimit);
        logMessage("Font Texture Atlas maximum size is %d", theAtlasLimit);
    }
    int size = 0, height = 0;
    fontkit::atlasSize(stash, &size, &height);
    // With a limit of 8192 the side goes from 1024 to 2048, 4096 and 8192; the next full atlas
    // would need 16384, so it is emptied at 8192 instead.
    if (size * 2 <= theAtlasLimit) {
        logMessage("Expanding Font Atlas to %d", size * 2);
        fontkit::expandAtlas(stash, size * 2, size * 2);
    } else {
        logMessage("Resetting Font Atlas to %d", size);
        fontkit::resetAtlas(stash, size, size);
    }
}

// A batch on its way out is no longer drawn into, nor flushed.
void forgetBatch(SpriteBatch* batch)
{
    for (auto& entry : theBackends) {
        if (entry.second->batch == batch) entry.second->batch = nullptr;
    }
}

} // namespace

void setFontStashBatch(FontStash* stash, SpriteBatch* batch)
{
    const auto it = theBackends.find(stash);
    // Keeping the same batch returns before the flush, so consecutive texts can stay queued
    // together.
    if (!batch || it == theBackends.end() || it->second->batch == batch) return;
    // Text queued in the batch before must draw with the atlas it was laid out
    // for: once the stash draws elsewhere nothing flushes it before a change.
    flushBatch(*it->second);
    it->second->batch = batch;
}

FontStash* fontStashFor(SpriteBatch* batch, int key)
{
    const auto found = theStashes.find(key);
    if (found != theStashes.end()) {
        setFontStashBatch(found->second, batch);
        return found->second;
    }
    setSpriteBatchGoneHook(forgetBatch);

    auto* backend = new FontBackend;
    backend->batch = batch;
    fontkit::StashParams params;
    params.width = params.height = kFontAtlasStartSize;
    params.topLeftOrigin = true;
    params.backend.user = backend;
    params.backend.create = backendCreate;
    params.backend.resize = backendResize;
    params.backend.update = backendUpdate;
    params.backend.draw = backendDraw;
    params.backend.destroy = backendDelete;
    FontStash* stash = fontkit::createStash(params);
    if (!stash) {
        // Kept out of the registry: text of its fonts draws nothing, and the next
        // font load tries again.
        delete backend;
        logError("Could not create the font stash %d (%dx%d atlas)", key, kFontAtlasStartSize, kFontAtlasStartSize);
        return nullptr;
    }
    fontkit::setErrorHandler(stash, onFontStashError, stash);
    theStashes[key] = stash;
    theBackends[stash] = backend;
    return stash;
}

void shutdownFontStashes()
{
    for (auto& entry : theStashes) fontkit::deleteStash(entry.second);
    theStashes.clear();
    theBackends.clear();
    // The fonts point into the deleted stashes.
    for (int slot = 0; slot < kFontSlotCount; ++slot) setFontInSlot(slot, nullptr);
    // A later context may have another maximum, so it is asked for again at the next full atlas.
    theAtlasLimit = 0;
}

uint32_t fontAtlasTexture(const FontStash* stash)
{
    const auto it = theBackends.find(const_cast<FontStash*>(stash));
    return it == theBackends.end() ? 0 : it->second->texture;
}

int fontAtlasLimit() { return theAtlasLimit; }

void setMaxTextureSizeOverride(int pixels) { theMaxTextureSizeOverride = pixels; }
