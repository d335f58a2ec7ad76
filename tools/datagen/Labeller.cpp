/*
 * Measures text with FreeType and draws it into boxes of an image, shrinking it until it fits. The
 * constructor loads one font file, and the public drawing calls do nothing if that failed. They
 * share a path: pick a size by measuring widths, work out a baseline and a pen start, then hand
 * one line at a time to drawLine, which blends the glyphs and clips them to the box. The face
 * holds the current size as shared state, so the const measuring methods change it too, and code
 * that loads glyphs must set its own size first.
 */
#include "tools/datagen/Labeller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace datagen {
namespace {

constexpr int   kBorder = 3;                  // pixels of a placeholder's dark frame
constexpr float kLabelHeight = 22.0f;         // pixels, shrunk until the name fits
constexpr float kMinLabelHeight = 7.0f;       // pixels
constexpr float kReadableLabelHeight = 11.0f; // pixels; smaller names break into lines
constexpr float kShrinkStep = 0.5f;           // pixels
constexpr float kLineSpacing = 0.9f;          // of the line height, between paragraph lines
// Unhinted outlines keep the letters' proportions at every size, as the game's
// own text does.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

// The code points of UTF-8 text; an invalid byte reads as itself.
std::vector<int> codepoints(const std::string& text)
{
    std::vector<int> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the sequence length, and the mask keeps its payload
        // bits. For the bytes C3 97 the length is 2, the mask 0x1F leaves 3, and 3 << 6 | 0x17
        // gives 215, the multiplication sign.
        int        length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
        // A sequence cut off by the end of the text is read as a single byte, so the loop below
        // stays inside the string.
        if (i + size_t(length) > text.size()) length = 1;
        int cp = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += size_t(length);
    }
    return out;
}

std::vector<std::string> words(const std::string& text)
{
    std::istringstream       in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

} // namespace

Labeller::Labeller(const std::string& fontPath)
{
    std::ifstream in(fontPath, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), {});
    // FreeType reads the font from data_ in place, so the buffer must stay unchanged for as long
    // as face_ exists. The last test keeps the divisions by ascender minus descender in setSize
    // and ascent away from zero.
    ok_ = !data_.empty() && FT_Init_FreeType(&library_) == 0 &&
          FT_New_Memory_Face(library_, data_.data(), FT_Long(data_.size()), 0, &face_) == 0 &&
          face_->ascender > face_->descender;
    if (!ok_) std::fprintf(stderr, "datagen: no label font at %s, regions stay unlabelled\n", fontPath.c_str());
}

