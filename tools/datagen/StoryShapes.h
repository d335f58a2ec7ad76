#pragma once
// The cutscenes' bosses: a boxy robot facing left ("robot"), with an antenna,
// a visor with two glowing eyes, a chest plate, an arm reaching left and two
// legs, on a clear background and outlined in a darker shade of its colour.
// The story's people are drawn by Faces.h.

#include <string>

#include "tools/datagen/Raster.h"

namespace datagen {

bool isStoryShape(const std::string& shape);
void drawStoryShape(Image& image, int x0, int y0, int w, int h, Rgb fill);

} // namespace datagen
