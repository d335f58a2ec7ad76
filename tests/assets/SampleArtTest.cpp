// The sample art reads as what it stands for: no region a player can see keeps
// the labelled placeholder box, every shape the lists name is one the
// generator draws, no picture writes a word of one language, the pictures that
// must tell apart do, and arrows point the way their drawing code expects for
// an unflipped draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/assets/TextureAtlas.h"
#include "engine/render/PngImage.h"
#include "tests/support/TestSupport.h"
#include "tools/datagen/AssetLists.h"
#include "tools/datagen/Emblems.h"
#include "tools/datagen/Faces.h"
#include "tools/datagen/FxShapes.h"
#include "tools/datagen/Icons.h"
#include "tools/datagen/Letters.h"
#include "tools/datagen/MenuPanels.h"
#include "tools/datagen/Pictures.h"
#include "tools/datagen/RobotParts.h"
#include "tools/datagen/SceneShapes.h"
#include "tools/datagen/SkillPictures.h"
#include "tools/datagen/StoryShapes.h"
#include "tools/datagen/TrapShapes.h"

using namespace testing_support;

namespace {

std::string listsDir() { return sourceDir() + "/tools/datagen/"; }

// What the generator makes of a region's shape and words; empty when it draws it.
std::string shapeProblem(const assetlists::RegionSpec& r)
{
    using namespace datagen;
    const std::string& s = r.shape;
    if (s == "box" || s == "disc" || s == "ball" || s == "streak" || s == "keycap" || s == "padbutton" || isRobotPart(s))
        return r.text.empty() ? "" : "words after a shape that shows none";
    if (s == "icon") return isIconKind(r.text) ? "" : "no icon \"" + r.text + "\"";
    if (s == "skill") return isSkillPicture(r.text) ? "" : "no skill picture \"" + r.text + "\"";
    if (isFaceShape(s)) return isFaceLook(r.text) ? "" : "no face look \"" + r.text + "\"";
    if (s == "mark") return isMarkKind(r.text) ? "" : "no mark \"" + r.text + "\"";
    if (isLetterShape(s)) return r.text.empty() ? "no words to write" : "";
    if (isEmblemShape(s)) return isEmblemKind(s, r.text) ? "" : "no " + s + " \"" + r.text + "\"";
    if (isFxShape(s) || isTrapShape(s) || isStoryShape(s) || isMenuPanel(s) || isPictureShape(s) || isSceneShape(s))
        return "";
    return "no drawing for the shape \"" + s + "\"";
}

// One atlas image and its regions, read from the built data folder.
struct AtlasPixels {
    PngImage                          png{};
    std::map<std::string, AtlasImage> images;

    explicit AtlasPixels(const std::string& atlas)
    {
        const std::string gfx = sourceDir() + "/data/gfx/";
        png = loadImagePixels(gfx + atlas + ".png");
        for (const AtlasImage& image : readAtlasDescription(gfx + atlas + ".xml").images) images[image.name] = image;
    }
    ~AtlasPixels() { std::free(png.pixels); }
    AtlasPixels(const AtlasPixels&) = delete;
    AtlasPixels& operator=(const AtlasPixels&) = delete;

    const uint8_t* at(const Rect& r, int x, int y) const
    {
        return png.pixels + (size_t(int(r.y) + y) * size_t(png.width) + size_t(int(r.x) + x)) * 4;
    }
    // The share of pixels whose premultiplied colour differs clearly between two regions of one size.
    double difference(const std::string& a, const std::string& b) const
    {
        const Rect ra = images.at(a).rect, rb = images.at(b).rect;
        int        differing = 0;
        for (int y = 0; y < int(ra.h); ++y)
            for (int x = 0; x < int(ra.w); ++x) {
                const uint8_t *p = at(ra, x, y), *q = at(rb, x, y);
                int most = std::abs(p[3] - q[3]);
                for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(p[c] * p[3] - q[c] * q[3]) / 255);
                differing += most > 48;
            }
        return double(differing) / (double(ra.w) * double(ra.h));
    }
};

} // namespace

TEST(SampleArt, OnlyTheDebugRegionsKeepTheirLabels)
{
    const std::vector<std::string> debug = assetlists::readNameList(listsDir() + "debugregions.txt");
    ASSERT_FALSE(debug.empty());
    const std::set<std::string> debugNames(debug.begin(), debug.end());
    EXPECT_EQ(debugNames.size(), debug.size()) << "a name listed twice";
    std::set<std::string> boxes;
    for (const auto& region : assetlists::readRegionList(listsDir() + "regions.txt")) {
        if (region.shape != "box") continue;
        boxes.insert(region.name);
        EXPECT_EQ(debugNames.count(region.name), 1u)
            << region.atlas << " " << region.name << " is drawn as a labelled box but is not debug art";
    }
    for (const std::string& name : debug)
        EXPECT_EQ(boxes.count(name), 1u) << name << " is listed as debug art but regions.txt has no box of that name";
}

TEST(SampleArt, EveryShapeIsOneTheGeneratorDraws)
{
    for (const auto& region : assetlists::readRegionList(listsDir() + "regions.txt")) {
        const std::string problem = shapeProblem(region);
        EXPECT_EQ(problem, "") << region.atlas << " " << region.name;
    }
}