Labeller::~Labeller()
{
    // The face goes before the library that owns it, and both before data_, which is destroyed
    // after this body. Either pointer may still be null when loading stopped early.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

// px is the height from the face's ascender to its descender.
void Labeller::setSize(float px) const
{
    // With 1000 units per em, an ascender of 900 and a descender of -300, a px of 24 gives an em
    // of 20, passed on as 1280 in 26.6 fixed point. At 72 dpi a point equals a pixel.
    const float em = px * float(face_->units_per_EM) / float(face_->ascender - face_->descender);
    FT_Set_Char_Size(face_, 0, FT_F26Dot6(std::lround(em * 64.0f)), 72, 72);
}

// Sizes here already span ascender to descender, so the line height is px itself, without the
// face's extra line gap.
float Labeller::lineHeight(float px) const { return px; }

// Distance from a line's top to its baseline: with an ascender of 900 and a descender of -300, a
// px of 24 gives 18.
float Labeller::ascent(float px) const { return px * float(face_->ascender) / float(face_->ascender - face_->descender); }

void Labeller::drawName(Image& image, int x0, int y0, int w, int h, const std::string& text)
{
    if (!ok_) return;
    std::vector<std::string> lines = {text};
    float                    px = fit(lines, w, h);
    // The pieces drop their underscores, so "a_b_c" becomes three lines.
    if (px < kReadableLabelHeight && text.find('_') != std::string::npos) {
        std::vector<std::string> parts;
        size_t                   start = 0;
        for (size_t cut; (cut = text.find('_', start)) != std::string::npos; start = cut + 1)
            parts.push_back(text.substr(start, cut - start));
        parts.push_back(text.substr(start));
        const float split = fit(parts, w, h);
        // More lines leave less height for each, so the split is kept only where it really gives
        // larger letters.
        if (split > px) {
            lines = parts;
            px = split;
        }
    }
    const float top = float(y0) + (float(h) - lineHeight(px) * float(lines.size())) * 0.5f;
    const Rgb   white{255, 255, 255}, dark{0, 0, 0};
    for (size_t i = 0; i < lines.size(); ++i) {
        const int   baseline = int(top + lineHeight(px) * float(i) + ascent(px));
        const float penX = float(x0) + (float(w) - width(lines[i], px)) * 0.5f;
        drawLine(image, x0, y0, w, h, lines[i], px, penX, baseline, white, &dark, 1);
    }
}

bool Labeller::inkRows(const std::string& text, float px, int* top, int* bottom) const
{
    setSize(px);
    *top = 1 << 20;
    *bottom = -(1 << 20);
    // Bearings are measured upwards from the baseline in 64ths of a pixel, rows downwards. A glyph
    // with bearing 640 and height 768 covers rows -10 to 2. Blank glyphs such as a space have no
    // height and are passed over.
    for (int cp : codepoints(text)) {
        if (FT_Load_Char(face_, FT_ULong(cp), kLoadFlags) != 0) continue;
        const FT_Glyph_Metrics& m = face_->glyph->metrics;
        if (m.height <= 0) continue;
        *top = std::min(*top, int(std::floor(-float(m.horiBearingY) / 64.0f)));
        *bottom = std::max(*bottom, int(std::ceil(float(m.height - m.horiBearingY) / 64.0f)));
    }
    // Without ink the start values remain, top far below bottom, and the result is false.
    return *top <= *bottom;
}

void Labeller::drawCentred(Image& image, int x0, int y0, int w, int h, float cx, float cy, const std::string& text,
                           float maxPx, float maxWidth, Rgb colour, const Rgb* edge, int edgeWidth)
{
    if (!ok_ || text.empty()) return;
    float px = maxPx;
    while (px > kMinLabelHeight && width(text, px) > maxWidth) px -= kShrinkStep;
    // Centre the ink, not the line box, so a lone character or symbol sits in
    // the middle; a word is centred from its tallest letter down to the
    // baseline, so descenders do not lift it.
    int top = 0, bottom = 0;
    if (!inkRows(text, px, &top, &bottom)) return; // no ink at all
    // With a top of -10 and a bottom of 3, a word counts as ending at 0. For a cy of 20 its
    // baseline then lands on 25 instead of 24. A single character keeps its real bottom.
    if (codepoints(text).size() > 1) bottom = std::min(bottom, 0);
    const int   baseline = int(cy - float(top + bottom) * 0.5f + 0.5f);
    const float penX = cx - width(text, px) * 0.5f;
    drawLine(image, x0, y0, w, h, text, px, penX, baseline, colour, edge, edgeWidth);
}

void Labeller::drawParagraph(Image& image, int x0, int y0, int w, int h, const std::string& text, float maxPx,
                             float margin, Rgb colour, const Rgb* edge, int edgeWidth)
{
    if (!ok_ || text.empty()) return;
    const std::vector<std::string> all = words(text);
    const float                    room = float(w) - 2.0f * margin;
    std::vector<std::string>       lines;
    float                          px = maxPx;
    // Lines are broken afresh at each size, since smaller letters let more words share a line. If
    // no size fits, the lines of the last size tried are drawn and clipped. maxPx must lie above
    // kMinLabelHeight, or the loop does not run and no lines are made.
    for (; px > kMinLabelHeight; px -= kShrinkStep) {
        lines.clear();
        for (const std::string& word : all) {
            // A word wider than the room still gets a line of its own; the width test below then
            // rejects this size.
            if (!lines.empty() && width(lines.back() + " " + word, px) <= room) {
                lines.back() += " " + word;
            } else {
                lines.push_back(word);
            }
        }
        // The last line counts at full height and the others at the tighter spacing: three lines
        // at 20 pixels need 2 * 18 + 20 = 56.
        bool fits = px * kLineSpacing * float(lines.size() - 1) + px <= float(h) - 2.0f * margin;
        for (const std::string& line : lines) fits = fits && width(line, px) <= room;
        if (fits) break;
    }
    const float step = px * kLineSpacing;
    const float top = float(y0) + (float(h) - step * float(lines.size() - 1) - px) * 0.5f;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int   baseline = int(top + step * float(i) + ascent(px) + 0.5f);
        const float penX = float(x0) + (float(w) - width(lines[i], px)) * 0.5f;
        drawLine(image, x0, y0, w, h, lines[i], px, penX, baseline, colour, edge, edgeWidth);
    }
}

