// The folders stay layered as the game grows: platform <- engine parts <- the
// game's folders in their order <- the application. Reads the #include lines of
// every source below platform/, engine/ and game/ and names each file that
// includes a folder it may not.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Which folders a file below each folder may include (prefixes of the include
// path relative to the repository root). The engine parts and the game's
// folders are in their order from the bottom; docs/architecture.md has the
// same tables. A rule for the files directly in its folder (the application at
// game/) leaves out those in folders below it.
struct LayerRule {
    std::string              folder;
    std::vector<std::string> mayInclude;
    bool                     directlyInside = false;
};

const LayerRule kEngineRules[] = {
    {"platform/", {"platform/"}},
    {"engine/core/", {"platform/", "engine/core/"}},
    {"engine/audio/", {"platform/", "engine/core/", "engine/audio/"}},
    {"engine/input/", {"platform/", "engine/core/", "engine/input/"}},
    {"engine/render/", {"platform/", "engine/core/", "engine/render/"}},
    {"engine/text/", {"platform/", "engine/core/", "engine/render/", "engine/text/"}},
    {"engine/anim/", {"platform/", "engine/core/", "engine/render/", "engine/anim/"}},
    {"engine/app/",
     {"platform/", "engine/core/", "engine/audio/", "engine/input/", "engine/render/", "engine/text/", "engine/app/"}},
    {"engine/assets/", {"platform/", "engine/"}},
};

// The game's folders from the bottom, one group per step: a folder may include
// the folders of its own group and of the groups below it (and all of
// platform/ and engine/). The actors share a group where a rule joins them.
const std::vector<std::vector<std::string>> kGameOrder = {
    {"game/tables/"},
    {"game/text/"},
    {"game/save/"},
    {"game/input/"},
    {"game/world/"},
    {"game/fx/"},
    {"game/player/", "game/enemies/", "game/objects/"},
    {"game/level/"},
    {"game/story/"},
    {"game/online/"},
    {"game/screens/"},
};

std::vector<LayerRule> buildLayerRules()
{
    std::vector<LayerRule> rules(std::begin(kEngineRules), std::end(kEngineRules));
    std::vector<std::string> below = {"platform/", "engine/"};
    for (const std::vector<std::string>& group : kGameOrder) {
        below.insert(below.end(), group.begin(), group.end());
        for (const std::string& folder : group) rules.push_back({folder, below});
    }
    // The application, on top of them all.
    rules.push_back({"game/", {"platform/", "engine/", "game/"}, true});
    return rules;
}

const std::vector<LayerRule> kLayerRules = buildLayerRules();

// Include paths under these folders are the project's own; anything else in
// quotes (a library header) is not checked.
const char* const kProjectFolders[] = {"platform/", "engine/", "game/", "tools/", "tests/", "bench/", "data/"};

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool ruleCovers(const LayerRule& rule, const std::string& file)
{
    if (!startsWith(file, rule.folder)) return false;
    return !rule.directlyInside || file.find('/', rule.folder.size()) == std::string::npos;
}

const LayerRule* ruleFor(const std::string& file)
{
    for (const LayerRule& rule : kLayerRules) {
        if (ruleCovers(rule, file)) return &rule;
    }
    return nullptr;
}

bool isProjectPath(const std::string& include)
{
    for (const char* folder : kProjectFolders) {
        if (startsWith(include, folder)) return true;
    }
    return false;
}

std::string allowedList(const LayerRule& rule)
{
    std::string list;
    for (const std::string& folder : rule.mayInclude) list += (list.empty() ? "" : ", ") + folder;
    return list;
}

// One message per include that runs against the layers, and per source that
// sits in no layer's folder. file is relative to the root.
void checkFile(const fs::path& root, const std::string& file, std::vector<std::string>& faults)
{
    const LayerRule* rule = ruleFor(file);
    if (!rule) {
        faults.push_back(file + " is in no layer's folder");
        return;
    }
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::ifstream in(root / file);
    std::string   line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, includeLine)) continue;
        const std::string include = m[1];
        if (!isProjectPath(include)) continue;
        bool allowed = false;
        for (const std::string& folder : rule->mayInclude) allowed = allowed || startsWith(include, folder);
        if (!allowed) {
            faults.push_back(file + ":" + std::to_string(number) + " includes " + include + " (" + rule->folder +
                             " may include " + allowedList(*rule) + ")");
        }
    }
}

struct Scan {
    std::vector<std::string> faults;
    std::vector<std::string> files;
};

Scan scanTree(const fs::path& root)
{
    Scan scan;
    for (const char* top : {"platform", "engine", "game"}) {
        if (!fs::is_directory(root / top)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".c")) continue;
            scan.files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    std::sort(scan.files.begin(), scan.files.end());
    for (const std::string& file : scan.files) checkFile(root, file, scan.faults);
    return scan;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += "  " + line + "\n";
    return text;
}

} // namespace

