#pragma once
// Placeholders that read as what they stand for, in the region's colour:
//   bezel   a thick border ring with a clear middle (drawn over a picture);
//   skyline a night sky over a row of buildings of varied heights and widths,
//           the same row for the same name.
// Regions of these shapes in regions.txt are drawn here; a skyline keeps its
// label, so numbered variants tell apart.

#include <cstdint>
#include <string>

#include "tools/datagen/Raster.h"

namespace datagen {

bool isPictureShape(const std::string& shape);
bool pictureKeepsLabel(const std::string& shape);
// seed: a number that differs by name (the skyline's buildings follow it).
void drawPicture(Image& image, int x0, int y0, int w, int h, Rgb fill, const std::string& shape, uint32_t seed);

} // namespace datagen
