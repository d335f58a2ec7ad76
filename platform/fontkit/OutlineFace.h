#pragma once
// One scalable face read by FreeType from bytes that the caller keeps alive:
// glyph look-up, metrics in font units, and glyph outlines rasterised
// into a caller's alpha bitmap. FreeType is built and fuzzed for untrusted
// fonts, so nothing here trusts an offset of the file; a face or glyph FreeType
// refuses reads as absent. Owned by the stash's face record.
//
// Watch for:
// - Glyphs load unscaled (font units) and are scaled here, so the pixel size is
//   exactly size / (ascender - descender), whatever the font asks of hinting or
//   whole-pixel sizes.
// - Kerning is not read here: PairKerning reads it with HarfBuzz.

#include <cstddef>
#include <cstdint>

// FreeType's handles, so that its headers stay inside the kit.
struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace fontkit {

// A glyph's box in whole pixels, y down from the baseline, and its advance.
struct GlyphBox {
    int   left = 0;   // from the pen to the box's left edge
    int   top = 0;    // from the baseline to the box's top edge (negative above it)
    int   width = 0;  // 0 for a glyph without ink
    int   height = 0;
    float advance = 0.0f; // pixels
};

class OutlineFace {
public:
    OutlineFace() = default;
    ~OutlineFace();
    OutlineFace(const OutlineFace&) = delete;
    OutlineFace& operator=(const OutlineFace&) = delete;

    // Reads face 0 of data (a font or a collection). False when FreeType refuses
    // it or it is no scalable face with a usable line height.
    bool open(FT_LibraryRec_* library, const uint8_t* data, size_t size);

    // Font units.
    int ascender() const { return ascender_; }
    int descender() const { return descender_; } // negative: below the baseline
    int lineGap() const { return lineGap_; }

    // 0 (the missing-glyph box) when the face has no glyph for the code point.
    unsigned glyphIndex(uint32_t codepoint) const;
    // Loads the glyph at scale (pixels per font unit) and measures it. False
    // when FreeType cannot load it (a damaged glyph); the loaded outline stays
    // ready for render.
    bool     load(unsigned glyph, float scale, GlyphBox* box);
    // Rasterises the glyph of the last successful load into width x height
    // pixels at pixels (rows stride bytes apart, top row first). Writes no byte
    // outside that rectangle.
    bool     render(uint8_t* pixels, int stride, const GlyphBox& box);

private:
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_*    face_ = nullptr;
    int             ascender_ = 0;
    int             descender_ = 0;
    int             lineGap_ = 0;
    bool            loaded_ = false;
    long            originX_ = 0, originY_ = 0; // 26.6 pixels: the box's bottom-left
};

} // namespace fontkit
