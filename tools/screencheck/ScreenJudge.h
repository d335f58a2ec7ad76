#pragma once
// Judges one recorded frame: a text fails when its glyph band crosses another
// text, lies partly on a panel and partly off it, covers a portrait or an
// icon, leaves the screen, or stands out from what is behind it by less than
// 4.5:1 (3:1 from 24 pixels up). What a panel drawn later hides under a text
// that stands wholly on that panel (a text, a panel's edge, a picture) is not
// in the text's way.
//
// Contrast is the WCAG ratio of relative luminances between the text's colour
// (blended by its alpha) and the pixel that was on the screen under each
// pixel of its ink just before the text was drawn, so a plate, outline or
// shadow drawn first is the text's backing. The ink is where the text changed
// the screen towards its colour; where the backing is too near the text's
// colour to tell, the pixel counts as ink as often as ink is found elsewhere
// in the text. A text fails when a tenth of its ink falls below the ratio.
// A text drawn at under 60 % opacity is dimmed on purpose (an item that cannot
// be chosen, a row peeking past a list's window): like an inactive control it
// is held to no contrast, though it must still keep clear of the rest. A text
// that something drawn later hides (the veil of a view over the screen) is not
// judged at all: it is not what the screen shows.

#include <string>
#include <vector>

#include "tools/screencheck/ScreenRecord.h"

struct Finding {
    std::string kind;   // "text", "panel-edge", "portrait", "icon", "off-screen", "contrast", "blank"
    std::string text;
    std::string other;  // the other text, the picture's region, or ""
    std::string detail; // numbers for a person
    Rect        box;    // the text's box, for marking the screenshot
};

inline constexpr float kOverlapTolerance = 1.0f; // pixels two boxes may share
inline constexpr float kLargeTextSize = 24.0f;   // pixels: from here 3:1 is enough
inline constexpr float kNormalContrast = 4.5f;
inline constexpr float kLargeContrast = 3.0f;
inline constexpr float kContrastQuantile = 0.1f; // share of the backing that may fall short
inline constexpr uint8_t kDimmedAlpha = 153;      // 60 %: fainter texts are dimmed on purpose

std::vector<Finding> judgeScreen(const ScreenRecord& record);

// How deep two convex quads run into each other (0 when apart).
float penetration(const ScreenQuad& a, const ScreenQuad& b);
// How far the quad reaches out of the rectangle (0 inside).
float overshoot(const ScreenQuad& q, const Rect& place);

// The ratio a text of that colour reaches over all but the worst tenth of its
// ink inside the quad (its glyph band on the screen, turned as the text is),
// from the pixels before and after it was drawn; 21 without pixels.
float backedContrast(Colour text, const PixelPatch& behind, const PixelPatch& drawn, const ScreenQuad& glyphs);
