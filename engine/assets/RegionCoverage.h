#pragma once
// Where a region's pixels are see-through, solid or in between, measured once
// from the atlas's pixels when it loads (the only time the store has them), so
// that large layered art can be drawn without filling what shows nothing and
// without blending what is solid: the scene's parallax background draws its
// pieces span by span from this.
//
// The region is cut into square cells; each cell is judged with a ring of one
// texel around it, because linear filtering at the cell's edge reads its
// neighbours (and a ring that leaves the atlas makes the cell "partial"). A
// cell is empty when every texel it reads has alpha 0 (drawing it changes no
// pixel), opaque when every texel has alpha 255 (a blend would only copy it).
// Runs of cells of one kind along a row become one span.

#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"

struct CoverageSpan {
    int32_t row = 0;             // cell row, from the top
    int32_t first = 0, last = 0; // cell columns, inclusive
    bool    opaque = false;      // else partly see-through (empty cells make no span)
};

struct RegionCoverage {
    int32_t                   cellTexels = 0;
    int32_t                   columns = 0, rows = 0;
    std::vector<CoverageSpan> spans; // row by row from the top, left to right

    // The texels of a span within the region (cells at the right and bottom
    // edges end with the region).
    Rect spanTexels(const CoverageSpan& span, float regionWidth, float regionHeight) const;
};

inline constexpr int32_t kCoverageCellTexels = 8;

// Measures the region at texel rectangle `region` of an RGBA8 atlas image of
// the given size; a region outside the image gives no cells.
RegionCoverage measureCoverage(const uint8_t* rgba, int32_t imageWidth, int32_t imageHeight, const Rect& region,
                               int32_t cellTexels = kCoverageCellTexels);
