/*
 * Opens a font from memory with FreeType and turns single glyphs into pixel boxes and grey
 * coverage. The calls build on each other: open() once, then load() to scale an outline and
 * measure it, then render() to draw that same outline. Between load() and render() the glyph lives
 * in the face's one glyph slot, so another load() replaces it. The font's bytes are not copied and
 * must outlive the object, as must the library.
 */
#include "platform/fontkit/OutlineFace.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_OUTLINE_H

namespace fontkit {
namespace {

constexpr long kPixel = 64;                 // 26.6 fixed point
constexpr long kFixedOne = 65536;           // 16.16 fixed point
constexpr long kMaxGlyphOffset = 1L << 20;  // pixels; a glyph placed further from its pen is damaged
constexpr long kMaxGlyphExtent = 1L << 15;  // pixels; larger boxes fit no atlas

// Division in C++ rounds towards zero, so negatives need their own case: -65 gives -2, where plain
// division would give -1.
long floorPixel(long v) { return v >= 0 ? v / kPixel : -((-v + kPixel - 1) / kPixel); }
long ceilPixel(long v) { return -floorPixel(-v); }

} // namespace

OutlineFace::~OutlineFace()
{
    if (face_) FT_Done_Face(face_);
}

bool OutlineFace::open(FT_LibraryRec_* library, const uint8_t* data, size_t size)
{
    // FT_Long is 32 bits on some platforms, so a larger size would be cut in the call below.
    if (!library || !data || size == 0 || size > size_t(std::numeric_limits<FT_Long>::max())) return false;
    library_ = library;
    if (FT_New_Memory_Face(library, data, FT_Long(size), 0, &face_) != 0) {
        face_ = nullptr;
        return false;
    }
    // The face stays open on these refusals; the destructor closes it.
    if (!FT_IS_SCALABLE(face_) || face_->units_per_EM == 0 || face_->num_glyphs <= 0) return false;
    ascender_ = face_->ascender;
    descender_ = face_->descender;
    lineGap_ = face_->height - (face_->ascender - face_->descender);
    // The caller divides by this height, so it must be positive.
    return ascender_ - descender_ > 0;
}

unsigned OutlineFace::glyphIndex(uint32_t codepoint) const
{
    return face_ ? FT_Get_Char_Index(face_, FT_ULong(codepoint)) : 0;
}

bool OutlineFace::load(unsigned glyph, float scale, GlyphBox* box)
{
    loaded_ = false;
    *box = GlyphBox();
    // Written this way round so that NaN is refused too.
    if (!face_ || !(scale > 0.0f)) return false;
    // Unscaled and unhinted: the font's own ideas of pixel sizes never move the
    // glyph away from the layout's scale.
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM) != 0) return false;
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    box->advance = float(slot->metrics.horiAdvance) * scale;
    if (!std::isfinite(box->advance)) return false;

    // Font units to 26.6 pixels.
    const double fixed = double(scale) * double(kPixel) * double(kFixedOne);
    // The matrix takes 16.16 numbers: a scale of 0.01 is 0.64 in 26.6 units per font unit, stored
    // as 41943.
    if (!(fixed < double(std::numeric_limits<int32_t>::max()))) return false;
    FT_Matrix matrix{FT_Fixed(fixed), 0, 0, FT_Fixed(fixed)};
    FT_Outline_Transform(&slot->outline, &matrix);
    loaded_ = true;
    // A space, for example: loaded, with an advance and an empty box.
    if (slot->outline.n_points == 0) return true;

    FT_BBox cbox;
    FT_Outline_Get_CBox(&slot->outline, &cbox);
    const long x0 = floorPixel(cbox.xMin), y0 = floorPixel(cbox.yMin);
    const long x1 = ceilPixel(cbox.xMax), y1 = ceilPixel(cbox.yMax);
    // These limits also keep the conversions to int below in range.
    if (std::labs(x0) > kMaxGlyphOffset || std::labs(y1) > kMaxGlyphOffset || x1 - x0 > kMaxGlyphExtent ||
        y1 - y0 > kMaxGlyphExtent) {
        loaded_ = false;
        return false;
    }
    box->left = int(x0);
    // Outlines have y upward and the box has it downward: a top edge 10 pixels above the baseline
    // becomes -10.
    box->top = int(-y1);
    box->width = int(x1 - x0);
    box->height = int(y1 - y0);
    originX_ = x0 * kPixel;
    originY_ = y0 * kPixel;
    return true;
}

bool OutlineFace::render(uint8_t* pixels, int stride, const GlyphBox& box)
{
    if (!loaded_ || box.width <= 0 || box.height <= 0) return false;
    FT_Outline& outline = face_->glyph->outline;
    // Moves the box's lower-left corner to the origin, where the bitmap begins. The offsets are
    // then zeroed so that a second render does not move the outline again.
    FT_Outline_Translate(&outline, -originX_, -originY_);
    originX_ = originY_ = 0;
    // The rasteriser writes straight into the caller's rectangle and clips to it.
    FT_Bitmap target;
    FT_Bitmap_Init(&target);
    target.rows = unsigned(box.height);
    target.width = unsigned(box.width);
    // A positive pitch puts the top row first, and the atlas stride skips the neighbouring glyphs.
    target.pitch = stride;
    target.buffer = pixels;
    target.num_grays = 256;
    target.pixel_mode = FT_PIXEL_MODE_GRAY;
    return FT_Outline_Get_Bitmap(library_, &outline, &target) == 0;
}

} // namespace fontkit
