/*
 * Paints three kinds of placeholder picture straight into a rectangle of an image: a border ring,
 * a night skyline and a small level scene. drawPicture compares the shape name with each kind in
 * turn and hands the matching helper the rectangle, the base colour and whatever it needs from the
 * text and seed. The skyline and the level scene take their variety from the seed alone, each
 * stepping its own copy, so the same arguments give the same picture. Adding, removing or
 * reordering a draw from that sequence changes what comes after it.
 */
#include "tools/datagen/Pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/Sketch.h"

namespace datagen {

namespace {

constexpr int kEdge = 3; // pixels of darker rim, as the boxes have

void drawBezel(Image& image, int x0, int y0, int w, int h, Rgb fill, Rgb dark)
{
    // At least 4, so one pixel of fill always shows inside the 3-pixel dark rim; a 160 by 96
    // region gets 96 / 16 = 6, three dark and three fill.
    const int ring = std::max(4, std::min(w, h) / 16);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance to the nearest side, 0 on the outermost pixels. Pixels at ring or deeper
            // are left untouched, which keeps the middle clear.
            const int edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
            if (edge < ring) image.blend(x0 + x, y0 + y, edge < kEdge ? dark : fill, 1.0f);
        }
}

void drawSkyline(Image& image, int x0, int y0, int w, int h, Rgb fill, Rgb dark, uint32_t seed, bool ground, bool moon)
{
    for (int y = 0; y < h; ++y) {
        const float t = 0.4f + 0.6f * float(y) / float(h); // darker sky at the top
        // The added blue cannot overflow a byte, because the caller passes dark as a third of the
        // fill: at most 85 + 20.
        const Rgb   sky{uint8_t(float(dark.r) * t), uint8_t(float(dark.g) * t), uint8_t(float(dark.b) * t + 20.0f)};
        for (int x = 0; x < w; ++x) image.blend(x0 + x, y0 + y, sky, 1.0f);
    }
    Sketch sketch(image, x0, y0, w, h);
    if (moon) {
        sketch.glow({float(w) * 0.8f, float(h) * 0.2f}, float(h) * 0.22f, {255, 250, 220}, 0.5f);
        sketch.disc({float(w) * 0.8f, float(h) * 0.2f}, float(h) * 0.08f, {250, 246, 225});
    }
    const int street = ground ? h * 82 / 100 : h; // the buildings stand on the street
    // The shift drops the generator's low bits, which repeat with short periods, and leaves 24
    // bits, so the int is never negative. The max avoids a remainder by zero when a small region
    // makes n 0.
    auto next = [&seed](int n) { return int((seed = seed * 1664525u + 1013904223u) >> 8) % std::max(n, 1); };
    const Rgb window{255, 230, 140};
    for (int x = 0; x < w;) {
        const int width = w / 14 + next(w / 10);
        // With street at 164 the roof lands between 27 and 108, so some sky stays above each
        // building and none shrinks to nothing.
        const int top = street / 6 + next(street / 2);
        for (int y = top; y < street; ++y)
            for (int xx = x; xx < std::min(x + width, w); ++xx) {
                // Lit windows in a loose grid.
                const bool lit = (xx - x) % 12 >= 4 && (xx - x) % 12 < 8 && (y - top) % 16 >= 6 && (y - top) % 16 < 11 &&
                                 next(5) == 0;
                image.blend(x0 + xx, y0 + y, lit ? window : fill, 1.0f);
            }
        x += width + next(w / 40 + 1);
    }
    if (ground) {
        sketch.box(0.0f, float(street), float(w), float(h), 0.0f, shade(fill, 0.55f));
        sketch.box(0.0f, float(street), float(w), float(street) + 4.0f, 0.0f, tint(fill, 0.3f));
        for (int x = 0; x < w; x += 60) sketch.box(float(x), float(h + street) / 2.0f, float(x + 30), float(h + street) / 2.0f + 3.0f, 0.0f, tint(fill, 0.5f), 0.6f);
    }
}

// A small level: a ledge or two over the ground, the player at the left and
// the robots ahead; a boss level shows one giant robot, the tutorial a signpost.
void drawThumb(Image& image, int x0, int y0, int w, int h, Rgb fill, const std::string& kind, uint32_t seed)
{
    Sketch      s(image, x0, y0, w, h);
    const float fw = float(w), fh = float(h), ground = fh * 0.78f;
    const Rgb   ink{24, 20, 34};
    s.gradient(tint(fill, 0.45f), shade(fill, 0.2f));
    // Unlike the skyline's integer version, this yields a float from 0 to n, both ends included.
    auto next = [&seed](float n) { return float((seed = seed * 1664525u + 1013904223u) >> 8 & 0xFFFF) / 65535.0f * n; };
    s.box(0.0f, ground, fw, fh, 0.0f, shade(fill, 0.6f));
    s.box(0.0f, ground, fw, ground + 5.0f, 0.0f, {88, 192, 64});
    s.outline(ink, 2.0f);
    const int ledges = kind == "level" ? 2 : 1;
    for (int i = 0; i < ledges; ++i) {
        // Ledge centres start at 0.48 and 0.78 of the width and shift right by up to 0.06, so the
        // second one's right end stays within 0.98.
        const float x = fw * (0.48f + 0.3f * float(i)) + next(fw * 0.06f), y = fh * (0.3f + next(0.12f));
        s.box(x - fw * 0.14f, y, x + fw * 0.14f, y + fh * 0.08f, 4.0f, shade(fill, 0.45f));
    }
    // The player.
    s.box(fw * 0.13f, ground - fh * 0.2f, fw * 0.19f, ground, 3.0f, {60, 70, 110});
    s.disc({fw * 0.16f, ground - fh * 0.26f}, fh * 0.06f, {255, 154, 60});
    const Rgb robot{200, 60, 48};
    if (kind == "boss") {
        s.box(fw * 0.45f, fh * 0.22f, fw * 0.92f, ground, 14.0f, shade(robot, 0.35f));
        s.noOutline();
        s.box(fw * 0.52f, fh * 0.32f, fw * 0.85f, fh * 0.42f, 6.0f, ink);
        for (float x : {0.6f, 0.77f}) s.disc({fw * x, fh * 0.37f}, fh * 0.035f, {255, 60, 40});
        s.outline(ink, 2.0f);
        // The horns' feet at 0.24 reach just below the body's top at 0.22, so no gap shows.
        for (float x : {0.48f, 0.89f}) s.polygon({{fw * (x - 0.05f), fh * 0.24f}, {fw * x, fh * 0.1f}, {fw * (x + 0.05f), fh * 0.24f}}, {240, 200, 80});
    } else if (kind == "tutorial") {
        s.box(fw * 0.58f, ground - fh * 0.38f, fw * 0.62f, ground, 0.0f, {140, 100, 60});
        s.polygon({{fw * 0.42f, ground - fh * 0.48f}, {fw * 0.78f, ground - fh * 0.48f}, {fw * 0.86f, ground - fh * 0.4f},
                   {fw * 0.78f, ground - fh * 0.32f}, {fw * 0.42f, ground - fh * 0.32f}},
                  {230, 200, 140});
    } else {
        // Any kind other than boss or tutorial gets these three robots, though only "level" gets
        // the second ledge.
        for (int i = 0; i < 3; ++i) {
            const float x = fw * (0.45f + 0.17f * float(i)), top = ground - fh * (0.16f + next(0.05f));
            s.box(x - fw * 0.05f, top, x + fw * 0.05f, ground, 4.0f, robot);
        }
    }
    s.noOutline();
}

} // namespace

// Keep these names in step with the tests in drawPicture, which draws nothing for a name it
// doesn't know.
bool isPictureShape(const std::string& shape) { return shape == "bezel" || shape == "skyline" || shape == "thumb"; }

void drawPicture(Image& image, int x0, int y0, int w, int h, Rgb fill, const std::string& shape,
                 const std::string& text, uint32_t seed)
{
    const Rgb dark{uint8_t(fill.r / 3), uint8_t(fill.g / 3), uint8_t(fill.b / 3)};
    // Padding both sides with spaces matches whole words only, even at the ends of the text:
    // "moon" is found in "ground moon" but not in "moonlit".
    const auto has = [&text](const char* word) { return (" " + text + " ").find(std::string(" ") + word + " ") != std::string::npos; };
    if (shape == "bezel") drawBezel(image, x0, y0, w, h, fill, dark);
    if (shape == "skyline") drawSkyline(image, x0, y0, w, h, fill, dark, seed, has("ground"), has("moon"));
    if (shape == "thumb") drawThumb(image, x0, y0, w, h, fill, text, seed);
}

} // namespace datagen
