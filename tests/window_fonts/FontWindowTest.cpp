// Text of every script in a real OpenGL context (a hidden window on the test's X
// server), with the store's fonts from the sample "/font" pack: a view draws one
// line per face of each script's font set, two
// wrapped paragraphs and every composite shape; the test reads the frame back,
// saves it as build/window-fonts.ppm and checks where ink is and where not.

#include <gtest/gtest.h>

#include <GL/glew.h>


#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/AppView.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/ResourcePack.h"
#include "engine/render/CompositeDraw.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "engine/text/WordWrap.h"
#include "tests/support/GameWindow.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

constexpr int   kWidth = 1600; // pixels of the hidden window
constexpr int   kHeight = 1000;
constexpr float kLineSize = 28.0f;
// Fifteen lines, five scripts by three faces, put the last one at 20 + 14 * 40 = 580. Its band
// ends at 620, clear of the shapes that start at 700.
constexpr float kLineStep = 40.0f;
constexpr float kLineX = 20.0f;
constexpr float kLineTop = 20.0f;
constexpr float kParagraphX = 1000.0f;
constexpr float kLatinWrap = 400.0f;
constexpr float kCjkWrap = 300.0f;
constexpr float kParagraphSize = 24.0f;
constexpr float kLatinParagraphTop = 20.0f;
constexpr float kCjkParagraphTop = 380.0f;
const Colour    kBackground(20, 24, 40);

// One line per face of each set of the store's "/font" pack.
struct ScriptLine {
    const char* text;
    FontSet     set;
};
// The test walks this table in the same order as the view draws it, so a line's position alone
// ties its text to its band of pixels.
const ScriptLine kScripts[] = {
    {"Quelvaro: chain hits, clear levels!", FontSet::Latin},
    {"Съешь же ещё этих мягких булок", FontSet::Cyrillic},
    {"日本語のテキスト、ひらがなとカタカナ", FontSet::Japanese},
    {"한국어 텍스트를 그립니다 骨", FontSet::Korean},
    {"简体中文文本显示 骨直", FontSet::Chinese},
};
constexpr int kLineCount = int(std::size(kScripts)) * 3;

const char* const kLatinParagraph =
    "Chain hits into combos for a style score, then clear every level of the four worlds. "
    "Grades run from S+ down to D; a well-timed dash/shot keeps the combo alive.";
const char* const kCjkParagraph = "ロボットの敵をパンチ、ダッシュ、ショットで倒し、コンボをつなげてスタイルスコアを稼ごう。";

// Where the shapes go, and the colours the test looks for.
const Rect   kNineSliceRect(100, 700, 300, 150);
const Rect   kThreeSliceRect(450, 720, 300, 40);
const Vec2   kPieCentre(900, 800);
const Vec2   kThickFrom(1000, 720), kThickTo(1400, 720);
const Vec2   kArrowFrom(1000, 800), kArrowTo(1300, 800);
const Vec2   kCrossCentre(1450, 880);

// Fills a tightly packed RGBA buffer from a function of the pixel's position and uploads it. A GL
// context must already be open. The plain function pointer takes only lambdas that capture
// nothing.
TextureRegion makeTexture(int w, int h, Colour (*pixel)(int x, int y))
{
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Colour c = pixel(x, y);
            // Row by row, four bytes a pixel: with w = 30, pixel (2, 1) starts at byte (30 + 2) *
            // 4 = 128.
            uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return createTexture(rgba.data(), w, h, false);
}

// The test view: every line, paragraph and shape, drawn each frame.
class FontShowcaseView : public AppView {
public:
    explicit FontShowcaseView(AssetStore& store) : AppView("v_fontshowcase"), store_(store)
    {
        // The red border is 10 pixels wide on each side, the same 10 that render() passes to
        // drawNineSlice, so corners and edges come out red and only the middle green.
        panel_ = makeTexture(30, 30, [](int x, int y) {
            const bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
            return border ? colourRed : colourGreen;
        });
        bar_ = makeTexture(60, 20, [](int x, int) { return x < 20 ? colourBlue : x < 40 ? colourYellow : colourMagenta; });
        // Distances are taken from pixel centres, hence the 0.5. The radius of 31 leaves a thin
        // clear rim inside the 64-pixel square, and clear pixels stay white with zero alpha.
        disc_ = makeTexture(64, 64, [](int x, int y) {
            const float dx = float(x) + 0.5f - 32.0f, dy = float(y) + 0.5f - 32.0f;
            return dx * dx + dy * dy <= 31.0f * 31.0f ? colourWhite : Colour(255, 255, 255, 0);
        });
    }

    // Shared with the test, so that drawing and checking can't disagree on where a line is.
    static float lineY(int i) { return kLineTop + float(i) * kLineStep; }

