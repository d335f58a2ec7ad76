// The drawing menus share: prompt groups on the bar, the title banner's slide,
// the spinner's steps, and the message box's layout, fade and buttons, its
// title on its band in every language.

#include <cmath>
#include <vector>

#include "engine/core/Easing.h"
#include "engine/text/Font.h"
#include "game/input/KeyGlyphs.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/MenuStack.h"
#include "engine/assets/AssetStore.h"
#include "game/screens/MsgboxMenu.h"
#include "game/screens/NoticeBox.h"
#include "game/text/Language.h"
#include "game/text/TextLookup.h"
#include "tests/screens/ScreensFixture.h"

using namespace screens_test;

namespace {

// Where a prompt group of this text and kind centred at x begins.
float groupLeft(float centreX, const std::string& text, int kind)
{
    // A group is its glyphs, a gap of 16 and the text, centred as a whole and rounded to a whole
    // pixel. A group 200 wide centred at 580 would begin at 480.
    return std::round(centreX - (promptGlyphsSize(kind).w + 16.0f + textWidth(text, 2, 40.0f)) / 2.0f);
}

} // namespace

class MenuDrawingTest : public ScreensTest {};

TEST_F(MenuDrawingTest, PromptBarPlacesConfirmRightBackLeftAndTheRestBetween)
{
    // The first glyph stands at the left end of its group, so its x is where the group begins.
    const std::string confirmGlyph = promptGlyphNames(promptConfirm).front();
    const std::string backGlyph = promptGlyphNames(promptBack).front();
    const std::string thirdGlyph = promptGlyphNames(promptThird).front();
    // The checks find each group by its glyph's region; if confirm and back shared one, they
    // couldn't be told apart.
    ASSERT_NE(confirmGlyph, backGlyph);

    drawPromptBar(batch(), 1.0f, "", promptConfirm, "Back", promptBack, {}, {});
    EXPECT_TRUE(drawnRegion(confirmGlyph).empty()) << "an empty first prompt draws nothing";
    forgetDrawing();
    drawPromptBar(batch(), 1.0f, "", promptConfirm, "Back", promptBack, {}, {});
    const std::vector<DrawnQuad> back = drawnRegion(backGlyph);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_FLOAT_EQ(back[0].bounds.x, 200.0f) << "the back group starts at the margin";

    drawPromptBar(batch(), 1.0f, "Play", promptConfirm, "", promptBack, {}, {});
    const std::vector<DrawnQuad> confirm = drawnRegion(confirmGlyph);
    ASSERT_EQ(confirm.size(), 1u);
    // The drawn quad gives just the group's left edge, so the width is worked out here to reach
    // the right edge: 1920 less the margin of 200 is 1720. The tolerance of 1 allows for rounding
    // to a whole pixel.
    const float width = promptGlyphsSize(promptConfirm).w + 16.0f + textWidth("Play", 2, 40.0f);
    EXPECT_NEAR(confirm[0].bounds.x + width, 1720.0f, 1.0f) << "the confirm group ends at the right margin";

    // Three list entries with the middle one empty: quarter and three-quarter points.
    drawPromptBar(batch(), 0.5f, "", 0, "", 0, {"One", "", "Three"}, {promptThird, promptThird, promptThird});
    const std::vector<DrawnQuad> thirds = drawnRegion(thirdGlyph);
    ASSERT_EQ(thirds.size(), 2u);
    // The space between the margins, 200 to 1720, is 1520 wide: a quarter in is 580 and three
    // quarters in is 1340. The empty middle entry draws nothing but still keeps its place, or
    // these two would move.
    EXPECT_FLOAT_EQ(thirds[0].bounds.x, groupLeft(580.0f, "One", promptThird));
    EXPECT_FLOAT_EQ(thirds[1].bounds.x, groupLeft(1340.0f, "Three", promptThird));
    EXPECT_NEAR(thirds[0].alpha, 0.5f, 1.0f / 255.0f);
}

TEST_F(MenuDrawingTest, TitleBannerSlidesWithTheTextAndStopsAtTheLeftEdge)
{
    const std::string shortText = "World";
    const std::string longText(30, 'W');
    // Makes sure the long text really passes the limit; otherwise the third case would not reach
    // the clamp it is there for.
    ASSERT_GT(textWidth(longText, 1, 100.0f) + 48.0f, 1440.0f);
    const struct {
        std::string text;
        float       x;
    } cases[] = {{shortText, 0.0f}, {shortText, 100.0f}, {longText, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.x));
        drawTitleBanner(batch(), {c.x, 250.0f}, c.text, 1, 1.0f);
        const std::vector<DrawnQuad> art = drawnRegion("menu_levelselect_title");
        ASSERT_EQ(art.size(), 2u) << "shadow, then the banner";
        // The art is 1440 wide and its right edge follows the text's end by 48, up to 1440, so its
        // left edge is never right of 0. A text 300 wide at x 100 ends the banner at 448 and
        // starts it at -992.
        const float expected = std::min(c.x + textWidth(c.text, 1, 100.0f) + 48.0f, 1440.0f) - 1440.0f;
        EXPECT_NEAR(art[1].bounds.x, expected, 1e-3f);
        EXPECT_NEAR(art[1].bounds.y, 253.0f, 1e-3f);
        // The shadow lies 12 to the right and is drawn first, so the banner covers it. Swapping
        // the draws would swap these two indices.
        EXPECT_NEAR(art[0].bounds.x, expected + 12.0f, 1e-3f);
    }
}

