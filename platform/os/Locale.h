#pragma once
// The user's locale as the operating system reports it, for the game's choice of
// language. On Linux this is the POSIX locale of messages: the first non-empty
// of LC_ALL, LC_MESSAGES and LANG, with its codeset (".UTF-8") and modifier
// ("@euro") cut off. "C" and "POSIX" name no language and count as none.
// The name comes back in the form language "-" country ("pt-BR"), or the bare
// language when the locale names no country ("ja").

#include <string>

namespace os {

// The user's locale name, or the empty text when the environment names none.
std::string userLocaleName();

// One POSIX locale value ("pt_BR.UTF-8@euro") turned into a locale name
// ("pt-BR"); empty for "", "C", "POSIX" and their codeset forms ("C.UTF-8").
std::string localeNameFromPosix(const std::string& value);

} // namespace os
