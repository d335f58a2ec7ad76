#pragma once
// Placeholder art for the effects and the HUD, drawn so that it reads in a
// screenshot without a label: rings, sparks, puffs, hearts, bars, frames and
// panels, arrows, a light ray, a soft line, the corner of a vignette, and the
// laser beams ("beam", followed by "alert" or "attack"). The
// frames of a sequence (a name ending in a number) grow with the number, so an
// animation visibly plays. Regions of these shapes in regions.txt are drawn here.

#include <string>

#include "tools/datagen/Raster.h"

namespace datagen {

bool isFxShape(const std::string& shape);
void drawFxShape(Image& image, int x0, int y0, int w, int h, Rgb fill, const std::string& shape,
                 const std::string& name, const std::string& text);

} // namespace datagen