float Labeller::fit(const std::vector<std::string>& lines, int w, int h) const
{
    // The first guess comes from the height alone: two lines in a box 46 high get 40 / 2 * 0.8 =
    // 16 pixels. Widths can then only lower it.
    float px = std::min(kLabelHeight, float(h - 2 * kBorder) / float(lines.size()) * 0.8f);
    auto  fits = [&](float size) {
        for (const std::string& line : lines)
            if (width(line, size) > float(w - 2 * kBorder - 2)) return false;
        return true;
    };
    while (px > kMinLabelHeight && !fits(px)) px -= kShrinkStep;
    // Text that is still too wide, or a box too low for this size, gets the minimum anyway, and
    // drawLine cuts off what sticks out.
    return std::max(px, kMinLabelHeight);
}

void Labeller::drawLine(Image& image, int x0, int y0, int w, int h, const std::string& text, float px, float penX,
                        int baseline, Rgb colour, const Rgb* edge, int edgeWidth)
{
    setSize(px);
    auto blit = [&](const FT_Bitmap& glyph, int left, int top, Rgb ink) {
        for (int y = 0; y < int(glyph.rows); ++y) {
            // Clipping to the box keeps letters and their outlines out of neighbouring regions of
            // the same image.
            if (top + y < y0 || top + y >= y0 + h) continue;
            const unsigned char* row = glyph.buffer + y * glyph.pitch;
            for (int x = 0; x < int(glyph.width); ++x) {
                if (left + x < x0 || left + x >= x0 + w) continue;
                image.blend(left + x, top + y, ink, float(row[x]) / 255.0f);
            }
        }
    };
    // The outline of every letter first, so that no outline covers a neighbour.
    const std::vector<int> characters = codepoints(text);
    // Pass 0 draws the outlines and pass 1 the letters; without an edge the first pass is skipped.
    // The pen restarts for each pass so that both land on the same places.
    for (int pass = edge ? 0 : 1; pass < 2; ++pass) {
        float pen = penX;
        for (int cp : characters) {
            if (FT_Load_Char(face_, FT_ULong(cp), kLoadFlags | FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot slot = face_->glyph;
            const int          left = int(pen) + slot->bitmap_left, top = baseline - slot->bitmap_top;
            if (pass == 0) {
                // The glyph is stamped at offsets within a rough disc. An edge of 1 uses all nine
                // offsets, while an edge of 2 allows squares up to 6 and so leaves out the four
                // corners, which rounds the outline.
                for (int dy = -edgeWidth; dy <= edgeWidth; ++dy)
                    for (int dx = -edgeWidth; dx <= edgeWidth; ++dx)
                        if (dx * dx + dy * dy <= edgeWidth * edgeWidth + edgeWidth)
                            blit(slot->bitmap, left + dx, top + dy, *edge);
            } else {
                blit(slot->bitmap, left, top, colour);
            }
            // The advance is summed just as in width(), without kerning, so a line centred by its
            // measured width really lands in the centre. Change both together.
            pen += float(slot->advance.x) / 64.0f;
        }
    }
}

float Labeller::width(const std::string& text, float px) const
{
    if (!ok_) return 0.0f;
    setSize(px);
    float total = 0.0f;
    for (int cp : codepoints(text))
        if (FT_Load_Char(face_, FT_ULong(cp), kLoadFlags) == 0) total += float(face_->glyph->advance.x) / 64.0f;
    return total;
}

} // namespace datagen
