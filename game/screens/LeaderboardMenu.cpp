/*
 * Shows one downloaded page of scores and lets the player leave it or request the next filter's
 * page. The level, title, filter and rows are fixed at construction, apart from names that
 * refreshName fills in during update. The layout is measured afresh from the entries on each draw:
 * nameColumn gives the names' left edge, shownName fits a name between it and the scores, and
 * panelRect sizes the panel behind them.
 */
#include "game/screens/LeaderboardMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/TextUtil.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "engine/text/WordWrap.h"
#include "game/input/KeyGlyphs.h"
#include "game/level/LevelList.h"
#include "game/online/Leaderboards.h"
#include "game/screens/LevelSelectMenu.h"
#include "game/screens/MenuArt.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/MenuStack.h"
#include "game/screens/MenuTransition.h"
#include "game/screens/NetworkRequestView.h"
#include "game/text/TextLookup.h"

int leaderboardFilter = kLeaderboardFilterWorld;

namespace {

constexpr int kBackText = 4;
constexpr int kFilterText = 63;
constexpr int kNoScoresText = 68;

constexpr int kTitleSlot = 1;
constexpr int kRowSlot = 2;
constexpr int kOwnRowSlot = 3; // the player's own row and the tabs

// Text widths depend on the slot, so measuring and drawing a row both take it from here.
int rowSlot(const LeaderboardEntry& entry) { return entry.isMe ? kOwnRowSlot : kRowSlot; }

std::string rankText(const LeaderboardEntry& entry) { return intToString(entry.globalRank) + "."; }

// The alpha byte of white at a (the page's fade) times full.
Colour white(float a, int full) { return Colour::grey(255, uint8_t(std::clamp(a, 0.0f, 1.0f) * float(full))); }

constexpr float       kPanelPad = 40.0f;    // the panel beyond the board's texts
constexpr float       kPanelBorder = 24.0f; // its art's corners, kept whole as it stretches
constexpr const char* kCutShort = "...";

} // namespace

std::string leaderboardFilterName(int filter)
{
    switch (filter) {
    case kLeaderboardFilterWorld: return getText(64);
    case kLeaderboardFilterAroundUser: return getText(65);
    case kLeaderboardFilterFriends: return getText(66);
    default: return "";
    }
}

// Both the prompt and the request in update use this step, so the filter named is the one opened.
int nextLeaderboardFilter(int filter)
{
    switch (filter) {
    case kLeaderboardFilterWorld: return kLeaderboardFilterAroundUser;
    case kLeaderboardFilterAroundUser: return kLeaderboardFilterFriends;
    case kLeaderboardFilterFriends: return kLeaderboardFilterWorld;
    default: return filter;
    }
}

LeaderboardMenu::LeaderboardMenu(const std::string& levelId, int filter, const std::string& title,
                                 const std::vector<LeaderboardEntry>& entries)
    : Menu("m_leaderboard"), levelId_(levelId), pageTitle_(title), filter_(filter), entries_(entries)
{
    if (!levelEntries.find(levelId_, world_, levelInWorld_)) {
        world_ = 0;
        levelInWorld_ = 0;
    }
}

LeaderboardMenu* createLeaderboardMenu(const std::string& levelId, int filter, const std::string& title,
                                       const std::vector<LeaderboardEntry>& entries)
{
    return new LeaderboardMenu(levelId, filter, title, entries);
}

void LeaderboardMenu::update(float, MenuInput& input)
{
    // Back wins when both inputs arrive in the same step.
    if (input.back) {
        owner()->pop(true);
        Audio::playUiSound(Audio::uiBack);
    } else if (input.third) {
        // The next page follows this page's filter, the one its prompt names;
        // the remembered filter moves once that page is open.
        pushLeaderboardRequestView(levelId_, nextLeaderboardFilter(filter_), pageTitle_, owner(), true);
        Audio::playUiSound(Audio::uiConfirm);
    }
    // Also runs after a pop or a request above, so this page must outlive those calls; the stack
    // parks removed menus until its update is over. A name that arrives late is fitted on the next
    // draw, as shownName keeps no result.
    for (LeaderboardEntry& entry : entries_) entry.refreshName();
}

float LeaderboardMenu::nameColumn() const
{
    float widest = 0.0f;
    for (const LeaderboardEntry& entry : entries_) {
        widest = std::max(widest, textWidth(rankText(entry), rowSlot(entry), kTextSize));
    }
    // One column for the whole page: a widest rank of 57.4 gives 640 + round(77.4) = 717.
    return kTitleAt.x + std::round(widest + kNameGap);
}

