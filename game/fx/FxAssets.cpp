/*
 * Looks up what the effects draw with through the global store pointer, which may be null:
 * pictures then come back null and colours white. fxRegion and fxSequence hand each failure to
 * fxReportOnce, so an effect that keeps asking for a missing sprite logs one line.
 */
#include "game/fx/FxAssets.h"

#include <set>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

void fxReportOnce(const std::string& what)
{
    // Keeps one entry per distinct text and is never cleared.
    static std::set<std::string> reported;
    if (reported.insert(what).second) logError("effects: %s; nothing is drawn for it", what.c_str());
}

const TextureRegion* fxRegion(const std::string& name)
{
    const TextureRegion* region = theAssetStore ? theAssetStore->region(name) : nullptr;
    if (!region) fxReportOnce("no region \"" + name + "\"");
    return region;
}

const SpriteFrames* fxSequence(const std::string& base)
{
    const SpriteFrames* frames = theAssetStore ? theAssetStore->regionSequence(base) : nullptr;
    if (frames && !frames->empty()) return frames;
    fxReportOnce("no frames \"" + base + "0\"...");
    return nullptr;
}

Colour fxColour(const std::string& name, int index)
{
    return theAssetStore ? theAssetStore->palette().colour(name, index) : colourWhite;
}

Colour fxRandomColour(const std::string& list)
{
    return theAssetStore ? theAssetStore->palette().randomColour(list) : colourWhite;
}
