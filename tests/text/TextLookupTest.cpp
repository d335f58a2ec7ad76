// Text lookup in the current language and the filling of "{0}" and "{1}".

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/text/Language.h"
#include "game/text/TextLookup.h"

namespace {

// Checks lookup by id and the filling of placeholders against known texts of the tables. The
// current language is global, so the fixture selects English before and after each test, and a
// test that switches it looks texts up again to see the change. getText returns the text with its
// placeholders still in it, the variants with arguments fill them, and fillPlaceholders is also
// checked on its own, without a table.
class TextLookup : public ::testing::Test {
protected:
    void SetUp() override { chooseLanguage("en"); }
    void TearDown() override { chooseLanguage("en"); }
};

TEST_F(TextLookup, IdZeroIsEmptyInEveryLanguage)
{
    for (const LanguageRow& row : kLanguageTable) {
        chooseLanguage(std::string(row.code));
        EXPECT_EQ(getText(0), "") << row.code;
        EXPECT_EQ(getTextWith2Args(0, "a", "b"), "") << row.code;
    }
}

TEST_F(TextLookup, FillsPlaceholdersInArgumentOrder)
{
    EXPECT_EQ(getTextWith2Args(86, "2", "3"), "Level 2-3");
    // A placeholder without an argument stays visible in the text, while an argument without a
    // placeholder, as for id 5 below, is ignored.
    EXPECT_EQ(getTextWith1Arg(86, "2"), "Level 2-{1}");
    EXPECT_EQ(getText(53), "Upload Scores ({0} pending)");
    EXPECT_EQ(getTextWith1Arg(53, "1"), "Upload Scores (1 pending)");
    EXPECT_EQ(getTextWith1Arg(5, "7"), "Yes");
    EXPECT_EQ(getTextWithArgs(90, {"4"}), "4-B");
}

TEST_F(TextLookup, TranslationsPlacePlaceholdersTheirOwnWay)
{
    chooseLanguage("pt_BR");
    EXPECT_EQ(getTextWith1Arg(88, "1"), "T-1");
    EXPECT_EQ(getTextWith2Args(86, "3", "4"), "Nível 3-4");
    chooseLanguage("es_ES");
    EXPECT_EQ(getTextWith1Arg(53, "2"), "Subir puntuaciones (pendientes: 2)");
}

TEST_F(TextLookup, FollowsALanguageChange)
{
    EXPECT_EQ(getText(310), "Language");
    chooseLanguage("fr");
    EXPECT_EQ(getText(310), "Langue");
    chooseLanguage("ja");
    EXPECT_EQ(getText(148), "習得！");
}

TEST(Placeholders, OnlyTheFirstOccurrenceOfEachIsReplaced)
{
    EXPECT_EQ(fillPlaceholders("{0} and {0}", {"x"}), "x and {0}");
    // Argument 0 brings a "{1}" to the front; argument 1 replaces that one.
    EXPECT_EQ(fillPlaceholders("{0}-{1}", {"{1}", "b"}), "b-{1}");
    EXPECT_EQ(fillPlaceholders("{1} before {0}", {"a", "b"}), "b before a");
    EXPECT_EQ(fillPlaceholders("none", {"a", "b"}), "none");
    EXPECT_EQ(fillPlaceholders("{0}", {""}), "");
}

TEST_F(TextLookup, AnIdOutsideTheTableGivesNoText)
{
    // Valid ids run from 0 to kTextCount - 1, so kTextCount is the first one past the end.
    for (int id : {-1, kTextCount, 1000, INT_MIN, INT_MAX}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(getTextWith1Arg(id, "x"), "") << id;
        // The message must name the offending id; capturing anew for each id keeps an earlier
        // message from satisfying the check.
        EXPECT_NE(::testing::internal::GetCapturedStderr().find(std::to_string(id)), std::string::npos);
    }
}

} // namespace
