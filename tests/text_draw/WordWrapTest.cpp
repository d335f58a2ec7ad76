// Word wrap on real faces: the monospaced slot 0 makes widths countable in
// characters (c = one advance); slot 3 is the CJK face.

#include <string>
#include <vector>

#include "engine/text/WordWrap.h"
#include "tests/text_draw/TextFixture.h"

namespace {

using Lines = std::vector<std::string>;

constexpr float kSize = 20.0f;

class WordWrapTest : public TextFixture {
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        c = textWidth("x", 0, kSize);
        ASSERT_GT(c, 5.0f);
        ASSERT_FLOAT_EQ(textWidth("xxxxxxxxxx", 0, kSize), 10 * c) << "the fixture needs a monospaced slot 0";
    }
    // Room for n characters and half of one more.
    float room(float n) const { return (n + 0.5f) * c; }

    float c = 0.0f;
};

TEST_F(WordWrapTest, LatinTable)
{
    struct Case {
        const char* name;
        std::string text;
        float       characters; // width in characters; <= 0 passes the width as is
        Lines       expected;
    };
    const Case cases[] = {
        {"empty text", "", 10, {}},
        {"zero width keeps everything", "a b\nc", 0, {"a b\nc"}},
        {"negative width keeps everything", "a b\nc", -3, {"a b\nc"}},
        {"fits", "short text", 20, {"short text"}},
        {"break at a space keeps the trailing space", "aaa bbb", 5, {"aaa ", "bbb"}},
        {"leading spaces dropped", "   lead", 10, {"lead"}},
        {"final break adds no empty line", "ab\n", 10, {"ab"}},
        {"one break is one empty line", "\n", 10, {""}},
        {"breaks in a row", "a\n\n\nb", 10, {"a", "", "", "b"}},
        {"long word fills the line first", "ab cdefghij", 5, {"ab cd", "efghi", "j"}},
        {"long word on an empty line", "abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"a character wider than the line", "ab", 0.4f, {"a", "b"}},
        {"break after a slash", "either/or", 7, {"either/", "or"}},
        {"break after a hyphen", "well-known fact", 6, {"well-", "known ", "fact"}},
        {"no break before a short end of a word", "hold to lock-on.", 14, {"hold to ", "lock-on."}},
        {"no break after a short start of a word", "an e-mail", 6, {"an ", "e-mail"}},
        {"slash that starts a token", "a//bc-def", 4, {"a/", "/bc-", "def"}},
        {"tabs are word characters", "a\tb c", 3, {"a\tb ", "c"}},
        {"invalid UTF-8 ends the text", std::string("ab cd\xFF" "ef gh"), 20, {"ab cd"}},
        {"cut-off sequence ends the text", std::string("ab \xE6\x97"), 20, {"ab "}},
        {"a NUL ends the text", std::string("ab cd\0ef gh", 11), 20, {"ab cd"}},
    };
    for (const Case& k : cases) {
        const float width = k.characters > 0 ? room(k.characters) : k.characters;
        EXPECT_EQ(wrapText(k.text, 0, kSize, width), k.expected) << k.name;
    }
}

TEST_F(WordWrapTest, NoLineIsWiderThanTheWidthUnlessOneCharacter)
{
    const std::string text = "Chain hits into combos for a style score, and clear levels graded S+ to D. "
                             "Dash through robots, shoot, and super-beam the boss/its minions.";
    for (float width : {60.0f, 133.0f, 250.0f, 601.0f}) {
        std::string joined;
        for (const std::string& line : wrapText(text, 1, 24.0f, width)) {
            joined += line;
            // Trailing spaces stay in a line and may hang past the width unseen.
            const std::string ink = line.substr(0, line.find_last_not_of(' ') + 1);
            if (ink.size() > 1) {
                EXPECT_LE(textWidth(ink, 1, 24.0f), width) << "[" << line << "]";
            }
        }
        EXPECT_EQ(joined, text) << "wrapping only drops leading spaces, and this text has none after breaks";
    }
}

TEST_F(WordWrapTest, TokensEndAfterSlashAndHyphen)
{
    const std::string text = "a//bc-def  \n\nx-ray";
    TextWrapper wrapper(text, 0, kSize, 100.0f);
    std::vector<std::pair<int, std::string>> tokens;
    WrapToken t;
    while (wrapper.nextToken(t)) tokens.push_back({t.kind, text.substr(size_t(t.start), size_t(t.length))});
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "a/"}, {1, "/bc-"}, {1, "def"}, {3, "  "}, {4, "\n\n"}, {1, "x-ray"}};
    EXPECT_EQ(tokens, expected);
}

