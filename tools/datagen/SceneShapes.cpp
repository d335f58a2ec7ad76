/*
 * Paints level art straight into an Image, one piece at a time. drawSceneShape picks a painter by
 * the shape's name, while drawBackgroundPiece is a separate entry that picks by the piece's kind.
 * The painters work in pixels local to the piece, turn distances into a coverage of 0 to 1 and
 * blend at x0 + x, y0 + y, so within a painter later strokes cover earlier ones. No state is kept
 * between calls: the scatter comes from hashing indices with the seed, so the same arguments give
 * the same strokes.
 */
#include "tools/datagen/SceneShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/datagen/Sketch.h"

namespace datagen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kPxPerUnit = 3.0f;
constexpr float kBand = 8.0f; // half the outline band, pixels

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Clamps before the cast, since factors above 1 are common here and a float beyond 255 has no
// defined conversion to uint8_t. A channel of 230 scaled by 1.15 gives 264.5 and is stored as 255.
Rgb scaled(Rgb c, float f)
{
    auto s = [f](uint8_t v) { return uint8_t(std::min(255.0f, std::max(0.0f, float(v) * f))); };
    return {s(c.r), s(c.g), s(c.b)};
}

// t is clamped, so callers may pass values outside 0..1 and still get a colour between a and b.
Rgb mixed(Rgb a, Rgb b, float t)
{
    auto m = [t](uint8_t x, uint8_t y) { return uint8_t(float(x) + (float(y) - float(x)) * clamp01(t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// A stateless hash: a value depends on its two keys and the seed alone, not on the order of
// drawing. The unsigned products wrap by definition, which the mixing relies on.
uint32_t hash2(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = seed * 0x9E3779B9u ^ x * 0x85EBCA6Bu ^ y * 0xC2B2AE35u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Keeps 24 bits because a float holds that many exactly. The largest result is 0xFFFFFF /
// 0x1000000, so 1.0 is never returned and int(random01(...) * n) stays below n for the small n
// used here.
float random01(uint32_t x, uint32_t y, uint32_t seed) { return float(hash2(x, y, seed) & 0xFFFFFF) / float(0x1000000); }

// Coverage of a pixel by "inside when value <= 0", with a one-pixel ramp.
float edge(float signedDistance) { return clamp01(0.5f - signedDistance); }

float segmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    // Projects the point on the segment and clamps to its ends. The floor on the divisor keeps a
    // zero-length segment from dividing by zero; t is then 0 and the distance is taken to a.
    const float t = clamp01(((px - ax) * dx + (py - ay) * dy) / std::max(dx * dx + dy * dy, 1e-6f));
    const float qx = ax + t * dx - px, qy = ay + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

// ---- outlines: white bands where the solid's edge runs through the piece

void drawOutline(Image& image, int x0, int y0, int w, int h, const std::string& shape)
{
    const float c = float(w) / 2.0f, m = float(h) / 2.0f;
    const Rgb   white{255, 255, 255};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // Starts far away, so a name matching none of the tests below gets zero coverage and
            // paints nothing.
            float       d = 1e9f;
            if (shape == "outline_edge") d = std::fabs(px - c);
            if (shape == "outline_bottom") d = std::fabs(py - m);
            if (shape == "outline_corner") {
                // A rounded corner: an arc about the piece's bottom-right corner.
                const float r = float(w) - c;
                // The radius is half the width. On a 120 pixel square the arc is centred at (120,
                // 120) with radius 60, so it leaves through the bottom edge at x = 60 and the
                // right edge at y = 60, where the straight pieces have their bands.
                d = std::fabs(std::hypot(float(w) - px, float(h) - py) - r);
            }
            // The nearer of two segments from the centre gives their union, with a rounded outer
            // side at the turn.
            if (shape == "outline_inner")
                d = std::min(segmentDistance(px, py, c, m, float(w), m), segmentDistance(px, py, c, m, c, float(h)));
            // Full coverage up to 7.5 pixels from the line, half at 8 and none from 8.5, which
            // makes a band 16 pixels across.
            const float cover = edge(d - kBand);
            // A darker rim on the band's edges reads as a drawn line.
            const float rim = d > kBand - 2.5f ? 0.7f : 1.0f;
            if (cover > 0.0f) image.blend(x0 + x, y0 + y, scaled(white, rim), cover);
        }
}

// ---- icing: a strip along the surface, 20 units above at the piece's top

struct Strip {
    float top, bottom; // pixels below the surface line (top negative)
};

// The strip's edges at column x (pixels from the tile's start; periodic over a tile).
Strip icingStrip(float x, bool snow, uint32_t seed)
{
    // One tile is 120 pixels. The sines below make whole numbers of cycles per unit of u, so the
    // strip meets itself at each tile boundary; a fractional factor would leave a step there.
    const float u = x / (40.0f * kPxPerUnit); // tiles
    // Shifts the pattern sideways by a part of a cycle. Pieces that should join need the same
    // seed, as the phase sets the height at their shared edge.
    const float phase = float(seed % 97) / 97.0f;
    if (snow) {
        const float bump = 3.0f * std::sin(kTau * (u * 2.0f + phase));
        // The sine is cut at zero before the power, because an even power would turn its negative
        // halves into drips too. The sixth power narrows what is left to three thin drips per
        // tile, up to 14 pixels longer than the rest.
        const float drip = std::pow(std::max(0.0f, std::sin(kTau * (u * 3.0f + phase))), 6.0f);
        return {-22.0f + bump, 12.0f + 14.0f * drip};
    }
    // Grass: blades on top (sharp peaks), a ragged lower edge.
    const float blades = std::fabs(std::sin(kTau * (u * 9.0f + phase)));
    // Squaring doubles the 9 cycles to 18 blades per tile, their tops 12 to 24 pixels above the
    // surface. The lower edge wavers between 9 and 15 pixels below it.
    return {-12.0f - 12.0f * blades * blades, 12.0f + 3.0f * std::sin(kTau * (u * 4.0f + phase))};
}

// Goes column by column: finds the surface height, asks icingStrip for the edges there, then
// shades the pixels between them. A name that does not begin with "snow" is drawn as grass;
// "slope" and "end" are looked for anywhere in the name.
void drawIcing(Image& image, int x0, int y0, int w, int h, Rgb fill, const std::string& shape, uint32_t seed)
{
    const bool  snow = shape.compare(0, 4, "snow") == 0;
    const bool  slope = shape.find("slope") != std::string::npos;
    const bool  cap = shape.find("end") != std::string::npos;
    const float tip = 12.0f * kPxPerUnit; // a cap reaches 12 units past the run's end
    for (int x = 0; x < w; ++x) {
        const float px = float(x) + 0.5f;
        // The surface: 20 units below the top, or rising from 60 to 20 on a slope.
        const float surface = slope ? (60.0f - 40.0f * px / float(w)) * kPxPerUnit : 20.0f * kPxPerUnit;
        const Strip s = icingStrip(px, snow, seed);
        for (int y = 0; y < h; ++y) {
            // Measured from the surface, negative above it. On a slope this offset stays vertical,
            // so the strip is sheared along the rise and not turned.
            const float py = float(y) + 0.5f - surface;
            // The smaller of the two coverages keeps what is both below the top edge and above the
            // bottom edge.
            float       inside = std::min(edge(s.top - py), edge(py - s.bottom));
            if (cap) {
                // Rounded towards the right end.
                const float mid = (s.top + s.bottom) / 2.0f, rad = (s.bottom - s.top) / 2.0f;
                // dx stays 0 up to the centre of the round end, so the strip is unchanged there,
                // and grows beyond it. With edges at -12 and 12 the radius is 12, the centre sits
                // at x = 24 and the tip reaches x = 36.
                const float dx = std::max(0.0f, px - (tip - rad));
                inside = std::min(inside, edge(std::hypot(dx, py - mid) - rad));
            }
            if (inside <= 0.0f) continue;
            // Lighter at the top, shaded towards the ground.
            const float t = clamp01((py - s.top) / std::max(s.bottom - s.top, 1.0f));
            Rgb         c = mixed(scaled(fill, 1.15f), scaled(fill, 0.7f), t);
            // Snow turns bluish from 4 pixels under the surface, which leaves a cleaner band on
            // top.
            if (snow && py > 4.0f) c = mixed(c, Rgb{150, 190, 235}, 0.35f);
            image.blend(x0 + x, y0 + y, c, inside);
        }
    }
}

// ---- ground textures, light grey so the game's tint shows

// Stones: the nearest of scattered points picks a stone, the gap between the two
// nearest draws mortar. Distances wrap so the tile repeats without a seam.
void drawRock(Image& image, int x0, int y0, int w, int h, uint32_t seed, bool underSlope)
{
    std::vector<std::pair<float, float>> points;
    // One stone per 3600 pixels: a 120 by 120 piece gets 4, a 240 by 240 piece 16. The minimum
    // keeps small pieces supplied with a second-nearest point, without which no mortar would
    // appear.
    const int count = std::max(4, w * h / 3600);
    // The second key to random01 serves as a channel number: 1 for x, 2 for y and 3 below for the
    // shade, so a stone's values do not follow one another.
    for (int i = 0; i < count; ++i)
        points.emplace_back(random01(uint32_t(i), 1, seed) * float(w), random01(uint32_t(i), 2, seed) * float(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float alpha = 1.0f;
            // Keeps the part below a line from the bottom left to the top right corner. At the
            // middle column of a 120 pixel high piece the line is at y = 60 and the rows under it
            // are drawn.
            if (underSlope) alpha = edge(float(h) * (1.0f - (float(x) + 0.5f) / float(w)) - (float(y) + 0.5f));
            if (alpha <= 0.0f) continue;
            float d1 = 1e9f, d2 = 1e9f;
            int   nearest = 0;
            for (int i = 0; i < count; ++i) {
                float dx = std::fabs(float(x) - points[size_t(i)].first), dy = std::fabs(float(y) - points[size_t(i)].second);
                // Takes the shorter way round: on a 120 pixel width, points 110 apart count as 10
                // apart across the seam.
                dx = std::min(dx, float(w) - dx);
                dy = std::min(dy, float(h) - dy);
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d < d1) {
                    // The old nearest must move to d2 before d1 is overwritten, or the gap would
                    // be lost.
                    d2 = d1;
                    d1 = d;
                    nearest = i;
                } else if (d < d2) {
                    d2 = d;
                }
            }
            const float   gap = d2 - d1;
            // Keyed by the stone's index, so a whole stone shares one base shade, darkened by up
            // to 18 away from its point. The result lies between 187 and 239 and fits a byte.
            const uint8_t face = uint8_t(205 + int(random01(uint32_t(nearest), 3, seed) * 35.0f) -
                                         int(std::min(d1, 30.0f) * 0.6f));
            const uint8_t grey = gap < 3.0f ? 140 : face;
            image.blend(x0 + x, y0 + y, Rgb{grey, grey, grey}, alpha);
        }
}

void drawBrick(Image& image, int x0, int y0, int w, int h, uint32_t seed)
{
    const int row = 40, brick = 80, mortar = 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int r = y / row;
            // Odd rows shift by half a brick, 40 pixels, so vertical joints do not line up from
            // row to row. Each brick carries its mortar on its top and left sides only, which
            // gives single joints between neighbours.
            const int bx = (x + (r % 2) * brick / 2) % brick;
            const bool joint = y % row < mortar || bx < mortar;
            // Uses the same shift as bx, so the shade changes exactly where a new brick starts.
            const int  id = (x + (r % 2) * brick / 2) / brick;
            const uint8_t face = uint8_t(210 + int(random01(uint32_t(id), uint32_t(r), seed) * 30.0f) -
                                         (y % row > row - 8 ? 18 : 0));
            const uint8_t grey = joint ? 150 : face;
            image.blend(x0 + x, y0 + y, Rgb{grey, grey, grey}, 1.0f);
        }
}

// ---- scenery

void fillCircle(Image& image, int x0, int y0, int w, int h, float cx, float cy, float r, Rgb c, float alpha = 1.0f)
{
    // Scans only the circle's bounding box, with a margin for the soft rim, cut to the piece so
    // that nothing spills into its neighbours.
    for (int y = std::max(0, int(cy - r) - 1); y < std::min(h, int(cy + r) + 2); ++y)
        for (int x = std::max(0, int(cx - r) - 1); x < std::min(w, int(cx + r) + 2); ++x) {
            const float cover = edge(std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) - r);
            if (cover > 0.0f) image.blend(x0 + x, y0 + y, c, cover * alpha);
        }
}

// Hard-edged and opaque: a pixel touched in part is filled whole. A box from 51.6 to 68.4 fills
// columns 51 to 68.
void fillBox(Image& image, int x0, int y0, int w, int h, float ax, float ay, float bx, float by, Rgb c)
{
    for (int y = std::max(0, int(ay)); y < std::min(h, int(std::ceil(by))); ++y)
        for (int x = std::max(0, int(ax)); x < std::min(w, int(std::ceil(bx))); ++x) image.blend(x0 + x, y0 + y, c, 1.0f);
}

void drawPillar(Image& image, int x0, int y0, int w, int h, Rgb fill, uint32_t seed)
{
    const float fw = float(w), fh = float(h), cap = fw * 0.3f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // The end blocks are 0.3 of the width high and 0.96 of it wide; the shaft between them
            // is 0.64 wide.
            const bool  ends = py < cap || py > fh - cap;
            const float half = ends ? fw * 0.48f : fw * 0.32f;
            if (std::fabs(px - fw / 2.0f) > half) continue;
            // Lit from the left; grooves down the shaft; blocks at the ends.
            float shade = 1.1f - 0.35f * (px - (fw / 2.0f - half)) / (2.0f * half);
            if (!ends && int(px) % 18 < 3) shade *= 0.8f;
            if (ends && (int(py) % int(cap / 2.0f) < 3)) shade *= 0.75f;
            // Dividing by 6 gives all pixels of a 6 by 6 cell the same random value, so about one
            // cell in 25 becomes a darker chip instead of single-pixel noise.
            if (random01(uint32_t(x / 6), uint32_t(y / 6), seed) < 0.04f) shade *= 0.85f;
            image.blend(x0 + x, y0 + y, scaled(fill, shade), 1.0f);
        }
}

void drawTuft(Image& image, int x0, int y0, int w, int h, Rgb fill, uint32_t seed)
{
    const int blades = std::max(5, w / 10);
    for (int i = 0; i < blades; ++i) {
        // Blades are spread evenly, then moved by up to 4 pixels either way, so no large gap
        // opens.
        const float base = (float(i) + 0.5f) / float(blades) * float(w) + (random01(uint32_t(i), 0, seed) - 0.5f) * 8.0f;
        const float tall = float(h) * (0.45f + 0.55f * random01(uint32_t(i), 1, seed));
        const float lean = (random01(uint32_t(i), 2, seed) - 0.5f) * float(w) * 0.25f;
        const Rgb   c = scaled(fill, 0.75f + 0.4f * random01(uint32_t(i), 3, seed));
        for (int y = 0; y < h; ++y) {
            const float t = (float(h) - float(y)) / tall; // 0 at the ground, 1 at the tip
            if (t > 1.0f) continue;
            // The lean grows with the square of the height, so a blade leaves the ground upright
            // and bends near its tip. Its half-width shrinks from 5.6 pixels to 0.6.
            const float cx = base + lean * t * t, half = 5.0f * (1.0f - t) + 0.6f;
            for (int x = int(cx - half) - 1; x <= int(cx + half) + 1; ++x) {
                if (x < 0 || x >= w) continue;
                const float cover = edge(std::fabs(float(x) + 0.5f - cx) - half);
                if (cover > 0.0f) image.blend(x0 + x, y0 + y, c, cover);
            }
        }
    }
}

// Blobs: a canopy or a bush of overlapping discs, lit from the top left.
void drawBlobs(Image& image, int x0, int y0, int w, int h, Rgb fill, uint32_t seed, float top, float bottom, int count)
{
    for (int i = 0; i < count; ++i) {
        // The radius is 0.16 to 0.26 of the width, and the centre is then placed so that the disc
        // stays within the width. It also stays between top and bottom where that span is at least
        // the disc's diameter.
        const float r = float(w) * (0.16f + 0.1f * random01(uint32_t(i), 4, seed));
        const float cx = r + (float(w) - 2.0f * r) * random01(uint32_t(i), 5, seed);
        const float cy = top + r + (bottom - top - 2.0f * r) * random01(uint32_t(i), 6, seed);
        fillCircle(image, x0, y0, w, h, cx, cy, r, scaled(fill, 0.75f));
        // Shifted up and left over the darker disc, which leaves a shaded crescent at the lower
        // right.
        fillCircle(image, x0, y0, w, h, cx - r * 0.15f, cy - r * 0.15f, r * 0.8f, fill);
        fillCircle(image, x0, y0, w, h, cx - r * 0.35f, cy - r * 0.35f, r * 0.35f, scaled(fill, 1.25f), 0.7f);
    }
}

void drawTree(Image& image, int x0, int y0, int w, int h, Rgb fill, uint32_t seed)
{
    const float fw = float(w), fh = float(h);
    const Rgb   bark{96, 64, 44};
    // The trunk goes first and starts at 0.45 of the height, while the canopy reaches down to
    // 0.62, so the leaves hide the trunk's upper end.
    fillBox(image, x0, y0, w, h, fw * 0.43f, fh * 0.45f, fw * 0.57f, fh, bark);
    fillBox(image, x0, y0, w, h, fw * 0.43f, fh * 0.45f, fw * 0.47f, fh, scaled(bark, 1.3f));
    drawBlobs(image, x0, y0, w, h, fill, seed, 0.0f, fh * 0.62f, 7);
}

void drawRockProp(Image& image, int x0, int y0, int w, int h, Rgb fill, uint32_t seed)
{
    const float fw = float(w), fh = float(h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (float(x) + 0.5f) / fw * 2.0f - 1.0f, v = (float(y) + 0.5f) / fh;
            // A lumpy dome on a flat base.
            const float angle = std::atan2(1.0f - v, u);
            const float radius = 0.85f + 0.12f * std::sin(angle * 5.0f + float(seed % 7));
            const float d = std::hypot(u, (1.0f - v) * 1.1f) - radius;
            // d is in units of half the width; this turns it into pixels so that edge gives about
            // a one-pixel rim.
            const float cover = edge(d * fw * 0.5f);
            if (cover <= 0.0f) continue;
            const float light = 1.15f - 0.45f * v - 0.2f * u;
            image.blend(x0 + x, y0 + y, scaled(fill, light), cover);
        }
}

void drawLamp(Image& image, int x0, int y0, int w, int h, Rgb fill, uint32_t)
{
    const float fw = float(w), fh = float(h), head = fw * 0.5f;
    const Rgb   iron{40, 40, 52};
    // The halo goes first at low opacity, so the bulb and the ironwork stay solid on top of it.
    fillCircle(image, x0, y0, w, h, fw / 2.0f, head, head * 0.95f, fill, 0.35f); // halo
    fillCircle(image, x0, y0, w, h, fw / 2.0f, head, head * 0.45f, scaled(fill, 1.3f));
    fillBox(image, x0, y0, w, h, fw / 2.0f - 5.0f, head * 1.4f, fw / 2.0f + 5.0f, fh, iron);
    fillBox(image, x0, y0, w, h, fw / 2.0f - head * 0.5f, head * 1.35f, fw / 2.0f + head * 0.5f, head * 1.55f, iron);
    fillBox(image, x0, y0, w, h, fw / 2.0f - 14.0f, fh - 18.0f, fw / 2.0f + 14.0f, fh, iron);
}

void drawFence(Image& image, int x0, int y0, int w, int h, Rgb fill, uint32_t)
{
    const float fw = float(w), fh = float(h);
    const int   posts = std::max(2, w / 90);
    for (int i = 0; i < posts; ++i) {
        // Posts stand in the middle of equal slices. Four posts on 360 pixels are at 45, 135, 225
        // and 315, so fences of that width set side by side keep the 90 pixel spacing.
        const float cx = (float(i) + 0.5f) / float(posts) * fw;
        fillBox(image, x0, y0, w, h, cx - 9.0f, fh * 0.1f, cx + 9.0f, fh, scaled(fill, 0.85f));
        fillBox(image, x0, y0, w, h, cx - 9.0f, fh * 0.1f, cx - 4.0f, fh, scaled(fill, 1.15f));
    }
    // Rails come last and span the full width, so they cross in front of the posts and meet the
    // next piece.
    for (float rail : {0.3f, 0.65f}) fillBox(image, x0, y0, w, h, 0.0f, fh * rail, fw, fh * rail + 14.0f, fill);
}

// ---- background layers

// A height 0..1 at u in [0, 1) that repeats with period 1.
float ridgeHeight(float u, uint32_t seed, bool jagged)
{
    // A seed-dependent phase. It may take any value, but the factors of u below must stay whole
    // numbers for the height to repeat.
    const float p = float(seed % 1000) / 1000.0f * kTau;
    if (jagged) {
        float v = 0.45f;
        // Folding the sine with fabs gives a sharp crest at each zero crossing, six per period
        // here. The sum stays between 0.39 and 0.87, so the crest lies inside the piece.
        v += 0.22f * (1.0f - std::fabs(std::sin(kTau * 3.0f * u + p)));
        v += 0.14f * (1.0f - std::fabs(std::sin(kTau * 7.0f * u + 2.0f * p)));
        v += 0.06f * std::sin(kTau * 17.0f * u + 3.0f * p);
        return v;
    }
    return 0.55f + 0.16f * std::sin(kTau * 2.0f * u + p) + 0.1f * std::sin(kTau * 5.0f * u + 2.0f * p) +
           0.05f * std::sin(kTau * 11.0f * u + 3.0f * p);
}

// A wooden crate: planks inside a frame and a brace across it.
void drawCrate(Image& image, int x0, int y0, int w, int h, Rgb fill)
{
    Sketch      s(image, x0, y0, w, h);
    const float fw = float(w), fh = float(h), frame = fw * 0.12f;
    s.outline(scaled(fill, 0.35f), 3.0f);
    s.box(3.0f, 3.0f, fw - 3.0f, fh - 3.0f, 6.0f, scaled(fill, 0.8f));
    s.noOutline();
    // Three dark lines make four planks. On a 120 pixel square crate the frame is 14.4 wide and
    // the lines fall at y = 37.2, 60 and 82.8.
    for (int i = 1; i < 4; ++i) {
        const float y = frame + (fh - 2.0f * frame) * float(i) / 4.0f;
        s.box(frame, y - 1.5f, fw - frame, y + 1.5f, 0.0f, scaled(fill, 0.55f));
    }
    s.outline(scaled(fill, 0.35f), 2.0f);
    // Drawn before the frame boards, which then cover the brace's round ends.
    s.capsule({frame, fh - frame}, {fw - frame, frame}, frame * 0.45f, fill);
    // 0 places the top and left boards, 1 the bottom and right ones, each 3 pixels in from the
    // piece's edge. This local hides the function edge inside the loop.
    for (const float edge : {0.0f, 1.0f}) {
        s.box(3.0f, 3.0f + edge * (fh - frame - 6.0f), fw - 3.0f, 3.0f + edge * (fh - frame - 6.0f) + frame, 4.0f, fill);
        s.box(3.0f + edge * (fw - frame - 6.0f), 3.0f, 3.0f + edge * (fw - frame - 6.0f) + frame, fh - 3.0f, 4.0f, fill);
    }
    s.noOutline();
    for (const float cx : {frame * 0.5f + 3.0f, fw - frame * 0.5f - 3.0f})
        for (const float cy : {frame * 0.5f + 3.0f, fh - frame * 0.5f - 3.0f}) s.disc({cx, cy}, frame * 0.18f, scaled(fill, 0.4f));
}

} // namespace

