// The frame's timing rules: how an elapsed time is cut into update steps, and
// where the virtual screen sits in windows of other shapes.

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/FenwoldApp.h"
#include "engine/app/FrameTiming.h"

namespace {

std::vector<float> plan(double elapsed, bool skipCatchUp)
{
    std::vector<float> steps;
    forEachUpdateStep(elapsed, skipCatchUp, [&](float step) { steps.push_back(step); });
    return steps;
}

constexpr float kStep = float(1.0 / 30.0);

// An application that is never run: only its advance is exercised.
class StepCountingApp : public FenwoldApp {
public:
    StepCountingApp() : FenwoldApp(AppConfig()) {}
    std::vector<float> steps;

protected:
    void init() override {}
    void update(float step) override { steps.push_back(step); }
    void render() override {}
    void createWindow() override {}
};

} // namespace

TEST(FrameTiming, ElapsedTimeIsCutIntoStepsOfAtMostAThirtieth)
{
    struct Case {
        const char*        name;
        double             elapsed;
        bool               skipCatchUp;
        std::vector<float> steps;
    };
    const std::vector<Case> cases = {
        {"a frame and a half", 0.05, false, {kStep, float(0.05 - 1.0 / 30.0)}},
        {"long load, no catching up", 2.0, true, {kStep}},
        {"short frame with the skip asked", 0.01, true, {0.01f}},
        {"nothing elapsed", 0.0, false, {}},
        {"clock went backwards", -0.5, false, {}},
    };
    for (const Case& c : cases) {
        const std::vector<float> steps = plan(c.elapsed, c.skipCatchUp);
        ASSERT_EQ(steps.size(), c.steps.size()) << c.name;
        for (size_t i = 0; i < steps.size(); ++i) EXPECT_FLOAT_EQ(steps[i], c.steps[i]) << c.name << " step " << i;
    }
}

TEST(FrameTiming, TenthOfASecondLeavesATinyFourthStep)
{
    // The remainder is kept in double precision and run while above zero.
    const std::vector<float> steps = plan(0.1, false);
    ASSERT_EQ(steps.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(steps[size_t(i)], kStep);
    EXPECT_GT(steps[3], 0.0f);
    EXPECT_LT(steps[3], 1e-15f);
}

TEST(FrameTiming, SkipCatchUpClampsOnlyTheNextAdvance)
{
    StepCountingApp app;
    app.skipCatchUp();
    app.advance(2.0);
    EXPECT_EQ(app.steps.size(), 1u);
    app.steps.clear();
    app.advance(0.5); // the flag was used up: a stall catches up in full
    EXPECT_GE(app.steps.size(), 15u);
}

TEST(FrameTiming, LetterboxCentresTheScaledVirtualScreen)
{
    struct Case {
        Vec2i window;
        Rect  expected;
    };
    const Case cases[] = {
        {{1920, 1080}, {0, 0, 1920, 1080}},
        {{1920, 1200}, {0, 60, 1920, 1080}},         // bars above and below
        {{2560, 1080}, {320, 0, 1920, 1080}},        // bars left and right
        {{1366, 768}, {0, 0, 1365.3334f, 768}},      // no bar: only the position is rounded
        {{1280, 1024}, {0, 152, 1280, 720}},
    };
    for (const Case& c : cases) {
        const Rect r = letterboxRect(c.window);
        EXPECT_EQ(r.x, c.expected.x) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(r.y, c.expected.y) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(r.w, c.expected.w, 1e-3f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(r.h, c.expected.h, 1e-3f) << c.window.x << "x" << c.window.y;
    }
}
