#pragma once
// What the window tests of a won level's tally share: the colour count they
// read it by, and the wait for its prompt, which comes with the one-liner's
// speech box 13 s into the tally and fades in over 0.2 s. (Dodov's splash at
// the tally's start has the speech box's colour too; a confirm then skips
// ahead instead.)

#include "tests/support/GameWindow.h"

namespace tally_prompt {

// The one-liner's speech box (sample colour, tools/datagen/colours.txt).
inline constexpr int kSpeechBox[3] = {0xf4, 0xec, 0xd8};

// Pixels near a colour on the virtual screen (every fourth each way, counted
// sixteen times).
inline int countNear(const testing_support::Screenshot& s, const int* c)
{
    int count = 0;
    for (int y = 0; y < 1080; y += 4) {
        for (int x = 0; x < 1920; x += 4) {
            if (testing_support::nearColour(s.at(x, testing_support::kLetterboxTop + y), c[0], c[1], c[2], 12))
                ++count;
        }
    }
    return count * 16;
}

// The speech box, and the prompt's dark bar across the foot of the screen.
inline bool promptShows(const testing_support::Screenshot& s)
{
    const auto dark = [](testing_support::Screenshot::Pixel p) { return p.r < 60 && p.g < 60 && p.b < 80; };
    return countNear(s, kSpeechBox) > 60000 && testing_support::countPixels(s, {0, 930, 1920, 50}, 0.0f, dark) > 60000;
}

// Waits until the prompt shows, or the window has drawn frames more frames,
// and then until it takes confirm; true when it showed.
inline bool waitForPrompt(unsigned long window, long frames)
{
    const bool shows = promptShows(testing_support::waitForScreenInFrames(window, promptShows, frames));
    testing_support::waitForFrames(window, testing_support::kFramesToSettle);
    return shows;
}

} // namespace tally_prompt
