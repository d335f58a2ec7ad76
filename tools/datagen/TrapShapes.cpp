/*
 * Draws a trap shape pixel by pixel: each pixel centre becomes a fraction of the region, and the
 * branch for the shape turns that into a colour and an alpha. The shape picks the branch, while
 * parts of the region's name pick variants within it, such as slope, frame, brightness or rounded
 * ends. Since the tests run in fractions, circles become ellipses in a region that is not square.
 */
#include "tools/datagen/TrapShapes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace datagen {
namespace {

// Keep in step with the branches of drawTrapShape: a listed shape without one leaves its region
// untouched, since alpha stays 0.
constexpr const char* kShapes[] = {"pad",  "teeth",  "spikeball", "anchor",   "door",    "glowfan",
                                   "tile", "stripes", "wallfill",  "wallline", "dashline"};
constexpr float kPi = 3.14159265f;

bool has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// The number after the last "_" that is followed by digits (a pad's frame), or 0.
int frameOf(const std::string& name)
{
    // Scans from the end, so a later number wins over an earlier one: "_2x3_5" gives 5. atoi stops
    // at the first non-digit, so "_3_active" gives 3.
    for (size_t i = name.size(); i-- > 0;) {
        if (name[i] == '_' && i + 1 < name.size() && std::isdigit(static_cast<unsigned char>(name[i + 1])))
            return std::atoi(name.c_str() + i + 1);
    }
    return 0;
}

Rgb shade(Rgb c, float k) // k < 1 darker, k > 1 lighter
{
    auto f = [k](uint8_t v) {
        // Up to 1 it scales toward black, above 1 it covers that share of the distance to white:
        // 200 becomes 90 at 0.45 and 230 at 1.55.
        const float x = k <= 1.0f ? float(v) * k : float(v) + (255.0f - float(v)) * (k - 1.0f);
        return uint8_t(std::clamp(x, 0.0f, 255.0f));
    };
    return {f(c.r), f(c.g), f(c.b)};
}

float fract(float x) { return x - std::floor(x); }

// A chevron pointing along +s: inside when the across distance t bent back by
// the slope lies within the band of the period's phase.
bool chevron(float s, float t, float period, float offset)
{
    // fract repeats the band each period, and raising the offset moves it along +s. With period 1
    // and t 0, offset 0 covers s from 0.55 to 0.8 and offset 0.25 covers 0.8 to 1.05.
    const float p = fract((s - std::fabs(t) * 0.6f) / period - offset);
    return p > 0.55f && p < 0.8f;
}

} // namespace

bool isTrapShape(const std::string& shape)
{
    return std::find(std::begin(kShapes), std::end(kShapes), shape) != std::end(kShapes);
}

