#pragma once
// One page of a level's leaderboard on the title's menu stack ("m_leaderboard"):
// the level's name, the three filter tabs, up to ten rows of rank, name and
// score with the player's own row in the bolder font, all on a dark panel over
// the title's city (a name too long for its row is cut short), and the prompts for back
// and for the next filter. The third button opens the next filter's page
// through a request view, which replaces this page once the rows are in; the
// filter shown last is remembered for the rest of the run. Names the store was
// still fetching when the rows came are filled in as they arrive.

#include <string>
#include <vector>

#include "game/online/LeaderboardEntry.h"
#include "game/screens/Menu.h"

// The filter the next page opens with: the filter of the page opened last in
// this run (world at start-up).
extern int leaderboardFilter;

// Tab label of a filter; "" for a value that is no filter.
std::string leaderboardFilterName(int filter);
// The filter a switch moves to: world -> your score -> friends -> world; any
// other value stays.
int         nextLeaderboardFilter(int filter);
// The tabs from left to right.
inline constexpr int kLeaderboardTabOrder[] = {0, 2, 1};

class LeaderboardMenu : public Menu {
public:
    static constexpr Vec2  kTitleAt{640.0f, 200.0f};
    static constexpr float kPageTitleSize = 64.0f; // half a list menu's title
    static constexpr float kTabsY = 264.0f;
    static constexpr float kTabGap = 40.0f;       // between a tab's label and the next tab
    static constexpr float kRowsY = 334.0f;
    static constexpr float kRowSpacing = 50.0f;
    static constexpr float kNameGap = 20.0f;      // after the widest rank
    static constexpr float kScoreRight = 1280.0f; // the scores' right edge
    static constexpr float kTextSize = 40.0f;
    static constexpr float kNameScoreGap = 24.0f; // a name is cut short this far before the widest score
    static constexpr int   kRowsShown = 10;       // the panel is as tall as a full page

    LeaderboardMenu(const std::string& levelId, int filter, const std::string& title,
                    const std::vector<LeaderboardEntry>& entries);

    int32_t kind() const override { return menuSelfDrawn; }
    void    update(float dt, MenuInput& input) override;
    void    render(SpriteBatch& batch, const MenuTransition* transition) override;
    void    backgroundState(MenuBackdrop& out) const override;

    const std::string&                   levelId() const { return levelId_; }
    const std::string&                   pageTitle() const { return pageTitle_; }
    int                                  filter() const { return filter_; }
    const std::vector<LeaderboardEntry>& entries() const { return entries_; }
    // x where every name starts: past the widest rank text and the gap.
    float                                nameColumn() const;
    // The third button's prompt: "Filter (<the next filter's tab>)".
    std::string                          filterPrompt() const;
    // A row's name as drawn: cut short with "..." where it would run into the
    // widest score of the page.
    std::string                          shownName(const LeaderboardEntry& entry) const;
    // The dark panel behind the board: the title, the tabs and a full page of
    // rows, with a margin.
    Rect                                 panelRect() const;

private:
    std::string                   levelId_;
    std::string                   pageTitle_;
    int                           filter_;
    std::vector<LeaderboardEntry> entries_;
    int32_t                       world_ = 0;        // the level's place; 0, 0 for an unknown id
    int32_t                       levelInWorld_ = 0;
};

// A new page of rows downloaded with filter, titled with the level's name.
LeaderboardMenu* createLeaderboardMenu(const std::string& levelId, int filter, const std::string& title,
                                       const std::vector<LeaderboardEntry>& entries);