TEST_F(WordWrapTest, CjkBreaksBetweenAnyTwoCharacters)
{
    const float w = textWidth("日", 3, kSize);
    ASSERT_FLOAT_EQ(textWidth("日本語", 3, kSize), 3 * w);
    const float room3 = 3.5f * w;
    EXPECT_EQ(wrapText("日本語のテキストです", 3, kSize, room3), (Lines{"日本語", "のテキ", "ストで", "す"}));
    // The ideographic space is wide, not a space: it breaks like any other.
    EXPECT_EQ(wrapText("日本\u3000語です", 3, kSize, room3), (Lines{"日本\u3000", "語です"}));
    // Korean (Hangul) and fullwidth forms too.
    EXPECT_EQ(wrapText("한국어한국어", 3, kSize, room3), (Lines{"한국어", "한국어"}));
    // Latin words before CJK text break at their space, then the CJK run fills.
    const Lines mixed = wrapText("ok 日本語です", 3, kSize, room3);
    ASSERT_GE(mixed.size(), 2u);
    for (const std::string& line : mixed) EXPECT_LE(textWidth(line, 3, kSize), room3) << line;
}

// A NUL ends a text where it is drawn, so it ends it where it is wrapped and
// measured too: no line holds words that would not show, and a text broken into
// lines draws what it draws whole.
TEST_F(WordWrapTest, ANulEndsTheTextForWrapMeasureAndDrawingAlike)
{
    struct Case {
        int         slot;
        std::string text;
    };
    const Case cases[] = {
        {1, std::string("AVATAR To Wave\0and words that never show", 41)},
        {3, std::string("日本語のテキスト\0です", 30)},
        {1, std::string("\0nothing at all", 15)},
    };
    for (const Case& k : cases) {
        const std::string shown = k.text.substr(0, k.text.find('\0'));
        SCOPED_TRACE(shown);
        EXPECT_EQ(textWidth(k.text, k.slot, kSize), textWidth(shown, k.slot, kSize));
        for (float width : {60.0f, 1000.0f})
            EXPECT_EQ(wrapText(k.text, k.slot, kSize, width), wrapText(shown, k.slot, kSize, width));
        drawText(batch, k.text, Vec2(0, 0), k.slot, kSize, 0, colourWhite);
        const int quads = pendingQuads();
        batch->flushPending();
        drawText(batch, shown, Vec2(0, 0), k.slot, kSize, 0, colourWhite);
        EXPECT_EQ(quads, pendingQuads());
        batch->flushPending();
    }
    // Lines after the NUL are no more drawn than words after it.
    drawTextLines(batch, std::string("ab\0cd\nef", 8), Vec2(0, 0), 1, kSize, 0, colourWhite, 1.0f);
    EXPECT_EQ(pendingQuads(), 2);
}

TEST(WideCodepoints, Ranges)
{
    struct Case {
        uint32_t cp;
        bool     wide;
    };
    const Case cases[] = {
        {'a', false},   {0x2FFF, false}, {0x3000, true},  {0x30FF, true},  {0x3100, false}, {0x4E00, true},
        {0x9FAF, true}, {0x9FB0, false}, {0xFF01, true},  {0xFF5E, true},  {0xFF65, true},  {0xFFDC, true},
        {0xFFE0, true}, {0xFFE7, false}, {0xFFEE, true},  {0xAC00, true},  {0xD7A3, true},  {0x1100, true},
        {0x11FF, true}, {0x3130, true},  {0x318F, true},  {0xA960, true},  {0xA97F, true},  {0xD7B0, true},
        {0xD7FF, true}, {0x0416, false}, {0x1200, false}, {0xA980, false},
    };
    for (const Case& k : cases) EXPECT_EQ(isWideCodepoint(k.cp), k.wide) << std::hex << k.cp;
}

} // namespace
