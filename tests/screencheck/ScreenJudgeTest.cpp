// The screen check's judge on hand-made frames: texts are drawn as stripes of
// ink in their colour, pictures only as boxes (plates also as pixels), so
// each case shows one rule: what a text may meet, and the contrast of its ink
// with what was behind it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/screencheck/ScreenJudge.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 200;

const Colour kWhite{255, 255, 255, 255};
const Colour kBlack{0, 0, 0, 255};
const Colour kDarkPanel{40, 30, 70, 255};
const Colour kMidGrey{118, 118, 118, 255}; // 4.5:1 on white; under 4.5 on the light grey below
const Colour kLightGrey{200, 200, 200, 255};

class Frame {
public:
    explicit Frame(Colour background)
    {
        record_.width = kWidth;
        record_.height = kHeight;
        record_.frame.resize(size_t(kWidth) * kHeight * 3);
        paint({0.0f, 0.0f, float(kWidth), float(kHeight)}, background);
    }

    // Pixels only: a plate, a backdrop, or a veil drawn over what is there.
    void paint(const Rect& r, Colour c)
    {
        for (int y = std::max(int(r.y), 0); y < std::min(int(r.bottom()), kHeight); ++y) {
            for (int x = std::max(int(r.x), 0); x < std::min(int(r.right()), kWidth); ++x) {
                uint8_t* p = &record_.frame[(size_t(y) * kWidth + size_t(x)) * 3];
                const float a = float(c.a) / 255.0f;
                p[0] = uint8_t(a * c.r + (1.0f - a) * p[0] + 0.5f);
                p[1] = uint8_t(a * c.g + (1.0f - a) * p[1] + 0.5f);
                p[2] = uint8_t(a * c.b + (1.0f - a) * p[2] + 0.5f);
            }
        }
    }

    // A line of text whose box is r (as high as the line) and whose ink is
    // upright strokes two pixels wide, four apart, inside the glyph band.
    void text(const std::string& words, const Rect& r, Colour colour, float size)
    {
        RecordedText t;
        t.order = drawn_++;
        t.text = words;
        t.size = size;
        t.colour = colour;
        t.quad = quadOf(r);
        t.behind = patch(r);
        const float top = r.y + 0.2f * size, foot = r.bottom() - 0.2f * size;
        for (float x = r.x + 1.0f; x + 2.0f <= r.right(); x += 4.0f) paint({x, top, 2.0f, foot - top}, colour);
        t.drawn = patch(r);
        record_.texts.push_back(t);
    }

    void picture(const std::string& region, PictureKind kind, const Rect& r)
    {
        picture(region, kind, quadOf(r));
    }
    void picture(const std::string& region, PictureKind kind, const ScreenQuad& q)
    {
        record_.pictures.push_back({drawn_++, region, kind, q});
    }

    std::vector<std::string> kinds() const
    {
        std::vector<std::string> out;
        for (const Finding& f : judgeScreen(record_)) out.push_back(f.kind);
        return out;
    }

private:
    static ScreenQuad quadOf(const Rect& r) { return {{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}}; }

    // The frame under r, cut to the frame as the recorder cuts it.
    PixelPatch patch(const Rect& r) const
    {
        const int  x0 = std::clamp(int(r.x), 0, kWidth), x1 = std::clamp(int(r.right()), 0, kWidth);
        const int  y0 = std::clamp(int(r.y), 0, kHeight), y1 = std::clamp(int(r.bottom()), 0, kHeight);
        PixelPatch p{x0, y0, x1 - x0, y1 - y0, {}};
        for (int y = p.y; y < p.y + p.height; ++y) {
            const uint8_t* row = &record_.frame[(size_t(y) * kWidth + size_t(p.x)) * 3];
            p.rgb.insert(p.rgb.end(), row, row + size_t(p.width) * 3);
        }
        return p;
    }

    ScreenRecord record_;
    int          drawn_ = 0; // texts and pictures so far, as the recorder counts them
};

using Kinds = std::vector<std::string>;

const Rect kLine{100.0f, 80.0f, 120.0f, 40.0f}; // a 32-pixel text's line

} // namespace