// An exact, case-sensitive match. Keep the list in step with drawSceneShape, which gives no sign
// when a name is unknown and simply draws nothing.
bool isSceneShape(const std::string& shape)
{
    static const char* const shapes[] = {"outline_edge", "outline_bottom", "outline_corner", "outline_inner", "grass",
                                         "grassend", "grassslope", "snow", "snowend", "snowslope", "texture_rock",
                                         "texture_brick", "texture_slope", "pillar", "tuft", "tree", "bush", "rock",
                                         "lamp", "fence", "crate"};
    for (const char* s : shapes)
        if (shape == s) return true;
    return false;
}

void drawSceneShape(Image& image, int x0, int y0, int w, int h, Rgb fill, const std::string& shape, uint32_t seed)
{
    // Families are matched by prefix and the rest by full name. compare from position 0 also
    // accepts names shorter than the prefix, which just fail to match.
    if (shape.compare(0, 8, "outline_") == 0) drawOutline(image, x0, y0, w, h, shape);
    else if (shape.compare(0, 5, "grass") == 0 || shape.compare(0, 4, "snow") == 0) drawIcing(image, x0, y0, w, h, fill, shape, seed);
    else if (shape == "texture_rock") drawRock(image, x0, y0, w, h, seed, false);
    else if (shape == "texture_slope") drawRock(image, x0, y0, w, h, seed, true);
    else if (shape == "texture_brick") drawBrick(image, x0, y0, w, h, seed);
    else if (shape == "pillar") drawPillar(image, x0, y0, w, h, fill, seed);
    else if (shape == "tuft") drawTuft(image, x0, y0, w, h, fill, seed);
    else if (shape == "tree") drawTree(image, x0, y0, w, h, fill, seed);
    else if (shape == "bush") drawBlobs(image, x0, y0, w, h, fill, seed, float(h) * 0.1f, float(h), 6);
    else if (shape == "rock") drawRockProp(image, x0, y0, w, h, fill, seed);
    else if (shape == "lamp") drawLamp(image, x0, y0, w, h, fill, seed);
    else if (shape == "fence") drawFence(image, x0, y0, w, h, fill, seed);
    else if (shape == "crate") drawCrate(image, x0, y0, w, h, fill);
}

