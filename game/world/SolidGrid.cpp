#include "game/world/SolidGrid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxCells = 1 << 16; // beyond this, far rects share the edge cells (correct, only slower)

// The cell of a coordinate, held to 0..count - 1 (NaN reads as 0).
int cellOf(float v, float origin, int count)
{
    // The cell size is a power of two: the product is the exact quotient, and
    // above 0 the cast is its floor.
    const float c = (v - origin) * (1.0f / SolidGrid::kCellSize);
    if (!(c > 0.0f)) return 0;
    if (c >= float(count - 1)) return count - 1;
    return int(c);
}

} // namespace

int SolidGrid::cellColumn(float x) const { return cellOf(x, originX_, columns_); }

int SolidGrid::cellRow(float y) const { return cellOf(y, originY_, rows_); }

void SolidGrid::build(const std::vector<Rect>& rects, const std::vector<bool>& indexed)
{
    rects_ = &rects;
    cellStart_.clear();
    items_.clear();
    columns_ = rows_ = 0;
    const auto takes = [&indexed](uint32_t i) { return indexed.empty() || (i < indexed.size() && indexed[i]); };
    bool  any = false;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    for (uint32_t i = 0; i < rects.size(); ++i) {
        if (!takes(i)) continue;
        const Rect& r = rects[i];
        left = any ? std::min(left, r.x) : r.x;
        top = any ? std::min(top, r.y) : r.y;
        right = any ? std::max(right, r.right()) : r.right();
        bottom = any ? std::max(bottom, r.bottom()) : r.bottom();
        any = true;
    }
    if (!any) return;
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
    // Count each cell's rects, then file them in ascending order.
    const size_t cells = size_t(columns_) * size_t(rows_);
    cellStart_.assign(cells + 1, 0);
    const auto eachCell = [this](const Rect& r, auto&& visit) {
        const int c0 = cellColumn(r.x), c1 = cellColumn(r.right());
        const int r0 = cellRow(r.y), r1 = cellRow(r.bottom());
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col) visit(size_t(row) * size_t(columns_) + size_t(col));
    };
    for (uint32_t i = 0; i < rects.size(); ++i)
        if (takes(i)) eachCell(rects[i], [this](size_t c) { ++cellStart_[c + 1]; });
    for (size_t c = 1; c <= cells; ++c) cellStart_[c] += cellStart_[c - 1];
    items_.resize(cellStart_[cells]);
    fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (uint32_t i = 0; i < rects.size(); ++i)
        if (takes(i)) eachCell(rects[i], [&](size_t c) { items_[fill_[c]++] = i; });
}

void SolidGrid::query(const Rect& area, std::vector<uint32_t>& out) const
{
    out.clear();
    if (!rects_ || cellStart_.empty()) return;
    const int c0 = cellColumn(area.x), c1 = cellColumn(area.right());
    const int r0 = cellRow(area.y), r1 = cellRow(area.bottom());
    const std::vector<Rect>& rects = *rects_;
    const bool oneCell = r0 == r1 && c0 == c1;
    for (int row = r0; row <= r1; ++row) {
        for (int col = c0; col <= c1; ++col) {
            const size_t cell = size_t(row) * size_t(columns_) + size_t(col);
            for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                const uint32_t i = items_[k];
                const Rect&    r = rects[i];
                if (!r.intersects(area)) continue;
                // A rect over several of the cells is taken in the first of them only.
                if (!oneCell && (col != std::max(c0, cellColumn(r.x)) || row != std::max(r0, cellRow(r.y)))) continue;
                out.push_back(i);
            }
        }
    }
    if (out.size() > 1 && !oneCell) std::sort(out.begin(), out.end());
}
