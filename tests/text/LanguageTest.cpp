// Choosing the language: the saved code exactly, else the user's locale by its
// language, else English; and the locale read from the POSIX environment.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/text/Language.h"
#include "platform/os/Locale.h"
#include "tests/support/TestSupport.h"

using testing_support::ScopedEnv;
using testing_support::TempDir;

namespace {

// Drives chooseLanguage with scripted locale queries and checks the code, the table and the log
// text that come out. The two helpers make the two kinds of query, one that succeeds with a fixed
// name and one that fails; setLocaleQueries installs a pair that is asked in order when the saved
// code is empty. Queries and current language are global, so the fixture resets both after each
// test. The environment test installs no queries and goes through the real one, and the last test
// checks the name conversion by itself.
LocaleQuery answer(const std::string& name)
{
    return [name](std::string& out) {
        out = name;
        return true;
    };
}

bool noAnswer(std::string&) { return false; }

class LanguageChoice : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Without this a later test that installs no queries would get the scripted answers
        // instead of the environment.
        setLocaleQueries({}, {});
        chooseLanguage("en");
    }

    // The two log lines of one choice.
    std::string chooseAndLog(const std::string& saved)
    {
        TempDir dir;
        openLog(dir.file("log.txt"));
        chooseLanguage(saved);
        // The log is closed before it is read back, so the text is complete; the folder goes away
        // only after the contents are in the returned string.
        closeLog();
        return testing_support::readFile(dir.file("log.txt"));
    }
};

TEST_F(LanguageChoice, SavedLanguageWinsOverTheSystem)
{
    setLocaleQueries(answer("fr-FR"), noAnswer);
    EXPECT_EQ(chooseAndLog("ja"), "Locale is ja\nLocale Map is ja\n");
    EXPECT_EQ(currentLanguageCode(), "ja");
    // Comparing addresses shows that the table itself is current, not another with equal texts.
    EXPECT_EQ(&currentUiText(), &kUiTextJa);
}

TEST_F(LanguageChoice, SavedCodesMatchOnlyExactly)
{
    setLocaleQueries(answer("ja-JP"), noAnswer);
    // A saved code that matches no row gives English at once: the system's ja-JP is not consulted.
    // The first log line keeps the code as saved, the second shows what it became.
    EXPECT_EQ(chooseAndLog("xx"), "Locale is xx\nLocale Map is en\n");
    // Near misses in region or case are not repaired. A saved "pt" ends at "en", although a system
    // locale "pt-PT" leads to "pt_BR".
    for (const char* saved : {"pt", "en_US", "PT_BR", "zh"}) {
        chooseLanguage(saved);
        EXPECT_EQ(currentLanguageCode(), "en") << saved;
        EXPECT_EQ(&currentUiText(), &kUiTextEn);
    }
}

TEST_F(LanguageChoice, SystemLocaleMapsToTheTable)
{
    const struct {
        const char* locale;
        const char* code;
    } cases[] = {
        {"en-US", "en"},    {"en-GB", "en"},    {"fr-CA", "fr"},    {"de-AT", "de"},    {"it-IT", "it"},
        {"pt-BR", "pt_BR"}, {"pt-PT", "pt_BR"}, {"es-ES", "es_ES"}, {"es-MX", "es_ES"}, {"ru-RU", "ru"},
        {"ja-JP", "ja"},    {"ko-KR", "ko"},    {"zh-CN", "zh_CN"}, {"zh-TW", "zh_TW"}, {"zh-HK", "zh_CN"},
        {"zh-SG", "zh_CN"}, {"zh", "zh_CN"},    {"ja", "ja"},       {"nl-NL", "en"},    {"", "en"},
    };
    // A system locale is matched by language when its region has no row: "es-MX" gives "es_ES".
    // Chinese goes to "zh_CN" except for "zh-TW", and a query that succeeds with an empty name
    // still gives English.
    for (const auto& c : cases) {
        setLocaleQueries(answer(c.locale), noAnswer);
        // Both log lines carry the mapped code here, so "pt-PT" is logged as "pt_BR" twice, unlike
        // an unknown saved code.
        EXPECT_EQ(chooseAndLog(""), std::string("Locale is ") + c.code + "\nLocale Map is " + c.code + "\n")
            << c.locale;
        EXPECT_EQ(currentLanguageCode(), c.code) << c.locale;
        EXPECT_EQ(currentUiText()[310], (*findLanguageRow(c.code).table)[310]);
    }
}