TEST_F(MenuDrawingTest, SpinnerTurnsInEighthSteps)
{
    // The angle is the whole number of eighths of a second passed, times 45 degrees, wrapping each
    // second. At 0.126 s, 1.008 eighths give one step, 45; at 0.9 s, 7.2 give seven, 315; at 1.0 s
    // the eighth step is back at 0.
    const struct {
        float time;
        float degrees;
    } cases[] = {{0.0f, 0.0f}, {0.124f, 0.0f}, {0.126f, 45.0f}, {0.3f, 90.0f}, {0.9f, 315.0f}, {1.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        drawSpinner(batch(), {960.0f, 540.0f}, c.time, 1.0f);
        const std::vector<DrawnQuad> spinner = drawnRegion("spinner");
        ASSERT_EQ(spinner.size(), 1u);
        // Adding a full turn first brings a negative angle into the range 0 to 360, so the drawn
        // angle may be given either way.
        const float turned = std::fmod(spinner[0].angleDegrees + 360.0f, 360.0f);
        EXPECT_NEAR(std::fmod(turned, 360.0f), c.degrees, 0.01f);
        EXPECT_NEAR(spinner[0].centre().x, 960.0f, 1e-3f);
    }
}

namespace {

// Records each button index in order and the stack that reported it. The owner pointer is kept
// just for comparison and stays null until a button arrives.
class ButtonLog : public MsgboxMenuDelegate {
public:
    void onButton(MenuStack* owner, MsgboxMenu*, int button) override
    {
        buttons.push_back(button);
        lastOwner = owner;
    }
    std::vector<int> buttons;
    MenuStack*       lastOwner = nullptr;
};

} // namespace

TEST_F(MenuDrawingTest, MessageBoxesHoldAtLeastThreeLines)
{
    // One line of text is filled up to three. The height is 122 plus 44 a line: three lines give
    // 254, and the five lines below give 342.
    const MsgboxMenu oneLine("m_box", "Title", "Short.", "Yes", "No", "");
    EXPECT_EQ(oneLine.lines().size(), 3u);
    EXPECT_FLOAT_EQ(oneLine.boxSize().x, 720.0f);
    EXPECT_FLOAT_EQ(oneLine.boxSize().y, 254.0f);
    const MsgboxMenu fiveLines("m_box", "Title", "a\nb\nc\nd\ne", "Yes", "", "");
    EXPECT_FLOAT_EQ(fiveLines.boxSize().y, 342.0f);
}

TEST_F(MenuDrawingTest, MessageBoxButtonsGoConfirmBeforeBackBeforeThird)
{
    // Indices are 0 for confirm, 1 for back and 2 for third, and a step reports at most one of
    // them. An empty back label means there is no back button, so the back input is passed over:
    // third is then taken if pressed, and otherwise neither a button nor a sound results.
    const struct {
        const char*              name;
        std::string              back;
        MenuInput                input;
        std::vector<int>         buttons;
        std::vector<std::string> sounds;
    } cases[] = {
        {"confirm and back on one step", "No", pressed(true, true), {0}, {"menu/confirm"}},
        {"back and third", "No", pressed(false, true, true), {1}, {"menu/back"}},
        {"back without a back button, third", "", pressed(false, true, true), {2}, {"menu/confirm"}},
        {"back without a back button alone", "", pressed(false, true), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the stack, so the log outlives the box that points to it as its
        // delegate.
        ButtonLog log;
        auto*     box = new MsgboxMenu("m_box", "Title", "Text", "Yes", c.back, "Maybe");
        box->setDelegate(&log);
        MenuStack stack(box);
        stack.update(kStep, c.input);
        // The step is closed before startedSounds() is read, so the list holds what this one
        // update asked for.
        endStep();
        EXPECT_EQ(log.buttons, c.buttons);
        EXPECT_EQ(startedSounds(), c.sounds);
        if (!log.buttons.empty()) {
            EXPECT_EQ(log.lastOwner, &stack);
        }
    }
    MenuStack lonely(new MsgboxMenu("m_box", "Title", "Text", "Yes", "", ""));
    lonely.update(kStep, pressed(true));
    endStep();
    EXPECT_EQ(startedSounds(), std::vector<std::string>{"menu/confirm"}) << "the sound plays without a delegate";
}

TEST_F(MenuDrawingTest, MessageBoxGrowsInOverTheFirstHalfOfItsTransition)
{
    MenuStack stack(new MsgboxMenu("m_below", "Below", "Text", "Yes", "", ""));
    auto*     box = new MsgboxMenu("m_box", "Title", "Text", "Yes", "No", "");
    stack.push(box, true);
    // Steps of 1/64 s reach a progress of exactly 0.25 after eight.
    for (int i = 0; i < 8; ++i) stack.update(1.0f / 64.0f, MenuInput());
    ASSERT_NE(stack.transition(), nullptr);
    ASSERT_FLOAT_EQ(stack.transition()->progress, 0.25f);
    forgetDrawing();
    // Renders the box directly instead of through the stack, because the menu below is a message
    // box too and would add its own background to the count.
    box->render(batch(), stack.transition());
    const std::vector<DrawnQuad> art = drawnRegion("menu_msgbox_bg");
    ASSERT_EQ(art.size(), 1u);
    // The box is shown over the first half of the transition, so progress 0.25 is halfway in. The
    // easing runs past 1 there, which makes the box briefly larger than its final size, about
    // 1.055 times 848, while its centre stays put.
    const float scale = easeOvershoot(0.5f, 0.8f) * 0.2f + 0.8f;
    EXPECT_NEAR(scale, 1.0546f, 1e-3f);
    EXPECT_NEAR(art[0].alpha, 0.5f, 1.0f / 255.0f);
    EXPECT_NEAR(art[0].bounds.w, 848.0f * scale, 0.01f);
    EXPECT_NEAR(art[0].centre().x, 960.0f, 0.01f);
    EXPECT_NEAR(art[0].centre().y, 540.0f, 0.01f);

    // Eight more steps add another 0.25, so progress reaches 0.5 with the transition still there.
    for (int i = 0; i < 8; ++i) stack.update(1.0f / 64.0f, MenuInput());
    box->render(batch(), stack.transition());
    const std::vector<DrawnQuad> shown = drawnRegion("menu_msgbox_bg");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0].alpha, 1.0f) << "fully shown from progress 0.5";
    EXPECT_NEAR(shown[0].bounds.w, 848.0f, 0.01f);
}

