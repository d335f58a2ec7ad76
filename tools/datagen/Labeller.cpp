#include "tools/datagen/Labeller.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace datagen {
namespace {

constexpr int   kBorder = 3;                  // pixels of a placeholder's dark frame
constexpr float kLabelHeight = 22.0f;         // pixels, shrunk until the name fits
constexpr float kMinLabelHeight = 7.0f;       // pixels
constexpr float kReadableLabelHeight = 11.0f; // pixels; smaller names break into lines
constexpr float kShrinkStep = 0.5f;           // pixels

// The code points of UTF-8 text; an invalid byte reads as itself.
std::vector<int> codepoints(const std::string& text)
{
    std::vector<int> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int        length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
        if (i + size_t(length) > text.size()) length = 1;
        int cp = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += size_t(length);
    }
    return out;
}

} // namespace

Labeller::Labeller(const std::string& fontPath)
{
    std::ifstream in(fontPath, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), {});
    ok_ = !data_.empty() && stbtt_InitFont(&font_, data_.data(), 0);
    if (!ok_) std::fprintf(stderr, "datagen: no label font at %s, regions stay unlabelled\n", fontPath.c_str());
}

void Labeller::drawName(Image& image, int x0, int y0, int w, int h, const std::string& text)
{
    if (!ok_) return;
    std::vector<std::string> lines = {text};
    float                    px = fit(lines, w, h);
    if (px < kReadableLabelHeight && text.find('_') != std::string::npos) {
        std::vector<std::string> parts;
        size_t                   start = 0;
        for (size_t cut; (cut = text.find('_', start)) != std::string::npos; start = cut + 1)
            parts.push_back(text.substr(start, cut - start));
        parts.push_back(text.substr(start));
        const float split = fit(parts, w, h);
        if (split > px) {
            lines = parts;
            px = split;
        }
    }
    const float scale = stbtt_ScaleForPixelHeight(&font_, px);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font_, &ascent, &descent, &gap);
    const float lineHeight = float(ascent - descent) * scale;
    const float top = float(y0) + (float(h) - lineHeight * float(lines.size())) * 0.5f;
    const Rgb   white{255, 255, 255}, dark{0, 0, 0};
    for (size_t i = 0; i < lines.size(); ++i) {
        const int baseline = int(top + lineHeight * float(i) + float(ascent) * scale);
        const float penX = float(x0) + (float(w) - width(lines[i], px)) * 0.5f;
        drawLine(image, x0, y0, w, h, lines[i], px, penX, baseline, white, &dark);
    }
}

void Labeller::drawCentred(Image& image, int x0, int y0, int w, int h, float cx, float cy, const std::string& text,
                           float maxPx, float maxWidth, Rgb colour, const Rgb* edge)
{
    if (!ok_ || text.empty()) return;
    float px = maxPx;
    while (px > kMinLabelHeight && width(text, px) > maxWidth) px -= kShrinkStep;
    // Centre the ink, not the line box, so a lone character or symbol sits in
    // the middle; a word is centred from its tallest letter down to the
    // baseline, so descenders do not lift it.
    const float            scale = stbtt_ScaleForPixelHeight(&font_, px);
    const std::vector<int> characters = codepoints(text);
    int                    top = 1 << 20, bottom = -(1 << 20);
    for (int cp : characters) {
        int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
        stbtt_GetCodepointBitmapBox(&font_, cp, scale, scale, &bx0, &by0, &bx1, &by1);
        if (by1 <= by0) continue;
        top = std::min(top, by0);
        bottom = std::max(bottom, by1);
    }
    if (top > bottom) return; // no ink at all
    if (characters.size() > 1) bottom = std::min(bottom, 0);
    const int   baseline = int(cy - float(top + bottom) * 0.5f + 0.5f);
    const float penX = cx - width(text, px) * 0.5f;
    drawLine(image, x0, y0, w, h, text, px, penX, baseline, colour, edge);
}

float Labeller::fit(const std::vector<std::string>& lines, int w, int h) const
{
    float px = std::min(kLabelHeight, float(h - 2 * kBorder) / float(lines.size()) * 0.8f);
    auto  fits = [&](float size) {
        for (const std::string& line : lines)
            if (width(line, size) > float(w - 2 * kBorder - 2)) return false;
        return true;
    };
    while (px > kMinLabelHeight && !fits(px)) px -= kShrinkStep;
    return std::max(px, kMinLabelHeight);
}

void Labeller::drawLine(Image& image, int x0, int y0, int w, int h, const std::string& text, float px, float penX,
                        int baseline, Rgb colour, const Rgb* edge)
{
    const float scale = stbtt_ScaleForPixelHeight(&font_, px);
    auto blit = [&](const unsigned char* glyph, int gw, int gh, int left, int top, Rgb ink) {
        for (int y = 0; y < gh; ++y) {
            if (top + y < y0 || top + y >= y0 + h) continue;
            for (int x = 0; x < gw; ++x) {
                if (left + x < x0 || left + x >= x0 + w) continue;
                image.blend(left + x, top + y, ink, float(glyph[y * gw + x]) / 255.0f);
            }
        }
    };
    for (int cp : codepoints(text)) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font_, cp, &advance, &bearing);
        int            gw = 0, gh = 0, gx = 0, gy = 0;
        unsigned char* glyph = stbtt_GetCodepointBitmap(&font_, scale, scale, cp, &gw, &gh, &gx, &gy);
        if (edge) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) blit(glyph, gw, gh, int(penX) + gx + dx, baseline + gy + dy, *edge);
        }
        blit(glyph, gw, gh, int(penX) + gx, baseline + gy, colour);
        stbtt_FreeBitmap(glyph, nullptr);
        penX += float(advance) * scale;
    }
}

float Labeller::width(const std::string& text, float px) const
{
    const float scale = stbtt_ScaleForPixelHeight(&font_, px);
    int         total = 0;
    for (int cp : codepoints(text)) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font_, cp, &advance, &bearing);
        total += advance;
    }
    return float(total) * scale;
}

} // namespace datagen
