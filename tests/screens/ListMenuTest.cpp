// List menus: cursor moves and option changes with their sounds and reports,
// confirm and back, the sizes that place rows and the frame, the scrolling
// window with its fades and the arrows that show hidden rows, and the
// selection band.

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetStore.h"
#include "engine/text/Font.h"
#include "game/screens/ListMenu.h"
#include "game/screens/MenuStack.h"
#include "tests/screens/ScreensFixture.h"

using namespace screens_test;

namespace {

// Keeps each report as text, in order: the item's key, and for an option list also the index now
// chosen, as in "o 2". The owners are kept beside them, one per report, to show which stack the
// menu passed on.
class Recorder : public ListMenuDelegate {
public:
    void onItemChosen(MenuStack* owner, ListMenu*, ListMenuItem* item) override
    {
        std::string entry = item->key;
        if (item->kind == listOptions) entry += " " + std::to_string(item->optionIndex);
        chosen.push_back(entry);
        owners.push_back(owner);
    }
    std::vector<std::string> chosen;
    std::vector<MenuStack*>  owners;
};

// a, spacer, b (disabled), o (three options), c, and the hidden back item.
ListMenu* sampleMenu(ListMenuDelegate* delegate)
{
    // The indices matter to the cases below: a is 0, the spacer 1, b 2, o 3, c 4, and the back
    // item added last is 5.
    std::vector<ListMenuItem> items = {ListMenuItem::button("a", "Alpha"), ListMenuItem::spacer(30.0f),
                                       ListMenuItem::button("b", "Bravo"),
                                       ListMenuItem::optionList("o", "Sound", {"Low", "Mid", "High"}),
                                       ListMenuItem::button("c", "Charlie")};
    items[2].enabled = false;
    auto* menu = new ListMenu("m_sample", "Sample", items, delegate);
    menu->addBackItem("back");
    return menu;
}

// The arguments run clockwise from up. They are all bools, so the compiler will not notice two
// that are swapped.
MenuInput held(bool up, bool right, bool down, bool left)
{
    MenuInput in;
    in.up = up;
    in.right = right;
    in.down = down;
    in.left = left;
    return in;
}

} // namespace

class ListMenuTest : public ScreensTest {};

// One update of a fresh sample menu: the cursor begins on start, takes input, and must end on
// selected with exactly these reports and sounds. An empty list means that none may occur.
struct ListCase {
    const char*              name;
    int                      start;
    MenuInput                input;
    int                      selected;
    std::vector<std::string> reports;
    std::vector<std::string> sounds;
};

