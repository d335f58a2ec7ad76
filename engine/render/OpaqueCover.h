#pragma once
// What the rest of a frame will cover with solid colour, so that what lies
// wholly under it need not be drawn. It holds rectangles in one frame of
// coordinates (a level's world), each the whole of a draw that leaves nothing
// of what was under it in any pixel it covers: opaque texels under an opaque
// colour, blended or not. Each rectangle carries the stage of the frame that
// draws it and hides only what earlier stages draw.
//
// Its answers are exact, without a tolerance: rectangles count as meeting only
// where their edges are the same numbers (right = x + w, bottom = y + h, as
// the batch places a rect's corners), and a transform that scales and moves
// without turning maps the same number to the same pixel boundary, keeps the
// order of numbers and so keeps a rectangle inside a union inside it in
// pixels. Do not cull by it under a transform that turns.

#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"

class OpaqueCover {
public:
    void clear() { edges_.clear(); }
    bool empty() const { return edges_.empty(); }
    // A rectangle that stage `stage` of the frame covers; empty ones are dropped.
    void add(const Rect& rect, int32_t stage);
    // Joins the rectangles of one stage that share their top and bottom and
    // meet or overlap side by side (a row of tiles), so that what crosses
    // their seams is seen to be covered. Call once all are added.
    void seal();

    // Whether every point of `rect` inside `within` (what can show) lies under
    // rectangles of stages after `stage`.
    bool covers(const Rect& rect, const Rect& within, int32_t stage) const;
    // The least y such that [left, right] x [y, bottom] lies under rectangles
    // of stages after `stage` (bottom itself when nothing covers that line).
    float coveredFrom(float left, float right, float bottom, int32_t stage) const;

private:
    struct Edges {
        float   left, top, right, bottom;
        int32_t stage;
    };
    std::vector<Edges> edges_;
};
