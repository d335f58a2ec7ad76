/*
 * Draws the button prompts: keyboard caps and gamepad buttons, each built from rounded rectangles
 * laid over one another from the outside in, with a label on top. The glyph's name decides the
 * look: a key's name is turned into its printed label by keyCapLabel, while a pad button's name is
 * looked up in a table that gives shape, colours and label. Both paths fill their shapes through
 * fillRounded, in coordinates relative to the region, and leave the text to the Labeller, which
 * gets its centre in image coordinates.
 */
#include "tools/datagen/KeyCaps.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace datagen {
namespace {

// Key caps: a light face on a darker base that shows below it as the cap's
// front, inside a dark outline; the label in dark ink on the face.
constexpr Rgb   kCapOutline{30, 32, 40};
constexpr Rgb   kCapBase{150, 155, 170};
constexpr Rgb   kCapFace{238, 240, 245};
constexpr Rgb   kCapInk{28, 30, 38};
constexpr float kCapRadius = 0.22f;      // of the cap's height
// Also the step by which an inner layer's corner radius shrinks, so that the rim stays equally
// wide round the corners.
constexpr float kOutline = 2.0f;         // pixels
constexpr float kFaceInsetSide = 4.0f;   // pixels of base beside the face
constexpr float kFaceInsetTop = 3.0f;    // pixels
// With the outline's 2 pixels taken off, 6 pixels of base show below the face, against 1 above it
// and 2 at each side, which makes the cap look raised.
constexpr float kFaceInsetBottom = 8.0f; // pixels: the cap's front
constexpr float kLabelOneChar = 0.56f;   // of the cap's height, for a single character
constexpr float kLabelWord = 0.50f;      // of the cap's height, for a word

// Pad buttons.
constexpr Rgb   kPadDark{44, 46, 56};
constexpr Rgb   kPadRim{18, 19, 24};
constexpr Rgb   kPadInk{245, 246, 250};
constexpr float kButtonLabel = 0.52f; // of the button's height
constexpr float kSymbolLabel = 0.66f; // of the button's height, for the outline symbols

// Labels are UTF-8, so one printed character may take two or three bytes; drawKeyCap counts
// characters with that in mind.
struct KeyLabel {
    const char* name; // after "key_"
    const char* label;
};

// Every key whose printed label is not its own name in capitals.
constexpr KeyLabel kKeyLabels[] = {
    {"space", "Space"}, {"enter", "Enter"}, {"escape", "Esc"}, {"tab", "Tab"}, {"backspace", "Backspace"},
    {"insert", "Ins"}, {"delete", "Del"}, {"home", "Home"}, {"end", "End"}, {"page_up", "PgUp"},
    {"page_down", "PgDn"}, {"caps_lock", "Caps"}, {"left", "\xE2\x86\x90"}, {"right", "\xE2\x86\x92"},
    {"up", "\xE2\x86\x91"}, {"down", "\xE2\x86\x93"}, {"left_shift", "Shift"}, {"right_shift", "Shift"},
    {"left_control", "Ctrl"}, {"right_control", "Ctrl"}, {"left_alt", "Alt"}, {"right_alt", "AltGr"},
    {"left_super", "Super"}, {"right_super", "Super"}, {"unknown", "?"}, {"world_1", "<>"}, {"world_2", "#'"},
    {"kp_decimal", "Num ."}, {"kp_divide", "Num /"}, {"kp_multiply", "Num *"}, {"kp_subtract", "Num -"},
    {"kp_add", "Num +"}, {"kp_enter", "Num Enter"}, {"kp_equal", "Num ="},
    {"apostrophe", "'"}, {"comma", ","}, {"minus", "-"}, {"period", "."}, {"slash", "/"}, {"semicolon", ";"},
    {"equal", "="}, {"left_bracket", "["}, {"backslash", "\\"}, {"right_bracket", "]"}, {"grave_accent", "`"},
    {"circumflex", "^"}, {"acute", "\xC2\xB4"}, {"ampersand", "&"}, {"at", "@"}, {"colon", ":"}, {"dollar", "$"},
    {"diaeresis", "\xC2\xA8"}, {"division", "\xC3\xB7"}, {"exclamation", "!"}, {"greater_than", ">"},
    {"less_than", "<"}, {"half", "\xC2\xBD"}, {"inverted_exclamation", "\xC2\xA1"},
    {"left_double_angle_quotation", "\xC2\xAB"}, {"left_parenthesis", "("}, {"right_parenthesis", ")"},
    {"masculine_ordinal", "\xC2\xBA"}, {"micro", "\xC2\xB5"}, {"number", "#"}, {"ogonek", "\xCB\x9B"},
    {"pipe", "|"}, {"plus", "+"}, {"quotation", "\""}, {"section", "\xC2\xA7"}, {"superscript_two", "\xC2\xB2"},
    {"tilde", "~"}, {"s_sharp", "\xC3\x9F"}, {"schwa", "\xC6\x8F"}, {"ae", "\xC3\x86"},
    {"a_acute", "\xC3\x81"}, {"a_grave", "\xC3\x80"}, {"a_breve", "\xC4\x82"}, {"a_circumflex", "\xC3\x82"},
    {"a_ring", "\xC3\x85"}, {"a_ogonek", "\xC4\x84"}, {"a_macron", "\xC4\x80"}, {"a_diaeresis", "\xC3\x84"},
    {"c_caron", "\xC4\x8C"}, {"c_cedilla", "\xC3\x87"}, {"e_acute", "\xC3\x89"}, {"e_grave", "\xC3\x88"},
    {"e_diaeresis", "\xC3\x8B"}, {"e_macron", "\xC4\x92"}, {"g_breve", "\xC4\x9E"}, {"g_cedilla", "\xC4\xA2"},
    {"i_acute", "\xC3\x8D"}, {"i_grave", "\xC3\x8C"}, {"i_circumflex", "\xC3\x8E"}, {"i_macron", "\xC4\xAA"},
    {"k_cedilla", "\xC4\xB6"}, {"l_cedilla", "\xC4\xBB"}, {"l_stroke", "\xC5\x81"}, {"n_caron", "\xC5\x87"},
    {"n_tilde", "\xC3\x91"}, {"n_cedilla", "\xC5\x85"}, {"o_acute", "\xC3\x93"}, {"o_grave", "\xC3\x92"},
    {"o_circumflex", "\xC3\x94"}, {"o_double_acute", "\xC5\x90"}, {"o_stroke", "\xC3\x98"}, {"o_horn", "\xC6\xA0"},
    {"o_diaeresis", "\xC3\x96"}, {"s_acute", "\xC5\x9A"}, {"s_caron", "\xC5\xA0"}, {"s_cedilla", "\xC5\x9E"},
    {"s_comma", "\xC8\x98"}, {"t_comma", "\xC8\x9A"}, {"u_acute", "\xC3\x9A"}, {"u_grave", "\xC3\x99"},
    {"u_double_acute", "\xC5\xB0"}, {"u_macron", "\xC5\xAA"}, {"u_horn", "\xC6\xAF"}, {"u_diaeresis", "\xC3\x9C"},
    {"y_acute", "\xC3\x9D"}, {"z_caron", "\xC5\xBD"}, {"z_dot", "\xC5\xBB"},
};

// How a pad glyph looks: its shape, colours and label.
enum class PadShape { FaceButton, Shoulder, Stick, Pad, Plain };

// fill colours the body and ink the label. A Plain look has no body, so its fill is not drawn.
struct PadLook {
    const char* name; // after "button_"
    PadShape    shape;
    Rgb         fill;
    Rgb         ink;
    const char* label;
};

// The last letter names the button's place, after the Xbox pad: "a" is the bottom button on both,
// so ps4_a carries the cross, and "b" is the right one, the circle.
constexpr PadLook kPadLooks[] = {
    // The Xbox face buttons: coloured with a white letter.
    {"xbox_a", PadShape::FaceButton, {60, 170, 70}, kPadInk, "A"},
    {"xbox_b", PadShape::FaceButton, {210, 55, 50}, kPadInk, "B"},
    {"xbox_x", PadShape::FaceButton, {45, 110, 215}, kPadInk, "X"},
    {"xbox_y", PadShape::FaceButton, {225, 175, 40}, kPadInk, "Y"},
    {"xbox_l", PadShape::Shoulder, kPadDark, kPadInk, "LB"},
    {"xbox_r", PadShape::Shoulder, kPadDark, kPadInk, "RB"},
    // The PlayStation face buttons: dark with a coloured symbol.
    {"ps4_a", PadShape::FaceButton, kPadDark, {125, 170, 240}, "\xE2\x9C\x95"}, // cross
    {"ps4_b", PadShape::FaceButton, kPadDark, {240, 110, 110}, "\xE2\x97\x8B"}, // circle
    {"ps4_x", PadShape::FaceButton, kPadDark, {230, 140, 205}, "\xE2\x96\xA1"}, // square
    {"ps4_y", PadShape::FaceButton, kPadDark, {90, 205, 170}, "\xE2\x96\xB3"},  // triangle
    {"ps4_l", PadShape::Shoulder, kPadDark, kPadInk, "L1"},
    {"ps4_r", PadShape::Shoulder, kPadDark, kPadInk, "R1"},
    // Shared glyphs of both sets.
    {"shared_leftstick", PadShape::Stick, kPadDark, kPadInk, "L"},
    {"shared_up", PadShape::Pad, kPadDark, kPadInk, "\xE2\x96\xB2"},
    {"shared_down", PadShape::Pad, kPadDark, kPadInk, "\xE2\x96\xBC"},
    {"shared_left_right", PadShape::Pad, kPadDark, kPadInk, "\xE2\x97\x80 \xE2\x96\xB6"},
    {"shared_plus", PadShape::Plain, kPadDark, kPadInk, "+"},
};

// Coverage 0..1 of the pixel (x, y) by a rounded rectangle, by its distance
// to the edge (one pixel of smoothing).
float roundedCoverage(float x, float y, float left, float top, float right, float bottom, float radius)
{
    // Measures from the pixel's centre to the nearest point of the rectangle shrunk by radius on
    // all sides, then takes the radius off: negative inside, positive outside. A centre exactly on
    // the edge gives 0.5, half a pixel further in gives 1, half a pixel out gives 0. Twice the
    // radius must not exceed the width or the height, or the clamp limits would cross, and a
    // radius of at least 0.5 is needed for the inside to be fully covered.
    const float px = x + 0.5f, py = y + 0.5f;
    const float cx = std::clamp(px, left + radius, right - radius);
    const float cy = std::clamp(py, top + radius, bottom - radius);
    const float d = std::hypot(px - cx, py - cy) - radius;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// The edges are relative to the region's corner (x0, y0), not to the image. Only the region's own
// w x h pixels are visited, so a shape reaching past them is cut off there.
void fillRounded(Image& image, int x0, int y0, int w, int h, float left, float top, float right, float bottom,
                 float radius, Rgb colour)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.blend(x0 + x, y0 + y, colour, roundedCoverage(float(x), float(y), left, top, right, bottom, radius));
}

std::string upper(std::string text)
{
    // The cast matters because toupper is undefined for negative values, which a plain char above
    // 0x7F can have.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// Returns an empty string for a name with neither prefix, such as "button_xbox_a". The table comes
// first so that it can override the general rules: "key_kp_add" becomes "Num +" and not "Num ADD".
std::string keyCapLabel(const std::string& glyphName)
{
    // The shared "space" prompt glyph is the space bar's cap on both devices.
    const std::string shared = "button_shared_";
    std::string       key;
    // Both prefixes lead to the same lookup: "key_space" and "button_shared_space" both leave
    // "space" and give "Space".
    if (glyphName.compare(0, 4, "key_") == 0) key = glyphName.substr(4);
    else if (glyphName.compare(0, shared.size(), shared) == 0) key = glyphName.substr(shared.size());
    else return {};
    for (const KeyLabel& k : kKeyLabels)
        if (key == k.name) return k.label;
    // Reached only by keypad names without a table entry: "kp_7" becomes "Num 7".
    if (key.compare(0, 3, "kp_") == 0) return "Num " + upper(key.substr(3)); // the keypad digits
    return upper(key); // letters, digits and F-keys
}

void drawKeyCap(Image& image, int x0, int y0, int w, int h, const std::string& glyphName, Labeller& labeller)
{
    // The three layers go from the outside in, each covering the middle of the one before. At a
    // height of 64 the corner radii are 14.1 for the outline, 12.1 for the base and 10.1 for the
    // face, so the corners stay nested.
    const float radius = float(h) * kCapRadius;
    fillRounded(image, x0, y0, w, h, 0, 0, float(w), float(h), radius, kCapOutline);
    fillRounded(image, x0, y0, w, h, kOutline, kOutline, float(w) - kOutline, float(h) - kOutline,
                radius - kOutline, kCapBase);
    const float faceLeft = kFaceInsetSide, faceTop = kFaceInsetTop;
    const float faceRight = float(w) - kFaceInsetSide, faceBottom = float(h) - kFaceInsetBottom;
    fillRounded(image, x0, y0, w, h, faceLeft, faceTop, faceRight, faceBottom, radius - kFaceInsetSide, kCapFace);

    const std::string label = keyCapLabel(glyphName);
    // Counts characters, not bytes, by skipping UTF-8 continuation bytes (those of the form
    // 10xxxxxx). The left arrow has three bytes and counts as one; by its bytes it would get the
    // size meant for words.
    const auto        characters = std::count_if(label.begin(), label.end(),
                                                 [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    // Two characters still get the larger size: "F5" is drawn at 0.56 of the height, "F10" at
    // 0.50.
    const float       size = float(h) * (characters <= 2 ? kLabelOneChar : kLabelWord);
    // Centred on the face and not on the whole cap: at a height of 64 the face runs from 3 to 56,
    // so the label's middle is at 29.5 instead of 32. The width handed over is the face's less 4
    // pixels, 2 on either side.
    labeller.drawCentred(image, x0, y0, w, h, float(x0) + float(w) * 0.5f, float(y0) + (faceTop + faceBottom) * 0.5f,
                         label, size, faceRight - faceLeft - 4.0f, kCapInk);
}

// Draws the body that the look's shape calls for and settles the label's size on the way; the
// label itself is drawn once at the end, for all shapes.
void drawPadButton(Image& image, int x0, int y0, int w, int h, const std::string& glyphName, Labeller& labeller)
{
    const PadLook* look = nullptr;
    for (const PadLook& p : kPadLooks)
        if (glyphName == std::string("button_") + p.name) look = &p;
    // A name without an entry is reported and the image is left as it was.
    if (!look) {
        std::fprintf(stderr, "datagen: no pad button look for %s\n", glyphName.c_str());
        return;
    }
    const float cx = float(x0) + float(w) * 0.5f, cy = float(y0) + float(h) * 0.5f;
    // The size for a letter on a face button; the other shapes and the symbols replace it below.
    float       labelSize = float(h) * kButtonLabel;
    switch (look->shape) {
    case PadShape::FaceButton:
    case PadShape::Stick: {
        // A disc the height of the glyph, centred; the stick has a raised cap in it.
        const float r = float(h) * 0.5f, left = float(w) * 0.5f - r;
        // A square of side 2r with corner radius r is a disc. For a 96 x 64 region r is 32 and
        // left is 16, so the disc spans 16 to 80 across and the full height.
        fillRounded(image, x0, y0, w, h, left, 0, left + 2 * r, float(h), r, kPadRim);
        fillRounded(image, x0, y0, w, h, left + kOutline, kOutline, left + 2 * r - kOutline, float(h) - kOutline,
                    r - kOutline, look->fill);
        // The PlayStation symbols are thin outlines: drawn larger than letters.
        if (static_cast<unsigned char>(look->label[0]) >= 0x80) labelSize = float(h) * kSymbolLabel;
        // Comes after the symbol test so that the stick's own label size is the one that holds.
        // The raised cap is 0.62 of the height across, and the letter at 0.42 fits inside it.
        if (look->shape == PadShape::Stick) {
            const float inner = r * 0.62f;
            fillRounded(image, x0, y0, w, h, float(w) * 0.5f - inner, r - inner, float(w) * 0.5f + inner, r + inner,
                        inner, {90, 94, 108});
            labelSize = float(h) * 0.42f;
        }
        break;
    }
    case PadShape::Shoulder:
    case PadShape::Pad: {
        // A shoulder button's corners take up nearly half the height, giving almost round ends; a
        // direction button has the same corner share as a key cap.
        const float radius = float(h) * (look->shape == PadShape::Shoulder ? 0.45f : 0.22f);
        fillRounded(image, x0, y0, w, h, 0, 0, float(w), float(h), radius, kPadRim);
        fillRounded(image, x0, y0, w, h, kOutline, kOutline, float(w) - kOutline, float(h) - kOutline,
                    radius - kOutline, look->fill);
        labelSize = float(h) * (look->shape == PadShape::Shoulder ? 0.44f : 0.46f);
        break;
    }
    // No body is painted, only the sign itself, which can therefore fill most of the height.
    case PadShape::Plain: labelSize = float(h) * 0.9f; break;
    }
    // Plain signs have no dark body behind them, so they alone are given the rim colour as an edge
    // to stand out from what lies beneath. The other shapes pass null, as their rim is already
    // part of the body.
    const Rgb edge = kPadRim;
    labeller.drawCentred(image, x0, y0, w, h, cx, cy, look->label, labelSize, float(w) - 8.0f, look->ink,
                         look->shape == PadShape::Plain ? &edge : nullptr);
}

} // namespace datagen
