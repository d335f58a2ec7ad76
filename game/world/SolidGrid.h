#pragma once
// A uniform grid over the solids' rects, so that a move, a standing test or a
// raycast looks only at the solids near it instead of the whole level. A query
// answers the indices of the rects that meet an area, in ascending (world)
// order, so callers walk them exactly as they would walk the whole list.
// The world rebuilds it after solids are added or moved.

#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"

class SolidGrid {
public:
    static constexpr float kCellSize = 256.0f; // world units

    void build(const std::vector<Rect>& rects);
    // Clears out, then appends the index of every rect that meets area (edges
    // inclusive), ascending.
    void query(const Rect& area, std::vector<uint32_t>& out) const;

private:
    int cellColumn(float x) const;
    int cellRow(float y) const;

    const std::vector<Rect>*           rects_ = nullptr;
    float                              originX_ = 0.0f, originY_ = 0.0f;
    int                                columns_ = 0, rows_ = 0;
    std::vector<std::vector<uint32_t>> cells_; // row-major; each list ascending
};
