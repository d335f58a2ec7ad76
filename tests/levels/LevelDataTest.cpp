// Level files: property blocks with their four types, the object lists, enemy
// sets, the level's own settings, and what a broken or missing file gives.

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include "engine/core/Files.h"
#include "game/level/LevelData.h"
#include "tests/support/TestSupport.h"

namespace {

// The texts go in unescaped, so a caller writes XML entities itself, as in "a &amp; b".
std::string property(const std::string& name, const std::string& type, const std::string& value)
{
    return "<property name=\"" + name + "\" type=\"" + type + "\" value=\"" + value + "\"/>";
}

// A level file whose "level" block holds the given properties.
std::string levelWith(const std::string& properties)
{
    return "<level><version>3</version><level>" + properties + "</level></level>";
}

// Besides plain lists this holds the odd cases: a second entity list, an enemy set without
// members, one without a name, and the set "a" given twice.
const char* const kSampleLevel = R"(<?xml version="1.0"?>
<level>
  <version>2</version>
  <level>
    <property name="firstStage" type="string" value="s1"/>
    <property name="worldIndex" type="int" value="1"/>
  </level>
  <entity>
    <entity><property name="type" type="string" value="grunt"/><property name="x" type="int" value="10"/></entity>
    <entity><property name="type" type="string" value="player_spawn"/></entity>
  </entity>
  <entity><entity><property name="type" type="string" value="ignored: only the first list counts"/></entity></entity>
  <solid>
    <solid><property name="type" type="string" value="stage_zone"/><property name="name" type="string" value="s1"/></solid>
  </solid>
  <brush><brush><property name="brushLayer" type="string" value="bg1"/></brush></brush>
  <enemyset>
    <enemyset name="a">
      <entity><property name="type" type="string" value="grunt"/></entity>
      <entity><property name="type" type="string" value="blaster"/></entity>
    </enemyset>
    <enemyset name="empty"/>
    <enemyset><entity><property name="type" type="string" value="no name"/></entity></enemyset>
    <enemyset name="a">
      <entity><property name="type" type="string" value="tank"/></entity>
      <entity><property name="type" type="string" value="rolly"/></entity>
    </enemyset>
  </enemyset>
</level>)";

} // namespace

// One block holds a property for each rule, and the getters then show which were kept. A default
// that comes back means the name is absent or has another type; any other value was parsed.
TEST(LevelFile, PropertiesKeepTheirTypeAndTheLastValueOfAName)
{
    testing::internal::CaptureStderr();
    const LevelData data = parseLevelData(
        "t", levelWith(property("f", "float", "3") + property("x", "int", "1") + property("x", "int", "-42") +
                       property("s", "string", "a &amp; b") + property("u", "colour", "red") +
                       property("i", "int", "2.9") + property("g", "float", "1.5e2xyz") + property("n", "int", "abc") +
                       "<property name=\"noval\" type=\"int\"/>"),
        "");
    const std::string log = testing::internal::GetCapturedStderr();
    const PropertyMap& p  = data.properties;
    EXPECT_EQ(data.version, 3);
    // Types are not converted on reading: "f" is stored as a float, so asking for an int gives the
    // default 7 and not 3.
    EXPECT_EQ(p.getInt("f", 7), 7);
    EXPECT_FLOAT_EQ(p.getFloat("f", 7.0f), 3.0f);
    EXPECT_EQ(p.getInt("x", 0), -42);
    EXPECT_EQ(p.getString("s", ""), "a & b");
    // A property of an unknown type is dropped whole, not kept as text, and its type is named in
    // the log.
    EXPECT_EQ(p.getString("u", "none"), "none");
    EXPECT_FALSE(p.hasType("u", PropertyType::String));
    // An int is cut at the first character that does not fit, so "2.9" gives 2. The float
    // "1.5e2xyz" likewise gives 150.
    EXPECT_EQ(p.getInt("i", 0), 2);
    EXPECT_FLOAT_EQ(p.getFloat("g", 0.0f), 150.0f);
    // Text without a number still makes a property: "n" is kept as an int of 0, so the default 5
    // is not used. Only a missing value attribute, as in "noval", leaves the property out.
    EXPECT_TRUE(p.hasType("n", PropertyType::Int));
    EXPECT_EQ(p.getInt("n", 5), 0);
    EXPECT_FALSE(p.hasType("noval", PropertyType::Int));
    EXPECT_NE(log.find("t.xml line 1"), std::string::npos) << log;
    EXPECT_NE(log.find("colour"), std::string::npos) << log;
}

