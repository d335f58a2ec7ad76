#pragma once
// Text drawn into the generated atlases with FreeType, from the face that the
// font pack copies for the game's headlines: the names on debug regions, the
// printed labels of key caps and pad buttons, and the letters, numbers and
// words of the art (grades, lives, banners, captions). Text is UTF-8; a
// character the face lacks draws its missing-glyph box.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "tools/datagen/Raster.h"

namespace datagen {

class Labeller {
public:
    explicit Labeller(const std::string& fontPath);
    ~Labeller();
    Labeller(const Labeller&) = delete;
    Labeller& operator=(const Labeller&) = delete;
    bool ok() const { return ok_; }

    // A region's name centred in its box, shrunk to fit; white with a dark
    // edge. A name too long for one readable line breaks at its underscores.
    void drawName(Image& image, int x0, int y0, int w, int h, const std::string& text);
    // One line whose ink is centred on (cx, cy), at the largest pixel size up to
    // maxPx whose width fits maxWidth, clipped to the box (x0, y0, w, h). With
    // edge, an outline of that colour and edgeWidth pixels goes under the text.
    void drawCentred(Image& image, int x0, int y0, int w, int h, float cx, float cy, const std::string& text,
                     float maxPx, float maxWidth, Rgb colour, const Rgb* edge = nullptr, int edgeWidth = 1);
    // Words broken into lines no wider than the box less its margin, at the
    // largest size up to maxPx that fits the box, each line centred.
    void drawParagraph(Image& image, int x0, int y0, int w, int h, const std::string& text, float maxPx,
                       float margin, Rgb colour, const Rgb* edge = nullptr, int edgeWidth = 1);
    float width(const std::string& text, float px) const;

private:
    float fit(const std::vector<std::string>& lines, int w, int h) const;
    void  setSize(float px) const;
    void  drawLine(Image& image, int x0, int y0, int w, int h, const std::string& text, float px, float penX,
                   int baseline, Rgb colour, const Rgb* edge, int edgeWidth);
    // The ink's top and bottom of a line relative to its baseline (y down).
    bool  inkRows(const std::string& text, float px, int* top, int* bottom) const;
    float lineHeight(float px) const;
    float ascent(float px) const;

    std::vector<unsigned char> data_;
    FT_Library                 library_ = nullptr;
    FT_Face                    face_ = nullptr;
    bool                       ok_ = false;
};

} // namespace datagen
