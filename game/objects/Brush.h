#pragma once
// A decoration brush of the level: a textured rectangle fixed in the world, in
// one of eleven brush layers. Level files place them as "brush" elements; the
// outline builder adds the generated ones. The world owns every brush in one
// list (level brushes in file order, then generated ones) and its brush pass
// draws them layer by layer (WorldRender.cpp).
//
// Brush art is drawn at a third of its texture size (a tile of 40 world units
// is 120 texels). Only brushes of the "texture" layer are tinted: they take
// the world palette's "texture" colour of the first plain solid they cover.
// A brush whose image no atlas holds keeps a zero rect and is never drawn.

#include <cstdint>
#include <iterator>
#include <string>

#include "engine/core/Colour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

class IWorld;
class SpriteBatch;
struct TextureRegion;

// The brush layers, front-most first: the brush pass walks them from the last
// ("bg0", farthest back) to the first ("icing1"). The two automatic layers
// hold only what the outline builder makes.
inline constexpr const char* kBrushLayers[] = {"icing1", "auto_icing", "icing0", "auto_outline", "fg2", "fg1",
                                               "fg0",    "texture",    "bg2",    "bg1",          "bg0"};
inline constexpr int32_t     kBrushLayerCount = int32_t(std::size(kBrushLayers));
inline constexpr const char* kDefaultBrushLayer = "fg0";
inline constexpr const char* kTextureBrushLayer = "texture";
inline constexpr const char* kAutoOutlineLayer = "auto_outline";
inline constexpr const char* kAutoIcingLayer = "auto_icing";
inline constexpr float       kBrushTexelsPerUnit = 3.0f;
inline constexpr float       kBrushCullMargin = 40.0f; // world units around the view

// The index of a layer name in kBrushLayers; -1 for a name that is none of them.
int32_t brushLayerIndex(const std::string& layer);

class Brush {
public:
    Brush(IWorld& world, Vec2 position, std::string name, std::string layer, std::string brushId, bool hflip,
          bool vflip);

    // Looks up the image, sets the rect from its size, the flip flags and, on
    // the texture layer, the tint of the ground below.
    void loadTexture();
    // Draws the brush when its rect meets cull (the view grown by 40).
    void draw(SpriteBatch& batch, const Rect& cull) const;
    // Whether drawing it leaves its whole rect opaque: its image is loaded and
    // solid in every texel it reads (its atlas measured, RegionCoverage), under
    // an opaque tint. Such a brush hides what lies under it and needs no blend.
    bool opaque() const;

    IWorld*              world = nullptr; // not owned
    Vec2                 position;        // top-left corner, world units
    std::string          name;
    std::string          layer;
    std::string          brushId;
    bool                 hflip = false;
    bool                 vflip = false;
    Colour               tint = colourWhite;
    const TextureRegion* region = nullptr; // owned by the asset store
    Rect                 rect;             // destination, world units
    int32_t              flipFlags = 0;    // bit 0 hflip, bit 1 vflip
    int32_t              layerIndex = -1;  // of layer in kBrushLayers; -1: never drawn
    bool                 solidArt = false; // the image is solid in every texel it reads
};