// The restart question in each language at rest: its title's line lies inside
// the band drawn for it, and the body's first line starts below the band; a
// notice, which has no title, draws no band.
TEST_F(MenuDrawingTest, ABoxsTitleStandsInsideItsBandAndABoxWithoutOneHasNoBand)
{
    constexpr int kRestartQuestion = 72, kRestartButton = 73, kBackText = 4, kSaveFailedText = 324;
    for (const LanguageRow& row : kLanguageTable) {
        SCOPED_TRACE(row.code);
        // The texts and the fonts are switched separately; both are needed, since the title's
        // corners depend on its words and on the font they are drawn with.
        chooseLanguage(std::string(row.code));
        theAssetStore->selectFontsForLanguageCode(std::string(row.code));
        MsgboxMenu box("m_restart_level", getText(kRestartQuestion), "Body", getText(kRestartButton),
                       getText(kBackText), "");
        std::vector<DrawnText> texts;
        // The observer writes into this pass's own list, so it must be taken off again before the
        // list goes out of scope.
        setTextDrawObserver([&](const DrawnText& t) { texts.push_back(t); });
        forgetDrawing();
        box.render(batch(), nullptr);
        setTextDrawObserver(nullptr);
        const std::vector<DrawnQuad> band = drawnRegion("menu_msgbox_band");
        ASSERT_EQ(band.size(), 1u);
        ASSERT_GE(texts.size(), 2u);
        // Relies on the box drawing its title before its body; the two text checks below confirm
        // it before any position is compared.
        const DrawnText& title = texts[0];
        const DrawnText& body = texts[1];
        ASSERT_EQ(title.text, getText(kRestartQuestion));
        ASSERT_EQ(body.text, "Body");
        const Rect& b = band[0].bounds;
        for (const Vec2& corner : title.corners) {
            EXPECT_TRUE(b.containsPoint(corner)) << "title corner at " << corner.x << ", " << corner.y;
        }
        EXPECT_GE(body.corners[0].y, b.bottom()) << "the body starts below the band";

        NoticeBox notice("m_notice", getText(kSaveFailedText));
        forgetDrawing();
        notice.render(batch(), nullptr);
        EXPECT_TRUE(drawnRegion("menu_msgbox_band").empty()) << "a box without a title has no band";
        // Drawn once more for the background check, which shows that the notice does draw its box
        // and that the missing band is not due to an empty drawing.
        notice.render(batch(), nullptr);
        EXPECT_EQ(drawnRegion("menu_msgbox_bg").size(), 1u);
    }
    // Language and fonts are shared state, so later tests would otherwise run in the table's last
    // language.
    chooseLanguage("en");
    theAssetStore->selectFontsForLanguageCode("en");
}
