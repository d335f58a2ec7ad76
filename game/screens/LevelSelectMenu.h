#pragma once
// The level select of the title screen ("m_levelselect"): the 21 levels as one
// strip of cells that scrolls with the cursor, each with its thumbnail, lock,
// grade badge and short label, and a panel with the selected level's name, best
// score, next grade and perfect-combo stages. Confirm starts the level 0.8 s
// later; after a won level the changes (new grade, unlocked levels, the cursor
// moving on) replay one by one from a queue of events, and input waits for it.

#include <map>
#include <string>
#include <vector>

#include "game/save/SaveData.h"
#include "game/screens/Menu.h"

// What the level select knows of each level, by level id.
struct LevelSelectData {
    std::map<std::string, bool>        unlocked;
    std::map<std::string, bool>        completed;
    std::map<std::string, LevelRecord> records; // only the levels that have one

    void rebuild();
    void addLevel(int world, int level);
    bool isUnlocked(const std::string& id) const;
};

// One queued step of the level select.
struct LevelSelectEvent {
    enum Kind : int32_t {
        start = 0,      // start the level after kStartSeconds
        completed = 1,  // first completion: the badge stamps in
        improved = 2,   // a better record: the badge stamps in
        moveCursor = 3, // ends at once
        unlock = 4,     // the lock swells and fades
        rebuild = 5,    // the data catches up with the save; ends at once
        pause = 7,      // waits duration seconds
    };
    int32_t kind = pause;
    float   elapsed = 0.0f; // seconds since it became the head of the queue
    int32_t world = 0;
    int32_t level = 0;
    float   duration = 0.0f;
    bool    topRank = false; // the new grade is S+ or S
};

class LevelSelectMenu : public Menu {
public:
    static constexpr float kStartSeconds = 0.8f;
    static constexpr float kStampSeconds = 0.6f;
    static constexpr float kUnlockSeconds = 0.5f;
    static constexpr float kRevealPause = 0.2f;
    static constexpr float kLeadPause = 0.25f;
    static constexpr float kCellSpacing = 234.0f;  // pixels between cells
    static constexpr float kWorldGap = 120.0f;     // after the tutorial and after each world
    static constexpr float kCellY = 520.0f;
    static constexpr float kCursorX = 768.0f;      // where the cursor cell stays while scrolling
    static constexpr float kEndMargin = 130.0f;

    LevelSelectMenu();

    int32_t kind() const override { return menuSelfDrawn; }
    void    update(float dt, MenuInput& input) override;
    void    render(SpriteBatch& batch, const MenuTransition* transition) override;
    void    backgroundState(MenuBackdrop& out) const override;

    // Queues the reveals of what changed in the save since the data was built.
    void refresh();
    void drawCell(SpriteBatch& batch, Vec2 position, int world, int level, float alpha) const;

    int32_t cursorWorld() const { return cursorWorld_; }
    int32_t cursorLevel() const { return cursorLevel_; }
    void    setCursor(int world, int level);
    const LevelSelectData&               data() const { return data_; }
    const std::vector<LevelSelectEvent>& queue() const { return queue_; }
    float   infoFade() const { return infoFade_; }
    // Horizontal scroll of the strip for the current cursor.
    float   scroll() const;
    // The right edge of the information panel's values: 1100, or further right
    // where the widest row label and the widest value of any level's record
    // would meet there.
    float   panelValueRight() const;

private:
    void handleInput(MenuInput& input);
    void runHeadEvent(float dt);
    void queueEvent(int32_t kind, int world, int level, float duration = 0.0f, bool topRank = false);
    const LevelSelectEvent* head() const { return queue_.empty() ? nullptr : &queue_.front(); }

    int32_t                       cursorWorld_ = 0;
    int32_t                       cursorLevel_ = 0;
    LevelSelectData               data_;
    std::vector<LevelSelectEvent> queue_;
    float                         cursorPop_ = 1.0f;
    float                         infoFade_ = 0.0f;
};

LevelSelectMenu* createLevelSelectMenu();
// Queues the reveals on the title's level select, when there is one.
void  refreshLevelSelect();
// x of a cell's centre on the unscrolled strip.
float levelCellX(int world, int level);
// The title background's scroll for a level: 1.5 for the tutorial to 3.0 for
// the last boss.
float levelBackdropScroll(int world, int level);
// Starts the level (through its loading views); a level that cannot be read
// leaves the player on the level select, with a message box saying so.
void  startLevel(LevelSelectMenu* menu, int world, int level);
