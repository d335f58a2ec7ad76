// Display modes as the display menu shows and compares them.

#include <gtest/gtest.h>

#include "engine/app/DisplayMode.h"

// The third field picks the word in brackets: true gives "fullscreen", false "windowed". The size
// label leaves the kind out.
TEST(DisplayMode, LabelsNameTheSizeAndTheWindowKind)
{
    struct Case {
        DisplayMode mode;
        const char* sizeLabel;
        const char* label;
    };
    const Case cases[] = {
        {{1600, 900, true}, "1600x900", "1600x900 (fullscreen)"},
        {{1280, 720, false}, "1280x720", "1280x720 (windowed)"},
        {{1920, 1080, false}, "1920x1080", "1920x1080 (windowed)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.mode.sizeLabel(), c.sizeLabel);
        EXPECT_EQ(c.mode.label(), c.label);
    }
}

TEST(DisplayMode, EqualityTakesTheFlagAndSameSizeIgnoresIt)
{
    const DisplayMode windowed(1440, 810, false);
    EXPECT_TRUE(windowed == DisplayMode(1440, 810, false));
    EXPECT_FALSE(windowed == DisplayMode(1440, 810, true));
    // Equality compares all three fields, so 1440x810 windowed and 1440x810 fullscreen are
    // different modes of the same size.
    EXPECT_TRUE(windowed.sameSize(DisplayMode(1440, 810, true)));
    // One matching side is not enough: the widths agree, but 810 is not 900.
    EXPECT_FALSE(windowed.sameSize(DisplayMode(1440, 900, false)));
}

TEST(DisplayMode, NoRunningWindowReadsAsAnEmptyWindowedMode)
{
    // No test here opens a window, so the query has to answer without one.
    EXPECT_EQ(queryDisplayMode(), DisplayMode(0, 0, false));
}
