#pragma once
// Small lookups the screens share: regions and palette colours by name from the
// running game's asset store (none without a store: headless tools and tests
// draw nothing for them), and alpha as a colour byte.

#include <string>

#include "engine/core/Colour.h"
#include "engine/render/RenderTypes.h"

// The region of that name, or null when there is no store or no such region.
const TextureRegion* menuRegion(const std::string& name);
// The palette colour of that name as the palette holds it; white without a store.
Colour paletteEntry(const std::string& name);
// The palette colour of that name with its alpha replaced by alpha x 255;
// white with that alpha when there is no store.
Colour paletteColour(const std::string& name, float alpha);
// The same from the sub-palette of world 0..3.
Colour worldColour(int world, const std::string& name, float alpha);
// 0..1 as a colour byte (clamped, rounded).
uint8_t alphaByte(float alpha);
// White with alpha x 255.
Colour whiteAlpha(float alpha);
