/*
 * Lets the screen tests look at what was drawn and heard without showing or playing it. One
 * environment for the whole program holds a recording render device, silent audio and the sample
 * game's assets. Screens draw into the sprite batch; the queries flush it, cut the recorded
 * triangles into quads, pick out the wanted ones and then empty the record, so a second query
 * needs a new render. The game fixture adds a whole app on the title view, stepped by hand, with
 * each pressed key released after one step.
 */
#include "tests/screens/ScreensFixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include <GLFW/glfw3.h>

#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Files.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Keyboard.h"
#include "engine/app/ViewStack.h"
#include "game/GameServices.h"
#include "game/input/ActivePad.h"
#include "game/screens/MainMenuView.h"
#include "game/text/Language.h"
#include "game/level/LevelList.h"
#include "tests/support/QuietServices.h"
#include "tests/support/SampleGame.h"
#include "tests/support/TestSupport.h"

namespace screens_test {

namespace {

// Everything the screens read, made once for the test program.
class ScreensEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        setRenderDevice(&device);
        AudioSystemSettings silent;
        silent.output = AudioSystemSettings::Output::Silent;
        // A clock that stands still keeps the audio system's timing independent of how fast the
        // tests run.
        silent.clock = [] { return 100.0; };
        Audio::init(silent);
        // The store's fonts draw through this batch.
        batch = new SpriteBatch(20000);
        store = testing_support::loadSampleGame(testing_support::sourceDir(), batch).release();
    }
    // Undoes the setup in reverse. The global pointer is cleared first so that nothing reaches a
    // deleted store, and the batch outlives the store whose fonts draw through it.
    void TearDown() override
    {
        theAssetStore = nullptr;
        delete store;
        store = nullptr;
        delete batch;
        batch = nullptr;
        Audio::shutdown();
        setRenderDevice(nullptr);
    }

    RecordingRenderDevice device;
    AssetStore*           store = nullptr;
    SpriteBatch*          batch = nullptr;
};

// Registered while the program's statics are initialised, so it is set up before the first test.
// GoogleTest owns the object and deletes it.
ScreensEnvironment* const environment =
    static_cast<ScreensEnvironment*>(::testing::AddGlobalTestEnvironment(new ScreensEnvironment));

// One quad as two triangles. The readers below take vertex 0 as the top-left corner, 1 as the
// top-right and 2 as one on the bottom edge.
struct RecordedQuad {
    int32_t                    texture = 0;
    std::array<BatchVertex, 6> v;
};

std::vector<RecordedQuad> recordedQuads()
{
    // Quads still waiting in the batch have not reached the device and would be missing from the
    // result.
    environment->batch->flushPending();
    std::vector<RecordedQuad> quads;
    for (const auto& draw : environment->device.draws) {
        if (draw.call.kind != PrimitiveKind::Triangles) continue;
        // Only full groups of six are taken: 14 vertices give quads starting at 0 and 6, and the
        // last two are left out.
        for (size_t i = 0; i + 6 <= draw.vertices.size(); i += 6) {
            RecordedQuad q;
            q.texture = draw.call.textureUnits[0];
            std::copy(draw.vertices.begin() + long(i), draw.vertices.begin() + long(i + 6), q.v.begin());
            quads.push_back(q);
        }
    }
    return quads;
}

DrawnQuad describe(const RecordedQuad& q)
{
    // The box is spanned over all six vertices, so a rotated quad gets the upright rectangle
    // around it.
    float x0 = q.v[0].x, x1 = x0, y0 = q.v[0].y, y1 = y0;
    for (const BatchVertex& v : q.v) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    DrawnQuad d;
    d.bounds = {x0, y0, x1 - x0, y1 - y0};
    d.alpha = q.v[0].a;
    // Corners in the order top-left, top-right: u grows along the top edge
    // unless the quad is mirrored.
    d.mirrored = q.v[1].u < q.v[0].u;
    // The angle of the top edge: one running from (0, 0) to (10, 10) gives 45 degrees.
    d.angleDegrees = std::atan2(q.v[1].y - q.v[0].y, q.v[1].x - q.v[0].x) * 180.0f / 3.14159265f;
    return d;
}

bool near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

} // namespace

void ScreensTest::SetUp()
{
    clearKeyState();
    clearGamepads();
    resetActivePad();
    forgetDrawing();
    endStep(); // a sound started by an earlier test must not hold back the same one here
    startedSounds();
}

void ScreensTest::TearDown()
{
    forgetDrawing();
    clearKeyState();
}

void ScreensTest::forgetDrawing()
{
    // Flushed before clearing; otherwise quads still in the batch would turn up in the next
    // record.
    environment->batch->flushPending();
    environment->device.clear();
}

// Finds quads that show the whole region; one that shows only a part of it is found by
// drawnRegionPieces instead.
std::vector<DrawnQuad> ScreensTest::drawnRegion(const std::string& name)
{
    std::vector<DrawnQuad> found;
    const TextureRegion*   region = theAssetStore->region(name);
    EXPECT_NE(region, nullptr) << name;
    if (!region) return found;
    for (const RecordedQuad& q : recordedQuads()) {
        if (q.texture != region->textureId) continue;
        // Sorting the two ends lets a mirrored quad match as well. The vertical pair uses vertex
        // 2, because 0 and 1 both lie on the top edge.
        const float u0 = std::min(q.v[0].u, q.v[1].u), u1 = std::max(q.v[0].u, q.v[1].u);
        const float v0 = std::min(q.v[0].v, q.v[2].v), v1 = std::max(q.v[0].v, q.v[2].v);
        if (near(u0, region->uLeft) && near(u1, region->uRight) && near(v0, region->vTop) &&
            near(v1, region->vBottom)) {
            found.push_back(describe(q));
        }
    }
    environment->device.clear();
    return found;
}