// A picture shows in every language alike: no region writes a word (two
// letters in a row) into its art, but the game's name on its logo.
TEST(SampleArt, NoPictureWritesAWordOfOneLanguage)
{
    for (const auto& region : assetlists::readRegionList(listsDir() + "regions.txt")) {
        if (!datagen::isLetterShape(region.shape) || region.shape == "logo") continue;
        bool word = false;
        for (size_t i = 0; i + 1 < region.text.size(); ++i)
            word = word || (std::isalpha(static_cast<unsigned char>(region.text[i])) &&
                            std::isalpha(static_cast<unsigned char>(region.text[i + 1])));
        EXPECT_FALSE(word) << region.name << " writes \"" << region.text << "\"";
    }
}

// The words after a shape may look like a colour: only the first word after
// the size is one.
TEST(SampleArt, RegionLinesReadColourShapeAndWords)
{
    TempDir           dir;
    const std::string path = dir.write("regions.txt", "menu a 10 20\nmenu b 10 20 abcdef disc\nmenu c 10 20 grade S+ # note\n"
                                                      "menu d 10 20 202030 caption bad facade\n");
    const auto regions = assetlists::readRegionList(path);
    ASSERT_EQ(regions.size(), 4u);
    EXPECT_EQ(regions[0].shape, "box");
    EXPECT_EQ(regions[1].colour, "abcdef");
    EXPECT_EQ(regions[1].shape, "disc");
    EXPECT_EQ(regions[2].colour, "");
    EXPECT_EQ(regions[2].shape, "grade");
    EXPECT_EQ(regions[2].text, "S+");
    EXPECT_EQ(regions[3].colour, "202030");
    EXPECT_EQ(regions[3].text, "bad facade");
}

// Each grade, badge and portrait can be told from the others of its set.
TEST(SampleArt, BadgesGradesAndPortraitsTellApart)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> sets = {
        {"menu", {"levelclear_badge_great", "levelclear_badge_bad", "levelclear_badge_none"}},
        {"menu",
         {"levelrank_40_splus", "levelrank_40_s", "levelrank_40_a", "levelrank_40_b", "levelrank_40_c", "levelrank_40_d",
          "levelrank_40_done"}},
        {"menu",
         {"levelrank_big_splus", "levelrank_big_s", "levelrank_big_a", "levelrank_big_b", "levelrank_big_c",
          "levelrank_big_d", "levelrank_big_done"}},
        {"hud",
         {"hud_portrait_celebrate", "hud_portrait_happy", "hud_portrait_hit", "hud_portrait_lowhp", "hud_portrait_stars",
          "hud_portrait_tough"}},
        {"hud", {"hud_lives_0", "hud_lives_1", "hud_lives_2", "hud_lives_3", "hud_lives_4", "hud_lives_5"}},
        {"hud", {"hud_rank_s", "hud_rank_a", "hud_rank_b", "hud_rank_c", "hud_rank_d"}},
        {"game", {"ability_placeholder", "ability_drill", "ability_spin", "ability_aerial_dash", "ability_crush",
                  "ability_super"}},
    };
    for (const auto& [atlas, names] : sets) {
        const AtlasPixels pixels(atlas);
        ASSERT_NE(pixels.png.pixels, nullptr) << atlas;
        for (size_t i = 0; i < names.size(); ++i)
            for (size_t j = i + 1; j < names.size(); ++j) {
                ASSERT_EQ(pixels.images.count(names[i]) + pixels.images.count(names[j]), 2u);
                EXPECT_GT(pixels.difference(names[i], names[j]), 0.01) << names[i] << " and " << names[j] << " look alike";
            }
    }
}

// Unflipped, every arrow points the way its drawing code expects: the tutorial
// sign's arrow up and to the right (the sign flips it towards what it labels),
// the menus' option and page arrows and the HUD's arrows to the right.
TEST(SampleArt, ArrowsPointTheWayTheirCodeExpects)
{
    struct Case {
        const char* atlas;
        const char* region;
        float       inkU, inkV;     // a point inside the arrow, as shares of the region
        float       clearU, clearV; // where its mirror image would have ink, but it has none
    };
    const Case cases[] = {
        {"hud", "hud_tutorial_arrow", 0.8f, 0.2f, 0.2f, 0.2f},
        {"hud", "hud_tutorial_page_arrow", 0.7f, 0.5f, 0.3f, 0.5f},
        {"menu", "menu_arrow", 0.7f, 0.5f, 0.3f, 0.5f},
        {"hud", "hud_offscreen_arrow", 0.6f, 0.15f, 0.4f, 0.15f},
        {"hud", "hud_go", 0.6f, 0.15f, 0.4f, 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        const AtlasPixels pixels(c.atlas);
        ASSERT_NE(pixels.png.pixels, nullptr);
        ASSERT_EQ(pixels.images.count(c.region), 1u);
        const Rect r = pixels.images.at(c.region).rect;
        EXPECT_GT(pixels.at(r, int(c.inkU * r.w), int(c.inkV * r.h))[3], 128);
        EXPECT_LT(pixels.at(r, int(c.clearU * r.w), int(c.clearV * r.h))[3], 32);
    }
}