std::string LeaderboardMenu::shownName(const LeaderboardEntry& entry) const
{
    // The widest score of the page counts, not this row's own, so that all names stop at the same
    // edge.
    float widestScore = 0.0f;
    for (const LeaderboardEntry& row : entries_)
        widestScore = std::max(widestScore, textWidth(int64ToString(row.score), rowSlot(row), kTextSize));
    const int   slot = rowSlot(entry);
    // With a widest score of 200 and names starting at 717, this is 1280 - 200 - 24 - 717 = 339. A
    // name up to that width is returned whole; with dots 30 wide, a longer one is wrapped at 309.
    const float room = kScoreRight - widestScore - kNameScoreGap - nameColumn();
    if (textWidth(entry.name, slot, kTextSize) <= room) return entry.name;
    // The first line of the name wrapped to the room that leaves for the dots.
    const std::vector<std::string> lines = wrapText(entry.name, slot, kTextSize, room - textWidth(kCutShort, slot, kTextSize));
    // If wrapping yields no line, the dots stand alone.
    return (lines.empty() ? std::string() : lines.front()) + kCutShort;
}

Rect LeaderboardMenu::panelRect() const
{
    // The right edge is the furthest of the score column, the title and the tabs, so a long title
    // or translated tab label widens the panel.
    float right = std::max(kScoreRight, kTitleAt.x + textWidth(pageTitle_, kTitleSlot, kPageTitleSize));
    float tabs = kTitleAt.x;
    for (int tab : kLeaderboardTabOrder) tabs += textWidth(leaderboardFilterName(tab), kOwnRowSlot, kTextSize) + kTabGap;
    // The loop adds a gap after the last tab too; it is taken off here.
    right = std::max(right, tabs - kTabGap);
    // Uses the full page height whatever the number of entries, so the panel keeps its size
    // between filters: 334 + 50 * 10 = 834. When the scores reach furthest right, the result is x
    // 600, y 160, width 720, height 714.
    const float bottom = kRowsY + kRowSpacing * float(kRowsShown);
    return Rect(kTitleAt.x - kPanelPad, kTitleAt.y - kPanelPad, right - kTitleAt.x + 2.0f * kPanelPad,
                bottom - kTitleAt.y + 2.0f * kPanelPad);
}

std::string LeaderboardMenu::filterPrompt() const
{
    return getText(kFilterText) + " (" + leaderboardFilterName(nextLeaderboardFilter(filter_)) + ")";
}

void LeaderboardMenu::render(SpriteBatch& batch, const MenuTransition* transition)
{
    // The transition's alpha scales everything drawn here, so panel, texts and prompts fade
    // together.
    const float  a = menuTransitionAlpha(this, transition, 1.0f);
    const Colour full = white(a, 255);
    const Colour half = white(a, 128);
    const float  left = kTitleAt.x;

    if (const TextureRegion* panel = menuRegion("menu_board_bg"))
        batch.drawNineSlice(*panel, panelRect(), kPanelBorder, white(a, 255));
    drawText(&batch, pageTitle_, kTitleAt, kTitleSlot, kPageTitleSize, 0, full);

    float x = left;
    for (int tab : kLeaderboardTabOrder) {
        const std::string label = leaderboardFilterName(tab);
        drawText(&batch, label, {x, kTabsY}, kOwnRowSlot, kTextSize, 0, tab == filter_ ? full : half);
        // Advances by the same width and gap that panelRect adds up; the two must stay in step or
        // the tabs could leave the panel.
        x += textWidth(label, kOwnRowSlot, kTextSize) + kTabGap;
    }

    if (entries_.empty()) {
        drawText(&batch, getText(kNoScoresText), {left, kRowsY}, kRowSlot, kTextSize, 0, full);
    } else {
        // Measured once before the loop, as it is the same for every row.
        const float names = nameColumn();
        for (size_t i = 0; i < entries_.size(); ++i) {
            const LeaderboardEntry& entry = entries_[i];
            const float             y = kRowsY + kRowSpacing * float(i);
            const int               slot = rowSlot(entry);
            drawText(&batch, rankText(entry), {left, y}, slot, kTextSize, 0, full);
            drawText(&batch, shownName(entry), {names, y}, slot, kTextSize, 0, full);
            // Right-aligned, so x is the edge where the digits end, as shownName assumes.
            drawText(&batch, int64ToString(entry.score), {kScoreRight, y}, slot, kTextSize, kTextRight, full);
        }
    }

    drawPromptBar(batch, a, "", promptConfirm, getText(kBackText), promptBack, {filterPrompt()}, {promptThird});
}

void LeaderboardMenu::backgroundState(MenuBackdrop& out) const
{
    out.world = world_;
    // Scrolls the backdrop to the level's place, found in the constructor.
    out.scroll = levelBackdropScroll(world_, levelInWorld_);
    out.showCharacter = false;
}
