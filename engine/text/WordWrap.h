#pragma once
// Word wrap for every script of the game: Chinese, Japanese and Korean text
// breaks between any two characters; other text breaks at spaces, after "/",
// after a "-" with at least two letters before it and three after it in the
// word (never "lock-" / "on."), and inside a word only when the word alone is
// wider than a line. Widths come from textWidth of the candidate line in the
// given font slot and size, so the face's own advances and kerning decide every
// break.
// Text is decoded with utf8proc; a NUL or an invalid UTF-8 sequence ends the
// text there, as it ends the text the font kit draws, so no line holds what
// would not be drawn.

#include <cstdint>
#include <string>
#include <vector>

enum class WrapTokenKind : int32_t { Word = 1, Wide = 2, Space = 3, Newline = 4 };

struct WrapToken {
    int32_t kind = 0;   // WrapTokenKind
    int32_t start = 0;  // byte offset in the text
    int32_t length = 0; // bytes; 0 = no token
};

// The state of one wrapping run, made and discarded inside wrapText.
class TextWrapper {
public:
    TextWrapper(const std::string& text, int slot, float size, float maxWidth);

    std::vector<std::string> run();
    // The next token; false when the text is used up (or turns invalid).
    bool nextToken(WrapToken& out);

private:
    void addToken(const WrapToken& token);
    void addByCharacters(std::string rest);
    bool fits(const std::string& candidate) const;

    const std::string*       text;
    int32_t                  slot;
    float                    size;
    float                    maxWidth;
    std::vector<std::string> lines;
    int32_t                  position = 0;
    WrapToken                pendingToken;
    std::string              line;
};

std::vector<std::string> wrapText(const std::string& text, int slot, float size, float maxWidth);
// CJK ideographs and punctuation, kana, Hangul and fullwidth forms.
bool isWideCodepoint(uint32_t codepoint);
