/*
 * Reads an atlas's XML into named rectangles and uploads its PNG, either to the fixed page its
 * name maps to or to a texture of its own. On the page path makeAtlasTexture decodes, cuts the
 * image to the page limit, uploads it and shows the pixels to the inspector before they are
 * released. The ids and sizes in TexturePages outlive a call: a later atlas on the same page
 * reuses the texture, and the stored size decides how it is refilled.
 */
#include "engine/assets/TextureAtlas.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/PngImage.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"

namespace {

constexpr int kRgbaBytes = 4;

// Integer attributes are decimal; a value with a fraction keeps its integer part.
int32_t intAttribute(const tinyxml2::XMLElement* element, const char* name, int32_t fallback)
{
    const char* text = element->Attribute(name);
    if (!text) return fallback;
    // Text without leading digits gives 0; the fallback stands in only for an absent attribute.
    return int32_t(std::strtol(text, nullptr, 10));
}

} // namespace

int pageOfAtlas(const std::string& atlasName)
{
    for (const AtlasPage& entry : kAtlasPages) {
        if (atlasName == entry.atlasName) return entry.page;
    }
    return -1;
}

AtlasDescription readAtlasDescription(const std::string& xmlPath)
{
    AtlasDescription description;
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.LoadFile(xmlPath.c_str()) != tinyxml2::XML_SUCCESS) {
        logError("Could not read atlas description %s: %s", xmlPath.c_str(), document.ErrorStr());
        return description;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement("atlas");
    if (!root) {
        logError("Atlas description %s has no \"atlas\" element", xmlPath.c_str());
        return description;
    }
    // Set once the root exists, so an atlas that lists no images still counts as found.
    description.found = true;
    description.version = intAttribute(root, "version", 0);
    description.width = intAttribute(root, "w", 0);
    description.height = intAttribute(root, "h", 0);
    for (const tinyxml2::XMLElement* image = root->FirstChildElement("image"); image;
         image = image->NextSiblingElement("image")) {
        const char* name = image->Attribute("name");
        if (!name || !*name) {
            logError("Atlas description %s: an \"image\" without \"name\" is skipped", xmlPath.c_str());
            continue;
        }
        AtlasImage entry;
        entry.name = name;
        // Absent numbers become 0, so an image without "w" or "h" is still listed, with an empty
        // rectangle.
        entry.rect = Rect{float(intAttribute(image, "x", 0)), float(intAttribute(image, "y", 0)),
                          float(intAttribute(image, "w", 0)), float(intAttribute(image, "h", 0))};
        description.images.push_back(std::move(entry));
    }
    return description;
}

TextureRegion wholeTextureRegion(int32_t textureId, TexturePageSize size)
{
    TextureRegion region;
    region.textureId = textureId;
    region.textureWidth = region.width = float(size.width);
    region.textureHeight = region.height = float(size.height);
    region.uLeft = region.vTop = 0.0f;
    region.uRight = region.vBottom = 1.0f;
    return region;
}

TextureRegion makeAtlasTexture(TexturePages& pages, PngScratch& scratch, const std::string& atlasName,
                               const std::string& pngPath, bool linear, const AtlasPixelsInspector& inspect)
{
    const int page = pageOfAtlas(atlasName);
    PngImage  image = scratch.decode(pngPath);
    // An image above the scratch's keep limit has a block of its own: it goes
    // with this load, whichever way the load ends.
    struct Release {
        PngScratch& scratch;
        ~Release() { scratch.release(); }
    } release{scratch};
    if (page < 0) {
        if (!image.pixels) return TextureRegion{};
        const TextureRegion texture = createTexture(image.pixels, image.width, image.height, linear);
        // The pixels are still held here: the destructor of release runs only as the function
        // returns.
        if (inspect) inspect(image.pixels, image.width, image.height);
        return texture;
    }

    const TexturePageSize limit = kTexturePageSizes[page];
    // Without pixels the page keeps what it held (and whose it was); the atlas's
    // regions still load, on no texture, and draw nothing.
    if (!image.pixels) return wholeTextureRegion(0, limit);

    // A PNG larger than its page is cut to the page: the written sizes are what
    // the game's drivers were asked to hold.
    const int width = std::min(image.width, limit.width);
    const int height = std::min(image.height, limit.height);
    if (width != image.width || height != image.height) {
        logError("Atlas %s: %s is %dx%d, cut to its page of %dx%d", atlasName.c_str(), pngPath.c_str(), image.width,
                 image.height, limit.width, limit.height);
        // Rows are packed only when the width is cut; with just the height cut they are already
        // contiguous. Cutting 1030 texels to 1024 moves row 1 from byte 4120 to byte 4096. The two
        // ranges can overlap, hence memmove, and going from the top down overwrites no row that is
        // still to be moved.
        for (int row = 0; width != image.width && row < height; ++row) {
            std::memmove(image.pixels + size_t(row) * size_t(width) * kRgbaBytes,
                         image.pixels + size_t(row) * size_t(image.width) * kRgbaBytes, size_t(width) * kRgbaBytes);
        }
    }
    // References into pages, so the id and size written below are what the next load onto this
    // page finds.
    int32_t&         texture = pages.textures[size_t(page)];
    TexturePageSize& size = pages.sizes[size_t(page)];
    if (texture == 0) {
        // An id of 0 marks a page without a texture yet. The linear choice is passed only here: a
        // later atlas on this page hands over pixels and size, but no filtering.
        texture = int32_t(renderDevice().createTexture(image.pixels, width, height, linear));
    } else if (size.width != width || size.height != height) {
        renderDevice().redefineTexture(uint32_t(texture), image.pixels, width, height);
    } else {
        // The size is unchanged, so the upload covers the whole existing texture from its corner.
        renderDevice().updateTexture(uint32_t(texture), 0, 0, width, height, image.pixels);
    }
    // Must follow the comparison above, which needs the size of the previous upload.
    size = TexturePageSize{width, height};
    // Gets the cut size, which matches the rows as packed above.
    if (inspect) inspect(image.pixels, width, height);
    // Takes the size just uploaded rather than the page limit, so a PNG smaller than its page
    // still spans 0 to 1 over its own pixels.
    return wholeTextureRegion(texture, size);
}