TEST_F(ListMenuTest, MovesOptionsConfirmAndBack)
{
    // Both keys in the same update. On the option list confirm has no effect, yet it still keeps
    // back from being reported.
    MenuInput confirmAndBack = pressed(true, true);
    // The cursor's wraps skip what cannot be chosen: down from 4 passes the hidden 5 and lands on
    // 0, and down from 0 passes 1 and 2 and lands on 3. The option index starts at 0, so left
    // wraps to 2 and right gives 1.
    const ListCase cases[] = {
        {"down skips the spacer and the disabled item", 0, held(false, false, true, false), 3, {}, {"menu/toggle"}},
        {"down on the last wraps past the hidden back item", 4, held(false, false, true, false), 0, {},
         {"menu/toggle"}},
        {"up on the first wraps to the last", 0, held(true, false, false, false), 4, {}, {"menu/toggle"}},
        {"down beats up", 0, held(true, false, true, false), 3, {}, {"menu/toggle"}},
        {"left on an option list wraps and reports at once", 3, held(false, false, false, true), 3, {"o 2"},
         {"menu/toggle"}},
        {"right beats left", 3, held(false, true, false, true), 3, {"o 1"}, {"menu/toggle"}},
        {"left on a button does nothing", 0, held(false, false, false, true), 0, {}, {}},
        {"confirm on a button reports it", 4, pressed(true), 4, {"c"}, {"menu/confirm"}},
        {"confirm on an option list does nothing, back then neither", 3, confirmAndBack, 3, {}, {}},
        {"back reports the back item", 0, pressed(false, true), 0, {"back"}, {"menu/back"}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the stack, so the delegate outlives the menu that points to it. A new
        // menu for each case also puts the option list back on its first choice.
        Recorder  recorder;
        ListMenu* menu = sampleMenu(&recorder);
        MenuStack stack(menu);
        menu->setSelected(c.start);
        stack.update(kStep, c.input);
        endStep();
        EXPECT_EQ(menu->selected(), c.selected);
        EXPECT_EQ(recorder.chosen, c.reports);
        EXPECT_EQ(startedSounds(), c.sounds);
        for (MenuStack* owner : recorder.owners) EXPECT_EQ(owner, &stack);
    }
}

namespace {

// The menu is given a plain function here, which cannot carry state of its own, so its results go
// to these variables. The test clears the reports before it uses them.
std::vector<std::string> callbackReports;
MenuStack*               callbackOwner = nullptr;

void recordChoice(MenuStack* owner, ListMenu*, ListMenuItem* item)
{
    callbackReports.push_back(item->key);
    callbackOwner = owner;
}

} // namespace

TEST_F(ListMenuTest, ACallbackMenuWithoutBackItemIgnoresBack)
{
    callbackReports.clear();
    auto*     menu = new ListMenu("m_plain", "", {ListMenuItem::button("go", "Go")}, recordChoice);
    MenuStack stack(menu);
    // Back comes first, while the reports are still empty. The confirm after it shows that the
    // menu was taking input all along.
    stack.update(kStep, pressed(false, true));
    EXPECT_TRUE(callbackReports.empty());
    stack.update(kStep, pressed(true));
    EXPECT_EQ(callbackReports, std::vector<std::string>{"go"});
    EXPECT_EQ(callbackOwner, &stack);
}

TEST_F(ListMenuTest, SizesPlaceRowsAndClampTheWidth)
{
    Recorder                  recorder;
    std::vector<ListMenuItem> items = {ListMenuItem::button("a", "A"), ListMenuItem::button("h", "Hidden"),
                                       ListMenuItem::button("b", "B")};
    // The hidden row sits between the two shown ones, so the position of the third tells what a
    // hidden row still takes up.
    items[1].hidden = true;
    ListMenu    menu("m_sizes", "", items, &recorder);
    const float row = textLineHeight(2, 64.0f);
    // Guards the sums below: with a line height of 0 they could hold without the rows being placed
    // by their height.
    ASSERT_GT(row, 0.0f);
    EXPECT_FLOAT_EQ(menu.itemPosition(0).x, 150.0f);
    EXPECT_FLOAT_EQ(menu.itemPosition(0).y, 304.0f);
    // One row height for A, none for the hidden row, and a gap of 10 after each of them.
    EXPECT_FLOAT_EQ(menu.itemPosition(2).y, 304.0f + row + 10.0f + 10.0f) << "a hidden row still adds its gap";
    // Such short labels need less than this, so 480 is the least width. The frame adds 90 to it,
    // which gives 570.
    EXPECT_FLOAT_EQ(menu.contentSize().x, 480.0f);
    // Two shown rows and the same two gaps of 10, with 8 more on top.
    EXPECT_FLOAT_EQ(menu.contentSize().y, 8.0f + 2.0f * row + 20.0f);
    EXPECT_FLOAT_EQ(menu.frameRect().frame.w, 570.0f);

    const std::string wide(40, 'W');
    // Shows that the text alone is wider than 800, so that the width below comes from the upper
    // limit.
    ASSERT_GT(textWidth(wide, 2, 64.0f), 1000.0f);
    ListMenu wideMenu("m_wide", "", {ListMenuItem::button("w", wide)}, &recorder);
    EXPECT_FLOAT_EQ(wideMenu.contentSize().x, 800.0f);
}

TEST_F(ListMenuTest, TitlesPassingX960AreDrawnSmaller)
{
    Recorder          recorder;
    const std::string longTitle = "Controls (Keyboard) Extra";
    // 810 is 960 less the 150 at which the rows start, so a title wider than that would pass x 960
    // at its full size.
    ASSERT_GT(textWidth(longTitle, 1, 128.0f), 810.0f);
    ListMenu shortMenu("m_short", "Options", {ListMenuItem::button("a", "A")}, &recorder);
    ListMenu longMenu("m_long", longTitle, {ListMenuItem::button("a", "A")}, &recorder);
    EXPECT_FALSE(shortMenu.compactTitle());
    EXPECT_TRUE(longMenu.compactTitle());
    // The title's bottom stays at 250 although its letters are smaller.
    EXPECT_FLOAT_EQ(longMenu.titleRect().bottom(), 250.0f) << "the title ends 50 above the frame";
}

namespace {

// Twelve buttons with a left icon each, so the drawn rows can be found.
ListMenu* twelveRows(ListMenuDelegate* delegate)
{
    std::vector<ListMenuItem> items;
    for (int i = 0; i < 12; ++i) {
        items.push_back(ListMenuItem::button("i" + std::to_string(i), "Row " + std::to_string(i)));
        items.back().leftIcon = "menu_icon_select";
    }
    auto* menu = new ListMenu("m_long", "", items, delegate);
    menu->setScrolling(true);
    return menu;
}

} // namespace

TEST_F(ListMenuTest, TheScrollingWindowFollowsTheCursorAndFadesTheRowsBelow)
{
    Recorder  recorder;
    ListMenu* menu = twelveRows(&recorder);
    MenuStack stack(menu);
    // A menu with a single unscrolled row gives the height at which the top row of the window
    // should stand.
    const float firstRowIconY = [&] {
        ListMenu plain("m_plain", "", {ListMenuItem::button("x", "Row")}, &recorder);
        return plain.itemPosition(0).y;
    }();

    // The window holds eight of the twelve rows. Near the end of the list it stops at rows 4 to 11
    // instead of running past the last one.
    menu->setSelected(10);
    forgetDrawing();
    stack.render(batch());
    std::vector<DrawnQuad> icons = drawnRegion("menu_icon_select");
    ASSERT_EQ(icons.size(), 8u);
    ListMenu::Window window = menu->scrollWindow();
    // start and end are positions in entries, which holds the item indices, and end is one past
    // the last row shown.
    EXPECT_EQ(window.entries[size_t(window.start)], 4);
    EXPECT_EQ(window.entries[size_t(window.end - 1)], 11);
    // Row 11 is the last, so nothing is hidden below and no row fades.
    for (const DrawnQuad& icon : icons) EXPECT_FLOAT_EQ(icon.alpha, 1.0f);
    EXPECT_LT(icons[0].bounds.y, firstRowIconY + 64.0f) << "row 4 stands where row 0 would";

    menu->setSelected(2);
    stack.render(batch());
    icons = drawnRegion("menu_icon_select");
    ASSERT_EQ(icons.size(), 8u);
    // On row 2 the window shows rows 0 to 7 and hides four below, which the last two rows hint at
    // by fading to a half and a quarter.
    const float fades[8] = {1, 1, 1, 1, 1, 1, 0.5f, 0.25f};
    // The tolerance is one step of an 8-bit colour channel.
    for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(icons[i].alpha, fades[i], 1.0f / 255.0f) << i;
}

TEST_F(ListMenuTest, AnArrowShowsWhereTheWindowHidesRows)
{
    Recorder  recorder;
    ListMenu* menu = twelveRows(&recorder);
    MenuStack stack(menu);
    // The cue: the option arrow turned up (-90 degrees) or down (+90).
    auto cues = [&] {
        forgetDrawing();
        stack.render(batch());
        std::vector<DrawnQuad> turned;
        for (const DrawnQuad& q : drawnRegion("menu_arrow")) {
            // Taking the absolute value twice accepts both -90 and +90, and leaves out arrows that
            // are drawn unturned.
            if (std::fabs(std::fabs(q.angleDegrees) - 90.0f) < 1.0f) turned.push_back(q);
        }
        return turned;
    };
    const float rowHeight = menu->itemSize(0).y;

    menu->setSelected(0); // rows 0 to 7 shown, 8 to 11 below
    std::vector<DrawnQuad> shown = cues();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0].angleDegrees, 90.0f, 1.0f) << "points down";
    EXPECT_GT(shown[0].bounds.y, menu->itemPosition(7).y + rowHeight) << "below the window's last row";

    // itemPosition does not follow the scroll, so itemPosition(0) is still the top of the window
    // here, although row 4 is drawn there.
    menu->setSelected(11); // rows 4 to 11 shown, 0 to 3 above
    shown = cues();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0].angleDegrees, -90.0f, 1.0f) << "points up";
    EXPECT_LT(shown[0].bounds.bottom(), menu->itemPosition(0).y) << "above the window's first row";

    // Rows 0 to 2 are hidden above and row 11 below, so both arrows are drawn.
    menu->setSelected(6); // rows 3 to 10: hidden rows both ways
    EXPECT_EQ(cues().size(), 2u);

    menu->setScrolling(false);
    EXPECT_TRUE(cues().empty()) << "a list that shows every row has no cue";
}