void drawTrapShape(Image& image, int x0, int y0, int w, int h, Rgb fill, const std::string& shape,
                   const std::string& name)
{
    const Rgb  dark = shade(fill, 0.45f);
    const Rgb  light = shade(fill, 1.55f);
    const bool active = has(name, "_active");
    const int  frame = frameOf(name);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = (float(x) + 0.5f) / float(w); // 0..1 left to right
            const float v = (float(y) + 0.5f) / float(h); // 0..1 top to bottom
            const float dx = u * 2.0f - 1.0f, dy = v * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            float       alpha = 0.0f;
            Rgb         colour = fill;
            if (shape == "pad") {
                // The plate's centre line: level, or down the slope from top left.
                const bool  slope = has(name, "_angle");
                // The plate reaches 0.2 above and below its line, so these pairs keep it inside
                // the region: with "2x3" the line runs from 0.25 to 0.8 and the plate from 0.05 to
                // 1.0.
                const float top = slope ? (has(name, "2x3") ? 0.25f : 0.35f) : 0.55f;
                const float drop = slope ? (has(name, "2x3") ? 0.55f : 0.4f) : 0.0f;
                const float line = top + drop * u;
                const float t = (v - line) / 0.2f; // -1..1 across the plate
                if (std::fabs(t) <= 1.0f) {
                    alpha = 1.0f;
                    colour = std::fabs(t) > 0.8f ? dark : (active ? light : fill);
                    const bool jump = has(name, "jumppad");
                    // A quarter period per frame, so frame 4 looks like frame 0 and the chevrons
                    // loop over four frames.
                    const float phase = float(frame) * 0.25f;
                    // Jump pads measure along the upward direction in three columns; dash pads
                    // measure along the width, three periods across.
                    const bool arrow = jump ? chevron(-t * 0.5f, (fract(u * 3.0f) - 0.5f) * 0.5f, 0.6f, phase)
                                            : chevron(u * 3.0f, t * 0.35f, 1.0f, phase);
                    if (arrow && std::fabs(t) < 0.8f) colour = active ? Rgb{255, 255, 255} : shade(fill, 1.8f);
                }
            } else if (shape == "teeth") {
                // Two teeth per tile, from the bottom edge up.
                const float sharp = has(name, "extended") ? 0.35f : 0.5f;
                const float local = fract(u * 2.0f) * 2.0f - 1.0f; // -1..1 across one tooth
                // Both kinds peak at the region's top; a smaller `sharp` narrows the base. At
                // local 0.35 the height is 0.65 normally and 0.5 when extended.
                const float heightAt = 1.0f - std::fabs(local) / (sharp * 2.0f);
                const float up = 1.0f - v;
                if (up <= heightAt) {
                    alpha = 1.0f;
                    colour = (heightAt - up < 0.08f || std::fabs(local) < 0.08f) ? light : fill;
                    if (local < -0.0f && heightAt - up >= 0.08f) colour = shade(fill, 0.75f);
                }
            } else if (shape == "spikeball") {
                const float a = std::atan2(dy, dx);
                const float spikes = 10.0f;
                // A triangle wave with ten peaks around the circle. The count must be whole, or
                // the spikes would break where atan2 jumps from pi to -pi.
                const float tooth = 1.0f - std::fabs(fract(a / (2.0f * kPi) * spikes) * 2.0f - 1.0f); // 0..1
                const float outer = 0.62f + 0.36f * tooth;
                if (r <= 0.62f) {
                    alpha = 1.0f;
                    colour = r < 0.3f ? light : (r > 0.56f ? dark : fill);
                } else if (r <= outer) {
                    alpha = 1.0f;
                    colour = shade(fill, 0.7f);
                }
            } else if (shape == "anchor") {
                const bool ring = std::fabs(r - 0.78f) < 0.12f;
                const bool diamond = std::fabs(dx) + std::fabs(dy) < 0.42f;
                if (ring || diamond) {
                    alpha = 1.0f;
                    colour = diamond ? light : fill;
                }
            } else if (shape == "door") {
                const bool frameEdge = u < 0.18f || u > 0.82f || v < 0.04f || v > 0.96f;
                // Six horizontal bars, each filling the first quarter of its period; between them
                // the door stays translucent.
                const bool bar = fract(v * 6.0f) < 0.25f;
                alpha = frameEdge ? 1.0f : (bar ? 0.9f : 0.35f);
                colour = frameEdge ? dark : (bar ? light : fill);
            } else if (shape == "glowfan") {
                alpha = (1.0f - u) * (1.0f - std::fabs(dy)) * 0.9f;
            } else if (shape == "tile") {
                const bool hidden = has(name, "hidden");
                const bool left = has(name, "_left"), right = has(name, "_right");
                // Rounded outer ends: the corner's distance from an inset centre.
                float      cx = u, inside = 1.0f;
                if (left && u < 0.3f) cx = 0.3f - u;
                else if (right && u > 0.7f) cx = u - 0.7f;
                else cx = 0.0f;
                const float cy = v < 0.3f ? 0.3f - v : (v > 0.7f ? v - 0.7f : 0.0f);
                // Cuts what lies beyond 0.3 from the inset centre, at named ends only. At u and v
                // of 0.05 on a left end both distances are 0.25, giving 0.35, so the pixel is
                // dropped.
                if ((left || right) && cx > 0.0f && std::sqrt(cx * cx + cy * cy) > 0.3f) inside = 0.0f;
                if (inside > 0.0f) {
                    const bool edge = v < 0.12f || v > 0.88f || (left && u < 0.1f) || (right && u > 0.9f);
                    if (hidden) {
                        // The diagonal phase breaks the edge into dashes; the interior gets alpha
                        // 0 and is skipped.
                        alpha = edge && fract((u + v) * 4.0f) < 0.5f ? 0.5f : 0.0f;
                        colour = light;
                    } else {
                        alpha = 1.0f;
                        colour = v < 0.12f ? light : (edge ? dark : fill);
                        if (has(name, "blink") && std::fabs(fract(u * 2.0f + v * 0.7f) - 0.5f) < 0.04f) colour = dark;
                    }
                }
            } else if (shape == "stripes") {
                // Uses pixels, not fractions, so the stripes keep a 24-pixel period at any size
                // and join up when the region repeats at a multiple of 24.
                const float stripe = fract((float(x) + float(y)) / 24.0f);
                alpha = stripe < 0.5f ? 1.0f : 0.35f;
            } else if (shape == "wallfill") {
                alpha = 1.0f;
                // Bevels the two corners: the cut starts at 0.6 of the half-width on the edge and
                // closes at v 0.2, where the limit reaches 1.
                if (has(name, "_top") && v < 0.2f && std::fabs(dx) > 0.6f + v * 2.0f) alpha = 0.0f;
                if (has(name, "_bottom") && v > 0.8f && std::fabs(dx) > 0.6f + (1.0f - v) * 2.0f) alpha = 0.0f;
            } else if (shape == "wallline") {
                const bool side = u < 0.1f || u > 0.9f;
                const bool cap = (has(name, "_top") && v < 0.1f) || (has(name, "_bottom") && v > 0.9f);
                alpha = side || cap ? 1.0f : 0.0f;
            } else if (shape == "dashline") {
                // The dash fills the first 60% of the width; the empty rest becomes the gap when
                // the region is repeated side by side.
                alpha = std::fabs(dy) < 0.35f && u < 0.6f ? 1.0f : 0.0f;
                colour = std::fabs(dy) < 0.15f ? light : fill;
            }
            // Skipped pixels keep what the image already held.
            if (alpha <= 0.0f) continue;
            image.set(x0 + x, y0 + y, colour, alpha);
        }
    }
}

} // namespace datagen
