#pragma once
// Texture atlases: a PNG in the data folder's "/gfx" with an XML description of
// the same name that cuts it into named regions. The large scene atlases share
// seven texture pages, one atlas on a page at a time; the rest get a texture of
// their own. A page is as large as the atlas it holds (at most its written size
// below): the next atlas gives it its own size under the same texture name, so
// a level holds its few scene atlases, not seven textures of up to 8192 x 8192.
// The AssetStore owns the records and the pages and decides when atlases load
// and unload; this file holds the pieces it uses.

#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/RenderTypes.h"

class PngScratch;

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
    bool                    measuresCoverage = false; // its regions' coverage is taken at the first load
    bool                    coverageMeasured = false;
};

// The store's record of a named region. The uv are relative to the size the
// description declares (skeleton attachments use them); the region's own uv are
// relative to the texture it lives in.
//
// Each name gets one TextureRegion for the store's whole life (`held`): the
// pointer AssetStore::region hands out, which brushes, props, menus and
// particles keep. Unloading the atlas does not free it but makes it absent
// (texture 0, which draws nothing) until the atlas loads again, so no lookup
// that swaps a page can free what another object holds.
struct RegionEntry {
    int32_t        atlasIndex = 0;   // -1 for a stand-alone image
    TextureRegion* region = nullptr; // `held` while the atlas is loaded, else null
    TextureRegion* held = nullptr;   // owned by the store, never freed before it
    float          width = 0.0f, height = 0.0f;
    float          uLeft = 0.0f, vTop = 0.0f, uRight = 0.0f, vBottom = 0.0f;
};

// The image name that marks an atlas's solid-fill patch.
inline constexpr const char* kSolidFillName = "solidfill";
inline constexpr float       kSolidFillInsetFraction = 0.1f; // of the patch, off each side

// The shared texture pages and the most each may hold.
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

// The GL names of the pages, 0 until the first atlas goes into a page, and the
// size each has now (that of the atlas it holds). A page is never deleted; the
// next atlas replaces its pixels and size.
struct TexturePages {
    std::array<int32_t, kTexturePageCount>         textures{};
    std::array<TexturePageSize, kTexturePageCount> sizes{};
};

// Reads a description; a missing file or one without an "atlas" root gives an
// empty description (logged with the path).
AtlasDescription readAtlasDescription(const std::string& xmlPath);
// A region at (0, 0) covering a whole texture of the given size.
TextureRegion    wholeTextureRegion(int32_t textureId, TexturePageSize size);
// The texture an atlas is drawn from, as a region covering all of it: its page,
// made the PNG's size (cut to the page's written size) and filled with it, or a
// new texture of the PNG's size. The PNG is decoded into the scratch, whose
// room the next load reuses. textureId 0 when the PNG cannot be read (a page
// then keeps what it held). inspect, when set, sees the decoded pixels (as
// uploaded) while they are still in the scratch.
using AtlasPixelsInspector = std::function<void(const uint8_t* rgba, int32_t width, int32_t height)>;
TextureRegion    makeAtlasTexture(TexturePages& pages, PngScratch& scratch, const std::string& atlasName,
                                  const std::string& pngPath, bool linear,
                                  const AtlasPixelsInspector& inspect = nullptr);
