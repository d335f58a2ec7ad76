// The view stack: who updates, who draws, who picks the music, when popped
// views die.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ViewStack.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"

namespace {

struct Journal {
    std::vector<std::string> lines;
};

class ProbeView : public AppView {
public:
    ProbeView(std::string id, Journal& journal, bool below = false, bool musicBelow = false)
        : AppView(std::move(id)), journal_(journal), below_(below), musicBelow_(musicBelow)
    {
    }
    ~ProbeView() override { journal_.lines.push_back("delete " + id()); }

    void update(float dt) override
    {
        AppView::update(dt);
        journal_.lines.push_back("update " + id());
        if (onUpdate) onUpdate(*this);
    }
    void render(SpriteBatch& batch) override
    {
        AppView::render(batch);
        journal_.lines.push_back("render " + id());
    }
    bool drawsBelow() const override { return below_; }
    bool musicFromBelow() const override { return musicBelow_; }
    void getMusic(MusicState& out) const override
    {
        out = MusicState();
        out.track = "music-" + id();
    }

    std::function<void(ProbeView&)> onUpdate;

private:
    Journal& journal_;
    bool     below_;
    bool     musicBelow_;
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
    stack.setMusicSink([this](const MusicState& m) {
        music.push_back(m);
        journal.lines.push_back("music " + m.track);
    });
    auto* top = new ProbeView("v_game", journal);
    top->onUpdate = [](ProbeView& self) { self.owner()->pop(); };
    stack.push(top);

    stack.update(1.0f / 60.0f);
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
    EXPECT_EQ(stack.currentMusic().track, "music-v_pause");
}

TEST_F(ViewStackFixture, SingleSeeThroughViewDrawsAloneAndAllDeferringMeansSilence)
{
    ViewStack stack(new ProbeView("v_only", journal, true, true));
    stack.render(batch);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"render v_only"}));
    EXPECT_EQ(stack.currentMusic().track, "");
}

TEST_F(ViewStackFixture, PopToStopsAtTheIdOrKeepsTheBottom)
{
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
        for (int i = 0; i < 12; ++i) fading.update(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(fading.dimTimer(), AppView::kDimSeconds);
        fading.render(dimBatch);
        ASSERT_GE(dimBatch.vertexCount(), 6);
        EXPECT_FLOAT_EQ(dimBatch.vertexAt(0)->a, 128.0f / 255.0f);

        ProbeView instant("instant", journal);
        instant.startDim(false);
        EXPECT_FLOAT_EQ(instant.dimTimer(), AppView::kDimSeconds);
    }
    setRenderDevice(nullptr);
}
