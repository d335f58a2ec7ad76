#pragma once
// A uniform grid over the solids' rects, so that a move, a standing test or a
// raycast looks only at the solids near it instead of the whole level. A query
// answers the indices of the indexed rects that meet an area, in ascending
// (world) order, so callers walk them exactly as they would walk the whole
// list. The world leaves its zones out (nothing ever meets them) and rebuilds
// the grid after solids are added or moved.

#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"

class SolidGrid {
public:
    static constexpr float kCellSize = 256.0f; // world units

    // Indexes every rect, or only those whose entry in indexed is true (as
    // many entries as rects).
    void build(const std::vector<Rect>& rects, const std::vector<bool>& indexed = {});
    // Clears out, then appends the index of every indexed rect that meets
    // area (edges inclusive), ascending.
    void query(const Rect& area, std::vector<uint32_t>& out) const;

private:
    int cellColumn(float x) const;
    int cellRow(float y) const;

    const std::vector<Rect>* rects_ = nullptr;
    float                    originX_ = 0.0f, originY_ = 0.0f;
    int                      columns_ = 0, rows_ = 0;
    // Row-major cells: cell c holds items_[cellStart_[c]] up to
    // items_[cellStart_[c + 1]], ascending.
    std::vector<uint32_t> cellStart_;
    std::vector<uint32_t> items_;
    std::vector<uint32_t> fill_; // scratch of build, kept for the next one (moving solids rebuild often)
};
