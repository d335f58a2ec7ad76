#pragma once
// Fonts and text drawing. A Font is one face in the shared font stash (see
// FontStash.h); the asset store loads every face at start-up and puts the debug
// face and the current language's three faces into the four font slots, through
// which the rest of the game draws and measures text. Text is UTF-8; a NUL or
// an invalid sequence ends it, for drawing, measuring and wrapping alike.
// Positions and sizes are in the units of the batch's current transform; glyphs
// land on whole units, and the program never rounds text positions itself.
// A slot without a usable font draws nothing and measures as empty.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Colour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/text/FontStash.h"

class ResourcePack;
class SpriteBatch;

// Alignment flags of FontStyle (none: left and top). Horizontal: centre wins
// over right. Vertical: middle wins over bottom, bottom over baseline.
inline constexpr int kTextCentre = 1;
inline constexpr int kTextRight = 2;
inline constexpr int kTextMiddle = 4;
inline constexpr int kTextBottom = 8;
inline constexpr int kTextBaseline = 16;

inline constexpr int kFontSlotCount = 4;   // 0 the debug face, 1..3 the language's faces
inline constexpr int kDebugFontSlot = 0;
inline constexpr int kFontStashKey = 0;     // every font shares this stash
inline constexpr float kDebugTextSize = 16.0f;  // units at scale 1
inline constexpr float kDebugTextOversample = 2.0f; // rasterised at twice the size shown

struct FontStyle {
    float   size = 12.0f;         // pixels
    Colour  colour = colourWhite;
    int32_t flags = 0;            // kText* alignment bits
    float   spacing = 0.0f;       // extra advance between glyphs
    float   blur = 0.0f;          // pixels

    FontStyle() = default;
    FontStyle(float size_, Colour colour_, int flags_, float spacing_)
        : size(size_), colour(colour_), flags(flags_), spacing(spacing_)
    {
    }
    static FontStyle ofSize(float size) { return FontStyle(size, colourWhite, 0, 0.0f); }
};

struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f; // negative: below the baseline
    float lineHeight = 0.0f;
};

// One face of the shared stash. Made by the asset store; not copied around.
class Font {
public:
    // Adds fileName of the pack under fontName to the stash of key: a plain file
    // is mapped read-only (the stash keeps the mapping), an archive member is
    // read into a buffer the stash owns. False (and logged) when the file is
    // missing, is not a font or there is no stash; the font then draws nothing.
    bool        load(ResourcePack* pack, const std::string& fileName, const std::string& fontName,
                     SpriteBatch* batch, int key);
    bool        isLoaded() const { return stash != nullptr && fontId >= 0; }

    void        applyStyle(const FontStyle& style) const;
    // Returns the pen's x after the last glyph.
    float       drawText(SpriteBatch* batch, const std::string& text, Vec2 position, const FontStyle& style) const;
    float       drawTextColoured(SpriteBatch* batch, const std::string& text, Vec2 position, float size,
                                 Colour colour) const;
    Rect        textBounds(const std::string& text, Vec2 position, const FontStyle& style) const;
    FontMetrics verticalMetrics(const FontStyle& style) const;

    FontStash*  stash = nullptr;
    int32_t     fontId = fontkit::kInvalidFont;
};

// The kit's alignment for FontStyle flags.
int fontKitAlign(int flags);

// The font slots (0..3); null when empty. Slots outside 0..3 read as empty.
Font* fontInSlot(int slot);
void  setFontInSlot(int slot, Font* font);

// The text functions of the game. The text goes into the batch of the call
// (under its transform); a null batch leaves the stash's last one.
float       drawTextWithFont(SpriteBatch* batch, const std::string& text, Vec2 position, const Font* font,
                             float size, int flags, Colour colour);
float       drawText(SpriteBatch* batch, const std::string& text, Vec2 position, int slot, float size, int flags,
                     Colour colour);
// One drawText per line ("\n" separated; an empty last piece is dropped), each
// line aligned on its own, lines textLineHeight · lineSpacing apart.
void        drawTextLines(SpriteBatch* batch, const std::string& text, Vec2 position, int slot, float size,
                          int flags, Colour colour, float lineSpacing);
float       textLineHeight(int slot, float size);
// (width, bottom) of the text laid out left and top aligned at (0, 0).
Vec2        measureText(const std::string& text, int slot, float size);
float       textWidth(const std::string& text, int slot, float size);
// What one text draw puts on the screen, for tests that check where texts
// land: the text, its size (asked and as the batch's transform scales it),
// its colour, and the corners of its layout box (from the pen's start to its
// end, without the trailing spaces of a left-aligned text, by the line's
// height; ink that overhangs the pen is left out) after the batch's
// transform, clockwise from the top-left of the unturned box.
struct DrawnText {
    std::string text;
    float       size = 0.0f;
    float       screenSize = 0.0f;
    Colour      colour;
    Vec2        corners[4];
};
using TextDrawObserver = std::function<void(const DrawnText&)>;
// Called for every non-empty text drawTextWithFont and drawText draw, before
// its glyphs go to the batch, and afterDraw (when given) once they are there;
// an empty observer stops both. Tests and tools only: it measures every text
// it sees.
void setTextDrawObserver(TextDrawObserver observer, std::function<void()> afterDraw = {});

// Debug overlay text: slot 0 at an effective size of 16·scale, rasterised at
// twice that under a half-scale transform.
float       drawFontText(SpriteBatch* batch, const std::string& text, Vec2 position, float scale, Colour colour);
Rect        measureFontText(SpriteBatch* batch, const std::string& text, Vec2 position, float scale);
