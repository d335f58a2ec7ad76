#pragma once
// Placeholder characters for the story scenes, drawn so that a screenshot tells
// who is where and which way they face: a speaker seen from the side facing
// right ("portrait": the talkie's portraits, mirrored on the right-hand slot,
// and the cutscenes' people) and a boxy robot facing left ("robot": the
// cutscenes' bosses). Both stand on a clear background, outlined in a darker
// shade of their colour, with their name written across them.

#include <string>

#include "tools/datagen/Labeller.h"
#include "tools/datagen/Raster.h"

namespace datagen {

bool isStoryShape(const std::string& shape);
void drawStoryShape(Image& image, int x0, int y0, int w, int h, Rgb fill, const std::string& shape,
                    const std::string& name, Labeller& labeller);

} // namespace datagen
