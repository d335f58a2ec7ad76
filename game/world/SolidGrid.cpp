#include "game/world/SolidGrid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxCells = 1 << 16; // beyond this, far rects share the edge cells (correct, only slower)

} // namespace

namespace {

// The cell of a coordinate, held to 0..count - 1 (NaN reads as 0).
int cellOf(float v, float origin, int count)
{
    const float c = std::floor((v - origin) / SolidGrid::kCellSize);
    if (!(c > 0.0f)) return 0;
    if (c >= float(count - 1)) return count - 1;
    return int(c);
}

} // namespace

int SolidGrid::cellColumn(float x) const { return cellOf(x, originX_, columns_); }

int SolidGrid::cellRow(float y) const { return cellOf(y, originY_, rows_); }

void SolidGrid::build(const std::vector<Rect>& rects)
{
    rects_ = &rects;
    cells_.clear();
    columns_ = rows_ = 0;
    if (rects.empty()) return;
    float left = rects[0].x, top = rects[0].y, right = rects[0].right(), bottom = rects[0].bottom();
    for (const Rect& r : rects) {
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
    }
    if (!std::isfinite(left + top + right + bottom)) {
        // Rects beyond measure: one cell holds everything (still correct, just slow).
        originX_ = originY_ = 0.0f;
        columns_ = rows_ = 1;
    } else {
        originX_ = left;
        originY_ = top;
        const double columns = std::floor(double(right - left) / kCellSize) + 1.0;
        const double rows = std::floor(double(bottom - top) / kCellSize) + 1.0;
        columns_ = int(std::min(columns, double(kMaxCells)));
        rows_ = int(std::min(rows, double(kMaxCells) / double(columns_)));
        rows_ = std::max(rows_, 1);
    }
    cells_.assign(size_t(columns_) * size_t(rows_), {});
    for (uint32_t i = 0; i < rects.size(); ++i) {
        const Rect& r = rects[i];
        const int   c0 = cellColumn(r.x), c1 = cellColumn(r.right());
        const int   r0 = cellRow(r.y), r1 = cellRow(r.bottom());
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col) cells_[size_t(row) * size_t(columns_) + size_t(col)].push_back(i);
    }
}

void SolidGrid::query(const Rect& area, std::vector<uint32_t>& out) const
{
    out.clear();
    if (!rects_ || cells_.empty()) return;
    const int c0 = cellColumn(area.x), c1 = cellColumn(area.right());
    const int r0 = cellRow(area.y), r1 = cellRow(area.bottom());
    const std::vector<Rect>& rects = *rects_;
    for (int row = r0; row <= r1; ++row) {
        for (int col = c0; col <= c1; ++col) {
            for (uint32_t i : cells_[size_t(row) * size_t(columns_) + size_t(col)]) {
                if (rects[i].intersects(area)) out.push_back(i);
            }
        }
    }
    // A rect spanning several of the cells came once per cell.
    if (r1 > r0 || c1 > c0) {
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
}
