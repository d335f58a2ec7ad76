#pragma once
// Placeholder art for the traps, drawn so that each reads in a screenshot
// without its label:
//   pad       a plate with chevrons: dash pads point along the plate, jump
//             pads point up; "_angle" plates run down the slope, the frame
//             number moves the chevrons, "_active" is brighter
//   teeth     a row of spikes ("_extended": taller and sharper)
//   spikeball a disc with spikes all round
//   anchor    a ring around a diamond (the hookshot anchor)
//   door      a barred door; glowfan a glow fading away from its left edge
//   tile      a bevelled block tile, rounded on its "left" or "right" end;
//             "hidden" tiles are a faint dashed outline
//   stripes   diagonal stripes (the destroy wall's scrolling beam)
//   wallfill, wallline  the destroy wall's pieces: a filled block and its
//             outline, closed at the "top" or "bottom" end
//   dashline  a dashed line across the middle (the wall beam's aim)
// Regions of these shapes in regions.txt are drawn here.

#include <string>

#include "tools/datagen/Raster.h"

namespace datagen {

bool isTrapShape(const std::string& shape);
void drawTrapShape(Image& image, int x0, int y0, int w, int h, Rgb fill, const std::string& shape,
                   const std::string& name);

} // namespace datagen
