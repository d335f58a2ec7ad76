#pragma once
// Where a region's pixels are see-through, solid or in between, measured once
// from the atlas's pixels when it loads (the only time the store has them), so
// that large layered art can be drawn without filling what shows nothing and
// without blending what is solid: the scene's parallax background draws its
// pieces span by span from this, and the level takes a brush that is solid
// all over for a cover of what lies under it.
//
// The region is cut into bands of rows; along a band each column is judged with
// a ring of one texel around it, because linear filtering at a pixel reads the
// texels next to its sample (and a ring that leaves the atlas makes the column
// "partial"). A column is empty when every texel it reads has alpha 0 (drawing
// it changes no pixel), opaque when every texel has alpha 255 (a blend would
// only copy it). Runs of columns of one kind along a band become one span; a
// partly see-through span keeps only the rows whose reads are not all alpha 0,
// so a scattered layer (stars, a cloud's edge) is drawn over little more than
// the texels that show.

#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"

// Texels of the region, right and bottom exclusive.
struct CoverageSpan {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool    opaque = false; // else partly see-through (empty runs make no span)
};

struct RegionCoverage {
    int32_t                   bandTexels = 0;
    int32_t                   width = 0, height = 0; // texels measured
    std::vector<CoverageSpan> spans;                 // band by band from the top, left to right
    bool                      solid = false;         // one opaque span a band, over the whole region

    // The texels of a span within a region of this size (a region of a
    // fraction of a texel more ends its last spans where it ends).
    Rect spanTexels(const CoverageSpan& span, float regionWidth, float regionHeight) const;
};

inline constexpr int32_t kCoverageBandTexels = 8;

// Measures the region at texel rectangle `region` of an RGBA8 atlas image of
// the given size; a region outside the image gives no spans.
RegionCoverage measureCoverage(const uint8_t* rgba, int32_t imageWidth, int32_t imageHeight, const Rect& region,
                               int32_t bandTexels = kCoverageBandTexels);
