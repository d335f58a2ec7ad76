// Rules every language's table keeps: complete, placeholders as in English,
// line breaks only in Japanese and short enough, shared texts equal.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <utf8proc.h>

#include "game/text/Language.h"

// Names the language in test output instead of the row's bytes.
void PrintTo(const LanguageRow& row, std::ostream* os) { *os << row.code; }

namespace {

// Ids whose Japanese text may be broken into lines (tutorial pages, dialogue
// lines, one-liners).
const std::set<int> kJapaneseBrokenIds = {184, 186, 188, 193, 194, 195, 196, 197, 198, 199, 200, 202, 204,
                                          239, 240, 243, 245, 246, 252, 253, 254, 258, 262, 263, 265, 266,
                                          268, 272, 275, 278, 280, 281, 282, 285, 290, 291, 293, 294, 295,
                                          296, 297, 298, 299, 300, 301, 302, 303, 304, 305, 306, 307};

// Returns each piece from a "{" to the next "}", sorted, so that a translation may put "{1}"
// before "{0}" and still compare equal to English. Repeats are kept: a placeholder used twice
// differs from one used once.
std::vector<std::string> placeholdersOf(const std::string& text)
{
    std::vector<std::string> found;
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        const std::size_t close = text.find('}', at);
        // A "{" that is never closed adds nothing to the result.
        if (close != std::string::npos) found.push_back(text.substr(at, close - at + 1));
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Code points of valid UTF-8; -1 when the text is not valid UTF-8.
long codePointCount(const std::string& text)
{
    auto*         bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    long          count = 0;
    while (left > 0) {
        utf8proc_int32_t       cp = 0;
        const utf8proc_ssize_t n  = utf8proc_iterate(bytes, left, &cp);
        // utf8proc_iterate gives a negative value for a malformed sequence. Stopping at zero as
        // well guarantees that each pass of the loop moves forward.
        if (n <= 0) return -1;
        bytes += n;
        left -= n;
        ++count;
    }
    return count;
}

// Gives one line more than there are breaks, so "a\nb" gives two and a text without a break gives
// one. A break at the very start or end shows up as an empty line, which the line test below
// rejects.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t              start = 0;
    for (std::size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

class EachTable : public ::testing::TestWithParam<LanguageRow> {};

TEST_P(EachTable, HoldsPlainTextsWithTheEnglishPlaceholders)
{
    const UiText& table   = *GetParam().table;
    const UiText& english = kUiTextEn;
    // Fatal, because the loop below indexes up to kTextCount - 1 and would read past the end of a
    // shorter table.
    ASSERT_EQ(table.size(), size_t(kTextCount));
    EXPECT_EQ(table[0], "");
    for (int id = 0; id < kTextCount; ++id) {
        const std::string& text = table[id];
        SCOPED_TRACE("id " + std::to_string(id) + ": \"" + text + "\"");
        EXPECT_GE(codePointCount(text), 0) << "not valid UTF-8";
        EXPECT_EQ(placeholdersOf(text), placeholdersOf(english[id]));
        EXPECT_EQ(text.find('%'), std::string::npos) << "looks like a printf specifier";
        // front and back are undefined on an empty string. Empty texts are allowed here and are
        // judged by the check against English below.
        if (!text.empty()) {
            EXPECT_NE(text.front(), ' ');
            EXPECT_NE(text.back(), ' ');
            EXPECT_NE(text.back(), '\n');
        }
        // A text the English table has is translated, never left out.
        if (!english[id].empty()) {
            // The rule works one way only: a table may hold a text where English is empty, as
            // Japanese does for id 148.
            EXPECT_FALSE(text.empty());
        }
    }
}

TEST_P(EachTable, BreaksLinesOnlyInJapaneseWithinTheLineLength)
{
    const bool japanese = GetParam().code == "ja";
    for (int id = 0; id < kTextCount; ++id) {
        const std::string& text = (*GetParam().table)[id];
        // Only texts with a break are held to the line length; one without a break may be longer
        // and passes here.
        if (text.find('\n') == std::string::npos) continue;
        SCOPED_TRACE("id " + std::to_string(id) + ": \"" + text + "\"");
        // Fatal, so a table in another language stops at its first broken text instead of also
        // reporting the Japanese rules.
        ASSERT_TRUE(japanese) << "only Japanese texts carry line breaks";
        EXPECT_TRUE(kJapaneseBrokenIds.count(id)) << "a text that is drawn unwrapped";
        const auto lines = splitLines(text);
        EXPECT_GE(lines.size(), 2u);
        EXPECT_LE(lines.size(), 4u);
        for (const auto& line : lines) {
            // The length is in code points, not bytes: "習得！" counts as 3 although it takes 9
            // bytes. Malformed UTF-8 counts as -1 and passes here; the test above catches it.
            EXPECT_LE(codePointCount(line), kJapaneseLineLength) << line;
            EXPECT_FALSE(line.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EachTable, ::testing::ValuesIn(kLanguageTable),
                         [](const auto& info) {
                             std::string name(info.param.code);
                             // Test names may not hold underscores, so "pt_BR" becomes "ptBR". The
                             // names must also stay distinct, which they do as long as no two
                             // codes differ only by an underscore.
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

TEST(TextTables, OnlyTheLevelNamesScoreLabelsAndNoticesCarryPlaceholders)
{
    for (int id = 0; id < kTextCount; ++id) {
        const auto found = placeholdersOf(kUiTextEn[id]);
        std::vector<std::string> expected;
        // "{0}" is added before "{1}" to match the sorted order of placeholdersOf. Id 86 expects
        // both, id 87 only "{0}", and an id outside the lists expects none. A new English text
        // with a placeholder needs its id here.
        if (id == 53 || id == 54 || (id >= 86 && id <= 90) || id == 322 || id == 325 || id == 326) expected.push_back("{0}");
        if (id == 86 || id == 89) expected.push_back("{1}");
        EXPECT_EQ(found, expected) << "id " << id;
    }
}

TEST(TextTables, SharedTextsAreEqualInEveryLanguage)
{
    for (const LanguageRow& row : kLanguageTable) {
        SCOPED_TRACE(std::string(row.code));
        EXPECT_EQ((*row.table)[89], kUiTextEn[89]);
        // These ids hold the names of the languages, each in its own language, so they must read
        // the same whichever table is current. The two checks after the loop pin the first and the
        // last of them.
        for (int id = 311; id <= 321; ++id) EXPECT_EQ((*row.table)[id], kUiTextEn[id]) << "id " << id;
    }
    EXPECT_EQ(kUiTextEn[311], "English");
    EXPECT_EQ(kUiTextEn[321], "繁體中文");
}

TEST(TextTables, TheAbilityTrailingTextIsJapaneseOnly)
{
    for (int id : {148, 151, 154, 157, 160}) {
        for (const LanguageRow& row : kLanguageTable) {
            // The other languages must keep these ids empty, English included, which is why the
            // completeness test does not object to the gap.
            EXPECT_EQ((*row.table)[id], row.code == "ja" ? "習得！" : "") << row.code << " id " << id;
        }
    }
}

TEST(TextTables, GivenTranslationsStandAsWritten)
{
    struct Case {
        int         id;
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        {86, "ru", "Уровень {0}-{1}"},
        {86, "ko", "스테이지 {0}-{1}"},
        {88, "fr", "{0}-D"},
        {88, "pt_BR", "T-{0}"},
        {90, "pt_BR", "C-{0}"},
        {53, "de", "Punktzahl hochladen ({0} ausstehend)"},
        {53, "ja", "スコアをアップロード ({0}件待機中)"},
        {53, "zh_TW", "上傳分數 ({0} 個待處理)"},
        {54, "fr", "Envoyer les scores ({0} en attente)"},
        {1, "zh_CN", "继续"},
        {2, "zh_CN", "继续游戏"},
        {3, "zh_CN", "复活并继续"},
        {310, "it", "Lingua"},
        {310, "zh_CN", "语言"},
    };
    for (const Case& c : cases) {
        // Compares the raw table text, placeholders unfilled, so both the wording and the place of
        // "{0}" are pinned: French has "{0}-D" for id 88 where Portuguese has "T-{0}".
        EXPECT_EQ((*findLanguageRow(c.code).table)[c.id], c.text) << c.code << " id " << c.id;
    }
}

} // namespace
