/*
 * Packs rectangles from the top down: addRect tries the left edge of each segment through fitAt,
 * keeps the best and has place rewrite the skyline. The segments in nodes_ run left to right
 * without gap or overlap from 0 to width_, and both helpers rely on that. Gaps covered by a
 * rectangle stay unused until reset.
 */
#include "platform/fontkit/SkylineAtlas.h"

#include <algorithm>

namespace fontkit {

SkylineAtlas::SkylineAtlas(int width, int height) { reset(width, height); }

void SkylineAtlas::reset(int width, int height)
{
    width_ = width;
    height_ = height;
    nodes_.clear();
    nodes_.push_back({0, 0, width});
}

void SkylineAtlas::expand(int width, int height)
{
    if (width > width_) {
        // The new strip on the right starts empty at the top.
        nodes_.push_back({width_, 0, width - width_});
        // Raised only after the push, which needs the old width as the strip's x.
        width_ = width;
    }
    height_ = std::max(height_, height);
}

int SkylineAtlas::fitAt(size_t i, int w, int h) const
{
    const int x = nodes_[i].x;
    if (x + w > width_) return -1;
    int y = 0;
    int remaining = w;
    for (size_t j = i; remaining > 0; ++j) {
        if (j >= nodes_.size()) return -1;
        // The rectangle rests on the lowest edge it spans: over segments at y 0 and 12 it sits at
        // 12.
        y = std::max(y, nodes_[j].y);
        if (y + h > height_) return -1;
        remaining -= nodes_[j].width;
    }
    return y;
}

bool SkylineAtlas::addRect(int w, int h, int* outX, int* outY)
{
    if (w <= 0 || h <= 0) return false;
    // One past the limit, so the first fit wins: fitAt accepts no bottom beyond height_.
    int    bestBottom = height_ + 1;
    int    bestWidth = width_ + 1;
    size_t best = nodes_.size();
    int    bestY = 0;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const int y = fitAt(i, w, h);
        if (y < 0) continue;
        const int bottom = y + h;
        if (bottom < bestBottom || (bottom == bestBottom && nodes_[i].width < bestWidth)) {
            best = i;
            bestBottom = bottom;
            bestWidth = nodes_[i].width;
            bestY = y;
        }
    }
    if (best == nodes_.size()) return false;
    *outX = nodes_[best].x;
    *outY = bestY;
    place(best, nodes_[best].x, bestY, w, h);
    return true;
}

void SkylineAtlas::place(size_t i, int x, int y, int w, int h)
{
    nodes_.insert(nodes_.begin() + long(i), Node{x, y + h, w});
    // Trim or drop the segments now covered by the new one.
    const int end = x + w;
    // With segments 10 and 20 wide and a rectangle 15 wide at x 0, the first is erased and the
    // second becomes x 15, width 15.
    size_t j = i + 1;
    while (j < nodes_.size() && nodes_[j].x < end) {
        const int covered = end - nodes_[j].x;
        if (covered >= nodes_[j].width) {
            nodes_.erase(nodes_.begin() + long(j));
            continue;
        }
        nodes_[j].x += covered;
        nodes_[j].width -= covered;
        break;
    }
    // Neighbours at the same height become one segment.
    for (size_t k = 0; k + 1 < nodes_.size();) {
        if (nodes_[k].y == nodes_[k + 1].y) {
            nodes_[k].width += nodes_[k + 1].width;
            nodes_.erase(nodes_.begin() + long(k + 1));
        } else {
            ++k;
        }
    }
}

} // namespace fontkit
