#pragma once
// The button prompt glyphs drawn as what they stand for: key caps with the
// key's printed label ("Enter", "Esc", arrows as arrows, letters as letters)
// and pad buttons as the pads show them (round face buttons with their letter
// or symbol in the maker's colours, shoulder buttons, the stick and the d-pad).
// Regions of the shapes "keycap" and "padbutton" in regions.txt are drawn here.

#include <string>

#include "tools/datagen/Labeller.h"
#include "tools/datagen/Raster.h"

namespace datagen {

// The label printed on the key cap of a "key_..." glyph name (or of the
// shared "button_shared_space"); empty for a name that is no key.
std::string keyCapLabel(const std::string& glyphName);

void drawKeyCap(Image& image, int x0, int y0, int w, int h, const std::string& glyphName, Labeller& labeller);
void drawPadButton(Image& image, int x0, int y0, int w, int h, const std::string& glyphName, Labeller& labeller);

} // namespace datagen
