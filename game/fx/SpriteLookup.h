#pragma once
// Region and palette lookups for the game's drawing code. A region is the
// store's region of a name, or null when there is no store or no atlas holds
// the name; a missing name is logged the first time it is asked for, so a
// sprite that is not in the data draws nothing and says so once instead of
// every frame. A sequence with no frame is reported the same way. A colour is
// the palette's (which logs its own misses), or the palette's missing colour
// when there is no store.

#include <string>
#include <string_view>

struct Colour;
struct SpriteFrames;
struct TextureRegion;

namespace sprite {

const TextureRegion* region(const std::string& name);

// The store's frames base + "0", base + "1" ...; null when base + "0" is missing.
const SpriteFrames* sequence(std::string_view base);

const Colour& colour(std::string_view name, int index = 0);
// One colour of the palette list at random.
const Colour& randomColour(std::string_view list);

// Names already reported missing (for tests).
bool wasReportedMissing(const std::string& name);

} // namespace sprite
