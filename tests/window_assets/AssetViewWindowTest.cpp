// The start-up atlases in a real window: tools/assetview loads the sample data
// through the AssetStore and draws every region of brush0, game, hud, menu and
// spine, and of "background1" from its shared texture page; the screen must show
// each region's own pixels where the view says it
// drew it, page after page, and shapes drawn through each atlas's solid-fill
// patch keep their colour. The screenshots are kept as asset-view-<page>.ppm
// in the build folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/assets/AssetStore.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/render/PngImage.h"
#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

constexpr int kTolerance = 6;  // per channel

struct Drawn {
    std::string kind, name;
    float       x, y, w, h;
    int         page = 0;
};

std::vector<Drawn> parseLayout(const std::string& output)
{
    std::vector<Drawn> drawn;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Drawn              d;
        if (words >> d.kind >> d.name >> d.x >> d.y >> d.w >> d.h >> d.page &&
            (d.kind == "region" || d.kind == "fill"))
            drawn.push_back(d);
    }
    return drawn;
}

struct AtlasPixels {
    std::map<std::string, AtlasImage> images;
    PngImage                          png;
};

// The points of a drawn region compared with its texels, or of a fill bar with its colour.
const std::pair<float, float> kSamples[] = {{0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.7f}, {0.1f, 0.9f}};

bool near(int a, int b) { return std::abs(a - b) <= kTolerance; }

} // namespace

TEST(AssetViewWindow, StartUpAtlasesDrawTheirRegions)
{
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    TempDir     home;
    GameProcess view(binaryDir() + "/tools/assetview/assetview", home.path());
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << view.output();

    // The view prints its layout before its first frame, after the start-up
    // load.
    const std::vector<Drawn> drawn = readInFrames<std::vector<Drawn>>(
        window, [&] { return parseLayout(view.output()); },
        [](const std::vector<Drawn>& d) { return !d.empty() && d.back().kind == "fill" && d.back().name == "background1"; },
        kFramesToSettle);
    ASSERT_FALSE(drawn.empty()) << view.output();

    std::map<std::string, AtlasPixels> atlases;
    std::map<std::string, std::string> atlasOfRegion;
    struct FreeLater {
        std::map<std::string, AtlasPixels>& atlases;
        ~FreeLater()
        {
            for (auto& entry : atlases) std::free(entry.second.png.pixels);
        }
    } freeLater{atlases};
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

    // The screen at one sample point of a drawn item, and what it should show.
    // False where a shaped placeholder (disc, streak) leaves its texel clear:
    // there the screen shows what lies behind.
    auto expected = [&](const Drawn& d, float fx, float fy, int* rgb) {
        if (d.kind == "fill") {
            rgb[0] = 250, rgb[1] = 200, rgb[2] = 40;
            return true;
        }
        const AtlasPixels& atlas = atlases[atlasOfRegion[d.name]];
        const AtlasImage&  image = atlas.images.at(d.name);
        // Drawn at its own size on a 1:1 virtual screen: each screen pixel shows one texel.
        const int      dx = int(d.w * fx), dy = int(d.h * fy);
        const uint8_t* texel =
            atlas.png.pixels + (size_t(image.rect.y + dy) * size_t(atlas.png.width) + size_t(image.rect.x + dx)) * 4;
        rgb[0] = texel[0], rgb[1] = texel[1], rgb[2] = texel[2];
        return texel[3] == 255;
    };
    auto shows = [&](const Screenshot& shot, const Drawn& d) {
        for (const auto& [fx, fy] : kSamples) {
            int rgb[3];
            if (!expected(d, fx, fy, rgb)) continue;
            const Screenshot::Pixel p = shot.at(int(d.x) + int(d.w * fx), kLetterboxTop + int(d.y) + int(d.h * fy));
            if (!near(p.r, rgb[0]) || !near(p.g, rgb[1]) || !near(p.b, rgb[2])) return false;
        }
        return true;
    };

    std::map<std::string, int> regionsSeen, fillsSeen;
    const int                  pages = drawn.back().page + 1;
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        std::vector<Drawn> onPage;
        for (const Drawn& d : drawn) {
            if (d.page == page) onPage.push_back(d);
        }
        ASSERT_FALSE(onPage.empty());
        // Every item of the page: a screenshot may catch a frame still being
        // put on screen. The view turns the page as soon as it reads the key.
        const Screenshot shot = waitForScreenInFrames(
            window,
            [&](const Screenshot& s) {
                return s.height == kScreenHeight &&
                       std::all_of(onPage.begin(), onPage.end(), [&](const Drawn& d) { return shows(s, d); });
            },
            kFramesToLeave);
        ASSERT_EQ(shot.height, kScreenHeight) << view.output();
        shot.savePpm(binaryDir() + "/asset-view-" + std::to_string(page) + ".ppm");
        for (const Drawn& d : onPage) {
            SCOPED_TRACE(d.kind + " " + d.name);
            ASSERT_TRUE(d.x >= 0 && d.y >= 0 && d.x + d.w <= 1920 && d.y + d.h <= 1080) << "drawn off the screen";
            if (d.kind == "fill") {
                ++fillsSeen[d.name];
            } else {
                ASSERT_TRUE(atlasOfRegion.count(d.name));
                ++regionsSeen[atlasOfRegion[d.name]];
            }
            for (const auto& [fx, fy] : kSamples) {
                int rgb[3];
                if (!expected(d, fx, fy, rgb)) continue;
                const Screenshot::Pixel p = shot.at(int(d.x) + int(d.w * fx), kLetterboxTop + int(d.y) + int(d.h * fy));
                EXPECT_NEAR(p.r, rgb[0], kTolerance) << "at " << fx << "," << fy;
                EXPECT_NEAR(p.g, rgb[1], kTolerance) << "at " << fx << "," << fy;
                EXPECT_NEAR(p.b, rgb[2], kTolerance) << "at " << fx << "," << fy;
            }
        }
        tapKey(window, "space");
    }
    requestClose(window);
    EXPECT_EQ(view.waitForExit(kExitSeconds), 0) << view.output();

    for (auto& [name, atlas] : atlases) {
        EXPECT_EQ(regionsSeen[name], int(atlas.images.size()) - 1) << name << ": every region but the patch";
        EXPECT_EQ(fillsSeen[name], 1) << name;
    }
}
