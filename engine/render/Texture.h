#pragma once
// Textures made from PNG files. Uploads go through the current RenderDevice, so
// this also runs without a GL context (tests, tools).

#include <string>

#include "engine/render/RenderTypes.h"

// A texture of the PNG's size and its whole-texture region; textureId 0 (and a
// log line) when the file is missing or cannot be decoded.
TextureRegion createTextureFromPng(const std::string& path, bool linear);
