/*
 * Reads a skin-shaped JSON file into a flat list of placed regions. A document without the
 * expected nesting gives an empty layout, while a single bad entry is logged and skipped so that
 * the others survive. The ordered JSON type matters here, because it keeps the regions in file
 * order.
 */
#include "engine/assets/BackgroundLayout.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace {

float number(const nlohmann::ordered_json& object, const char* key)
{
    const auto it = object.find(key);
    // A missing key or a value that is no number, such as "12" in quotes, counts as 0.
    return (it != object.end() && it->is_number()) ? it->get<float>() : 0.0f;
}

} // namespace

BackgroundLayout parseSkinRegions(const std::string& path)
{
    BackgroundLayout layout;
    const std::string text = readFileToString(path);
    // With exceptions switched off, a syntax error comes back as a discarded value.
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        logError("Could not read background layout %s", path.c_str());
        return layout;
    }
    const auto skins = document.find("skins");
    if (skins == document.end() || !skins->is_object() || !skins->contains("default") ||
        !(*skins)["default"].is_object()) {
        logError("Background layout %s has no \"skins\" > \"default\"", path.c_str());
        return layout;
    }
    for (const auto& [name, entry] : (*skins)["default"].items()) {
        if (!entry.is_object() || entry.empty() || !entry.begin()->is_object()) {
            logError("Background layout %s: region \"%s\" has no placement", path.c_str(), name.c_str());
            continue;
        }
        const auto& placement = *entry.begin();
        BackgroundRegion region;
        region.name = name;
        // Negating y turns the file's 120 into -120 here.
        region.centre = Vec2{number(placement, "x"), -number(placement, "y")};
        region.width = number(placement, "width");
        region.height = number(placement, "height");
        layout.regions.push_back(std::move(region));
    }
    return layout;
}