TEST_F(LanguageChoice, SecondQueryAnswersWhenTheFirstFails)
{
    setLocaleQueries(noAnswer, answer("de-DE"));
    chooseLanguage("");
    EXPECT_EQ(currentLanguageCode(), "de");

    setLocaleQueries(noAnswer, noAnswer);
    chooseLanguage("");
    EXPECT_EQ(currentLanguageCode(), "en");
}

TEST_F(LanguageChoice, ChoosingAgainSwitchesTheTable)
{
    chooseLanguage("ko");
    EXPECT_EQ(currentLanguageCode(), "ko");
    chooseLanguage("zh_TW");
    EXPECT_EQ(currentLanguageCode(), "zh_TW");
    EXPECT_EQ(&currentUiText(), &kUiTextZhTW);
    EXPECT_EQ(defaultLanguageCode(), "en");
}

// The environment as the game reads it on Linux, through the real query.
TEST_F(LanguageChoice, ReadsThePosixLocaleInOrder)
{
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* code;
    } cases[] = {
        {nullptr, nullptr, "pt_BR.UTF-8", "pt_BR"},
        {nullptr, nullptr, "pt_PT.UTF-8", "pt_BR"},
        {"", "", "fr_CA.UTF-8", "fr"}, // empty variables count as unset
        {"ja_JP.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "ja"},
        {nullptr, "zh_TW.UTF-8", "en_US.UTF-8", "zh_TW"},
        {nullptr, "zh_HK.UTF-8", nullptr, "zh_CN"},
        {nullptr, nullptr, "de_DE@euro", "de"},
        {nullptr, nullptr, "sr_RS.UTF-8@latin", "en"},
        {nullptr, nullptr, "ko_KR.eucKR", "ko"},
        {"C", nullptr, "fr_FR.UTF-8", "en"}, // LC_ALL decides even when it names no language
        {nullptr, "POSIX", "ru_RU.UTF-8", "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "en"},
    };
    // A null stands for an unset variable and "" for one that is set but empty; both must be
    // passed over in favour of the next variable.
    for (const auto& c : cases) {
        // The overrides last for one pass of the loop, so no case sees the variables of the one
        // before. Null is swapped for "" because a std::string cannot be built from a null
        // pointer.
        ScopedEnv lcAll("LC_ALL", c.lcAll ? c.lcAll : "", c.lcAll == nullptr);
        ScopedEnv lcMessages("LC_MESSAGES", c.lcMessages ? c.lcMessages : "", c.lcMessages == nullptr);
        ScopedEnv lang("LANG", c.lang ? c.lang : "", c.lang == nullptr);
        chooseLanguage("");
        EXPECT_EQ(currentLanguageCode(), c.code)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST(Locale, PosixValuesBecomeLocaleNames)
{
    // The encoding after "." and the modifier after "@" are dropped and "_" becomes "-". "C" and
    // "POSIX" name no language and give an empty name, even with an encoding attached.
    EXPECT_EQ(os::localeNameFromPosix("pt_BR.UTF-8"), "pt-BR");
    EXPECT_EQ(os::localeNameFromPosix("de_DE@euro"), "de-DE");
    EXPECT_EQ(os::localeNameFromPosix("ja"), "ja");
    EXPECT_EQ(os::localeNameFromPosix("C"), "");
    EXPECT_EQ(os::localeNameFromPosix("POSIX"), "");
    EXPECT_EQ(os::localeNameFromPosix("C.UTF-8"), "");
    EXPECT_EQ(os::localeNameFromPosix(""), "");
}

} // namespace
