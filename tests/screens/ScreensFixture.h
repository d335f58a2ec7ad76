#pragma once
// The screens without a window: the sample data's asset store (regions, palette,
// fonts) on a recording render device, English texts, the level list, and the
// audio service on its silent output with a clock that stands still, so every
// sound a screen starts stays listed. Loaded once for the whole test program.
//
// Drawn regions are found by their texture coordinates in the recorded draws;
// started sounds by the instances the audio service lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "game/morvikApp.h"
#include "game/screens/MenuStack.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "game/input/MenuInput.h"

namespace screens_test {

inline constexpr float kStep = 1.0f / 60.0f;

// One quad as it reached the device: its corners' bounds, the alpha of its
// colour, whether it was mirrored, and the angle of its top edge.
struct DrawnQuad {
    Rect  bounds;
    float alpha = 0.0f;
    bool  mirrored = false;
    float angleDegrees = 0.0f;
    Vec2  centre() const { return bounds.centre(); }
};

// The pictures quads make: quads that touch (the pieces of one stretched
// plate) joined into one rectangle.
std::vector<Rect> joined(const std::vector<DrawnQuad>& quads);

// Menu input with the given buttons pressed this step.
MenuInput pressed(bool confirm, bool back = false, bool third = false);

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Flushes the batch and returns the quads drawn with that region since the
    // last call (or since SetUp).
    std::vector<DrawnQuad> drawnRegion(const std::string& name);
    // The same for every quad drawn from any part of the region: the pieces
    // of a nine- or three-slice as well as the whole.
    std::vector<DrawnQuad> drawnRegionPieces(const std::string& name);
    // Quads of one colour covering the whole virtual screen, by alpha.
    std::vector<DrawnQuad> fullScreenFills();
    // Every quad drawn since the last call.
    std::vector<DrawnQuad> allQuads();
    void                   forgetDrawing();
    // Event paths of the sounds started since the last call (or since SetUp).
    std::vector<std::string> startedSounds();

    // The audio side of the end of a step (one event path starts once a step).
    static void      endStep();

    static SpriteBatch&            batch();
    static RecordingRenderDevice&  device();

private:
    int64_t lastSoundId_ = 0;
};

// A running game application over the same environment: its view stack starts
// with the title screen, its save data is fresh (tests change it), and nothing
// is written to disk. step() runs one fixed step of the application and the
// end of the step for input and audio.
class GameScreensTest : public ScreensTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void       step(int count = 1);
    ViewStack& views();
    // The title's menu stack.
    MenuStack& titleMenus();
    // Presses a key this step (released at the end of the next step()).
    void       press(int key);
    // Whether the window has the focus (it has, unless a test says otherwise).
    static inline bool focused = true;

    std::unique_ptr<morvikApp> app;

private:
    std::vector<int> pressed_;
};

} // namespace screens_test