TEST_F(ListMenuTest, TheSelectionBandCyclesThroughItsRegionsByRow)
{
    Recorder  recorder;
    ListMenu* menu = twelveRows(&recorder);
    menu->setScrolling(false);
    MenuStack stack(menu);
    menu->setSelected(5);
    forgetDrawing();
    stack.render(batch());
    // The band has three regions, used in turn by row: 5 % 3 is 2.
    const std::vector<DrawnQuad> band = drawnRegion("menu_selection_2");
    ASSERT_EQ(band.size(), 1u);
    const float frameRight = menu->frameRect().frame.right();
    const float panelRight = std::min(frameRight, 960.0f) + 120.0f;
    // The smallest of three limits: a slant that moves the band right by 1 for each 9 down, the
    // screen's left edge at 0, and the x at which its right end lies 24 inside the panel. With
    // frameRight at 960 these are y / 9 - 60, 0, and 1056 less the band's width.
    EXPECT_NEAR(band[0].bounds.x,
                std::min({band[0].bounds.y / 9.0f + frameRight - 1080.0f + 60.0f, 0.0f,
                          panelRight - 24.0f - band[0].bounds.w}),
                1e-3f);
    EXPECT_NEAR(band[0].centre().y, menu->itemPosition(5).y + menu->itemSize(5).y / 2.0f, 1e-3f);
}

