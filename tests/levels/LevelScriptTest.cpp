// The level script parser: lines into words, lists and named values, and the
// accessors the interpreter reads them through.

#include <gtest/gtest.h>

#include "game/level/LevelScript.h"

namespace {

// A line written back in one canonical form: items by "|", a list as
// "[a,b]", named values after ";" as key=value or key=[...].
std::string listText(const ScriptLine& list)
{
    std::string out = "[";
    for (size_t k = 0; k < list.items.size(); ++k) out += (k ? "," : "") + list.items[k].text;
    return out + "]";
}

// Named values come out after the items wherever they stood in the line, so the expected strings
// show what was parsed but not where a name was placed.
std::string describe(const ScriptLine& line)
{
    std::string out;
    // The loop asks isList first because text() of a list item is empty, which would make a list
    // look like an empty word.
    for (int32_t i = 0; i < line.size(); ++i) {
        if (i) out += "|";
        out += line.isList(i) ? listText(line.listAt(i)) : line.text(i);
    }
    for (const auto& [key, value] : line.named) {
        out += ";" + key + "=";
        // A value with a list index of 0 or more is a list held in line.lists; a negative index
        // means a plain word in value.text.
        out += value.list >= 0 ? listText(line.lists[size_t(value.list)]) : value.text;
    }
    return out;
}

} // namespace

TEST(LevelScriptParser, SplitsLinesIntoWordsListsAndNamedValues)
{
    struct Case {
        const char* line;
        const char* expected;
    };
    // A bracket counts only as a word of its own, so "[3" and "grunt]" stay plain words. Inside an
    // open list another "[" is an ordinary item, and the first "]" closes the list. A list that is
    // never closed stays as an empty one and its words become items of the line: "x [ y" gives x,
    // [] and y. A name takes the word or list after it, or empty text at the line's end, and a
    // repeated name keeps its last value. A lone ":" is a name with empty text.
    const Case cases[] = {
        {"add_group [ 3 grunt ]", "add_group|[3,grunt]"},
        {"add_group [3 grunt]", "add_group|[3|grunt]"},
        {"wait player_enter [ door_a door_b ] repeat: 2", "wait|player_enter|[door_a,door_b];repeat=2"},
        {"[ a [ b c ] d", "[a,[,b,c]|d"},
        {"x [ y", "x|[]|y"},
        {"x ] y", "x|]|y"},
        {"add at: [ sp_a sp_b ] speed: fast", "add;at=[sp_a,sp_b];speed=fast"},
        {"add at: [ sp_a", "add|sp_a;at=[]"},
        {"add speed:", "add;speed="},
        {"add speed: slow speed: fast", "add;speed=fast"},
        {"\tadd\t\t2   grunt  ", "add|2|grunt"},
        {"add [ ] x", "add|[]|x"},
        {"a : b", "a;=b"},
        {"repeat: 3", ";repeat=3"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(parseScriptLine(c.line)), c.expected) << c.line;
}

TEST(LevelScriptParser, KeepsLinesWithItemsAndDropsCommentsAndCarriageReturns)
{
    // Of the eight lines four remain: "repeat: 3" has a named value but no items, so it is dropped
    // like a blank line. A "#" cuts even inside a word, and the last line needs no newline.
    const std::string text = "# a comment only\r\n"
                             "\r\n"
                             "script s2\r\n"
                             "wait time 2 # seconds\n"
                             "repeat: 3\n"
                             "   \t\n"
                             "add#cut [ 2 grunt ]\n"
                             "end";
    const LevelScript script = parseLevelScript(text);
    ASSERT_EQ(script.size(), 4u);
    EXPECT_EQ(describe(script[0]), "script|s2");
    EXPECT_EQ(describe(script[1]), "wait|time|2");
    EXPECT_EQ(describe(script[2]), "add");
    EXPECT_EQ(script[3].text(0), "end");

    EXPECT_TRUE(parseLevelScript("# nothing\n\n  # more\r\n").empty());
    EXPECT_TRUE(parseLevelScript("").empty());
}

TEST(LevelScriptParser, AccessorsReadPastTheEndAsEmpty)
{
    const ScriptLine line = parseScriptLine("add [ 2 grunt ] -3 +4 abc 1.5 5s 99999999999 -99999999999 n: 7 l: [ 1 ]");
    // The list counts as one item and the two named values as none: add, the list and seven words
    // make 9.
    EXPECT_EQ(line.size(), 9);
    EXPECT_TRUE(line.isList(1));
    EXPECT_EQ(line.text(1), "");
    EXPECT_EQ(line.intAt(1), 0);
    EXPECT_EQ(line.listAt(1).intAt(0), 2);
    EXPECT_EQ(line.listAt(1).text(1), "grunt");

    // Leading digits count and the rest is ignored, so 1.5 reads as 1 and 5s as 5. A word without
    // digits gives 0, and values beyond 32 bits stop at the limits.
    const int32_t numbers[] = {-3, 4, 0, 1, 5, INT32_MAX, INT32_MIN};
    for (int32_t k = 0; k < 7; ++k) EXPECT_EQ(line.intAt(2 + k), numbers[k]) << line.text(2 + k);

    // Index 9 is the first one past the end.
    for (int32_t i : {-1, 9, 100}) {
        EXPECT_EQ(line.text(i), "");
        EXPECT_EQ(line.intAt(i), 0);
        EXPECT_FALSE(line.isList(i));
        EXPECT_EQ(line.listAt(i).size(), 0);
    }
    EXPECT_FALSE(line.isList(0));
    EXPECT_EQ(line.listAt(0).size(), 0);
    EXPECT_EQ(line.namedInt("n", -1), 7);
    // The default is for a missing name only; a name that holds a list reads as 0.
    EXPECT_EQ(line.namedInt("l", -1), 0);
    EXPECT_EQ(line.namedInt("missing", -1), -1);
}

TEST(LevelScriptParser, BrokenBracketsAreLoggedWithFileAndLine)
{
    testing::internal::CaptureStderr();
    const LevelScript script = parseLevelScript("script s1\nadd [ 2 grunt\nwait ] x\n", "1_1.txt");
    const std::string log    = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("1_1.txt line 2"), std::string::npos) << log;
    EXPECT_NE(log.find("1_1.txt line 3"), std::string::npos) << log;
    EXPECT_EQ(log.find("line 1:"), std::string::npos) << log;
    // A line with a broken bracket is logged but still kept.
    ASSERT_EQ(script.size(), 3u);
    EXPECT_EQ(describe(script[1]), "add|[]|2|grunt");
}

TEST(LevelScriptParser, BinaryAndHugeInputNeverBreaksIt)
{
    std::string binary;
    // 131 is odd, so each run of 256 steps yields every byte value once, including NUL, newlines
    // and bytes that are negative where char is signed.
    for (int i = 0; i < 4096; ++i) binary += char((i * 131 + 7) % 256);
    binary += std::string(1, '\0') + " [ [ ] ] : :: key:";
    testing::internal::CaptureStderr();
    const LevelScript script = parseLevelScript(binary, "junk.txt");
    testing::internal::GetCapturedStderr();
    for (const ScriptLine& line : script) {
        // The bound includes size() itself, so each line is also read one past its end.
        for (int32_t i = 0; i <= line.size(); ++i) {
            (void)line.intAt(i);
            (void)line.listAt(i).text(0);
        }
    }
    EXPECT_FALSE(script.empty());
}
