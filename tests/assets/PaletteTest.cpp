// The palette file: items, lists, alpha factors, nested world palettes, repeated
// names, and lookups of what the file lacks.

#include <gtest/gtest.h>

#include "engine/assets/Palette.h"
#include "engine/core/Random.h"
#include "tests/support/TestSupport.h"

namespace {

// Wraps the body in the root element, so a test writes only the children. A failed load is
// recorded but does not stop the test: the palette is still returned, and the checks after it then
// run on whatever it holds.
Palette parse(const std::string& body)
{
    Palette palette;
    EXPECT_TRUE(Palette::loadFromText(palette, "<palette>" + body + "</palette>", "test"));
    return palette;
}

} // namespace

TEST(Palette, ItemsListsAndAlpha)
{
    const Palette p = parse(R"(
        <item name="half" colour="ff8000" alpha="0.5"/>
        <item name="over" colour="123456" alpha="2"/>
        <item name="plain" colour="00FF7f"/>
        <list name="fx" alpha="0.5">
          <item colour="010203"/><item colour="040506"/><item name="ignored" colour="070809"/>
        </list>
        <list name="faded" alpha="0.5"><item colour="ffffff" alpha="0.5"/></list>
        <item name="twice" colour="000001"/>
        <item name="twice" colour="000002"/>
        <unknown name="odd" colour="ffffff"/>)");
    // The hex pairs read as red, green and blue, so ff8000 is 255, 128, 0. Alpha is 255 x 0.5 =
    // 127.5, cut to 127 and not rounded up to 128.
    EXPECT_EQ(p.colour("half"), Colour(255, 128, 0, 127));
    // A factor above 1 stops at full opacity: 255 x 2 = 510 must neither wrap nor overflow the
    // channel.
    EXPECT_EQ(p.colour("over").a, 255);
    EXPECT_EQ(p.colour("plain"), Colour(0, 255, 127, 255));
    // The third item has a name of its own, but inside a list it is just the next entry. It counts
    // here, and the name cannot be looked up by itself.
    ASSERT_EQ(p.colourCount("fx"), 3);
    EXPECT_EQ(p.colour("fx", 0), Colour(1, 2, 3, 127));
    EXPECT_EQ(p.colour("fx", 2), Colour(7, 8, 9, 127));
    EXPECT_EQ(p.colour("faded").a, 63); // trunc(255 x 0.25)
    // The later item takes the place of the earlier one instead of joining it as a second entry.
    EXPECT_EQ(p.colour("twice"), Colour(0, 0, 2, 255));
    EXPECT_FALSE(p.hasColour("odd"));
    EXPECT_FALSE(p.hasColour("ignored"));
}

TEST(Palette, NestedPalettesAreSeparate)
{
    const Palette p = parse(R"(
        <item name="solid" colour="111111"/>
        <palette name="world2"><item name="solid" colour="222222"/></palette>
        <palette name="world3"><item name="a" colour="333333"/></palette>
        <palette name="world3"><item name="b" colour="444444"/></palette>)");
    EXPECT_EQ(p.subPalette("world2").colour("solid"), Colour(0x22, 0x22, 0x22));
    EXPECT_EQ(p.colour("solid"), Colour(0x11, 0x11, 0x11));
    EXPECT_FALSE(p.subPalette("world3").hasColour("a")) << "a repeated nested palette replaces the earlier whole";
    EXPECT_TRUE(p.subPalette("world3").hasColour("b"));
    // An unknown nested name still gives a palette that can be asked, and it does not fall back to
    // the outer "solid".
    EXPECT_FALSE(p.subPalette("world9").hasColour("solid"));
    EXPECT_FALSE(p.hasColour("world2"));
}

TEST(Palette, AbsentNamesAndEmptyListsFallBack)
{
    const Palette p = parse(R"(<list name="empty"/><item name="one" colour="0000ff"/>)");
    testing::internal::CaptureStderr();
    EXPECT_EQ(p.colour("nothing"), Palette::kMissingColour);
    // A single item acts as a list of one, so 0 is its only index; 1 is just past the end and -1
    // just before the start.
    EXPECT_EQ(p.colour("one", 1), Palette::kMissingColour);
    EXPECT_EQ(p.colour("one", -1), Palette::kMissingColour);
    EXPECT_EQ(p.randomColour("empty"), Palette::kMissingColour);
    EXPECT_EQ(p.randomColour("nothing"), Palette::kMissingColour);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(p.randomColour("one"), Colour(0, 0, 255));
}

TEST(Palette, RandomColourDrawsEveryEntry)
{
    const Palette p = parse(R"(<list name="l"><item colour="000001"/><item colour="000002"/><item colour="000003"/></list>)");
    seedRandomWith(7);
    // Indexed by the blue channel, which is 1 to 3 for the three entries; slot 0 stays unused.
    bool seen[4] = {};
    for (int i = 0; i < 200; ++i) seen[p.randomColour("l").b] = true;
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

TEST(Palette, BrokenFilesLeaveItEmpty)
{
    testing_support::TempDir dir;
    dir.write("bad.xml", "<palette><item name=");
    dir.write("noroot.xml", "<colours><item name=\"a\" colour=\"ffffff\"/></colours>");
    // Three ways to fail: XML that breaks off, well-formed XML with another root, and no file at
    // all.
    for (const char* name : {"bad.xml", "noroot.xml", "missing.xml"}) {
        Palette p;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Palette::load(p, dir.file(name))) << name;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(name), std::string::npos);
        EXPECT_TRUE(p.colours.empty() && p.palettes.empty());
    }
}