// Lower rows shift the band right, as far as the panel's rim: on every row of
// a long list its slanted end stays inside the panel drawn behind it.
TEST_F(ListMenuTest, TheSelectionBandStaysInsideThePanelOnEveryRow)
{
    Recorder  recorder;
    ListMenu* menu = twelveRows(&recorder);
    // With scrolling off all twelve rows are laid out, so the lowest ones take the band further
    // down, and so further right, than a window of eight would.
    menu->setScrolling(false);
    MenuStack stack(menu);
    for (int row = 0; row < 12; ++row) {
        menu->setSelected(row);
        forgetDrawing();
        stack.render(batch());
        const std::vector<DrawnQuad> panel = drawnRegion("menu_bg");
        // The list is drawn a second time because reading the panel's region uses up what was
        // recorded.
        stack.render(batch());
        const std::vector<DrawnQuad> band = drawnRegion("menu_selection_" + std::to_string(row % 3));
        ASSERT_EQ(panel.size(), 1u);
        ASSERT_EQ(band.size(), 1u);
        EXPECT_LE(band[0].bounds.right(), panel[0].bounds.right() - 24.0f + 1e-3f) << "row " << row;
    }
}

// Selected, an option list's left arrow at its widest swing keeps clear of the
// label, also where the label and the widest option set the menu's width.
TEST_F(ListMenuTest, TheLeftArrowKeepsClearOfTheLabel)
{
    Recorder recorder;
    for (const std::string& label : {std::string("Size"), std::string("Window")}) {
        ListMenu* menu = new ListMenu("m_arrow", "", {ListMenuItem::optionList("o", label, {"1920x1080", "800x600"})},
                                      &recorder);
        // Below the upper limit of 800 the label and the option share a row with no width to
        // spare, which is where the arrow comes closest to the label.
        ASSERT_LT(menu->contentSize().x, 800.0f) << "the width is the row's own";
        MenuStack stack(menu);
        MenuInput none;
        // One long update, without input, moves the pulse on and leaves the selection and the
        // option alone.
        menu->update(kPi / 6.0f, none); // the pulse at its widest
        std::vector<DrawnText> texts;
        setTextDrawObserver([&](const DrawnText& t) { texts.push_back(t); });
        forgetDrawing();
        stack.render(batch());
        // Taken off before texts, which it refers to, leaves scope.
        setTextDrawObserver(nullptr);
        const std::vector<DrawnQuad> arrows = drawnRegion("menu_arrow");
        ASSERT_EQ(arrows.size(), 2u);
        const auto labelText =
            std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text == label; });
        ASSERT_NE(labelText, texts.end());
        // Takes the smaller x, so the order in which the two arrows are drawn does not matter.
        const float left = std::min(arrows[0].bounds.x, arrows[1].bounds.x);
        EXPECT_GE(left, labelText->corners[1].x + 16.0f - 1e-3f) << label;
    }
}

TEST_F(ListMenuTest, WithoutSelectionRegionsThereIsNoBandAndOneLogLine)
{
    Recorder  recorder;
    ListMenu* menu = twelveRows(&recorder);
    MenuStack stack(menu);
    AssetStore* loaded = theAssetStore;
    AssetStore  empty;
    // The menu was built with the real assets, and only the drawing meets an empty store. The
    // pointer is global and empty is local, so the real store has to be back before the test
    // returns; nothing between the two assignments may leave early.
    theAssetStore = &empty;
    testing::internal::CaptureStderr();
    stack.render(batch());
    // The second drawing is the point of the test: it lacks the same regions but must not log them
    // again.
    stack.render(batch());
    const std::string log = testing::internal::GetCapturedStderr();
    theAssetStore = loaded;
    forgetDrawing();
    size_t lines = 0;
    // Counts each mention of the region's name in the log, starting one character after the last
    // find so that the search moves on.
    for (size_t at = log.find("menu_selection_"); at != std::string::npos; at = log.find("menu_selection_", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << log;
}
