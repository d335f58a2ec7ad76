#include "tools/datagen/FxShapes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace datagen {
namespace {

constexpr const char* kShapes[] = {"ring",  "spark", "puff",     "heart",       "hearthalf",   "heartline",
                                   "plain", "frame", "panel",    "arrow",       "ray",         "vignette",
                                   "pill",  "vline", "dialogue", "quarterring", "quarterglow", "spike", "beam"};
constexpr float kFrameGrowth = 0.18f;  // of the full size per frame number
constexpr float kFirstFrameSize = 0.45f;
constexpr int   kFrameBorder = 3;      // pixels of a frame or panel border
constexpr float kPanelFill = 0.6f;     // opacity of a panel's inside
// A dialogue box: the speaker's name is written in white over a dark tab at
// its top left, the line in dark over the light body below. The tab keeps its
// share of the box at any size (96 x 760 pixels on the talkie's 1300 x 312).
constexpr float kDialogueTabHeight = 96.0f / 312.0f; // of the box's height
constexpr float kDialogueTabWidth = 760.0f / 1300.0f; // of its width
// Beams: the white core's half-width and the glow's strength, attack and alert.
constexpr float kAttackCore = 0.8f;   // of the half-height
constexpr float kAlertCore = 0.14f;
constexpr float kAlertGlow = 0.55f;
constexpr float kCoreLight = 0.15f;   // towards white, at the beam's axis

// The size of frame N of a sequence as a fraction of the region; 1 for a single region.
float frameScale(const std::string& name)
{
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    if (digits == name.size()) return 1.0f;
    const int frame = std::atoi(name.c_str() + digits);
    return std::min(1.0f, kFirstFrameSize + kFrameGrowth * float(frame));
}

float smooth(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Rgb lighter(Rgb c, float k)
{
    auto up = [k](uint8_t v) { return uint8_t(float(v) + (255.0f - float(v)) * k); };
    return {up(c.r), up(c.g), up(c.b)};
}

// A heart in the unit square (x, y in -1..1, y down): two lobes and a point.
bool insideHeart(float x, float y)
{
    const float px = x * 1.15f, py = -y * 1.15f + 0.25f;
    const float a = px * px + py * py - 1.0f;
    return a * a * a - px * px * py * py * py <= 0.0f;
}

// A beam strip for the three-slice draw: square caps as wide as the strip is
// high at both ends and a middle that is the same all along, so it stretches
// to any length. An opaque core, a little lighter than the colour (it stays
// the beam's own colour where the window tests look for it), inside a soft
// edge that fades out; the ends are round. The "alert" beam is the aiming line
// before the shot: a thin core in a faint glow.
void drawBeam(Image& image, int x0, int y0, int w, int h, Rgb fill, bool alert)
{
    const float half = float(h) / 2.0f;
    const float core = alert ? kAlertCore : kAttackCore;
    const float strength = alert ? kAlertGlow : 1.0f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // Across the strip: 0 on its axis, 1 at its edge; round past the caps' middles.
            float cx = px;
            if (px < half) cx = half;
            if (px > float(w) - half) cx = float(w) - half;
            const float v = std::hypot(px - cx, py - half) / half;
            if (v >= 1.0f) continue;
            const float glow = std::pow(1.0f - v, 1.6f) * strength;
            const float inCore = 1.0f - smooth(core * 0.7f, core, v);
            const Rgb   colour = lighter(fill, kCoreLight * inCore * (1.0f - v));
            image.set(x0 + x, y0 + y, colour, std::max(glow, inCore));
        }
    }
}

} // namespace

bool isFxShape(const std::string& shape)
{
    return std::find(std::begin(kShapes), std::end(kShapes), shape) != std::end(kShapes);
}

