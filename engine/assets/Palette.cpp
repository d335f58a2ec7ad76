/*
 * Reads palette XML into a map of colour lists and a map of nested palettes, and answers lookups
 * by name. A single colour is stored as a list of one, so fixed, random and counting lookups share
 * one map. Reading recurses into nested palettes, while a lookup searches just the palette it is
 * called on. Colours come back by reference into the map, so a reference must not be held across
 * clear or a load that replaces its entry.
 */
#include "engine/assets/Palette.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

constexpr int kRgbHexDigits = 6;

// "RRGGBB" without prefix; anything unreadable counts as 0.
Colour parseRgb(const char* text)
{
    // Text is copied over the leading zeros, so a short value fills from the left: "FF" becomes
    // "FF0000". Characters past the sixth are dropped.
    char digits[kRgbHexDigits + 1] = "000000";
    if (text) {
        const size_t n = std::min(std::strlen(text), size_t(kRgbHexDigits));
        std::memcpy(digits, text, n);
    }
    char* end = nullptr;
    long  value = std::strtol(digits, &end, 16);
    if (!end || *end != '\0') value = 0;
    return Colour::fromRgb(int(value));
}

float factorOf(const tinyxml2::XMLElement* element, float parent)
{
    const float alpha = element->FloatAttribute("alpha", 1.0f);
    return std::min(parent * alpha, 1.0f);
}

Colour readItem(const tinyxml2::XMLElement* element, float parent)
{
    Colour colour = parseRgb(element->Attribute("colour"));
    // factorOf caps only the upper end; a negative factor must become 0 here, as a float of -1 or
    // less has no defined uint8_t value. A list alpha of 0.5 with an item alpha of 0.5 gives
    // 63.75, stored as 63.
    const float f = std::max(factorOf(element, parent), 0.0f);
    colour.a = uint8_t(std::trunc(255.0f * f));
    return colour;
}

void readPalette(const tinyxml2::XMLElement* element, Palette& target, const std::string& label)
{
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        const char* nameText = child->Attribute("name");
        const std::string tag = child->Name();
        if (tag == "palette") {
            Palette nested;
            readPalette(child, nested, label);
            // Replaces a nested palette already held under that name instead of merging the two.
            target.palettes[nameText ? nameText : ""] = std::move(nested);
            continue;
        }
        if (!nameText) {
            logError("Palette %s: a \"%s\" without \"name\" is skipped", label.c_str(), tag.c_str());
            continue;
        }
        std::vector<Colour> list;
        if (tag == "item") {
            list.push_back(readItem(child, 1.0f));
        } else if (tag == "list") {
            const float f = factorOf(child, 1.0f);
            for (const tinyxml2::XMLElement* item = child->FirstChildElement(); item;
                 item = item->NextSiblingElement()) {
                // Inside a list the child's tag and name are not looked at: each child element
                // adds one colour, in file order.
                list.push_back(readItem(item, f));
            }
        } else {
            continue; // other elements add nothing a lookup can reach
        }
        // The last entry of a name wins. A list without children is stored too: hasColour is then
        // true, colourCount 0, and both colour lookups give kMissingColour.
        target.colours[nameText] = std::move(list);
    }
}

const Palette& emptyPalette()
{
    static const Palette empty;
    return empty;
}

// An absent colour is a content fault worth one line, not one line per frame.
void reportMissing(const std::string& name)
{
    // Shared by all palettes, so a name missing from several nested ones is logged once.
    static std::set<std::string> reported;
    if (reported.insert(name).second) logError("Palette has no colour \"%s\"", name.c_str());
}

} // namespace

bool Palette::load(Palette& palette, const std::string& path)
{
    if (!fileExists(path)) {
        logError("Could not read palette %s: no such file", path.c_str());
        return false;
    }
    return loadFromText(palette, readFileToString(path), path);
}

bool Palette::loadFromText(Palette& palette, const std::string& text, const std::string& label)
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) {
        logError("Could not read palette %s: %s", label.c_str(), document.ErrorStr());
        return false;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement("palette");
    if (!root) {
        logError("Palette %s has no \"palette\" element", label.c_str());
        return false;
    }
    readPalette(root, palette, label);
    return true;
}

const Colour& Palette::colour(std::string_view name, int index) const
{
    const auto it = colours.find(name);
    if (it == colours.end() || index < 0 || size_t(index) >= it->second.size()) {
        // A non-zero index becomes part of the reported name, so "x" and "x[3]" are logged
        // separately.
        reportMissing(index == 0 ? std::string(name) : std::string(name) + "[" + std::to_string(index) + "]");
        return kMissingColour;
    }
    return it->second[size_t(index)];
}

const Colour& Palette::randomColour(std::string_view name) const
{
    const auto it = colours.find(name);
    // The test for an empty list also keeps the modulo below from dividing by zero.
    if (it == colours.end() || it->second.empty()) {
        reportMissing(std::string(name));
        return kMissingColour;
    }
    return it->second[size_t(randomRaw()) % it->second.size()];
}

bool Palette::hasColour(std::string_view name) const { return colours.find(name) != colours.end(); }

const Palette& Palette::subPalette(const std::string& name) const
{
    const auto it = palettes.find(name);
    return it == palettes.end() ? emptyPalette() : it->second;
}

int Palette::colourCount(std::string_view name) const
{
    const auto it = colours.find(name);
    return it == colours.end() ? 0 : int(it->second.size());
}

void Palette::clear()
{
    colours.clear();
    palettes.clear();
}
