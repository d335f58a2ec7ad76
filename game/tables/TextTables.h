#pragma once
// The user-interface texts of the 11 languages: one constant table per language,
// each holding the same 329 text ids, compiled into the program. Each language
// lives in its own source file, TextTables<Language>.cpp, laid out line for line
// like the others (the text of id N stands on the same line in every file), so
// two languages can be read side by side.
//
// Texts are plain UTF-8: no markup, no escapes, no printf specifiers. The only
// special sequences are the placeholders "{0}" and "{1}", filled by the text
// lookup, and, in Japanese only, line breaks that keep a text's lines within
// kJapaneseLineLength characters.
//
// Code never names a table: it asks the lookup (game/text/TextLookup.h) for the
// current language's text of an id.

#include <array>
#include <cstddef>
#include <string>

inline constexpr int kTextCount          = 329;
inline constexpr int kJapaneseLineLength = 20; // code points per line of a broken Japanese text

using UiText = std::array<std::string, kTextCount>;

// Builds a table from one language's literals; the array reference makes a
// missing or extra text a compile error.
UiText makeUiText(const char* const (&texts)[kTextCount]);

extern const UiText kUiTextEn;
// The English literals behind kUiTextEn. Constant-initialised, so tables built
// during static initialisation in other files may read them (the UiText itself
// may not be built yet).
extern const char* const kUiTextEnLiterals[kTextCount];
extern const UiText kUiTextFr;
extern const UiText kUiTextDe;
extern const UiText kUiTextIt;
extern const UiText kUiTextEsES;
extern const UiText kUiTextPtBR;
extern const UiText kUiTextRu;
extern const UiText kUiTextJa;
extern const UiText kUiTextKo;
extern const UiText kUiTextZhCN;
extern const UiText kUiTextZhTW;
