/*
 * Forwards lookups to the asset store and remembers which sprites were missing, so that a failure
 * is logged once. Regions and sequences share one set of reported names, while a second set of
 * sequence bases keeps repeated misses cheap. Without a store, regions and sequences come back
 * null and colours fall back to a fixed one.
 */
#include "game/fx/SpriteLookup.h"

#include <set>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

namespace sprite {
namespace {

std::set<std::string, std::less<>>& reported()
{
    static std::set<std::string, std::less<>> names;
    return names;
}

// Bases of sequences reported missing, so asking again costs no copy of the name.
std::set<std::string, std::less<>>& missingSequences()
{
    static std::set<std::string, std::less<>> bases;
    return bases;
}

} // namespace

const TextureRegion* region(const std::string& name)
{
    const TextureRegion* found = theAssetStore ? theAssetStore->region(name) : nullptr;
    if (!found && reported().insert(name).second) logError("sprite: no region \"%s\"; it is not drawn", name.c_str());
    return found;
}

const SpriteFrames* sequence(std::string_view base)
{
    const SpriteFrames* frames = theAssetStore ? theAssetStore->regionSequence(base) : nullptr;
    if (frames && !frames->empty()) return frames;
    // The store is asked first, so a sequence that turns up later is still found.
    if (missingSequences().count(base)) return nullptr;
    missingSequences().emplace(base);
    // Entered under the first frame's name, so wasReportedMissing("hit0") is true after a miss on
    // base "hit".
    reported().insert(std::string(base) + "0");
    logError("sprite: no frames \"%s0\"...; they are not drawn", std::string(base).c_str());
    return nullptr;
}

const Colour& colour(std::string_view name, int index)
{
    static const Colour missing = Palette::kMissingColour;
    return theAssetStore ? theAssetStore->palette().colour(name, index) : missing;
}

const Colour& randomColour(std::string_view list)
{
    static const Colour missing = Palette::kMissingColour;
    return theAssetStore ? theAssetStore->palette().randomColour(list) : missing;
}

bool wasReportedMissing(const std::string& name) { return reported().count(name) != 0; }

} // namespace sprite
