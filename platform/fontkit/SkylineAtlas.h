#pragma once
// Skyline rectangle packer for the glyph atlas: the top edge of everything
// placed so far is kept as a list of horizontal segments, and each new rectangle
// goes where its bottom ends highest (ties: on the narrower segment). Growing the
// atlas keeps every placed rectangle; a reset forgets them all.

#include <cstddef>
#include <vector>

namespace fontkit {

class SkylineAtlas {
public:
    SkylineAtlas(int width, int height);

    // Places a w x h rectangle; false when it does not fit.
    bool addRect(int w, int h, int* x, int* y);
    // Grows to width x height (never shrinks); placed rectangles stay.
    void expand(int width, int height);
    void reset(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int segmentCount() const { return int(nodes_.size()); }

private:
    struct Node {
        int x, y, width;
    };

    // The y at which a w x h rectangle would sit starting at node i, or -1.
    int  fitAt(size_t i, int w, int h) const;
    void place(size_t i, int x, int y, int w, int h);

    std::vector<Node> nodes_;
    int               width_ = 0;
    int               height_ = 0;
};

} // namespace fontkit
