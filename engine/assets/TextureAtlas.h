#pragma once
// Texture atlases: a PNG in the data folder's "/gfx" with an XML description of
// the same name that cuts it into named regions. The large scene atlases share
// seven fixed-size texture pages, one atlas in use per page at a time; the rest
// get a texture of their own. The AssetStore owns the records and the pages and
// decides when atlases load and unload; this file holds the pieces it uses.

#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/RenderTypes.h"

// One "image" element of a description.
struct AtlasImage {
    std::string name;
    Rect        rect; // pixels in the PNG
};

// A parsed description; sizes are 0 when absent.
struct AtlasDescription {
    int32_t                 version = 0;
    int32_t                 width = 0;
    int32_t                 height = 0;
    std::vector<AtlasImage> images;
    bool                    found = false; // the file existed with an "atlas" root
};

// One atlas known to the store; its index in the store's list is the atlas index.
struct AtlasRecord {
    std::string             name;
    int32_t                 version = 0;
    int32_t                 width = 0;
    int32_t                 height = 0;
    std::vector<AtlasImage> images;
    std::string             pngPath;
    bool                    loaded = false;
    int32_t                 textureId = 0;
};

// The store's record of a named region. The uv are relative to the size the
// description declares (skeleton attachments use them); the region's own uv are
// relative to the texture it lives in.
struct RegionEntry {
    int32_t        atlasIndex = 0;   // -1 for a stand-alone image
    TextureRegion* region = nullptr; // owned; null while the atlas is not loaded
    float          width = 0.0f, height = 0.0f;
    float          uLeft = 0.0f, vTop = 0.0f, uRight = 0.0f, vBottom = 0.0f;
};

// The image name that marks an atlas's solid-fill patch.
inline constexpr const char* kSolidFillName = "solidfill";
inline constexpr float       kSolidFillInsetFraction = 0.1f; // of the patch, off each side

// The shared texture pages.
inline constexpr int kTexturePageCount = 7;
struct TexturePageSize {
    int32_t width, height; // pixels
};
inline constexpr TexturePageSize kTexturePageSizes[kTexturePageCount] = {
    {8192, 8192}, {4096, 4096}, {8192, 4096}, {4096, 4096}, {2048, 2048}, {2048, 1024}, {4096, 2048},
};
struct AtlasPage {
    const char* atlasName;
    int         page;
};
inline constexpr AtlasPage kAtlasPages[] = {
    {"brush1", 0},          {"brush2", 0},          {"brush3", 0},          {"brush4", 0},
    {"background1", 1},     {"background2", 1},     {"background3", 1},     {"background4", 1},
    {"sceneprop1", 2},      {"sceneprop2", 2},      {"sceneprop3", 2},      {"sceneprop4", 2},
    {"cutscene_intro", 2},  {"cutscene_outro", 2},  {"talkie", 3},          {"cutscene_postboss1", 4},
    {"cutscene_postboss2", 5}, {"cutscene_postboss3", 6},
};
static_assert(std::size(kAtlasPages) == 18, "eighteen atlases share the pages");

// The page an atlas is drawn from, or -1 when it has a texture of its own.
int pageOfAtlas(const std::string& atlasName);

// The GL names of the pages, 0 until the first atlas goes into a page; a page is
// never deleted, the next atlas overwrites it from (0, 0).
struct TexturePages {
    std::array<int32_t, kTexturePageCount> textures{};
};

// Reads a description; a missing file or one without an "atlas" root gives an
// empty description (logged with the path).
AtlasDescription readAtlasDescription(const std::string& xmlPath);
// A region at (0, 0) covering a whole texture of the given size.
TextureRegion    wholeTextureRegion(int32_t textureId, TexturePageSize size);
// The texture an atlas is drawn from, as a region covering all of it: its page,
// with the PNG written into the top-left corner (clipped to the page), or a new
// texture of the PNG's size. textureId 0 when the PNG cannot be read (a page
// then keeps what it held).
TextureRegion    makeAtlasTexture(TexturePages& pages, const std::string& atlasName, const std::string& pngPath,
                                  bool linear);