// Unites rectangles that overlap or lie within about a pixel of each other, until no two can be
// joined.
std::vector<Rect> joined(const std::vector<DrawnQuad>& quads)
{
    std::vector<Rect> rects;
    for (const DrawnQuad& q : quads) rects.push_back(q.bounds);
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (rects[i].inflated(1.0f).intersects(rects[j])) {
                    // The search starts over after each union, because the grown rectangle may
                    // reach one already passed. With spans 0-10, 20-30 and 10-20, the first skips
                    // the second, joins the third to 0-20, and then meets the second.
                    rects[i] = Rect::united(rects[i], rects[j]);
                    rects.erase(rects.begin() + long(j));
                    merged = true;
                }
    }
    return rects;
}

std::vector<DrawnQuad> ScreensTest::drawnRegionPieces(const std::string& name)
{
    std::vector<DrawnQuad> found;
    const TextureRegion*   region = theAssetStore->region(name);
    EXPECT_NE(region, nullptr) << name;
    if (!region) return found;
    auto within = [](float a, float lo, float hi) { return a >= std::min(lo, hi) - 1e-5f && a <= std::max(lo, hi) + 1e-5f; };
    for (const RecordedQuad& q : recordedQuads()) {
        if (q.texture != region->textureId) continue;
        bool inside = true;
        // All corners must lie inside the region, so a quad that merely shares its texture or
        // reaches into a neighbouring region is left out.
        for (const auto& v : q.v) {
            inside = inside && within(v.u, region->uLeft, region->uRight) && within(v.v, region->vTop, region->vBottom);
        }
        if (inside) found.push_back(describe(q));
    }
    environment->device.clear();
    return found;
}

std::vector<DrawnQuad> ScreensTest::fullScreenFills()
{
    std::vector<DrawnQuad> found;
    for (const RecordedQuad& q : recordedQuads()) {
        const DrawnQuad d = describe(q);
        // Judged by place and size alone, whatever the texture: the quad must cover 1920 by 1080
        // from the origin.
        if (near(d.bounds.x, 0) && near(d.bounds.y, 0) && near(d.bounds.w, 1920) && near(d.bounds.h, 1080)) {
            found.push_back(d);
        }
    }
    environment->device.clear();
    return found;
}

std::vector<DrawnQuad> ScreensTest::allQuads()
{
    std::vector<DrawnQuad> found;
    for (const RecordedQuad& q : recordedQuads()) found.push_back(describe(q));
    environment->device.clear();
    return found;
}

// Returns what has started since the previous call, so a test calls it once before an action to
// drop older sounds.
std::vector<std::string> ScreensTest::startedSounds() { return testing_support::soundsStartedSince(lastSoundId_); }

void ScreensTest::endStep() { Audio::update(); }

MenuInput pressed(bool confirm, bool back, bool third)
{
    MenuInput input;
    input.confirm = confirm;
    input.back = back;
    input.third = third;
    return input;
}

SpriteBatch& ScreensTest::batch() { return *environment->batch; }

RecordingRenderDevice& ScreensTest::device() { return environment->device; }

namespace {

// Only the first view; everything else is the test environment's already.
class TitleOnlyServices : public testing_support::QuietServices {
public:
    AppView* createFirstView() override { return createMainMenuView(); }
    void     updateAudio() override { Audio::update(); }
};

} // namespace

void GameScreensTest::SetUp()
{
    ScreensTest::SetUp();
    focused = true;
    // The hook captures nothing and reads the shared flag at each call, so a test can change the
    // focus while the app runs.
    setWindowFocusHook([] { return focused; });
    app = std::make_unique<morvikApp>(std::make_unique<TitleOnlyServices>());
    app->startGame(batch());
}

void GameScreensTest::TearDown()
{
    // The app goes first, while the focus hook and the drawing services it may use are still in
    // place.
    app.reset();
    setWindowFocusHook(nullptr);
    ScreensTest::TearDown();
}

void GameScreensTest::step(int count)
{
    for (int i = 0; i < count; ++i) {
        app->step(kStep);
        advanceInputStep();
        // Released after the first step, so with a count of 40 a key is down for one step and up
        // for the other 39.
        for (int key : pressed_) keyCallback(nullptr, key, 0, GLFW_RELEASE, 0);
        pressed_.clear();
    }
}

void GameScreensTest::press(int key)
{
    keyCallback(nullptr, key, 0, GLFW_PRESS, 0);
    pressed_.push_back(key);
}

ViewStack& GameScreensTest::views() { return *app->viewStack(); }

MenuStack& GameScreensTest::titleMenus()
{
    // Needs the title view to be on the stack, though not on top: the view is looked up by its id.
    return static_cast<MainMenuView*>(views().find("v_mainmenu"))->menuStack();
}

} // namespace screens_test
