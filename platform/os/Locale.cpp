#include "platform/os/Locale.h"

#include <cstdlib>

namespace os {

std::string localeNameFromPosix(const std::string& value)
{
    // language[_territory][.codeset][@modifier]: the codeset and the modifier say
    // nothing about the language.
    std::string name = value.substr(0, value.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return {};
    for (char& c : name) {
        if (c == '_') c = '-';
    }
    return name;
}

std::string userLocaleName()
{
    // An empty variable counts as unset, as the C library treats it.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && value[0] != '\0') return localeNameFromPosix(value);
    }
    return {};
}

} // namespace os