TEST(ScreenJudge, ATextKeepsClearOfTextsPortraitsAndIconsAndLiesWhollyOnOrOffAPanel)
{
    struct Case {
        const char* what;
        void (*add)(Frame&);
        Kinds expected;
    } cases[] = {
        {"a text alone", [](Frame&) {}, {}},
        {"a second line below", [](Frame& f) { f.text("below", kLine.translated(0, 40), kWhite, 32); }, {}},
        {"a second line over it", [](Frame& f) { f.text("over", kLine.translated(60, 10), kWhite, 32); },
         {"text", "contrast"}}, // white on the first line's white ink
        {"its shadow three pixels off, drawn first",
         [](Frame& f) { f.text("words", kLine.translated(3, 3), kBlack, 32); }, {}},
        {"a panel it lies on", [](Frame& f) { f.picture("box", PictureKind::Panel, {80, 60, 200, 80}); }, {}},
        {"a panel it leaves", [](Frame& f) { f.picture("box", PictureKind::Panel, {80, 60, 100, 80}); },
         {"panel-edge"}},
        {"a portrait it covers", [](Frame& f) { f.picture("face", PictureKind::Portrait, {200, 0, 100, 200}); },
         {"portrait"}},
        {"an icon beside it", [](Frame& f) { f.picture("star", PictureKind::Icon, {230, 80, 40, 40}); }, {}},
        {"an icon under it", [](Frame& f) { f.picture("star", PictureKind::Icon, {150, 80, 40, 40}); }, {"icon"}},
        {"art under everything", [](Frame& f) { f.picture("sky", PictureKind::Backdrop, {0, 0, 400, 200}); }, {}},
        {"the screen's edge", [](Frame& f) { f.text("edge", {360, 80, 80, 40}, kWhite, 32); }, {"off-screen"}},
        {"a page scrolled away", [](Frame& f) { f.text("gone", {500, 80, 80, 40}, kWhite, 32); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame f(kDarkPanel);
        // The shadow case draws its copy first; the others add after the text.
        if (std::string(c.what).find("shadow") != std::string::npos) c.add(f);
        f.text("words", kLine, kWhite, 32);
        if (std::string(c.what).find("shadow") == std::string::npos) c.add(f);
        EXPECT_EQ(f.kinds(), c.expected);
    }
}

TEST(ScreenJudge, APortraitBehindThePanelATextStandsOnIsNotCovered)
{
    // A speaker's figure, its box reaching down behind the dialogue box.
    const Rect figure{60, 0, 100, 200}, box{40, 70, 300, 120};
    Frame behind(kDarkPanel);
    behind.picture("speaker", PictureKind::Portrait, figure);
    behind.picture("dialogue", PictureKind::Panel, box);
    behind.text("words", kLine, kWhite, 32);
    EXPECT_EQ(behind.kinds(), Kinds{}) << "the box hides the figure where its words stand";

    Frame inFront(kDarkPanel); // the figure drawn over the box: the words run over it
    inFront.picture("dialogue", PictureKind::Panel, box);
    inFront.picture("speaker", PictureKind::Portrait, figure);
    inFront.text("words", kLine, kWhite, 32);
    EXPECT_EQ(inFront.kinds(), Kinds{"portrait"});

    Frame offBox(kDarkPanel); // the words leave the box, onto the figure above it
    offBox.picture("speaker", PictureKind::Portrait, figure);
    offBox.picture("dialogue", PictureKind::Panel, box);
    offBox.text("words", kLine.translated(0, -30), kWhite, 32);
    EXPECT_EQ(offBox.kinds(), (Kinds{"portrait", "panel-edge"}));
}

TEST(ScreenJudge, AMessageBoxHidesTheMenuUnderItsWords)
{
    // A menu's panel ends at x 200 and a row of it stands where the box's words come.
    auto menu = [](Frame& f) {
        f.picture("menu", PictureKind::Panel, {0, 0, 200, 200});
        f.text("row", {120, 90, 60, 40}, kWhite, 32);
    };
    const Rect box{80, 40, 240, 120};
    Frame boxed(kDarkPanel);
    menu(boxed);
    boxed.picture("box", PictureKind::Panel, box);
    boxed.paint(box, kDarkPanel); // the box hides the row
    boxed.text("words", kLine, kWhite, 32);
    EXPECT_EQ(boxed.kinds(), Kinds{});

    Frame veiled(kDarkPanel); // a veil is no panel: the row shows through it, and the words run into it
    menu(veiled);
    veiled.paint({0, 0, float(kWidth), float(kHeight)}, Colour{0, 0, 0, 200});
    veiled.text("words", kLine, kWhite, 32);
    EXPECT_EQ(veiled.kinds(), (Kinds{"text", "panel-edge"}));
}

TEST(ScreenJudge, AMessageBoxsTitleBandIsAPanelNotAnIcon)
{
    // Drawn whole, not sliced, and small: by size alone it would be an icon.
    const Rect band{548, 361, 824, 114};
    EXPECT_EQ(pictureKindOf("menu_msgbox_band", "menu", false, band, 1920.0f * 1080.0f), PictureKind::Panel);
    EXPECT_EQ(pictureKindOf("menu_some_badge", "menu", false, band, 1920.0f * 1080.0f), PictureKind::Icon);
}

TEST(ScreenJudge, ATurnedPanelsEdgeIsItsOwnNotItsBoxs)
{
    // A plate leaning back: its top edge climbs from (60, 100) to (340, 40).
    const ScreenQuad leaning{{{60, 100}, {340, 40}, {360, 140}, {80, 200}}};
    Frame inside(kDarkPanel);
    inside.text("words", {170, 110, 100, 40}, kWhite, 32);
    inside.picture("plate", PictureKind::Panel, leaning);
    EXPECT_EQ(inside.kinds(), Kinds{});
    Frame across(kDarkPanel);
    across.text("words", {80, 60, 100, 40}, kWhite, 32); // in the plate's box, over its top edge
    across.picture("plate", PictureKind::Panel, leaning);
    EXPECT_EQ(across.kinds(), Kinds{"panel-edge"});
}

TEST(ScreenJudge, ContrastIsTheInksAgainstWhatWasBehindIt)
{
    struct Case {
        const char* what;
        Colour      background;
        Colour      plate; // drawn under the text first; alpha 0 for none
        Colour      text;
        float       size;
        bool        fails;
    } cases[] = {
        {"white on a dark panel", kDarkPanel, {}, kWhite, 32, false},
        {"white on white", kWhite, {}, kWhite, 32, true},
        {"white on white, on its own dark plate", kWhite, kDarkPanel, kWhite, 32, false},
        {"mid grey on white, small: 4.5:1 holds", kWhite, {}, kMidGrey, 16, false},
        {"mid grey on light grey, small: under 4.5:1", kLightGrey, {}, kMidGrey, 16, true},
        {"mid grey on light grey, large: 3:1 is enough", kLightGrey, {}, Colour{90, 90, 90, 255}, 32, false},
        {"white at half opacity on white: dimmed on purpose", kWhite, {}, Colour{255, 255, 255, 120}, 32, false},
        {"light grey at full opacity on white", kWhite, {}, Colour{235, 235, 235, 255}, 32, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame f(c.background);
        if (c.plate.a > 0) f.paint(kLine.inflated(6.0f), c.plate);
        f.text("words", kLine, c.text, c.size);
        EXPECT_EQ(f.kinds(), c.fails ? Kinds{"contrast"} : Kinds{});
    }
}

TEST(ScreenJudge, ATurnedTextsBackingIsWhatLiesUnderItsBandNotItsUprightBox)
{
    // A band climbing to the right over a dark backing; in the corner of its
    // upright box, beside the words, lies a white patch.
    const ScreenQuad band{{{0, 40}, {100, 0}, {100, 20}, {0, 60}}};
    PixelPatch       behind{0, 0, 100, 60, std::vector<uint8_t>(100 * 60 * 3)};
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool    patch = x >= 60 && y >= 40;
            const uint8_t c[3] = {patch ? uint8_t(255) : kDarkPanel.r, patch ? uint8_t(255) : kDarkPanel.g,
                                  patch ? uint8_t(255) : kDarkPanel.b};
            std::copy(c, c + 3, &behind.rgb[size_t(y * 100 + x) * 3]);
        }
    }
    PixelPatch drawn = behind; // white ink along the band's middle
    for (int x = 0; x < 100; ++x) {
        const int mid = 50 - int(0.4f * float(x));
        for (int y = mid - 4; y < mid + 4; ++y) std::fill_n(&drawn.rgb[size_t(y * 100 + x) * 3], 3, uint8_t(255));
    }
    EXPECT_GT(backedContrast(kWhite, behind, drawn, band), 4.5f);
}

TEST(ScreenJudge, ATextAVeilHidesIsNotJudgedButATextOverItStillRunsIntoIt)
{
    Frame f(kWhite);
    f.text("under the veil", kLine, kLightGrey, 32);
    f.paint({0, 0, float(kWidth), float(kHeight)}, Colour{0, 0, 0, 200});
    EXPECT_EQ(f.kinds(), Kinds{}) << "the veiled text's own contrast is not the screen's";
    f.text("over the veil", kLine.translated(40, 0), kWhite, 32);
    EXPECT_EQ(f.kinds(), Kinds{"text"});
}

TEST(ScreenJudge, AScreenThatDrewNothingIsBlankAndOneWithOnlyArtIsNot)
{
    Frame empty(kDarkPanel);
    EXPECT_EQ(empty.kinds(), Kinds{"blank"});
    Frame art(kDarkPanel);
    art.picture("sky", PictureKind::Backdrop, {0, 0, 400, 200});
    EXPECT_EQ(art.kinds(), Kinds{});
}
