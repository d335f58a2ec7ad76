/*
 * Looks up regions and colours by name in the global asset store, checking for the store at each
 * call, and turns float alphas into the byte the colours carry.
 */
#include "game/screens/MenuArt.h"

#include <cmath>

#include "engine/assets/AssetStore.h"

const TextureRegion* menuRegion(const std::string& name)
{
    return theAssetStore ? theAssetStore->region(name) : nullptr;
}

uint8_t alphaByte(float alpha)
{
    // Written as a negation so that NaN also gives 0 and does not reach lround.
    if (!(alpha > 0.0f)) return 0;
    if (alpha >= 1.0f) return 255;
    // Rounds to the nearest byte: 0.5 gives 127.5 and so 128.
    return uint8_t(std::lround(alpha * 255.0f));
}

Colour whiteAlpha(float alpha) { return Colour::grey(255, alphaByte(alpha)); }

Colour paletteEntry(const std::string& name)
{
    return theAssetStore ? theAssetStore->palette().colour(name) : colourWhite;
}

Colour paletteColour(const std::string& name, float alpha)
{
    return Colour::withAlpha(paletteEntry(name), alphaByte(alpha));
}

Colour worldColour(int world, const std::string& name, float alpha)
{
    if (!theAssetStore) return whiteAlpha(alpha);
    return Colour::withAlpha(theAssetStore->worldPalette(world).colour(name), alphaByte(alpha));
}
