/*
 * Classifies a region's texels band by band and turns runs of like columns into spans. For each
 * band, measureCoverage folds the rows into a least and a greatest alpha per column, judges each
 * column together with its two neighbours, then joins equal columns into runs and trims the
 * partial ones to the rows that matter. spanTexels later fits a stored span to the region's real,
 * possibly fractional size. Spans are relative to the region's corner, while the pixel reads use
 * image coordinates.
 */
#include "engine/assets/RegionCoverage.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int     kRgbaBytes = 4;
constexpr int     kAlphaByte = 3;
constexpr uint8_t kSolidAlpha = 255;

enum class ColumnKind : uint8_t { Empty, Partial, Opaque };

// The atlas's alpha, where a texel outside the image may be anything: its
// least and greatest alpha.
struct AlphaReader {
    const uint8_t* rgba;
    int32_t        width, height;

    bool    inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint8_t at(int32_t x, int32_t y) const
    {
        return rgba[(size_t(y) * size_t(width) + size_t(x)) * kRgbaBytes + kAlphaByte];
    }
    // Outside the image the pair is 0 and 255, which rules out both Empty and Opaque for a column
    // that reads there.
    uint8_t least(int32_t x, int32_t y) const { return inside(x, y) ? at(x, y) : 0; }
    uint8_t most(int32_t x, int32_t y) const { return inside(x, y) ? at(x, y) : kSolidAlpha; }
};

// Whether any texel of row y from x0 to x1 (inclusive) may show.
bool rowShows(const AlphaReader& image, int32_t y, int32_t x0, int32_t x1)
{
    for (int32_t x = x0; x <= x1; ++x)
        if (image.most(x, y) != 0) return true;
    return false;
}

} // namespace

Rect RegionCoverage::spanTexels(const CoverageSpan& span, float regionWidth, float regionHeight) const
{
    const float x0 = float(span.left), y0 = float(span.top);
    // The measured width is rounded up: for a region 10.5 wide it is 11, and a span ending at 11
    // is brought back to 10.5.
    const float x1 = span.right >= width ? regionWidth : float(span.right);
    const float y1 = span.bottom >= height ? regionHeight : float(span.bottom);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

RegionCoverage measureCoverage(const uint8_t* rgba, int32_t imageWidth, int32_t imageHeight, const Rect& region,
                               int32_t bandTexels)
{
    RegionCoverage coverage;
    // At least 1, or the band loop would not advance.
    coverage.bandTexels = std::max(1, bandTexels);
    const int32_t left = int32_t(std::floor(region.x)), top = int32_t(std::floor(region.y));
    const int32_t width = int32_t(std::ceil(region.w)), height = int32_t(std::ceil(region.h));
    if (!rgba || width <= 0 || height <= 0 || left < 0 || top < 0 || left + width > imageWidth ||
        top + height > imageHeight)
        return coverage;
    coverage.width = width;
    coverage.height = height;
    coverage.solid = true;

    const AlphaReader image{rgba, imageWidth, imageHeight};
    // Per column of the region and the one on either side (index 0 is x = left - 1),
    // the least and greatest alpha of the band's rows and the ring's.
    std::vector<uint8_t>    least(size_t(width) + 2), most(size_t(width) + 2);
    std::vector<ColumnKind> kinds(static_cast<size_t>(width));
    const int32_t           band = coverage.bandTexels;
    for (int32_t y0 = top; y0 < top + height; y0 += band) {
        const int32_t y1 = std::min(y0 + band, top + height); // the band's rows end here; the ring reads y1 too
        for (int32_t i = 0; i < width + 2; ++i) {
            const int32_t x = left - 1 + i;
            uint8_t       lo = kSolidAlpha, hi = 0;
            // Takes in one row above and one below the band: a band of rows 8 to 15 reads rows 7
            // to 16.
            for (int32_t y = y0 - 1; y <= y1; ++y) {
                lo = std::min(lo, image.least(x, y));
                hi = std::max(hi, image.most(x, y));
            }
            least[size_t(i)] = lo;
            most[size_t(i)] = hi;
        }
        for (int32_t c = 0; c < width; ++c) {
            const size_t i = size_t(c) + 1;
            // The values of the three columns already include the extra rows, so combining them
            // covers the full ring, corners too. Index i - 1 is valid for column 0 because the
            // arrays start one texel left of the region.
            const bool   empty = std::max({most[i - 1], most[i], most[i + 1]}) == 0;
            const bool   opaque = std::min({least[i - 1], least[i], least[i + 1]}) == kSolidAlpha;
            kinds[size_t(c)] = empty ? ColumnKind::Empty : opaque ? ColumnKind::Opaque : ColumnKind::Partial;
        }
        size_t bandSpans = 0;
        for (int32_t c0 = 0; c0 < width;) {
            const ColumnKind kind = kinds[size_t(c0)];
            int32_t          c1 = c0 + 1;
            while (c1 < width && kinds[size_t(c1)] == kind) ++c1;
            if (kind != ColumnKind::Empty) {
                CoverageSpan span{c0, y0 - top, c1, y1 - top, kind == ColumnKind::Opaque};
                if (kind == ColumnKind::Partial) {
                    // Only the rows whose reads (the row and the ring's rows above
                    // and below, over the run and its ring) may show.
                    const int32_t x0 = left + c0 - 1, x1 = left + c1;
                    // Starts as an inverted range. A Partial run has at least one texel that may
                    // show among the rows read, so some row in the loop sets both ends. In a band
                    // of rows 0 to 7 at the region's top where only row 3 shows, rows 2 to 4 are
                    // kept: top 2, bottom 5.
                    int32_t       first = y1, last = y0 - 1;
                    bool          above = rowShows(image, y0 - 1, x0, x1), here = rowShows(image, y0, x0, x1);
                    for (int32_t y = y0; y < y1; ++y) {
                        const bool below = rowShows(image, y + 1, x0, x1);
                        if (above || here || below) {
                            first = std::min(first, y);
                            last = y;
                        }
                        // Slides the three-row window down, so each row is scanned once per run.
                        above = here;
                        here = below;
                    }
                    span.top = first - top;
                    span.bottom = last + 1 - top;
                }
                coverage.spans.push_back(span);
                ++bandSpans;
            }
            c0 = c1;
        }
        const CoverageSpan* only = bandSpans == 1 ? &coverage.spans.back() : nullptr;
        // One failing band clears solid for good. A region touching the image's edge fails too,
        // since its ring leaves the image.
        if (!only || !only->opaque || only->left != 0 || only->right != width) coverage.solid = false;
    }
    return coverage;
}
