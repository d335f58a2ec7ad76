/*
 * Tells whether later stages of a frame will hide a rectangle, from a flat list of rectangles held
 * as edges. Rectangles are added first, then sealed once, which sorts and merges the list in
 * place; the queries only read it. Both queries sweep along y: each pass moves the line reached as
 * far as one full-width rectangle allows, and the sweep ends when a pass gains nothing.
 */
#include "engine/render/OpaqueCover.h"

#include <algorithm>
#include <tuple>

void OpaqueCover::add(const Rect& rect, int32_t stage)
{
    const float right = rect.right(), bottom = rect.bottom();
    // The tests are negated so that an edge that is not a number is dropped too; the sort in
    // seal() relies on comparable edges.
    if (!(rect.x < right) || !(rect.y < bottom)) return;
    edges_.push_back({rect.x, rect.y, right, bottom, stage});
}

void OpaqueCover::seal()
{
    std::sort(edges_.begin(), edges_.end(), [](const Edges& a, const Edges& b) {
        return std::tie(a.stage, a.top, a.bottom, a.left) < std::tie(b.stage, b.top, b.bottom, b.left);
    });
    // Compacts in place, as kept never passes i. Tiles spanning 0 to 16 and 16 to 32 become one
    // row 0 to 32; a tile starting at 33 begins a new row.
    size_t kept = 0;
    for (size_t i = 0; i < edges_.size(); ++i) {
        const Edges& e = edges_[i];
        if (kept > 0) {
            Edges& row = edges_[kept - 1];
            if (row.stage == e.stage && row.top == e.top && row.bottom == e.bottom && e.left <= row.right) {
                row.right = std::max(row.right, e.right);
                continue;
            }
        }
        edges_[kept++] = e;
    }
    edges_.resize(kept);
}

bool OpaqueCover::covers(const Rect& rect, const Rect& within, int32_t stage) const
{
    // The edges as they are, not a clipped rect's x + w.
    const float left = std::max(rect.x, within.x), right = std::min(rect.right(), within.right());
    const float top = std::max(rect.y, within.y), bottom = std::min(rect.bottom(), within.bottom());
    if (!(left == left && right == right && top == top && bottom == bottom)) return false; // not a number
    if (left >= right || top >= bottom) return true;                                         // nothing shows
    // Down from the top: each step takes the deepest rectangle across the
    // whole width that holds the line reached so far.
    float y = top;
    while (y < bottom) {
        float reach = y;
        for (const Edges& e : edges_)
            if (e.stage > stage && e.left <= left && e.right >= right && e.top <= y && e.bottom > reach)
                reach = e.bottom;
        if (reach == y) return false;
        y = reach;
    }
    return true;
}

float OpaqueCover::coveredFrom(float left, float right, float bottom, int32_t stage) const
{
    if (!(left <= right) || !(bottom == bottom)) return bottom; // not a number
    float y = bottom;
    for (;;) {
        float reach = y;
        // Touching edges are enough: from bottom 100, rectangles spanning y 60 to 100 and 20 to 60
        // give 20.
        for (const Edges& e : edges_)
            if (e.stage > stage && e.left <= left && e.right >= right && e.bottom >= y && e.top < reach)
                reach = e.top;
        if (reach == y) return y;
        y = reach;
    }
}
