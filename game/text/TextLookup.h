#pragma once
// The current language's text of a text id, with the placeholders "{0}" and
// "{1}" filled by argument texts. No other code holds translated text: it keeps
// ids and asks here when it builds or draws a label. A text fetched before a
// change of language stays in the old language; whoever keeps it rebuilds it.
//
// Each argument replaces only the first occurrence of its placeholder, in
// argument order, on the text as the earlier arguments left it; a placeholder
// without an argument stays in the text, an argument without one is dropped.
// Main thread only.

#include <string>
#include <vector>

std::string getText(int id);
std::string getTextWith1Arg(int id, const std::string& first);
std::string getTextWith2Args(int id, const std::string& first, const std::string& second);
std::string getTextWithArgs(int id, const std::vector<std::string>& args);
// An id outside 0..kTextCount - 1 gives the empty text and a logged error.
std::string formatText(int id, const std::vector<std::string>& args);

// The placeholder filling of formatText on any text.
std::string fillPlaceholders(std::string text, const std::vector<std::string>& args);