void drawFxShape(Image& image, int x0, int y0, int w, int h, Rgb fill, const std::string& shape,
                 const std::string& name, const std::string& text)
{
    if (shape == "beam") {
        drawBeam(image, x0, y0, w, h, fill, text == "alert");
        return;
    }
    const float grow = frameScale(name);
    const Rgb   core = lighter(fill, 0.6f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = (float(x) + 0.5f) / float(w);           // 0..1 left to right
            const float v = (float(y) + 0.5f) / float(h);           // 0..1 top to bottom
            const float dx = (u * 2.0f - 1.0f) / grow;              // -1..1 about the centre
            const float dy = (v * 2.0f - 1.0f) / grow;
            const float r = std::sqrt(dx * dx + dy * dy);
            const bool  border = x < kFrameBorder || y < kFrameBorder || x >= w - kFrameBorder ||
                                y >= h - kFrameBorder;
            float alpha = 0.0f;
            Rgb   colour = fill;
            if (shape == "ring") {
                alpha = 1.0f - smooth(0.0f, 0.12f, std::fabs(r - 0.82f) - 0.06f);
                colour = std::fabs(r - 0.82f) < 0.05f ? core : fill;
            } else if (shape == "spark") {
                const float star = std::sqrt(std::fabs(dx)) + std::sqrt(std::fabs(dy));
                alpha = 1.0f - smooth(0.85f, 1.0f, star);
                colour = star < 0.6f ? core : fill;
            } else if (shape == "puff") {
                alpha = 1.0f - smooth(0.55f, 1.0f, r);
                colour = r < 0.45f ? core : fill;
            } else if (shape == "heart" || shape == "hearthalf" || shape == "heartline") {
                const bool in = insideHeart(dx, dy);
                const bool rim = in && !(insideHeart(dx * 1.12f, dy * 1.12f));
                if (shape == "heart") alpha = in ? 1.0f : 0.0f;
                if (shape == "hearthalf") alpha = in && u < 0.5f ? 1.0f : 0.0f;
                if (shape == "heartline") alpha = rim ? 1.0f : 0.0f;
                colour = rim ? fill : core;
            } else if (shape == "plain") {
                alpha = 1.0f;
            } else if (shape == "dialogue") {
                const bool tabRow = float(y) < kDialogueTabHeight * float(h);
                alpha = !tabRow || float(x) < kDialogueTabWidth * float(w) ? 1.0f : 0.0f;
                colour = tabRow || border ? Rgb{uint8_t(fill.r / 5), uint8_t(fill.g / 5), uint8_t(fill.b / 5)} : fill;
            } else if (shape == "frame") {
                alpha = border ? 1.0f : 0.0f;
            } else if (shape == "panel") {
                alpha = border ? 1.0f : kPanelFill;
                colour = border ? core : Rgb{uint8_t(fill.r / 4), uint8_t(fill.g / 4), uint8_t(fill.b / 4)};
            } else if (shape == "arrow") {
                // A shaft over the left 60 % and a head to the right edge, pointing along +x.
                const float ay = std::fabs(v * 2.0f - 1.0f);
                const bool  shaft = u < 0.6f && ay < 0.3f;
                const bool  head = u >= 0.55f && ay < (1.0f - u) / 0.45f;
                alpha = shaft || head ? 1.0f : 0.0f;
                colour = ay < 0.15f ? core : fill;
            } else if (shape == "ray") {
                // Narrow at the bottom centre, widening and fading towards the top.
                const float half = 0.08f + 0.42f * (1.0f - v);
                alpha = std::fabs(u - 0.5f) < half ? v * 0.9f + 0.1f : 0.0f;
            } else if (shape == "vignette") {
                // The bottom-left quarter of the screen: dark towards its left and bottom edges.
                const float edge = std::sqrt((1.0f - u) * (1.0f - u) + v * v) / std::sqrt(2.0f);
                alpha = smooth(0.45f, 1.0f, std::max({1.0f - u, v, edge}));
            } else if (shape == "pill") {
                const float radius = float(h) / 2.0f;
                const float cx = std::clamp(float(x) + 0.5f, radius, float(w) - radius);
                const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - radius);
                alpha = d <= radius ? 1.0f : 0.0f;
                colour = d < radius - 2.0f ? core : fill;
            } else if (shape == "spike") {
                // A tall spike: a point at the top, widening to the full base.
                alpha = std::fabs(u - 0.5f) < 0.5f * v ? 1.0f : 0.0f;
                colour = std::fabs(u - 0.5f) < 0.2f * v ? core : fill;
            } else if (shape == "quarterring" || shape == "quarterglow") {
                // The top-left quarter of a shield around the bottom-right
                // corner: a band whose radius the frame number sets, or a soft fill.
                const float rq = std::sqrt((1.0f - u) * (1.0f - u) + (1.0f - v) * (1.0f - v));
                if (shape == "quarterglow") {
                    alpha = (1.0f - smooth(0.55f, 1.0f, rq)) * 0.55f;
                } else {
                    const float radius = 0.5f + 0.4f * grow;
                    alpha = 1.0f - smooth(0.0f, 0.08f, std::fabs(rq - radius) - 0.06f);
                    colour = std::fabs(rq - radius) < 0.04f ? core : fill;
                }
            } else if (shape == "vline") {
                alpha = (1.0f - std::fabs(u * 2.0f - 1.0f)) * (1.0f - smooth(0.6f, 1.0f, std::fabs(v * 2.0f - 1.0f)));
                colour = std::fabs(u - 0.5f) < 0.15f ? core : fill;
            }
            if (alpha <= 0.0f) continue;
            image.set(x0 + x, y0 + y, colour, alpha);
        }
    }
}

} // namespace datagen
