// The view stack: who updates, who draws, who picks the music, when popped
// views die.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/ViewStack.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"

namespace {

// Checks a ViewStack by giving it probe views that write a line to one shared journal on update,
// render and destruction, so that order, counts and lifetime become comparisons of strings. The
// views are made with plain new and handed to the stack, which deletes them after a pop. Tests
// that look at actual draws install a recording device before building their own SpriteBatch. They
// remove it only after an inner scope has destroyed the batch, the stack and the views.
struct Journal {
    std::vector<std::string> lines;
};

class ProbeView : public AppView {
public:
    ProbeView(std::string id, Journal& journal, bool below = false, bool musicBelow = false, bool freezes = false)
        : AppView(std::move(id)), journal_(journal), below_(below), musicBelow_(musicBelow), freezes_(freezes)
    {
    }
    // Destruction is journalled too, so the journal must outlive each probe; the fixture owns it
    // for that reason.
    ~ProbeView() override { journal_.lines.push_back("delete " + id()); }

    // The base call comes first because it advances the dim timer. The hook runs last, so whatever
    // it causes is journalled after this view's own update line. Since the hook is a member of the
    // view, a pop inside it must not delete the view until the call has returned.
    void update(float dt) override
    {
        AppView::update(dt);
        journal_.lines.push_back("update " + id());
        if (onUpdate) onUpdate(*this);
    }
    void render(SpriteBatch& batch) override
    {
        // The base draws first, so a dimming view's shade comes before the rectangle in the batch.
        AppView::render(batch);
        batch.fillRect({0.0f, 0.0f, 100.0f, 100.0f}, colourWhite); // something to draw
        journal_.lines.push_back("render " + id());
    }
    bool drawsBelow() const override { return below_; }
    bool freezesBelow() const override { return freezes_; }
    bool musicFromBelow() const override { return musicBelow_; }
    void getMusic(MusicState& out) const override
    {
        // Resetting first leaves the other fields at their defaults; the track carries the id, so
        // a test can tell which view supplied the music.
        out = MusicState();
        out.track = "music-" + id();
    }

    std::function<void(ProbeView&)> onUpdate;

private:
    Journal& journal_;
    bool     below_;
    bool     musicBelow_;
    bool     freezes_;
};

struct ViewStackFixture : ::testing::Test {
    Journal                 journal;
    std::vector<MusicState> music;
    SpriteBatch             batch{600};
};

} // namespace

TEST_F(ViewStackFixture, ViewPoppingItselfDiesAfterItsUpdateAndMusicComesFromNewTop)
{
    auto* bottom = new ProbeView("v_mainmenu", journal);
    ViewStack stack(bottom);
    // The sink writes into the same journal as the views, which fixes the music change in order
    // against the update and the deletion.
    stack.setMusicSink([this](const MusicState& m) {
        music.push_back(m);
        journal.lines.push_back("music " + m.track);
    });
    auto* top = new ProbeView("v_game", journal);
    top->onUpdate = [](ProbeView& self) { self.owner()->pop(); };
    stack.push(top);

    stack.update(1.0f / 60.0f);
    // The bottom view has no update line: the tick went to the view that was on top when it began.
    // Nor did setting the sink or pushing report any music, or more lines would stand here.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"update v_game", "music music-v_mainmenu", "delete v_game"}));
    EXPECT_EQ(stack.top(), bottom);
}

TEST_F(ViewStackFixture, SeeThroughViewsDrawFromTheLowestOpaqueOneAndMusicDefersDown)
{
    ViewStack stack(new ProbeView("v_game", journal));
    stack.push(new ProbeView("v_pause", journal, true, false));
    stack.push(new ProbeView("v_msgbox", journal, true, true));
    stack.render(batch);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"render v_game", "render v_pause", "render v_msgbox"}));
    // Drawing and music are decided separately: the message box defers its music, but the pause
    // keeps its own although it draws what is below.
    EXPECT_EQ(stack.currentMusic().track, "music-v_pause");
}

TEST_F(ViewStackFixture, SingleSeeThroughViewDrawsAloneAndAllDeferringMeansSilence)
{
    // Both flags ask for a view below and there is none, so drawing starts at this view and the
    // track stays empty.
    ViewStack stack(new ProbeView("v_only", journal, true, true));
    stack.render(batch);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"render v_only"}));
    EXPECT_EQ(stack.currentMusic().track, "");
}

