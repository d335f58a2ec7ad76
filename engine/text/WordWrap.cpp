#include "engine/text/WordWrap.h"

#include <algorithm>

#include <utf8proc.h>

#include "engine/text/Font.h"

namespace {

struct CodepointRange {
    uint32_t first, last; // inclusive
};

// A hyphen is a place to break only inside a word long enough on both sides:
// "well-/known" breaks, "lock-on." and "e-mail" do not, so no line ends in a
// stub or starts with one (letters and digits counted, as a typesetter does).
constexpr int kLettersBeforeHyphen = 2;
constexpr int kLettersAfterHyphen = 3;

// U+FFE7 sits inside the fullwidth signs but is not one.
constexpr uint32_t kNotWide = 0xFFE7;
constexpr CodepointRange kWideRanges[] = {
    {0x3000, 0x30FF}, // CJK symbols and punctuation (with the ideographic space), kana
    {0x4E00, 0x9FAF}, // CJK unified ideographs
    {0xFF01, 0xFF5E}, // fullwidth ASCII forms
    {0xFFE0, 0xFFEE}, // fullwidth signs
    {0xFF65, 0xFFDC}, // halfwidth katakana and Hangul
    {0xAC00, 0xD7A3}, // Hangul syllables
    {0x1100, 0x11FF}, // Hangul jamo
    {0x3130, 0x318F}, // Hangul compatibility jamo
    {0xA960, 0xA97F}, // Hangul jamo extended A
    {0xD7B0, 0xD7FF}, // Hangul jamo extended B
};

// Bytes of the UTF-8 character at text[at], 0 when it is not valid or a NUL:
// the text ends there, as it ends where the font kit draws it.
int characterLength(const std::string& text, size_t at, uint32_t* codepoint)
{
    if (at >= text.size()) return 0;
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                                                utf8proc_ssize_t(text.size() - at), &cp);
    if (n <= 0 || cp == 0) return 0;
    *codepoint = uint32_t(cp);
    return int(n);
}

bool isLetterOrDigit(uint32_t codepoint)
{
    switch (utf8proc_category(utf8proc_int32_t(codepoint))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
        return true;
    default:
        return false;
    }
}

// Letters and digits in text[from, to), or in the run of them that starts at
// from when to is npos (counting stops at limit).
int lettersIn(const std::string& text, size_t from, size_t to, int limit)
{
    int count = 0;
    for (size_t at = from; at < std::min(to, text.size()) && count < limit;) {
        uint32_t  cp = 0;
        const int n = characterLength(text, at, &cp);
        if (n == 0) break;
        at += size_t(n);
        if (isLetterOrDigit(cp)) {
            ++count;
        } else if (to == std::string::npos) {
            break;
        }
    }
    return count;
}

WrapTokenKind kindOf(uint32_t codepoint)
{
    if (codepoint == ' ') return WrapTokenKind::Space;
    if (codepoint == '\n') return WrapTokenKind::Newline;
    if (isWideCodepoint(codepoint)) return WrapTokenKind::Wide;
    return WrapTokenKind::Word;
}

} // namespace

bool isWideCodepoint(uint32_t codepoint)
{
    if (codepoint == kNotWide) return false;
    for (const CodepointRange& r : kWideRanges) {
        if (codepoint >= r.first && codepoint <= r.last) return true;
    }
    return false;
}

TextWrapper::TextWrapper(const std::string& text_, int slot_, float size_, float maxWidth_)
    : text(&text_), slot(slot_), size(size_), maxWidth(maxWidth_)
{
}

bool TextWrapper::nextToken(WrapToken& out)
{
    const std::string& s = *text;
    while (size_t(position) < s.size()) {
        const int32_t at = position;
        uint32_t cp = 0;
        const int n = characterLength(s, size_t(at), &cp);
        if (n == 0) {
            // Invalid UTF-8 or a NUL: the text ends here.
            position = int32_t(s.size());
            break;
        }
        position += n;
        const auto kind = int32_t(kindOf(cp));
        bool       breaksAfter = kind == int32_t(WrapTokenKind::Word) && cp == '/';
        if (cp == '-' && pendingToken.length > 0 && pendingToken.kind == kind && kind == int32_t(WrapTokenKind::Word)) {
            const size_t start = size_t(pendingToken.start);
            breaksAfter = lettersIn(s, start, size_t(at), kLettersBeforeHyphen) >= kLettersBeforeHyphen &&
                          lettersIn(s, size_t(position), std::string::npos, kLettersAfterHyphen) >= kLettersAfterHyphen;
        }
        if (pendingToken.length == 0) {
            // A "/" or "-" that starts a token does not end it.
            pendingToken = WrapToken{kind, at, n};
            continue;
        }
        if (pendingToken.kind != kind) {
            out = pendingToken;
            pendingToken = WrapToken{kind, at, n};
            return true;
        }
        pendingToken.length += n;
        if (breaksAfter) {
            out = pendingToken;
            pendingToken = WrapToken{0, position, 0};
            return true;
        }
    }
    if (pendingToken.length > 0) {
        out = pendingToken;
        pendingToken = WrapToken{0, position, 0};
        return true;
    }
    return false;
}

bool TextWrapper::fits(const std::string& candidate) const { return textWidth(candidate, slot, size) <= maxWidth; }

void TextWrapper::addByCharacters(std::string rest)
{
    while (!rest.empty()) {
        size_t fitting = 0; // bytes of the longest prefix that fits
        size_t end = 0;
        int    count = 0;
        bool   overflow = false;
        while (end < rest.size()) {
            uint32_t cp = 0;
            const int n = characterLength(rest, end, &cp);
            end += size_t(n > 0 ? n : 1);
            ++count;
            if (!fits(line + rest.substr(0, end))) {
                overflow = true;
                break;
            }
            fitting = end;
        }
        if (!overflow) {
            line += rest;
            return;
        }
        // Every line holds at least one character, however wide.
        const size_t take = (count == 1 && line.empty()) ? end : fitting;
        lines.push_back(line + rest.substr(0, take));
        line.clear();
        rest.erase(0, take);
    }
}

void TextWrapper::addToken(const WrapToken& token)
{
    const std::string piece = text->substr(size_t(token.start), size_t(token.length));
    switch (WrapTokenKind(token.kind)) {
    case WrapTokenKind::Newline:
        for (size_t i = 0; i < piece.size(); ++i) {
            lines.push_back(line);
            line.clear();
        }
        break;
    case WrapTokenKind::Space:
        // Spaces never start a line; at its end they stay.
        if (!line.empty()) line += piece;
        break;
    case WrapTokenKind::Word:
        if (fits(line + piece)) {
            line += piece;
        } else if (!fits(piece)) {
            addByCharacters(piece);
        } else {
            lines.push_back(line);
            line = piece;
        }
        break;
    case WrapTokenKind::Wide:
        addByCharacters(piece);
        break;
    }
}

std::vector<std::string> TextWrapper::run()
{
    WrapToken token;
    while (nextToken(token)) addToken(token);
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> wrapText(const std::string& text, int slot, float size, float maxWidth)
{
    if (text.empty()) return {};
    if (!(maxWidth > 0.0f)) return {text};
    return TextWrapper(text, slot, size, maxWidth).run();
}
