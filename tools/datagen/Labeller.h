#pragma once
// Text drawn into the generated atlases with a system font: the names written
// on placeholder regions, and the printed labels of key caps and pad buttons.
// Text is UTF-8; a character the font lacks draws its missing-glyph box.

#include <stb/stb_truetype.h>

#include <string>
#include <vector>

#include "tools/datagen/Raster.h"

namespace datagen {

class Labeller {
public:
    explicit Labeller(const std::string& fontPath);
    bool ok() const { return ok_; }

    // A region's name centred in its box, shrunk to fit; white with a dark
    // edge. A name too long for one readable line breaks at its underscores.
    void drawName(Image& image, int x0, int y0, int w, int h, const std::string& text);
    // One line whose ink is centred on (cx, cy), at the largest pixel size up to
    // maxPx whose width fits maxWidth, clipped to the box (x0, y0, w, h). With
    // edge, a one-pixel outline of that colour goes under the text.
    void drawCentred(Image& image, int x0, int y0, int w, int h, float cx, float cy, const std::string& text,
                     float maxPx, float maxWidth, Rgb colour, const Rgb* edge = nullptr);
    float width(const std::string& text, float px) const;

private:
    float fit(const std::vector<std::string>& lines, int w, int h) const;
    void  drawLine(Image& image, int x0, int y0, int w, int h, const std::string& text, float px, float penX,
                   int baseline, Rgb colour, const Rgb* edge);

    std::vector<unsigned char> data_;
    stbtt_fontinfo             font_{};
    bool                       ok_ = false;
};

} // namespace datagen
