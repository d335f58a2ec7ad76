#pragma once
// The regions that are letters, numbers or words, written with the label
// face: shapes of regions.txt followed by the text they show.
//   grade    a round badge in the region's colour with its grade ("S+", "A",
//            a tick for a level done without a grade) in white
//   letter   the letter alone, bold in the region's colour with a dark edge
//            (the combo rank that the HUD lays over its own backdrop)
//   lives    the player's head with the count beside it ("×3")
//   logo     the game's title in the region's colour, on a slanted plate
// No picture writes words of one language: banners and captions are told in
// pictures (Emblems.h).

#include <string>

#include "tools/datagen/Labeller.h"
#include "tools/datagen/Sketch.h"

namespace datagen {

bool isLetterShape(const std::string& shape);
void drawLetterShape(Sketch& sketch, Rgb fill, const std::string& shape, const std::string& text, Labeller& labeller);

} // namespace datagen
