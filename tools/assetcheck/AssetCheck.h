#pragma once
// The asset checker: every asset name the game asks for that the data folder
// lacks. The names come from the table of shared asset names
// (engine/assets/AssetNames.h), the lists of tools/datagen/ (regions, colours,
// fonts) and the string literals that engine/ and game/ pass to the store's
// region and palette lookups; the data is read through the AssetStore itself, so
// a file that is present but unreadable counts as missing too.
// Header-only: the assetcheck tool and the test both include it.

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetNames.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/core/ResourcePack.h"
#include "tools/datagen/AssetLists.h"

namespace assetcheck {

struct AskedNames {
    std::set<std::string> regions;
    std::set<std::string> sequences; // base names: frame 0 must exist
    std::set<std::string> colours;   // root palette
    std::set<std::string> worldColours;
};

// Literal names passed to the lookups in the game's sources.
inline void scanSources(const std::string& sourceRoot, AskedNames& names)
{
    namespace fs = std::filesystem;
    static const std::regex regionCall(R"re(\b(region|hasRegion|regionEntry)\(\s*"([^"]+)")re");
    static const std::regex sequenceCall(R"re(\b(?:regionSequence|sequence)\(\s*"([^"]+)")re");
    static const std::regex colourCall(R"re(\b(colour|randomColour|hasColour)\(\s*"([^"]+)")re");
    for (const char* folder : {"engine", "game"}) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(fs::path(sourceRoot) / folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string ext = it->path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream     in(it->path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator m(source.begin(), source.end(), regionCall), e; m != e; ++m)
                names.regions.insert((*m)[2]);
            for (std::sregex_iterator m(source.begin(), source.end(), sequenceCall), e; m != e; ++m)
                names.sequences.insert((*m)[1]);
            for (std::sregex_iterator m(source.begin(), source.end(), colourCall), e; m != e; ++m)
                names.colours.insert((*m)[2]);
        }
    }
}

// The shared names, each as its kinds say.
inline void addSharedNames(AskedNames& names)
{
    for (const AssetNameRecord& record : kAssetNames) {
        if (record.kinds & (kAssetColour | kAssetColourList)) names.colours.insert(record.name);
        if (record.kinds & kAssetRegion) names.regions.insert(record.name);
        if (record.kinds & kAssetWorldColour) {
            for (const char* world : {"world1", "world2", "world3", "world4"})
                names.worldColours.insert(std::string(world) + "/" + record.name);
        }
    }
}

inline AskedNames askedNames(const std::string& sourceRoot)
{
    AskedNames names;
    addSharedNames(names);
    const std::string lists = sourceRoot + "/tools/datagen/";
    for (const auto& r : assetlists::readRegionList(lists + "regions.txt")) names.regions.insert(r.name);
    for (const auto& c : assetlists::readColourList(lists + "colours.txt"))
        (c.palette.empty() ? names.colours : names.worldColours).insert(c.palette.empty() ? c.name : c.palette + "/" + c.name);
    scanSources(sourceRoot, names);
    return names;
}

// One line per missing asset ("region hud_icon", "font NotoSans-Black.ttf" ...);
// empty when the data folder has everything. Loads the store from dataRoot +
// "/data" through the current render device (the null device in tools).
inline std::vector<std::string> findMissingAssets(const std::string& sourceRoot, const std::string& dataRoot)
{
    std::vector<std::string> missing;
    const AskedNames         names = askedNames(sourceRoot);
    setDataFolders(dataRoot);
    // The store is the game's one store while it loads: skeletons and layouts
    // resolve their regions through theAssetStore.
    AssetStore  store;
    AssetStore* previous = theAssetStore;
    theAssetStore = &store;
    store.loadAll();

    for (const GameAtlas& atlas : kGameAtlases) {
        const std::string path = dataPath() + folderGfx + "/" + atlas.name;
        if (!fileExists(path + ".xml")) missing.push_back(std::string("atlas description ") + atlas.name + ".xml");
        if (!fileExists(path + ".png")) missing.push_back(std::string("atlas image ") + atlas.name + ".png");
    }
    for (const std::string& name : names.regions)
        if (!store.hasRegion(name)) missing.push_back("region " + name);
    for (const std::string& base : names.sequences)
        if (!store.hasRegion(base + "0")) missing.push_back("frames " + base + "0...");
    for (const char* grading : {"grading_none", "grading_w1", "grading_w2", "grading_w3", "grading_w4"})
        if (!store.hasRegion(grading)) missing.push_back(std::string("grading image ") + grading);
    for (const std::string& name : names.colours)
        if (!store.palette().hasColour(name)) missing.push_back("colour " + name);
    for (const std::string& entry : names.worldColours) {
        const size_t slash = entry.find('/');
        if (!store.palette().subPalette(entry.substr(0, slash)).hasColour(entry.substr(slash + 1)))
            missing.push_back("colour " + entry);
    }

    std::vector<std::string> fontFiles = {kDebugFontFile.fileName};
    for (const auto& set : kFontSetFiles)
        for (const FontFile& f : set)
            if (f.fileName) fontFiles.push_back(f.fileName);
    if (ResourcePack* pack = openResourcePack(dataPath(), folderFont)) {
        for (const std::string& file : fontFiles) {
            Resource* r = pack->openFile(file);
            if (!r || r->size() <= 0) missing.push_back("font " + file);
            if (r) r->release();
        }
        pack->release();
    } else {
        missing.push_back("font pack /font");
    }
    if (ResourcePack* pack = openResourcePack(dataPath(), folderShaders)) {
        for (const char* file : {"default.vsh", "default.fsh", "mask.fsh", "sprite.fsh"})
            if (readResourceText(pack, std::string("/glsl/") + file).empty())
                missing.push_back(std::string("shader /glsl/") + file);
        pack->release();
    } else {
        missing.push_back("shader pack /shaders");
    }
    for (const char* table : {"/enemy.dat", "/player.dat", "/level_score.dat"})
        if (!fileExists(dataPath() + table)) missing.push_back(std::string("table ") + table);
    theAssetStore = previous;
    return missing;
}

} // namespace assetcheck
