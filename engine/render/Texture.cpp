/*
 * Decodes a PNG, uploads its pixels and then releases them with std::free, because the buffer
 * loadImagePixels returns belongs to the caller.
 */
#include "engine/render/Texture.h"

#include <cstdlib>

#include "engine/render/PngImage.h"
#include "engine/render/SpriteBatch.h"

TextureRegion createTextureFromPng(const std::string& path, bool linear)
{
    const PngImage image = loadImagePixels(path);
    if (!image.pixels) return TextureRegion{};
    TextureRegion region = createTexture(image.pixels, image.width, image.height, linear);
    std::free(image.pixels);
    return region;
}