TEST(Layering, NoFolderIncludesAHigherOne)
{
    const Scan scan = scanTree(testing_support::sourceDir());
    EXPECT_TRUE(scan.faults.empty()) << "includes against the layers:\n" << joined(scan.faults);
    // Every rule has files to check, so a moved or renamed folder cannot pass unseen.
    for (const LayerRule& rule : kLayerRules) {
        const bool seen = std::any_of(scan.files.begin(), scan.files.end(),
                                      [&](const std::string& f) { return ruleCovers(rule, f); });
        EXPECT_TRUE(seen) << "no sources below " << rule.folder;
    }
}

TEST(Layering, NamesTheFileAndTheIncludeThatBreakTheOrder)
{
    struct Case {
        const char* file;
        const char* text;
        bool        fault;
    };
    const Case cases[] = {
        {"engine/core/Up.cpp", "#include \"engine/app/FenwoldApp.h\"\n", true},
        {"engine/input/Side.cpp", "#include \"engine/render/SpriteBatch.h\"\n", true},
        {"engine/render/Game.h", "#pragma once\n#include \"game/save/SaveData.h\"\n", true},
        {"platform/os/Engine.cpp", "#include \"engine/core/Log.h\"\n", true},
        {"engine/assets/Tool.cpp", "  #  include \"tests/support/TestSupport.h\" // spaced\n", true},
        {"engine/Loose.cpp", "#include \"engine/core/Log.h\"\n", true},
        {"engine/app/Down.cpp", "#include \"engine/text/Font.h\"\n#include \"platform/os/OsServices.h\"\n", false},
        {"engine/assets/Top.cpp", "#include \"engine/anim/SkeletonAnimation.h\"\n#include <GLFW/glfw3.h>\n", false},
        {"game/world/Level.cpp", "#include \"engine/assets/AssetStore.h\"\n#include \"game/save/SaveData.h\"\n", false},
        {"engine/core/Lib.cpp", "#include \"stb_truetype.h\"\n// #include \"engine/app/FenwoldApp.h\"\n", false},
        // The game's order: the core below the running level, the screens and the application.
        {"game/world/Entity.cpp", "#include \"game/level/GameWorld.h\"\n", true},
        {"game/enemies/Enemy.cpp", "#include \"game/morvikApp.h\"\n", true},
        {"game/player/Pickup.cpp", "#include \"game/screens/AbilityInfoView.h\"\n", true},
        {"game/story/Talkie.cpp", "#include \"game/online/Achievements.h\"\n", true},
        {"game/tables/Fx.h", "#include \"game/fx/FxInfo.h\"\n", true},
        {"game/save/SaveData.h", "#include \"game/input/GameInput.h\"\n", true},
        {"game/fx/Spark.cpp", "#include \"game/player/Player.h\"\n", true},
        {"game/newpart/Thing.cpp", "#include \"game/world/Entity.h\"\n", true},
        {"game/input/Keys.cpp", "#include \"game/save/SaveData.h\"\n#include \"game/text/TextLookup.h\"\n", false},
        {"game/player/Player.cpp", "#include \"game/enemies/Enemy.h\"\n#include \"game/objects/Rail.h\"\n", false},
        {"game/screens/Menu.cpp", "#include \"game/online/Leaderboards.h\"\n#include \"game/level/GameWorld.h\"\n", false},
        {"game/morvikApp.cpp", "#include \"game/screens/MainMenu.h\"\n#include \"engine/app/FenwoldApp.h\"\n", false},
    };
    for (const Case& c : cases) {
        testing_support::TempDir tree;
        tree.write(c.file, c.text);
        const Scan scan = scanTree(tree.path());
        ASSERT_EQ(scan.files.size(), 1u) << c.file;
        if (!c.fault) {
            EXPECT_TRUE(scan.faults.empty()) << c.file << ":\n" << joined(scan.faults);
            continue;
        }
        ASSERT_EQ(scan.faults.size(), 1u) << c.file << ":\n" << joined(scan.faults);
        EXPECT_NE(scan.faults[0].find(c.file), std::string::npos) << scan.faults[0];
    }
    // The message carries the line and the include.
    testing_support::TempDir tree;
    tree.write("engine/text/Font.cpp", "#include \"engine/text/Font.h\"\n\n#include \"engine/assets/AssetStore.h\"\n");
    const Scan scan = scanTree(tree.path());
    ASSERT_EQ(scan.faults.size(), 1u);
    EXPECT_NE(scan.faults[0].find("engine/text/Font.cpp:3 includes engine/assets/AssetStore.h"), std::string::npos)
        << scan.faults[0];
}
