#pragma once
// The lists in tools/datagen/ that say which assets the game asks for: the
// regions (regions.txt), the palette (colours.txt), the parallax backgrounds
// (backgrounds.txt) and the font pack (fonts.txt); and the regions that no
// screen shows, which keep their labelled placeholder (debugregions.txt).
// The sample-data generator makes the data folder from them; the asset checker
// and the tests read the same lists. Header-only so each of them can include it.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace assetlists {

struct RegionSpec {
    std::string atlas;
    std::string name;
    int         width = 0, height = 0; // placeholder size, pixels
    std::string colour;                // RRGGBB, "" = a colour from the name
    std::string shape;                 // "box" (default), "disc", "ball", "streak", "keycap", "padbutton", or a
                                       // shape of one of the generator's drawing files
    std::string text;                  // the words after the shape: what it shows ("S+", "star", a caption)
};

// One colour entry of the sample palette; palette is "" for the root.
struct ColourSpec {
    std::string              palette;
    std::string              name;
    bool                     list = false;
    std::vector<std::string> colours; // RRGGBB
    std::string              alpha;   // "" = opaque
};

// One layer of a world's parallax background (backgrounds.txt): the layout
// "World_<world>_Parallax_<suffix>" places `pieces` regions of `width` x
// `height` virtual units across the layer's wrap width, centred at centreY.
struct BackgroundLayerPlan {
    int         world = 1;         // 1..4
    std::string suffix;            // "Stars", "Clouds_0", ... "3"
    float       wrap = 0.0f;       // the layer's wrap width
    std::string kind;              // "stars", "clouds", "haze", "ridge", "hills"
    int         pieces = 1;
    float       width = 0.0f, height = 0.0f, centreY = 0.0f;
    std::string colour;            // RRGGBB
    float       alpha = 1.0f;

    std::string layoutName() const { return "World_" + std::to_string(world) + "_Parallax_" + suffix; }
    std::string regionName(int i) const { return layoutName() + "_" + std::to_string(i); }
    // A single piece stands centred on the screen; several are spread evenly
    // over the wrap width.
    float       centreX(int i) const { return pieces == 1 ? 960.0f : wrap * (float(i) + 0.5f) / float(pieces); }
};

struct FontSpec {
    std::string fileName; // in the "/font" pack
    std::string source;   // installed face standing in for it
    int         face = 0; // of a collection: this face is moved to the front
};

// Non-empty lines without the "#" comments, split at spaces.
inline std::vector<std::vector<std::string>> readTokenLines(const std::string& path)
{
    std::vector<std::vector<std::string>> lines;
    std::ifstream                         in(path);
    std::string                           line;
    while (std::getline(in, line)) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream       words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (!tokens.empty()) lines.push_back(std::move(tokens));
    }
    return lines;
}

inline std::vector<RegionSpec> readRegionList(const std::string& path)
{
    std::vector<RegionSpec> regions;
    for (const auto& t : readTokenLines(path)) {
        if (t.size() < 4) continue;
        RegionSpec r{t[0], t[1], std::atoi(t[2].c_str()), std::atoi(t[3].c_str()), "", "box", ""};
        // Optional words after the size: a colour (six hex digits), a shape, and
        // after the shape the words it shows.
        size_t i = 4;
        if (i < t.size() && t[i].size() == 6 && t[i].find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
            r.colour = t[i++];
        if (i < t.size()) r.shape = t[i++];
        for (; i < t.size(); ++i) r.text += (r.text.empty() ? "" : " ") + t[i];
        regions.push_back(std::move(r));
    }
    return regions;
}

inline std::vector<ColourSpec> readColourList(const std::string& path)
{
    std::vector<ColourSpec> colours;
    std::string             palette;
    for (const auto& t : readTokenLines(path)) {
        if (t[0] == "palette" && t.size() >= 2) {
            palette = t[1];
        } else if (t[0] == "end") {
            palette.clear();
        } else if (t[0] == "item" && t.size() >= 3) {
            colours.push_back({palette, t[1], false, {t[2]}, t.size() >= 4 ? t[3] : ""});
        } else if (t[0] == "list" && t.size() >= 4 && t[2] == ":") {
            colours.push_back({palette, t[1], true, std::vector<std::string>(t.begin() + 3, t.end()), ""});
        }
    }
    return colours;
}

inline std::vector<BackgroundLayerPlan> readBackgroundList(const std::string& path)
{
    std::vector<BackgroundLayerPlan> layers;
    for (const auto& t : readTokenLines(path)) {
        if (t.size() < 10) continue;
        BackgroundLayerPlan b;
        b.world = std::atoi(t[0].c_str());
        b.suffix = t[1];
        b.wrap = float(std::atof(t[2].c_str()));
        b.kind = t[3];
        b.pieces = std::max(1, std::atoi(t[4].c_str()));
        b.width = float(std::atof(t[5].c_str()));
        b.height = float(std::atof(t[6].c_str()));
        b.centreY = float(std::atof(t[7].c_str()));
        b.colour = t[8];
        b.alpha = float(std::atof(t[9].c_str()));
        layers.push_back(std::move(b));
    }
    return layers;
}

// One name per line (debugregions.txt).
inline std::vector<std::string> readNameList(const std::string& path)
{
    std::vector<std::string> names;
    for (const auto& t : readTokenLines(path)) names.push_back(t[0]);
    return names;
}

inline std::vector<FontSpec> readFontList(const std::string& path)
{
    std::vector<FontSpec> fonts;
    for (const auto& t : readTokenLines(path)) {
        if (t.size() >= 2) fonts.push_back({t[0], t[1], t.size() >= 3 ? std::atoi(t[2].c_str()) : 0});
    }
    return fonts;
}

} // namespace assetlists
