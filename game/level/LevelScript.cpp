/*
 * Splits level script text into lines of words, bracketed lists and named values without knowing
 * any command. The text parser cuts out each line, strips its comment and passes it to the line
 * parser, which breaks it into tokens and sorts them by their shape. Lists are stored apart from
 * the items, which refer to them by index, and the accessors follow those indexes with range
 * checks, so a reader can ask for an item that is not there.
 */
#include "game/level/LevelScript.h"

#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"

namespace {

// listAt() returns a reference, so its empty answer needs an object that outlives the call.
const ScriptLine kEmptyLine;

std::vector<std::string> tokensOf(const std::string& line)
{
    std::vector<std::string> tokens;
    std::string              current;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!current.empty()) tokens.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) tokens.push_back(std::move(current));
    return tokens;
}

void reportBracket(const char* what, const std::string& sourceName, int32_t lineNumber)
{
    logError("Level script %s line %d: %s", sourceName.empty() ? "(text)" : sourceName.c_str(),
             lineNumber, what);
}

} // namespace

int32_t ScriptLine::size() const { return int32_t(items.size()); }

std::string ScriptLine::text(int32_t i) const
{
    if (i < 0 || i >= size()) return std::string();
    return items[size_t(i)].text;
}

int32_t ScriptLine::intAt(int32_t i) const { return toInt(text(i)); }

bool ScriptLine::isList(int32_t i) const
{
    if (i < 0 || i >= size()) return false;
    const int32_t list = items[size_t(i)].list;
    // The index is checked against lists as well, because the members are public and a line can be
    // put together by hand.
    return list >= 0 && list < int32_t(lists.size());
}

const ScriptLine& ScriptLine::listAt(int32_t i) const
{
    if (!isList(i)) return kEmptyLine;
    return lists[size_t(items[size_t(i)].list)];
}

int32_t ScriptLine::namedInt(const std::string& key, int32_t defaultValue) const
{
    auto it = named.find(key);
    if (it == named.end()) return defaultValue;
    return toInt(it->second.text);
}

ScriptLine parseScriptLine(const std::string& line, const std::string& sourceName, int32_t lineNumber)
{
    ScriptLine                     result;
    result.sourceLine                     = lineNumber;
    const std::vector<std::string> tokens = tokensOf(line);
    const size_t                   count  = tokens.size();

    // Reads a list whose "[" stands at index open; returns the index to go on
    // from (the "]" or, when there is none, the "[" itself).
    auto readList = [&](size_t open, ScriptItem& item) {
        ScriptLine list;
        size_t     close = open + 1;
        while (close < count && tokens[close] != "]") ++close;
        size_t resume = open;
        if (close < count) {
            // Everything between the brackets is stored as a plain word, so a further "[" or a
            // "key:" in there has no special meaning.
            for (size_t k = open + 1; k < close; ++k) list.items.push_back({tokens[k], -1});
            // The caller's loop steps past the "]". In "go [ a b ] 3" the list opens at token 1
            // and closes at 4, so reading goes on at 5 with "3".
            resume = close;
        } else {
            reportBracket("'[' without ']' gives an empty list", sourceName, lineNumber);
        }
        item.text.clear();
        // Taken before the push, so it is the index the new list is about to get.
        item.list = int32_t(result.lists.size());
        result.lists.push_back(std::move(list));
        return resume;
    };

    for (size_t i = 0; i < count; ++i) {
        const std::string& token = tokens[i];
        if (token == "[") {
            ScriptItem item;
            i = readList(i, item);
            result.items.push_back(std::move(item));
        } else if (token.back() == ':') {
            const std::string key = token.substr(0, token.size() - 1);
            ScriptItem        value;
            // The next token becomes the value whatever it looks like, even another "key:". A key
            // at the end of the line keeps an empty value.
            if (i + 1 < count) {
                ++i;
                if (tokens[i] == "[") i = readList(i, value);
                else value.text = tokens[i];
            }
            // A repeated key replaces the earlier value.
            result.named[key] = std::move(value);
        } else {
            if (token == "]") reportBracket("']' without '[' reads as a word", sourceName, lineNumber);
            result.items.push_back({token, -1});
        }
    }
    return result;
}

LevelScript parseLevelScript(const std::string& text, const std::string& sourceName)
{
    LevelScript script;
    size_t      start      = 0;
    int32_t     lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        ++lineNumber;
        std::string line = text.substr(start, end - start);
        const size_t comment = line.find('#');
        // The cut is made at the first "#" even inside a word, and before tokens are formed, so
        // brackets in a comment are not reported.
        if (comment != std::string::npos) line.resize(comment);
        ScriptLine parsed = parseScriptLine(line, sourceName, lineNumber);
        // Only items count here, so a line with nothing but named values is dropped. Its number is
        // still used up, which keeps sourceLine equal to the line in the file.
        if (parsed.size() > 0) script.push_back(std::move(parsed));
        start = end + 1;
    }
    return script;
}