void drawBackgroundPiece(Image& image, int x0, int y0, int w, int h, Rgb fill, const BackgroundPiece& piece)
{
    const float fw = float(w), fh = float(h);
    if (piece.kind == "stars") {
        // Denser and brighter towards the top; a few larger stars with a cross.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float r = random01(uint32_t(x), uint32_t(y), piece.seed);
                const float density = 0.012f * (1.0f - float(y) / fh);
                // r is already below density, so their ratio is spread over 0 to 1 and is reused
                // as brightness, from 0.4 to 1 of the alpha.
                if (r < density) image.blend(x0 + x, y0 + y, fill, piece.alpha * (0.4f + 0.6f * r / density));
            }
        for (int i = 0; i < w * h / 6000; ++i) {
            const float cx = random01(uint32_t(i), 7, piece.seed) * fw;
            // The product of two random numbers averages a quarter, not a half, which draws the
            // larger stars towards the top.
            const float cy = random01(uint32_t(i), 8, piece.seed) * random01(uint32_t(i), 9, piece.seed) * fh;
            for (int d = -3; d <= 3; ++d) {
                const float a = piece.alpha * (1.0f - float(std::abs(d)) / 4.0f);
                image.blend(x0 + int(cx) + d, y0 + int(cy), fill, a);
                image.blend(x0 + int(cx), y0 + int(cy) + d, fill, a);
            }
        }
    } else if (piece.kind == "clouds") {
        // A few soft, flat-bottomed puffs in the middle of the piece.
        const uint32_t s = piece.seed + uint32_t(piece.index) * 31u;
        // Puffs are centred on this line, so mainly their upper halves show: coverage is untouched
        // down to 0.71 of the height and fades to nothing at 0.83.
        const float    base = fh * 0.75f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float cover = 0.0f;
                for (int i = 0; i < 5; ++i) {
                    const float cx = fw * (0.2f + 0.6f * random01(uint32_t(i), 1, s));
                    const float rx = fw * (0.12f + 0.1f * random01(uint32_t(i), 2, s));
                    const float ry = fh * (0.25f + 0.2f * random01(uint32_t(i), 3, s));
                    const float dx = (float(x) - cx) / rx, dy = (float(y) - base) / ry;
                    // The strongest puff wins, so overlaps do not add up. The factor 4 keeps a
                    // puff solid to three quarters of its radius and fades the rest.
                    cover = std::max(cover, clamp01((1.0f - std::sqrt(dx * dx + dy * dy)) * 4.0f));
                }
                // The underside flattens and fades.
                cover *= clamp01((base + fh * 0.08f - float(y)) / (fh * 0.12f));
                if (cover > 0.0f)
                    image.blend(x0 + x, y0 + y, mixed(fill, scaled(fill, 0.8f), float(y) / fh), cover * piece.alpha);
            }
    } else if (piece.kind == "haze") {
        for (int y = 0; y < h; ++y) {
            // Zero at the top and bottom edges and one in the middle. Squared below, it gives half
            // the alpha at a quarter of the height, so the haze has no visible border.
            const float v = std::sin(3.1415927f * (float(y) + 0.5f) / fh);
            for (int x = 0; x < w; ++x) image.blend(x0 + x, y0 + y, fill, piece.alpha * v * v);
        }
    } else if (piece.kind == "ridge" || piece.kind == "hills") {
        const bool jagged = piece.kind == "ridge";
        for (int x = 0; x < w; ++x) {
            // The position across the whole layer, not the piece: index 1 of 4 at its middle gives
            // 0.375. Neighbours therefore sample one continuous curve, provided they share seed,
            // count and height.
            const float u = (float(piece.index) + (float(x) + 0.5f) / fw) / float(piece.count);
            const float top = fh * (1.0f - ridgeHeight(u, piece.seed, jagged));
            for (int y = 0; y < h; ++y) {
                const float cover = edge(top - (float(y) + 0.5f));
                if (cover <= 0.0f) continue;
                // A lit rim along the crest, darker further down.
                const float depth = (float(y) - top) / fh;
                // The darkening is complete half a piece height below the crest, where depth * 2
                // reaches 1 and mixed clamps it.
                Rgb         c = mixed(scaled(fill, 1.1f), scaled(fill, 0.75f), depth * 2.0f);
                if (float(y) - top < 4.0f) c = scaled(fill, 1.3f);
                image.blend(x0 + x, y0 + y, c, cover * piece.alpha);
            }
        }
    }
}

} // namespace datagen
