// The levels' compact form: the level files it writes read back as the game
// reads levels, values take their types from their text, and a line it cannot
// read is named and left out. The shipped level written in the form is the
// generator's output as it stands.

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/core/Files.h"
#include "game/level/LevelData.h"
#include "tests/support/TestSupport.h"
#include "tools/levelgen/LevelForm.h"

namespace {

std::string fileText(const std::string& path)
{
    EXPECT_TRUE(fileExists(path)) << path;
    return testing_support::readFile(path);
}

} // namespace

TEST(LevelForm, EachLineKindReadsBackWithTypedValues)
{
    const LevelFormResult r = levelXmlFromForm(
        "# a comment\n"
        "level firstStage=s1 worldIndex=2 parallaxOriginX=0.0\n"
        "level notes=\"a <b> & c\" drawSolids=false\n"
        "\n"
        "entity spikeball ball 640 -100 path=\"0000\" big=true dir=0.5   # trailing comment\n"
        "solid stage_zone s1 0 0 960 540 nextStage=s2 musicProgression=3\n"
        "brush col bg0 brush1_bg_pillar 1660 410 flipX=true\n"
        "set pair grunt 10 20\n"
        "set pair rolly 30 40\n");
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    const LevelData data = parseLevelData("t", r.xml, "");

    EXPECT_EQ(data.properties.getString("firstStage"), "s1");
    EXPECT_EQ(data.properties.getInt("worldIndex", 0), 2);
    EXPECT_FALSE(data.properties.getBool("drawSolids", true));
    ASSERT_EQ(data.entities.size(), 1u);
    const PropertyMap& ball = data.entities[0];
    EXPECT_EQ(ball.getString("type"), "spikeball");
    EXPECT_EQ(ball.getInt("y", 0), -100);
    EXPECT_EQ(ball.getString("path"), "0000"); // quoted: a string, leading zeros kept
    EXPECT_TRUE(ball.getBool("big", false));
    EXPECT_FLOAT_EQ(ball.getFloat("dir", 0.0f), 0.5f);
    ASSERT_EQ(data.solids.size(), 1u);
    EXPECT_EQ(data.solids[0].getInt("h", 0), 540);
    EXPECT_EQ(data.solids[0].getString("nextStage"), "s2");
    ASSERT_EQ(data.brushes.size(), 1u);
    EXPECT_EQ(data.brushes[0].getString("brushID"), "brush1_bg_pillar");
    ASSERT_EQ(data.enemySets.count("pair"), 1u);
    ASSERT_EQ(data.enemySets.at("pair").size(), 2u);
    EXPECT_EQ(data.enemySets.at("pair")[1].getString("type"), "rolly");

    // Types as written, and text escaped for XML.
    EXPECT_NE(r.xml.find(R"(name="parallaxOriginX" type="float" value="0.0")"), std::string::npos);
    EXPECT_NE(r.xml.find(R"(name="musicProgression" type="int" value="3")"), std::string::npos);
    EXPECT_NE(r.xml.find(R"(value="a &lt;b&gt; &amp; c")"), std::string::npos);
}

TEST(LevelForm, BrokenLinesAreNamedAndLeftOut)
{
    const LevelFormResult r = levelXmlFromForm("entity grunt g 1 2\n"
                                               "platform basic p 0 0 1 1\n"   // no such line kind
                                               "solid basic floor 0 480 1920\n" // too few words
                                               "solid basic half 0 4.5 10 10\n" // y not whole
                                               "entity grunt g2 1 2 speed\n"    // no key=value
                                               "entity grunt g3 1 2 name=\"open\n");
    ASSERT_EQ(r.errors.size(), 5u);
    EXPECT_EQ(r.errors[0].rfind("2: ", 0), 0u) << r.errors[0];
    EXPECT_EQ(r.errors[4].rfind("6: ", 0), 0u) << r.errors[4];
    const LevelData data = parseLevelData("t", r.xml, "");
    ASSERT_EQ(data.entities.size(), 1u);
    EXPECT_EQ(data.entities[0].getString("name"), "g");
    EXPECT_TRUE(data.solids.empty());
}

