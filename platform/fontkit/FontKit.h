#pragma once
// The font-atlas kit: TrueType and OpenType-CFF faces loaded from memory,
// read and rasterised with FreeType into one alpha atlas, laid out as textured quads
// and handed to a render backend that the program supplies. The kit owns the
// atlas bitmap and the glyph cache; the backend owns the texture.
//
// Watch for:
// - Glyphs are cached per face, code point, size (tenths of a pixel) and blur;
//   an atlas reset drops the glyphs of every face.
// - The backend's update is called with the dirty rectangle before any quads
//   that use it are handed to draw.
// - When a glyph does not fit, the kit flushes its queued quads, reports
//   kErrorAtlasFull to the error handler (which may expand or reset the atlas)
//   and tries that glyph once more; a glyph that still does not fit is skipped.
// - Text is UTF-8; a NUL or an invalid sequence ends the text there.
// - The pen moves by each glyph's advance rounded to whole pixels, plus the
//   pair's kerning (from the face's GPOS "kern" feature or its "kern" table,
//   read with HarfBuzz) and the spacing rounded together; drawing, bounds and
//   centring all lay text out the same way, so they agree to the pixel.
// - Font files are untrusted: a buffer that is not a well-formed font (or
//   collection, face 0 used) is refused, and a glyph that FreeType cannot load
//   is reported (kErrorDamagedGlyph) and drawn as one without ink.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fontkit {

// Alignment bits of the current state.
enum Align : int {
    kAlignLeft = 1,
    kAlignCentre = 2,
    kAlignRight = 4,
    kAlignTop = 8,
    kAlignMiddle = 16,
    kAlignBottom = 32,
    kAlignBaseline = 64,
};

// Codes passed to the error handler.
enum ErrorCode : int {
    kErrorAtlasFull = 1,       // value: the glyph's code point
    kErrorScratchFull = 2,     // value: bytes asked for
    kErrorStatesOverflow = 3,  // value: the stack depth
    kErrorStatesUnderflow = 4, // value: 0
    kErrorDamagedGlyph = 5,    // value: the glyph's code point; reported once per size and blur
};

inline constexpr int kInvalidFont = -1;
inline constexpr int kMaxStates = 20;

// The program's side of the kit. Every function gets `user` back.
struct RenderBackend {
    void* user = nullptr;
    // A texture of width x height (also called again for another size).
    bool (*create)(void* user, int width, int height) = nullptr;
    // The atlas was expanded or reset to width x height.
    bool (*resize)(void* user, int width, int height) = nullptr;
    // rect = x0, y0, x1, y1 of the atlas bitmap (alpha, one byte per pixel,
    // row stride = atlas width) changed since the last update.
    void (*update)(void* user, const int rect[4], const uint8_t* bitmap) = nullptr;
    // count vertices of triangles: positions and texture coordinates as x, y
    // pairs, colours packed with r in the lowest byte.
    void (*draw)(void* user, const float* positions, const float* texCoords, const uint32_t* colours,
                 int count) = nullptr;
    void (*destroy)(void* user) = nullptr;
};

struct StashParams {
    int           width = 512;
    int           height = 512;
    bool          topLeftOrigin = true; // y grows downward
    RenderBackend backend;
};

using ErrorHandler = void (*)(void* user, int code, int value);

struct VerticalMetrics {
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineHeight = 0.0f;
};

struct TextBounds {
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
};

class Stash;

// Null when the backend's create fails or the size is not positive.
Stash* createStash(const StashParams& params);
// Calls the backend's destroy and frees every face's buffer.
void   deleteStash(Stash* stash);

void setErrorHandler(Stash* stash, ErrorHandler handler, void* user);

// Adds face 0 of the font in data (the stash takes the buffer). The face id, or
// kInvalidFont when the data is not a font the kit can read.
int addFont(Stash* stash, const std::string& name, std::vector<uint8_t> data);
// The same for bytes that owner keeps alive (a read-only file mapping, say);
// the stash holds owner until the stash is deleted. The bytes are never written.
int addFontMemory(Stash* stash, const std::string& name, const uint8_t* data, size_t size,
                  std::shared_ptr<const void> owner);
int findFont(const Stash* stash, const std::string& name);
// Whether the face maps the code point to a glyph of its own (not the missing-glyph box).
bool hasGlyph(Stash* stash, int font, uint32_t codepoint);
// Whether data holds a well-formed sfnt font or a collection with a well-formed
// face 0 (offset tables inside the buffer, the tables a rasteriser needs present).
bool isReadableFont(const uint8_t* data, size_t size);
// The kit reads face 0 of a collection. This returns the collection with the
// given face listed first (and the old first face in its place), so that face is
// the one read; other data, and faces that do not exist, come back unchanged.
std::vector<uint8_t> moveFaceToFront(std::vector<uint8_t> collection, int face);

// Current state.
void pushState(Stash* stash);
void popState(Stash* stash);
void clearState(Stash* stash);
void setFont(Stash* stash, int font);
void setSize(Stash* stash, float size);
void setColour(Stash* stash, uint32_t colour);
void setAlign(Stash* stash, int align);
void setSpacing(Stash* stash, float spacing);
void setBlur(Stash* stash, float blur);

// Draws text [text, end) (end null: up to the terminating zero) at (x, y);
// returns the pen's x after the last glyph.
float drawText(Stash* stash, float x, float y, const char* text, const char* end = nullptr);
// Bounds of the text laid out at (x, y); returns its advance.
float textBounds(Stash* stash, float x, float y, const char* text, const char* end, TextBounds* bounds);
VerticalMetrics verticalMetrics(Stash* stash);

// Grows the atlas keeping every cached glyph. Sizes smaller than the current one
// are raised to it.
bool expandAtlas(Stash* stash, int width, int height);
// Empties the atlas at the given size; every cached glyph of every face is dropped.
bool resetAtlas(Stash* stash, int width, int height);
void atlasSize(const Stash* stash, int* width, int* height);
const uint8_t* atlasBitmap(const Stash* stash);
// Glyphs in the cache, all faces.
int  cachedGlyphCount(const Stash* stash);
// Glyphs rasterised since the stash was made (cache misses).
int64_t rasterisedGlyphCount(const Stash* stash);

// One UTF-8 step: decodes the character at text (bytes up to end), stores its
// code point and returns its byte length; 0 at the end, at a NUL or at an invalid sequence.
int decodeUtf8(const char* text, const char* end, uint32_t* codepoint);

} // namespace fontkit
