// The start-up atlases in a real window: tools/assetview loads the sample data
// through the AssetStore and draws every region of brush0, game, hud, menu and
// spine, and of "background1" from its shared texture page; the screen must show
// each region's own pixels where the view says it
// drew it, and shapes drawn through each atlas's solid-fill patch keep their
// colour. The screenshot is kept as asset-view.ppm in the build folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

#include "engine/assets/AssetStore.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/render/PngImage.h"
#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

constexpr int kTolerance = 6;  // per channel
constexpr int kWaitSeconds = 30; // for the first frame

struct Drawn {
    std::string kind, name;
    float       x, y, w, h;
};

std::vector<Drawn> parseLayout(const std::string& output)
{
    std::vector<Drawn> drawn;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Drawn              d;
        if (words >> d.kind >> d.name >> d.x >> d.y >> d.w >> d.h && (d.kind == "region" || d.kind == "fill"))
            drawn.push_back(d);
    }
    return drawn;
}

struct AtlasPixels {
    std::map<std::string, AtlasImage> images;
    PngImage                          png;
};

} // namespace

TEST(AssetViewWindow, StartUpAtlasesDrawTheirRegions)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir     home;
    GameProcess view(binaryDir() + "/tools/assetview/assetview", home.path());
    const unsigned long window = findWindow("Quelvaro", 30.0);
    ASSERT_NE(window, 0u) << view.output();
    // The view prints its layout after its first frame; on a loaded machine the
    // start-up load can take a while, so wait for the last fill bar to show.
    std::vector<Drawn> drawn;
    Screenshot         shot;
    const auto         deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        drawn = parseLayout(view.output());
        if (drawn.empty() || drawn.back().kind != "fill") continue;
        shot = takeScreenshot();
        const Drawn& bar = drawn.back();
        if (bar.y + bar.h > 1080) break; // the checks below report it
        const Screenshot::Pixel p = shot.at(int(bar.x + bar.w / 2), kLetterboxTop + int(bar.y + bar.h / 2));
        if (p.r == 250 && p.g == 200 && p.b == 40) break;
    }
    ASSERT_EQ(shot.height, kScreenHeight) << view.output();
    shot.savePpm(binaryDir() + "/asset-view.ppm");
    requestClose(window);
    EXPECT_EQ(view.waitForExit(30.0), 0) << view.output();

    std::map<std::string, AtlasPixels> atlases;
    std::map<std::string, std::string> atlasOfRegion;
    for (const GameAtlas& atlas : kGameAtlases) {
        if (!atlas.loadAtOnce && std::string(atlas.name) != "background1") continue;
        const std::string path = sourceDir() + "/data/gfx/" + atlas.name;
        AtlasPixels&      pixels = atlases[atlas.name];
        for (const AtlasImage& image : readAtlasDescription(path + ".xml").images) {
            pixels.images[image.name] = image;
            atlasOfRegion[image.name] = atlas.name;
        }
        pixels.png = loadImagePixels(path + ".png");
        ASSERT_NE(pixels.png.pixels, nullptr) << atlas.name;
    }

    std::map<std::string, int> regionsSeen, fillsSeen;
    for (const Drawn& d : drawn) {
        SCOPED_TRACE(d.kind + " " + d.name);
        ASSERT_TRUE(d.x >= 0 && d.y >= 0 && d.x + d.w <= 1920 && d.y + d.h <= 1080) << "drawn off the screen";
        if (d.kind == "fill") {
            ++fillsSeen[d.name];
            const Screenshot::Pixel p = shot.at(int(d.x + d.w / 2), kLetterboxTop + int(d.y + d.h / 2));
            EXPECT_NEAR(p.r, 250, kTolerance);
            EXPECT_NEAR(p.g, 200, kTolerance);
            EXPECT_NEAR(p.b, 40, kTolerance);
            continue;
        }
        ASSERT_TRUE(atlasOfRegion.count(d.name));
        const std::string& atlasName = atlasOfRegion[d.name];
        ++regionsSeen[atlasName];
        const AtlasPixels& atlas = atlases[atlasName];
        const AtlasImage&  image = atlas.images.at(d.name);
        // Drawn at its own size on a 1:1 virtual screen: each screen pixel shows one texel.
        for (const auto& [fx, fy] : {std::pair{0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.7f}, {0.1f, 0.9f}}) {
            const int dx = int(d.w * fx), dy = int(d.h * fy);
            const Screenshot::Pixel p = shot.at(int(d.x) + dx, kLetterboxTop + int(d.y) + dy);
            const uint8_t* texel =
                atlas.png.pixels + (size_t(image.rect.y + dy) * size_t(atlas.png.width) + size_t(image.rect.x + dx)) * 4;
            // Shaped placeholders (discs, streaks) leave their corners clear:
            // there the screen shows what lies behind.
            if (texel[3] < 255) continue;
            EXPECT_NEAR(p.r, texel[0], kTolerance) << "at " << dx << "," << dy;
            EXPECT_NEAR(p.g, texel[1], kTolerance) << "at " << dx << "," << dy;
            EXPECT_NEAR(p.b, texel[2], kTolerance) << "at " << dx << "," << dy;
        }
    }
    for (auto& [name, atlas] : atlases) {
        EXPECT_EQ(regionsSeen[name], int(atlas.images.size()) - 1) << name << ": every region but the patch";
        EXPECT_EQ(fillsSeen[name], 1) << name;
        std::free(atlas.png.pixels);
    }
}
