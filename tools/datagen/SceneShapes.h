#pragma once
// Placeholder art for the level scene, at 3 pixels per world unit (a 40-unit
// tile is 120 pixels), drawn so that it reads in a screenshot:
//   outline pieces (white, the game tints them): "outline_edge" (a band down
//     the middle, where a solid's side runs), "outline_bottom" (across the
//     middle), "outline_corner" (the corner of a solid lying to the lower right)
//     and "outline_inner" (a turn from the middle to the right and down);
//   icing along a solid's top, 20 units above the surface at the piece's top
//     edge: "grass" and "snow" strips, their caps ("grassend", "snowend", the
//     strip ending in a round tip on the right) and slope pieces ("grassslope",
//     "snowslope": the surface rising from 60 units down at the left to 20 at the
//     right, whatever the width);
//   ground textures in light grey for the tint: "texture_rock", "texture_brick"
//     and "texture_slope" (rock under a surface rising to the right);
//   scenery in its own colours: "pillar" (a column behind the play), "tuft" (grass
//     in front of a ledge), "tree", "bush", "rock", "lamp", "fence" and "crate".
// The parallax background pieces are drawn by drawBackgroundPiece: a slice of a
// layer that repeats over its wrap width, so neighbouring slices join and the
// last joins the first.

#include <cstdint>
#include <string>

#include "tools/datagen/Raster.h"

namespace datagen {

bool isSceneShape(const std::string& shape);
void drawSceneShape(Image& image, int x0, int y0, int w, int h, Rgb fill, const std::string& shape, uint32_t seed);

// One piece of a background layer: the layer's kind ("stars", "clouds", "haze",
// "ridge", "hills"), the piece's index and the count of pieces across the layer.
struct BackgroundPiece {
    std::string kind;
    int         index = 0;
    int         count = 1;
    uint32_t    seed = 0; // per layer: the same for every piece of it
    float       alpha = 1.0f;
};
void drawBackgroundPiece(Image& image, int x0, int y0, int w, int h, Rgb fill, const BackgroundPiece& piece);

} // namespace datagen