    void render(SpriteBatch& batch) override
    {
        // Runs on across both loops and is never reset per script, so each face of each script
        // gets its own row.
        int i = 0;
        for (const ScriptLine& script : kScripts) {
            for (int face = 0; face < AssetStore::kFontSlotsPerSet; ++face) {
                setFontInSlot(1, store_.fontOfSet(script.set, face));
                drawText(&batch, script.text, Vec2(kLineX, lineY(i++)), 1, kLineSize, 0, colourWhite);
            }
        }
        // The game's Latin body face and the Japanese medium face.
        setFontInSlot(1, store_.fontOfSet(FontSet::Latin, 1));
        // joinedLines measures with whatever font is in slot 1, so the font has to be set before
        // this call, not just before the drawing.
        drawTextLines(&batch, joinedLines(kLatinParagraph, kLatinWrap), Vec2(kParagraphX, kLatinParagraphTop), 1,
                      kParagraphSize, 0, colourWhite, 1.0f);
        setFontInSlot(1, store_.fontOfSet(FontSet::Japanese, 1));
        drawTextLines(&batch, joinedLines(kCjkParagraph, kCjkWrap), Vec2(kParagraphX, kCjkParagraphTop), 1,
                      kParagraphSize, 0, colourWhite, 1.0f);

        batch.drawNineSlice(panel_, kNineSliceRect, 10.0f, colourWhite);
        batch.drawThreeSlice(bar_, kThreeSliceRect, colourWhite);
        // A sweep from 0 to 0.25 is one quarter of the disc, which the test expects between up and
        // right.
        drawRadialFill(&batch, disc_, kPieCentre, 0.0f, 0.25f, colourCyan);
        batch.drawThickLine(kThickFrom, kThickTo, 20.0f, colourRed, colourBlue);
        drawArrow(&batch, kArrowFrom, kArrowTo, 40.0f, colourWhite);
        drawCross(&batch, kCrossCentre, 60.0f, colourYellow);
    }

    // Wraps with the font now in slot 1 and ends each line, the last one too, with a newline for
    // drawTextLines.
    static std::string joinedLines(const char* text, float width)
    {
        std::string joined;
        for (const std::string& line : wrapText(text, 1, kParagraphSize, width)) joined += line + "\n";
        return joined;
    }

private:
    // Not owned. The view is a local of the test body, so it is gone before TearDown resets the
    // store.
    AssetStore&   store_;
    TextureRegion panel_, bar_, disc_;
};

// Compares each channel on its own, limit included, and ignores alpha: with the default 40, a red
// of 20 matches anything up to 60.
bool near(Screenshot::Pixel p, Colour c, int tolerance = 40)
{
    return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
}

// Opens the hidden window and loads the fonts for each test. TearDown also runs after a skip or a
// failed assertion in SetUp, so it has to cope with a store that was never made.
class FontWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!haveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(gl.open(kWidth, kHeight, "font test")) << gl.error();
        // Needs the open window first, because the store is given a pointer to its batch.
        store = std::make_unique<AssetStore>(&gl.batch());
        ResourcePack* pack = openResourcePack(sourceDir() + "/data", "/font");
        ASSERT_NE(pack, nullptr) << "the build makes data/font";
        store->loadFonts(pack);
        pack->release();
        for (const ScriptLine& script : kScripts) {
            for (int face = 0; face < AssetStore::kFontSlotsPerSet; ++face) {
                // Checked here so that a missing face is reported by script and number, rather
                // than as missing ink later.
                const Font* font = store->fontOfSet(script.set, face);
                ASSERT_TRUE(font && font->isLoaded()) << script.text << " face " << face;
            }
        }
    }
    void TearDown() override
    {
        // The reverse of the set-up order: the store points at the window's batch, so it goes
        // before the window closes.
        store.reset();
        shutdownFontStashes();
        gl.close();
    }

    GlFrame renderFrame(AppView& view) { return gl.renderFrame(view, kBackground); }

    OffscreenGl                 gl;
    std::unique_ptr<AssetStore> store;
};

