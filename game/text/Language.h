#pragma once
// Which of the 11 languages the game shows: the saved setting when there is one,
// else the supported language that matches the user's locale, else English.
// Holds the current language's code and table; the text lookup reads the table,
// the font choice and the language menu read the code. Main thread only.
//
// The saved code is matched exactly (a code that is no row shows English and
// stays saved as it was); only the system's locale is matched by its language
// prefix, so "pt-PT" shows Brazilian Portuguese and "zh-HK" Simplified Chinese.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "game/tables/TextTables.h"

struct LanguageRow {
    std::string_view code; // "en", "fr" ... "zh_TW"
    const UiText*    table;
};

inline constexpr int kLanguageCount = 11;
using LanguageTable          = std::array<LanguageRow, kLanguageCount>;

// Row 0, English, is the fallback wherever nothing matches; the order decides
// which row a bare language prefix finds ("pt" -> "pt_BR", "zh" -> "zh_CN").
inline constexpr LanguageTable kLanguageTable = {{
    {"en", &kUiTextEn},
    {"fr", &kUiTextFr},
    {"de", &kUiTextDe},
    {"it", &kUiTextIt},
    {"es_ES", &kUiTextEsES},
    {"pt_BR", &kUiTextPtBR},
    {"ru", &kUiTextRu},
    {"ja", &kUiTextJa},
    {"ko", &kUiTextKo},
    {"zh_CN", &kUiTextZhCN},
    {"zh_TW", &kUiTextZhTW},
}};

// Sets the current language from the saved code (SaveData::language; empty
// means the system decides). Logs "Locale is %s" and "Locale Map is %s".
void chooseLanguage(const std::string& savedLanguage);

std::string currentLanguageCode(); // empty before the first chooseLanguage
std::string defaultLanguageCode(); // "en"
// The current table; English before the first chooseLanguage, so a text asked
// for too early reads in English rather than crashing.
const UiText& currentUiText();

// The row whose code equals the code exactly; row 0 when none does.
const LanguageRow& findLanguageRow(const std::string& code);
// The code a locale name written with "_" maps to: exact, else by the language
// before the first "_", else "en".
std::string matchSupportedLanguage(const std::string& name);
// The user's locale mapped to a code of the table.
std::string systemLocaleName();

// The two questions put to the system, in the order asked: the user's locale
// name ("en-US"), then the user-interface language and country. Each writes a
// name of the form language "-" country into out and returns true, or fails.
bool queryUserDefaultLocaleName(std::string& out);
bool queryUserLanguageAndCountry(std::string& out);

// Replaces the system's answers (tests); an empty function restores the
// system's own query.
using LocaleQuery = std::function<bool(std::string& out)>;
void setLocaleQueries(LocaleQuery userDefaultLocaleName, LocaleQuery userLanguageAndCountry);
