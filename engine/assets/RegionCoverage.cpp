#include "engine/assets/RegionCoverage.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int     kRgbaBytes = 4;
constexpr int     kAlphaByte = 3;
constexpr uint8_t kSolidAlpha = 255;

enum class CellKind : uint8_t { Empty, Partial, Opaque };

// The cell's texels [x0, x1) x [y0, y1) of the image, with the one-texel ring.
CellKind judgeCell(const uint8_t* rgba, int32_t imageWidth, int32_t imageHeight, int32_t x0, int32_t y0, int32_t x1,
                   int32_t y1)
{
    if (x0 - 1 < 0 || y0 - 1 < 0 || x1 + 1 > imageWidth || y1 + 1 > imageHeight) return CellKind::Partial;
    bool anySeen = false, allSolid = true;
    for (int32_t y = y0 - 1; y < y1 + 1; ++y) {
        const uint8_t* row = rgba + (size_t(y) * size_t(imageWidth) + size_t(x0 - 1)) * kRgbaBytes + kAlphaByte;
        for (int32_t x = x0 - 1; x < x1 + 1; ++x, row += kRgbaBytes) {
            anySeen |= *row != 0;
            allSolid &= *row == kSolidAlpha;
        }
        if (anySeen && !allSolid) return CellKind::Partial;
    }
    if (allSolid) return CellKind::Opaque;
    return anySeen ? CellKind::Partial : CellKind::Empty;
}

} // namespace

Rect RegionCoverage::spanTexels(const CoverageSpan& span, float regionWidth, float regionHeight) const
{
    const float cell = float(cellTexels);
    const float x0 = float(span.first) * cell, y0 = float(span.row) * cell;
    const float x1 = std::min(float(span.last + 1) * cell, regionWidth);
    const float y1 = std::min(y0 + cell, regionHeight);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

RegionCoverage measureCoverage(const uint8_t* rgba, int32_t imageWidth, int32_t imageHeight, const Rect& region,
                               int32_t cellTexels)
{
    RegionCoverage coverage;
    coverage.cellTexels = std::max(1, cellTexels);
    const int32_t left = int32_t(std::floor(region.x)), top = int32_t(std::floor(region.y));
    const int32_t width = int32_t(std::ceil(region.w)), height = int32_t(std::ceil(region.h));
    if (!rgba || width <= 0 || height <= 0 || left < 0 || top < 0 || left + width > imageWidth ||
        top + height > imageHeight)
        return coverage;

    const int32_t cell = coverage.cellTexels;
    coverage.columns = (width + cell - 1) / cell;
    coverage.rows = (height + cell - 1) / cell;
    for (int32_t row = 0; row < coverage.rows; ++row) {
        const int32_t y0 = top + row * cell, y1 = std::min(y0 + cell, top + height);
        CoverageSpan  run;
        CellKind      runKind = CellKind::Empty;
        auto          close = [&] {
            if (runKind != CellKind::Empty) coverage.spans.push_back(run);
        };
        for (int32_t column = 0; column < coverage.columns; ++column) {
            const int32_t  x0 = left + column * cell, x1 = std::min(x0 + cell, left + width);
            const CellKind kind = judgeCell(rgba, imageWidth, imageHeight, x0, y0, x1, y1);
            if (kind == runKind && kind != CellKind::Empty) {
                run.last = column;
                continue;
            }
            close();
            runKind = kind;
            run = CoverageSpan{row, column, column, kind == CellKind::Opaque};
        }
        close();
    }
    return coverage;
}