TEST_F(FontWindow, EveryScriptParagraphAndShapeShows)
{
    FontShowcaseView view(*store);
    // Twice: the second frame draws every glyph from the warm atlas.
    renderFrame(view);
    const GlFrame frame = renderFrame(view);
    // Saved ahead of the pixel checks, so the picture is there to look at when one of them fails.
    EXPECT_TRUE(frame.save(binaryDir() + "/window-fonts.ppm"));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Each line has ink where its measured width says, and none beyond it.
    int i = 0;
    for (const ScriptLine& script : kScripts) {
        for (int face = 0; face < AssetStore::kFontSlotsPerSet; ++face) {
            // textWidth measures with slot 1, so the face that drew this line must be put back
            // before its right end is worked out.
            setFontInSlot(1, store->fontOfSet(script.set, face));
            const int top = int(FontShowcaseView::lineY(i)), bottom = top + int(kLineStep);
            const int right = int(kLineX + textWidth(script.text, 1, kLineSize));
            SCOPED_TRACE("face " + std::to_string(face) + ": " + script.text);
            // Guards the checks below: at this width the 40-pixel windows at the start and the end
            // can't overlap.
            EXPECT_GT(right - int(kLineX), 150);
            EXPECT_GT(frame.brightIn(int(kLineX), top, int(kLineX) + 40, bottom), 20) << "ink at the start";
            EXPECT_GT(frame.brightIn(right - 40, top, right + 1, bottom), 20) << "ink at the end";
            EXPECT_EQ(frame.brightIn(0, top, int(kLineX) - 2, bottom), 0);
            // Stops 10 pixels short of the paragraphs' left edge, whose ink shares these rows.
            EXPECT_EQ(frame.brightIn(right + 3, top, int(kParagraphX) - 10, bottom), 0) << "nothing past the text";
            ++i;
        }
    }

    // Paragraphs: ink inside the wrap width, none in the band beyond it.
    struct Paragraph {
        FontSet     set;
        const char* text;
        float       width, top;
    };
    // Sets, widths and tops must match what render() uses, since the wrap is computed again here
    // to find each paragraph's height.
    const Paragraph paragraphs[] = {
        {FontSet::Latin, kLatinParagraph, kLatinWrap, kLatinParagraphTop},
        {FontSet::Japanese, kCjkParagraph, kCjkWrap, kCjkParagraphTop},
    };
    for (const Paragraph& p : paragraphs) {
        setFontInSlot(1, store->fontOfSet(p.set, 1));
        const size_t lines = wrapText(p.text, 1, kParagraphSize, p.width).size();
        // Fewer lines would mean the text hardly wrapped, and the width checks would then prove
        // little.
        EXPECT_GE(lines, 3u) << p.text;
        const int top = int(p.top);
        const int bottom = top + int(float(lines) * textLineHeight(1, kParagraphSize));
        const int edge = int(kParagraphX + p.width);
        EXPECT_GT(frame.brightIn(int(kParagraphX), top, edge, bottom), 500) << p.text;
        // At least one line has to reach the last 60 pixels, which catches a wrap that breaks far
        // too early.
        EXPECT_GT(frame.brightIn(edge - 60, top, edge, bottom), 40) << p.text << ": lines run up to the width";
        EXPECT_EQ(frame.brightIn(edge + 1, top, kWidth, bottom), 0) << p.text << ": ink past the wrap width";
    }

    // Composite shapes.
    EXPECT_TRUE(near(frame.at(105, 705), colourRed)) << "nine-slice corner";
    // The rectangle spans 100 to 400 by 700 to 850. The border samples lie 5 pixels inside its
    // edges, halfway through the 10-pixel border.
    EXPECT_TRUE(near(frame.at(250, 775), colourGreen)) << "nine-slice centre";
    EXPECT_TRUE(near(frame.at(395, 775), colourRed)) << "nine-slice right edge";
    EXPECT_TRUE(near(frame.at(250, 845), colourRed)) << "nine-slice bottom edge";
    EXPECT_TRUE(near(frame.at(470, 740), colourBlue)) << "three-slice left cap";
    EXPECT_TRUE(near(frame.at(600, 740), colourYellow)) << "three-slice middle";
    EXPECT_TRUE(near(frame.at(730, 740), colourMagenta)) << "three-slice right cap";
    // The pie samples sit 20 pixels from the centre each way, about 28 in all and so within the
    // disc's radius of 31. Y grows downwards, so 780 is above the centre.
    EXPECT_TRUE(near(frame.at(920, 780), colourCyan)) << "pie: the quarter from up to right";
    EXPECT_TRUE(near(frame.at(880, 820), kBackground)) << "pie: the opposite quarter stays empty";
    EXPECT_TRUE(near(frame.at(880, 780), kBackground)) << "pie: the upper left quarter stays empty";
    // Sampled 5 pixels in from each end, where the blend from red to blue has barely begun.
    EXPECT_GT(frame.at(1005, 720).r, 200) << "thick line starts red";
    EXPECT_GT(frame.at(1395, 720).b, 200) << "thick line ends blue";
    EXPECT_GT(frame.brightIn(1100, 798, 1200, 803), 50) << "arrow shaft";
    // The head is 40 long and its tip is at 1300, so its back edge is looked for around 1260,
    // reaching above and below the shaft.
    EXPECT_GT(frame.brightIn(1255, 775, 1265, 825), 5) << "arrow head's back edge";
    EXPECT_GT(frame.brightIn(kCrossCentre.x - 2, kCrossCentre.y - 2, kCrossCentre.x + 3, kCrossCentre.y + 3), 0)
        << "cross";
}

} // namespace
