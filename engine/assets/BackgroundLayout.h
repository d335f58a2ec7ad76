#pragma once
// Background layouts: the placed regions of one parallax layer, read from a JSON
// file of "/gfx/background" shaped like a skeletal-animation skin file. The
// AssetStore keeps them by file name; the scene background copies them.

#include <string>
#include <vector>

#include "engine/core/Vec2.h"

struct BackgroundRegion {
    std::string name;   // texture region name
    Vec2        centre; // game coordinates (y down)
    float       width = 0.0f, height = 0.0f;
    float       scale = 1.0f;
    float       alpha = 1.0f;
};

struct BackgroundLayout {
    Vec2                          offset;
    std::vector<BackgroundRegion> regions;
};

// Every member of "skins" > "default", in file order: its key is the region name,
// its first member holds "x", "y", "width" and "height" (y up in the file). A
// missing or broken file gives an empty layout, logged with the path.
BackgroundLayout parseSkinRegions(const std::string& path);
