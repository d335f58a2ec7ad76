#include "game/fx/SpriteLookup.h"

#include <set>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

namespace sprite {
namespace {

std::set<std::string>& reported()
{
    static std::set<std::string> names;
    return names;
}

} // namespace

const TextureRegion* region(const std::string& name)
{
    const TextureRegion* found = theAssetStore ? theAssetStore->region(name) : nullptr;
    if (!found && reported().insert(name).second) logError("sprite: no region \"%s\"; it is not drawn", name.c_str());
    return found;
}

const SpriteFrames* sequence(const std::string& base)
{
    const SpriteFrames* frames = theAssetStore ? theAssetStore->regionSequence(base) : nullptr;
    if (frames && !frames->empty()) return frames;
    if (reported().insert(base + "0").second)
        logError("sprite: no frames \"%s0\"...; they are not drawn", base.c_str());
    return nullptr;
}

const Colour& colour(const std::string& name, int index)
{
    static const Colour missing = Palette::kMissingColour;
    return theAssetStore ? theAssetStore->palette().colour(name, index) : missing;
}

const Colour& randomColour(const std::string& list)
{
    static const Colour missing = Palette::kMissingColour;
    return theAssetStore ? theAssetStore->palette().randomColour(list) : missing;
}

bool wasReportedMissing(const std::string& name) { return reported().count(name) != 0; }

} // namespace sprite