TEST_F(ViewStackFixture, PopToStopsAtTheIdOrKeepsTheBottom)
{
    // With "a" the three views above it go; with an unknown id the same three go, because the last
    // view is never popped.
    for (const char* target : {"a", "missing"}) {
        ViewStack stack(new ProbeView("a", journal));
        stack.push(new ProbeView("b", journal));
        stack.push(new ProbeView("c", journal));
        stack.push(new ProbeView("d", journal));
        stack.popTo(target);
        EXPECT_EQ(stack.size(), 1u) << target;
        EXPECT_EQ(stack.top()->id(), "a");
    }
}

TEST_F(ViewStackFixture, FindReturnsTheLowestOfTwins)
{
    auto* lower = new ProbeView("twin", journal);
    ViewStack stack(new ProbeView("base", journal));
    stack.push(lower);
    stack.push(new ProbeView("twin", journal));
    EXPECT_EQ(stack.find("twin"), lower);
    EXPECT_EQ(stack.find("nobody"), nullptr);
}

TEST_F(ViewStackFixture, DimmingReachesFullAlphaAfterTwoTenthsOrAtOnce)
{
    RecordingRenderDevice device;
    setRenderDevice(&device);
    {
        SpriteBatch dimBatch(600);
        ProbeView fading("fade", journal);
        fading.startDim(true);
        // Twelve steps of 1/60 add up to 0.2 seconds, the whole fade.
        for (int i = 0; i < 12; ++i) fading.update(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(fading.dimTimer(), AppView::kDimSeconds);
        fading.render(dimBatch);
        ASSERT_GE(dimBatch.vertexCount(), 6);
        // Vertex 0 belongs to the shade, not to the probe's white rectangle, and its alpha of
        // 128/255 is about one half.
        EXPECT_FLOAT_EQ(dimBatch.vertexAt(0)->a, 128.0f / 255.0f);

        ProbeView instant("instant", journal);
        instant.startDim(false);
        EXPECT_FLOAT_EQ(instant.dimTimer(), AppView::kDimSeconds);
    }
    setRenderDevice(nullptr);
}

namespace {

// A recording device that cannot copy the window.
class NoCopyDevice : public RecordingRenderDevice {
public:
    // Zero means no texture, the same value frozenPicture() gives when there is no copy.
    uint32_t createScreenCopy(int, int) override { return 0; }
};

int rendersOf(const Journal& journal, const std::string& id)
{
    return int(std::count(journal.lines.begin(), journal.lines.end(), "render " + id));
}

} // namespace

// Under the pause screen the level is drawn once and copied; later frames show
// the copy over the whole window, unblended, until the stack or the window's
// size changes; the copy goes when nothing frozen shows.
TEST_F(ViewStackFixture, ViewsUnderAFreezingViewAreDrawnOnceAndShownFromTheirCopy)
{
    RecordingRenderDevice device;
    setRenderDevice(&device);
    {
        SpriteBatch drawing(600);
        // A letterboxed virtual screen: 1920 x 1080 units at half size, 30 pixels down.
        drawing.pushTransform();
        // 1080 units at half size are 540 pixels, which with 30 above and 30 below fill the 600 of
        // the window.
        drawing.transform({0.0f, 30.0f}, 0.0f, {0.5f, 0.5f});
        device.size = {960, 600};
        ViewStack stack(new ProbeView("v_game", journal));
        // Without the flush the last quads would still wait in the batch and be missing from the
        // device's records.
        auto      frame = [&] {
            stack.render(drawing);
            drawing.flushPending();
        };
        frame();
        EXPECT_EQ(device.copies.size(), 0u) << "nothing frozen yet";

        stack.push(new ProbeView("v_pause", journal, true, false, true));
        device.clear();
        frame();
        ASSERT_EQ(device.copies.size(), 1u);
        // Kept by value, because clearing the device empties the list of copies while its textures
        // can still be looked up.
        const uint32_t copy = device.copies[0].texture;
        EXPECT_EQ(stack.frozenPicture(), copy);
        // The level's quad has to be flushed before the copy is taken; left pending, it would be
        // missing from the picture and this count would be 0.
        EXPECT_EQ(device.copies[0].drawsBefore, 1u) << "the game's draw, then the copy, then the pause";
        ASSERT_NE(device.texture(copy), nullptr);
        EXPECT_EQ(device.texture(copy)->width, 960);
        EXPECT_EQ(device.texture(copy)->height, 600);

        journal.lines.clear();
        device.clear();
        frame();
        frame();
        EXPECT_EQ(rendersOf(journal, "v_game"), 0);
        EXPECT_EQ(rendersOf(journal, "v_pause"), 2);
        EXPECT_TRUE(device.copies.empty());
        // Each frame: the copy, one texel a pixel over the whole window and
        // unblended, its top row from the texture's last; then the pause.
        ASSERT_EQ(device.draws.size(), 4u);
        const auto& shown = device.draws[0];
        EXPECT_EQ(shown.call.textureUnits[0], int32_t(copy));
        EXPECT_EQ(shown.call.blendMode, BlendMode::None);
        ASSERT_EQ(shown.vertices.size(), 6u);
        const BatchVertex& topLeft = shown.vertices[0];
        const BatchVertex& bottomRight = shown.vertices[2];
        EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
        EXPECT_NEAR(topLeft.y, 0.0f, 1e-3f);
        // The transform still on the batch would halve the quad and move it down 30 pixels; the
        // copy has to cover the bars as well, so its corners are in window pixels.
        EXPECT_NEAR(bottomRight.x, 960.0f, 1e-3f);
        EXPECT_NEAR(bottomRight.y, 600.0f, 1e-3f);
        EXPECT_EQ(topLeft.v, 1.0f);
        EXPECT_EQ(bottomRight.v, 0.0f);
        // The copy's unblended mode must not carry over to the views drawn after it.
        EXPECT_EQ(device.draws[1].call.blendMode, BlendMode::Alpha) << "the pause draws as it did";

        // A new window size: drawn again into a new copy, the old one deleted.
        journal.lines.clear();
        device.clear();
        device.size = {1280, 800};
        frame();
        EXPECT_EQ(rendersOf(journal, "v_game"), 1);
        ASSERT_EQ(device.copies.size(), 1u);
        EXPECT_TRUE(device.texture(copy)->deleted);
        const uint32_t resized = device.copies[0].texture;
        EXPECT_EQ(device.texture(resized)->width, 1280);

        // A see-through view over the pause changes the stack: the level is
        // drawn again once; the pause, which does not freeze, draws each frame.
        journal.lines.clear();
        // The freezing view need not be on top: the pause still freezes the level from the middle
        // of the stack.
        stack.push(new ProbeView("v_msgbox", journal, true, true));
        frame();
        frame();
        EXPECT_EQ(rendersOf(journal, "v_game"), 1);
        EXPECT_EQ(rendersOf(journal, "v_pause"), 2);
        EXPECT_EQ(rendersOf(journal, "v_msgbox"), 2);

        // Back to the level: every frame draws it, and the copy is gone.
        stack.pop();
        stack.pop();
        journal.lines.clear();
        frame();
        frame();
        EXPECT_EQ(rendersOf(journal, "v_game"), 2);
        EXPECT_EQ(stack.frozenPicture(), 0u);
        EXPECT_TRUE(device.texture(resized)->deleted);

        // Freezing off: the level under the pause every frame, as before.
        stack.push(new ProbeView("v_pause", journal, true, false, true));
        // Switched off before any frame has shown this pause, so no copy is made for it.
        stack.setFreezing(false);
        journal.lines.clear();
        frame();
        frame();
        EXPECT_EQ(rendersOf(journal, "v_game"), 2);
        EXPECT_EQ(stack.frozenPicture(), 0u);
    }
    setRenderDevice(nullptr);
}

TEST_F(ViewStackFixture, ADeviceThatCannotCopyTheWindowDrawsFrozenViewsEachFrame)
{
    NoCopyDevice device;
    setRenderDevice(&device);
    {
        SpriteBatch drawing(600);
        ViewStack   stack(new ProbeView("v_game", journal));
        stack.push(new ProbeView("v_pause", journal, true, false, true));
        // A failed copy must not leave the level blank or stale, so each of the three frames draws
        // both views in full.
        for (int i = 0; i < 3; ++i) {
            stack.render(drawing);
            drawing.flushPending();
        }
        EXPECT_EQ(rendersOf(journal, "v_game"), 3);
        EXPECT_EQ(rendersOf(journal, "v_pause"), 3);
        EXPECT_EQ(stack.frozenPicture(), 0u);
    }
    setRenderDevice(nullptr);
}
