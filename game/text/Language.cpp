/*
 * Picks one row of the language table and keeps its code and text table as the current language
 * for the rest of the program to read. A saved code is looked up exactly, whereas an empty one
 * sends the choice through the system queries, the change of "-" to "_" and prefix matching. Until
 * chooseLanguage has run, the code is empty and the texts come from row 0.
 */
#include "game/text/Language.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "platform/os/Locale.h"

namespace {

std::string   currentCode;
const UiText* currentTable = nullptr;

// Empty unless setLocaleQueries filled them; a filled one answers in place of the system,
// including with failure.
LocaleQuery localeNameQuery;
LocaleQuery languageAndCountryQuery;

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

void chooseLanguage(const std::string& savedLanguage)
{
    const std::string code = savedLanguage.empty() ? systemLocaleName() : savedLanguage;
    logMessage("Locale is %s", code.c_str());
    const LanguageRow& row = findLanguageRow(code);
    // Both values come from the row found, not from the code asked for, so an unknown saved code
    // leaves "en" and the English table in step.
    currentTable           = row.table;
    currentCode            = std::string(row.code);
    logMessage("Locale Map is %s", currentCode.c_str());
    // The store's font choice reads the language chosen here.
    setLanguageCodeSource(&currentLanguageCode);
}

std::string currentLanguageCode() { return currentCode; }

std::string defaultLanguageCode() { return std::string(kLanguageTable[0].code); }

const UiText& currentUiText() { return currentTable ? *currentTable : *kLanguageTable[0].table; }

const LanguageRow& findLanguageRow(const std::string& code)
{
    for (const LanguageRow& row : kLanguageTable) {
        if (row.code == code) return row;
    }
    return kLanguageTable[0];
}

std::string matchSupportedLanguage(const std::string& name)
{
    for (const LanguageRow& row : kLanguageTable) {
        if (row.code == name) return std::string(row.code);
    }
    // Without a "_" the whole name is the prefix, because find gives npos. "pt_PT" gives "pt",
    // which equals no code, but "pt_BR" starts with "pt_" and is taken.
    const std::string prefix = name.substr(0, name.find('_'));
    for (const LanguageRow& row : kLanguageTable) {
        if (row.code == prefix || startsWith(row.code, prefix + "_")) return std::string(row.code);
    }
    return defaultLanguageCode();
}

std::string systemLocaleName()
{
    std::string name;
    if (!queryUserDefaultLocaleName(name) && !queryUserLanguageAndCountry(name)) name = defaultLanguageCode();
    // The table writes codes with "_", so "zh-TW" has to become "zh_TW" before it can match
    // exactly.
    std::replace(name.begin(), name.end(), '-', '_');
    return matchSupportedLanguage(name);
}

bool queryUserDefaultLocaleName(std::string& out)
{
    if (localeNameQuery) return localeNameQuery(out);
    const std::string name = os::userLocaleName();
    if (name.empty()) return false;
    out = name;
    return true;
}

bool queryUserLanguageAndCountry(std::string& out)
{
    if (languageAndCountryQuery) return languageAndCountryQuery(out);
    // Linux keeps no user-interface language apart from the locale, which the
    // first query has read already.
    return false;
}

void setLocaleQueries(LocaleQuery userDefaultLocaleName, LocaleQuery userLanguageAndCountry)
{
    localeNameQuery         = std::move(userDefaultLocaleName);
    languageAndCountryQuery = std::move(userLanguageAndCountry);
}