TEST(LevelFile, BoolsNumbersAndHugeValuesParseWithoutOverflow)
{
    struct BoolCase {
        const char* text;
        bool        value;
    };
    // Any of these numbers other than zero is true, even one too large for 32 bits. As words,
    // "true" counts in lower case alone, and everything else is false.
    const BoolCase bools[] = {{"1", true},  {"true", true},   {"2.5", true},  {" -3", true}, {"99999999999", true},
                              {"0", false}, {"false", false}, {"yes", false}, {"", false},   {"True", false}};
    for (const BoolCase& c : bools) EXPECT_EQ(parseLevelBool(c.text), c.value) << c.text;

    struct IntCase {
        const char* text;
        int32_t     value;
        bool        ok;
    };
    // Leading spaces, a sign and trailing text are accepted, and values out of range are clamped
    // to the nearest limit. The flag tells whether a digit was found, not whether the number
    // fitted: twenty nines give INT32_MAX and still true.
    const IntCase ints[] = {{"12", 12, true},
                            {"  +7x", 7, true},
                            {"-0", 0, true},
                            {"99999999999999999999", INT32_MAX, true},
                            {"-99999999999999999999", INT32_MIN, true},
                            {"2147483648", INT32_MAX, true},
                            {"-2147483648", INT32_MIN, true},
                            {"x1", 0, false},
                            {"-", 0, false}};
    for (const IntCase& c : ints) {
        // Starts as the opposite of the expected answer, so a parser that left the flag unwritten
        // would fail the check.
        bool ok = !c.ok;
        EXPECT_EQ(parseLevelInt(c.text, &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }

    struct FloatCase {
        const char* text;
        float       value;
    };
    // The result is finite in every row: infinity and values beyond the float range become the
    // largest float of their sign, and "nan" becomes 0 like text without a number.
    const FloatCase floats[] = {{"0.25", 0.25f}, {"-1e3", -1000.0f}, {"1e300", FLT_MAX}, {"-1e300", -FLT_MAX},
                                {"inf", FLT_MAX}, {"nan", 0.0f},     {"abc", 0.0f},      {"", 0.0f}};
    for (const FloatCase& c : floats) EXPECT_EQ(parseLevelFloat(c.text), c.value) << c.text;
}

// Reads the sample level whole. The second entity list adds nothing, so two entities remain, and
// the two sets named "a" are joined in file order: 2 + 2 members, grunt to rolly.
TEST(LevelFile, ObjectListsAndEnemySetsInDocumentOrder)
{
    testing::internal::CaptureStderr();
    const LevelData data = parseLevelData("1_1", kSampleLevel, "script s1\nend\n");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(data.name, "1_1");
    EXPECT_EQ(data.version, 2);
    EXPECT_EQ(data.properties.getString("firstStage", ""), "s1");
    ASSERT_EQ(data.entities.size(), 2u);
    EXPECT_EQ(data.entities[0].getInt("x", 0), 10);
    EXPECT_EQ(data.entities[1].getString("type", ""), "player_spawn");
    ASSERT_EQ(data.solids.size(), 1u);
    ASSERT_EQ(data.brushes.size(), 1u);
    EXPECT_EQ(data.script.size(), 2u);

    ASSERT_EQ(data.enemySets.size(), 1u); // "empty" has no member, the nameless one is skipped
    const std::vector<PropertyMap>& a = data.enemySets.at("a");
    ASSERT_EQ(a.size(), 4u);
    const char* const kinds[] = {"grunt", "blaster", "tank", "rolly"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(a[i].getString("type", ""), kinds[i]);
}

// Each case has a different fault: a wrong root, unclosed elements, bytes that are no XML, and no
// text at all. All must leave the same empty level with version 1, and a message that tells them
// apart.
TEST(LevelFile, BrokenFilesGiveALevelWithOnlyItsNameAndSayWhere)
{
    struct Case {
        const char* xml;
        const char* logged;
    };
    const Case cases[] = {
        {"<other><level><property name=\"a\" type=\"int\" value=\"1\"/></level></other>", "root element"},
        {"<level><entity><entity>", "x.xml line 1"},
        {"\x01\x02\xff<level", "x.xml line"},
        {"", "missing"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        // The script is well formed and would give three lines. It must still come out empty, so a
        // level whose XML failed does not run a script without its stages and sets.
        const LevelData data = parseLevelData("x", c.xml, "script s1\nadd [ 2 grunt ]\nend\n");
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.xml << "\n" << log;
        EXPECT_EQ(data.name, "x");
        EXPECT_EQ(data.version, 1);
        EXPECT_TRUE(data.properties.empty());
        EXPECT_TRUE(data.script.empty()) << c.xml;
        EXPECT_TRUE(data.entities.empty() && data.solids.empty() && data.brushes.empty() && data.enemySets.empty());
    }

    testing::internal::CaptureStderr();
    // Here the XML itself is sound and only the version is no number, which is logged and leaves
    // the default of 1.
    const LevelData badVersion = parseLevelData("v", "<level><version>new</version></level>", "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("v.xml line 1"), std::string::npos);
    EXPECT_EQ(badVersion.version, 1);
}

// Folder and extension are stripped from the path, with either kind of slash, and the name left
// over is looked up in the data folder. That is why a path into a folder that does not exist still
// loads the file written here.
TEST(LevelFile, OnlyTheFileNameOfThePathCounts)
{
    testing_support::TempDir dir;
    dir.write("data/levels/7_7.xml", levelWith(property("firstStage", "string", "here")));
    dir.write("data/levels/7_7.txt", "script here\nend\n");
    // The data folder is shared by the whole process, so the old root has to be read before it is
    // replaced.
    const std::string oldRoot = rootPath();
    setDataFolders(dir.path());
    for (const char* path : {"7_7", "levels/7_7.xml", "/somewhere/else/7_7.xml", "C:\\games\\7_7.xml"}) {
        const LevelData data = loadLevelData(path);
        EXPECT_EQ(data.name, "7_7") << path;
        EXPECT_EQ(data.properties.getString("firstStage", ""), "here") << path;
        EXPECT_EQ(data.script.size(), 2u) << path;
    }
    testing::internal::CaptureStderr();
    const LevelData missing = loadLevelData("/x/9_9.xml");
    const std::string log   = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("9_9.xml"), std::string::npos) << log;
    EXPECT_TRUE(missing.solids.empty());
    // Puts the old root back for the tests that follow. The checks above are all EXPECT and not
    // ASSERT, so a failed one does not return before this line.
    setDataFolders(oldRoot);
}