// A texture line tiles brushes over a solid written above it: the last column
// and row sit flush with the solid's far edges, from/to keep the columns to a
// span, other pairs go on each brush, and a side under one step gets a tile.
TEST(LevelForm, TextureLinesTileBrushesOverANamedSolid)
{
    const LevelFormResult r = levelXmlFromForm("solid basic ledge 100 400 200 180 palette=1\n"
                                               "solid basic post 500 300 40 60\n"
                                               "texture ledge brush1_texture_rock 80\n"
                                               "texture ledge brush1_texture_brick 80 from=0 to=150 hflip=true\n"
                                               "texture post brush1_texture_brick 80\n");
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    const LevelData data = parseLevelData("t", r.xml, "");
    ASSERT_EQ(data.solids.size(), 2u);

    struct Tile {
        const char* id;
        int         x, y;
        bool        hflip;
    };
    const Tile tiles[] = {
        {"brush1_texture_rock", 100, 400, false},  {"brush1_texture_rock", 180, 400, false},
        {"brush1_texture_rock", 220, 400, false},  {"brush1_texture_rock", 100, 480, false},
        {"brush1_texture_rock", 180, 480, false},  {"brush1_texture_rock", 220, 480, false},
        {"brush1_texture_rock", 100, 500, false},  {"brush1_texture_rock", 180, 500, false},
        {"brush1_texture_rock", 220, 500, false},  {"brush1_texture_brick", 100, 400, true},
        {"brush1_texture_brick", 100, 480, true},  {"brush1_texture_brick", 100, 500, true},
        {"brush1_texture_brick", 500, 300, false},
    };
    ASSERT_EQ(data.brushes.size(), std::size(tiles));
    for (size_t i = 0; i < std::size(tiles); ++i) {
        const PropertyMap& b = data.brushes[i];
        EXPECT_EQ(b.getString("brushID"), tiles[i].id) << i;
        EXPECT_EQ(b.getString("brushLayer"), "texture") << i;
        EXPECT_EQ(b.getInt("x", -1), tiles[i].x) << i;
        EXPECT_EQ(b.getInt("y", -1), tiles[i].y) << i;
        EXPECT_EQ(b.getBool("hflip", false), tiles[i].hflip) << i;
    }
    EXPECT_EQ(data.brushes[1].getString("name"), "ledge_180_400");
}

TEST(LevelForm, TextureLinesNeedASolidAboveAStepAndASpanOnIt)
{
    const LevelFormResult r = levelXmlFromForm("texture floor brush1_texture_rock 80\n" // floor not yet written
                                               "solid basic floor 0 560 960 80\n"
                                               "texture floor brush1_texture_rock\n"       // no step
                                               "texture floor brush1_texture_rock 0\n"     // step not above zero
                                               "texture floor brush1_texture_rock 80 from=960\n" // span off the solid
                                               "texture floor brush1_texture_rock 80 to=x\n"
                                               "texture floor brush1_texture_rock 80 hflip\n");
    ASSERT_EQ(r.errors.size(), 6u);
    EXPECT_EQ(r.errors[0].rfind("1: ", 0), 0u) << r.errors[0];
    EXPECT_EQ(r.errors[5].rfind("7: ", 0), 0u) << r.errors[5];
    EXPECT_TRUE(parseLevelData("t", r.xml, "").brushes.empty());
}

// Every level kept in the form is in data/levels exactly as the form writes it.
TEST(LevelForm, ShippedLevelsAreTheFormsOutput)
{
    const std::string forms = testing_support::sourceDir() + "/tools/levelgen/levels";
    const auto        names = listDirectory(forms, "lvl");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const LevelFormResult r = levelXmlFromForm(fileText(forms + "/" + name));
        EXPECT_TRUE(r.errors.empty()) << name;
        const std::string id = name.substr(0, name.size() - 4);
        EXPECT_EQ(fileText(testing_support::sourceDir() + "/data/levels/" + id + ".xml"), r.xml) << id;
    }
}
