#pragma once
// Placeholders that read as what they stand for, in the region's colour:
//   bezel   a thick border ring with a clear middle (drawn over a picture);
//   skyline a night sky over a row of buildings of varied heights and widths,
//           the same row for the same name; the words "ground" (a street under
//           the buildings) and "moon" may follow it;
//   thumb   a level's thumbnail: its world's sky and ledges, the player and
//           the robots to fight, followed by the level's kind ("level",
//           "boss": one giant robot, "tutorial": a signpost).
// Regions of these shapes in regions.txt are drawn here.

#include <cstdint>
#include <string>

#include "tools/datagen/Raster.h"

namespace datagen {

bool isPictureShape(const std::string& shape);
// seed: a number that differs by name (the buildings and ledges follow it).
void drawPicture(Image& image, int x0, int y0, int w, int h, Rgb fill, const std::string& shape,
                 const std::string& text, uint32_t seed);

} // namespace datagen
