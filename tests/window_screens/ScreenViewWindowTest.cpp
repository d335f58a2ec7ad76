// The screens of tools/screenview in a real window, for what only pixels can
// tell: the low-health vignette and the level-clear sunburst meet themselves
// along the screen's centre lines without a seam, and the speaker's white name
// on the level-clear speech box stands on a dark tab. Every screen of the
// table in every language (texts, panels and pictures judged, the screenshot
// kept for a person) is the screen check's: tests/window_screencheck.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/GameWindow.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {


// Starts the tool on one screen, keeps a screenshot of it as
// screens-<name>.ppm and closes the window; the tool must end cleanly.
void show(const std::vector<std::string>& args, const std::string& name, Screenshot& shot)
{
    ASSERT_TRUE(haveDisplay());
    TempDir     home;
    GameProcess view(binaryDir() + "/tools/screenview/screenview", home.path(), "", args);
    const unsigned long window = findWindow("Quelvaro", kStartSeconds);
    ASSERT_NE(window, 0u) << view.output();
    // A screen over a level opens after the level has run a moment.
    const bool ready = waitInFrames(
        window, [&] { return view.output().find("screen ready") != std::string::npos; }, kFramesToLeave);
    ASSERT_TRUE(ready) << view.output();
    // Frames of the finished screen before the shot.
    waitForFrames(window, kFramesToSettle);
    shot = takeScreenshot();
    shot.savePpm(binaryDir() + "/screens-" + name + ".ppm");
    requestClose(window);
    EXPECT_EQ(view.waitForExit(kExitSeconds), 0) << view.output();
}

int luminance(Screenshot::Pixel p) { return (299 * p.r + 587 * p.g + 114 * p.b) / 1000; }

bool differs(Screenshot::Pixel a, Screenshot::Pixel b) { return !nearColour(a, b.r, b.g, b.b, 6); }

// Rows (vertical) or columns (horizontal) of the virtual screen where the two
// pixels on a centre line differ from their neighbours four pixels out while
// those agree with each other: a seam along the line.
int seamsAlong(const Screenshot& shot, bool vertical)
{
    const int centre = vertical ? 960 : 540;
    const int length = vertical ? 1080 : 1920;
    int       seams = 0;
    for (int i = 0; i < length; ++i) {
        auto at = [&](int offset) {
            return vertical ? shot.at(centre + offset, kLetterboxTop + i) : shot.at(i, kLetterboxTop + centre + offset);
        };
        const Screenshot::Pixel before = at(-4), after = at(3);
        if (differs(before, after)) continue;
        if (differs(at(-1), before) || differs(at(0), before)) ++seams;
    }
    return seams;
}

} // namespace

TEST(ScreenViewWindow, TheVignetteHasNoSeamAlongTheCentreLines)
{
    Screenshot shot;
    ASSERT_NO_FATAL_FAILURE(show({"vignette"}, "vignette", shot));
    // The vignette is drawn, reddening the edges of the grey.
    EXPECT_GT(countPixels(shot, {0, 400, 40, 280}, 0.0f, [](Screenshot::Pixel p) { return p.r > p.g + 30; }), 1000);
    EXPECT_LT(seamsAlong(shot, true), 8) << "a seam down the middle";
    EXPECT_LT(seamsAlong(shot, false), 8) << "a seam across the middle";
}

TEST(ScreenViewWindow, TheTallysSunburstHasNoSeamAndItsSpeakerStandsOnADarkTab)
{
    Screenshot shot;
    ASSERT_NO_FATAL_FAILURE(show({"tally", "en"}, "tally-en", shot));
    // The six rays meet in the centre, where the two colours alternate; away
    // from it a ray's edge crosses a centre line only at a slant.
    auto awayFromCentre = [&](bool vertical) {
        Screenshot cut = shot;
        const int  centre = vertical ? 540 : 960;
        for (int i = centre - 40; i < centre + 40; ++i) {
            for (int d = -4; d <= 3; ++d) {
                const int x = vertical ? 960 + d : i, y = kLetterboxTop + (vertical ? i : 540 + d);
                const size_t at = (size_t(y - cut.top) * size_t(cut.width) + size_t(x - cut.left)) * 3;
                cut.rgb[at] = cut.rgb[at + 1] = cut.rgb[at + 2] = 0;
            }
        }
        return seamsAlong(cut, vertical);
    };
    EXPECT_LT(awayFromCentre(true), 8);
    EXPECT_LT(awayFromCentre(false), 8);

    // The speaker's name is written white at (1030, 595), 40 high, on a dark
    // tab that runs on past the name's end.
    const int ink = countPixels(shot, {1030, 597, 100, 36}, 0.0f,
                                [](Screenshot::Pixel p) { return p.r > 220 && p.g > 220 && p.b > 220; });
    EXPECT_GT(ink, 100) << "the white name";
    const int tab = countPixels(shot, {1220, 600, 30, 30}, 0.0f, [](Screenshot::Pixel p) { return luminance(p) < 80; });
    EXPECT_GT(tab, 30 * 30 * 9 / 10) << "a dark tab behind the name";
}
