#pragma once
// The level script as text and as data: a plain text file beside each level
// file, one command per line, words separated by blanks, "#" comments, word
// lists in "[ ... ]" (brackets stand alone as tokens, lists never nest) and
// named values "key: value". The parser knows no commands: it only splits lines
// into items, lists and named values; the interpreter reads them through the
// accessors of ScriptLine.
//
// The parser never fails. Broken brackets become words or empty lists and are
// logged with the file and line; numbers read like atoi but saturate instead of
// overflowing.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One item of a line: a plain word, or a reference to one of the line's lists.
struct ScriptItem {
    std::string text;      // the word; empty for a list reference
    int32_t     list = -1; // index into ScriptLine::lists, -1 for a word
};

// One stored line of a level script (or one bracketed list of a line, which
// holds only items).
struct ScriptLine {
    std::vector<ScriptItem>           items;
    std::map<std::string, ScriptItem> named; // "key: value" pairs; not items
    std::vector<ScriptLine>           lists;
    int32_t                           sourceLine = 0; // line number in the file, for messages

    int32_t           size() const;
    // Text of item i; empty for a list reference and past the end.
    std::string       text(int32_t i) const;
    // atoi of item i's text (saturating); 0 past the end.
    int32_t           intAt(int32_t i) const;
    bool              isList(int32_t i) const;
    // The list item i refers to; an empty line when it is none.
    const ScriptLine& listAt(int32_t i) const;
    // atoi of the named value's text (0 for a list), else the default.
    int32_t           namedInt(const std::string& key, int32_t defaultValue) const;
};

// Every line of a script that has at least one item, in file order.
using LevelScript = std::vector<ScriptLine>;

// Splits a whole script text. sourceName names the file in log lines.
LevelScript parseLevelScript(const std::string& text, const std::string& sourceName = "");
// Splits one line (no comment, no line break). Broken brackets are logged with
// the source name and line number when they are given.
ScriptLine  parseScriptLine(const std::string& line, const std::string& sourceName = "",
                            int32_t lineNumber = 0);
