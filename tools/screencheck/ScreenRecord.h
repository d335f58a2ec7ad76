#pragma once
// What one frame of a screen put where: every text with its box, colour and
// the pixels under it the moment before and after it was drawn, and every
// picture with its box and kind. The recorder fills it from the text and
// region draw observers of a real window's frame; the judge reads it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Colour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

// A quad on the screen, corners clockwise from the top-left of the unturned box.
struct ScreenQuad {
    Vec2 p[4];
    Rect box() const;
};

// RGB pixels of a rectangle of the screen, rows from the top.
struct PixelPatch {
    int                  x = 0, y = 0, width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

struct RecordedText {
    int         order = 0; // its place among the frame's texts and pictures, in drawing order
    std::string text;
    float       size = 0.0f; // on the screen
    Colour      colour;
    ScreenQuad  quad;
    PixelPatch  behind; // the screen under the text's box just before it was drawn
    PixelPatch  drawn;  // the same just after
};

// What a picture is to the texts around it.
enum class PictureKind {
    Panel,    // a surface texts stand on: a text lies wholly on it or wholly off it
    Portrait, // a character: no text may cover it
    Icon,     // a small picture: no text may cover it
    Backdrop, // art under everything; only the contrast sees it
};

struct RecordedPicture {
    int         order = 0; // as a text's
    std::string region;
    PictureKind kind = PictureKind::Icon;
    ScreenQuad  quad;
};

struct ScreenRecord {
    std::vector<RecordedText>    texts;
    std::vector<RecordedPicture> pictures;
    int                          width = 0, height = 0;
    std::vector<uint8_t>         frame; // the finished frame, RGB, rows from the top
};

const char* pictureKindName(PictureKind kind);
// The kind of a picture by its region, the atlas that holds it and its box on
// a screen of that size.
PictureKind pictureKindOf(const std::string& region, const std::string& atlas, bool sliced, const Rect& box,
                          float screenArea);
