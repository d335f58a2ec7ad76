#pragma once
// The lists in tools/datagen/ that say which assets the game asks for: the
// regions (regions.txt), the palette (colours.txt) and the font pack (fonts.txt).
// The sample-data generator makes the data folder from them; the asset checker
// and the tests read the same lists. Header-only so each of them can include it.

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
    std::string shape;                 // "box" (default), "disc", "streak", "keycap", "padbutton", or a
                                       // FxShapes.h, StoryShapes.h or Pictures.h shape
};

// One colour entry of the sample palette; palette is "" for the root.
struct ColourSpec {
    std::string              palette;
    std::string              name;
    bool                     list = false;
    std::vector<std::string> colours; // RRGGBB
    std::string              alpha;   // "" = opaque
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
        RegionSpec r{t[0], t[1], std::atoi(t[2].c_str()), std::atoi(t[3].c_str()), "", "box"};
        // Optional words after the size: a colour (six hex digits) and a shape.
        for (size_t i = 4; i < t.size(); ++i) {
            if (t[i].size() == 6 && t[i].find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
                r.colour = t[i];
            else
                r.shape = t[i];
        }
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

inline std::vector<FontSpec> readFontList(const std::string& path)
{
    std::vector<FontSpec> fonts;
    for (const auto& t : readTokenLines(path)) {
        if (t.size() >= 2) fonts.push_back({t[0], t[1], t.size() >= 3 ? std::atoi(t[2].c_str()) : 0});
    }
    return fonts;
}

} // namespace assetlists
