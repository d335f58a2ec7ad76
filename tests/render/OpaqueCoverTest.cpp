// What a frame covers with solid colour, asked about by what it drew before.

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/OpaqueCover.h"

namespace {

// A row of three tiles (stage 2) from x 0 to 300 at y 100..140, one tile
// below it (stage 2) at 0..100 x 140..200, and a block of stage 1.
OpaqueCover groundCover()
{
    OpaqueCover cover;
    cover.add(Rect(0, 100, 100, 40), 2);
    cover.add(Rect(200, 100, 100, 40), 2);
    cover.add(Rect(100, 100, 100, 40), 2);
    cover.add(Rect(0, 140, 100, 60), 2);
    cover.add(Rect(400, 0, 50, 50), 1);
    cover.add(Rect(500, 0, 0, 50), 1); // empty: dropped
    cover.seal();
    return cover;
}

} // namespace

// A rectangle is covered when later stages lie over all of it that can show:
// across the seams of a row of tiles, down through rows stacked on one
// another, and not where a gap or an earlier stage leaves part of it.
TEST(OpaqueCover, CoversOnlyWhatLaterStagesHideWholly)
{
    const OpaqueCover cover = groundCover();
    const Rect        all(-1000, -1000, 3000, 3000);
    struct Case {
        const char* what;
        Rect        rect, within;
        int32_t     stage;
        bool        covered;
    };
    const Case cases[] = {
        {"across the seams of the row", Rect(50, 105, 200, 30), all, 0, true},
        {"the row's own edges", Rect(0, 100, 300, 40), all, 1, true},
        {"down from the row into the tile below", Rect(10, 110, 80, 80), all, 0, true},
        {"past the row's end", Rect(250, 105, 60, 30), all, 0, false},
        {"below the row where no tile is", Rect(150, 110, 20, 40), all, 0, false},
        {"by its own stage", Rect(50, 105, 200, 30), all, 2, false},
        {"a stage 1 block hides from stage 0", Rect(410, 10, 10, 10), all, 0, true},
        {"but not from stage 1", Rect(410, 10, 10, 10), all, 1, false},
        {"only the part within what shows counts", Rect(250, 105, 60, 30), Rect(0, 0, 300, 500), 0, true},
        {"nothing of it shows", Rect(900, 900, 10, 10), Rect(0, 0, 300, 500), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cover.covers(c.rect, c.within, c.stage), c.covered);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(cover.covers(Rect(nan, 105, 20, 20), all, 0)) << "a rect that is not a number is never hidden";
    EXPECT_FALSE(OpaqueCover().covers(Rect(0, 0, 1, 1), all, 0));
}

// From a line at the bottom upward, the highest y to which later stages hide
// the whole width without a gap.
TEST(OpaqueCover, CoveredFromClimbsWhileTheWholeWidthIsHidden)
{
    const OpaqueCover cover = groundCover();
    EXPECT_EQ(cover.coveredFrom(10, 90, 200, 0), 100.0f) << "the tile, then the row over it";
    EXPECT_EQ(cover.coveredFrom(10, 290, 200, 0), 200.0f) << "no tile under the row's right part";
    EXPECT_EQ(cover.coveredFrom(10, 290, 140, 0), 100.0f) << "the row alone, across its seams";
    EXPECT_EQ(cover.coveredFrom(10, 90, 250, 0), 250.0f) << "a gap below the tile";
    EXPECT_EQ(cover.coveredFrom(10, 90, 200, 2), 200.0f) << "nothing after stage 2";
    EXPECT_EQ(cover.coveredFrom(410, 440, 50, 0), 0.0f);
}
