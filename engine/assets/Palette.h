#pragma once
// The colour palette: every tint the game draws with, by name, from
// "/gfx/palette/palette.xml". A name holds one colour or a list of colours (drawn
// from at random or by a level); nested palettes ("world1" to "world4") hold the
// colours that differ per world. The AssetStore owns the root palette.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Colour.h"

class Palette {
public:
    // Fills the palette from the file's "palette" root (entries are added to what
    // it holds). A missing or broken file leaves it as it was, with a log line.
    static bool load(Palette& palette, const std::string& path);
    // The same from XML text (tests).
    static bool loadFromText(Palette& palette, const std::string& text, const std::string& label);

    // The colour at index in the named entry (0 for a single colour). An absent
    // name or an index past the end yields kMissingColour, logged once per name.
    const Colour&  colour(std::string_view name, int index = 0) const;
    // One colour of the named entry at random (randomRaw() mod the length);
    // kMissingColour for an absent name or an empty list.
    const Colour&  randomColour(std::string_view name) const;
    bool           hasColour(std::string_view name) const;
    // The nested palette of that name; an empty palette when absent.
    const Palette& subPalette(const std::string& name) const;
    // Number of colours of the named entry (0 when absent).
    int            colourCount(std::string_view name) const;

    void clear();

    // What lookups of absent colours return: opaque magenta, easy to spot.
    static constexpr Colour kMissingColour{255, 0, 255, 255};

    std::map<std::string, std::vector<Colour>, std::less<>> colours; // looked up by view, without a copy
    std::map<std::string, Palette>             palettes;
};
