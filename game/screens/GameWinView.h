#pragma once
// The level-clear screen ("v_gamewin"): a fixed timeline of about 13 s. The
// character splash, the banner and the level's name, then five tally rows
// (base score, time, continues, hits taken, perfect combo) whose badges and
// multipliers appear one after the other while the score counts towards the
// final score with a blip, the grade stamp, "NEW HIGH SCORE", the level's
// one-liner in a speech box, and the prompts. Confirm skips the splash, then
// the tally. It never pops itself: it leaves through leaveLevelAfterWin, at
// once or by way of the score submission.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/app/AppView.h"
#include "engine/audio/SoundDef.h"
#include "engine/core/Easing.h"
#include "engine/core/Rect.h"
#include "game/save/SaveData.h"
#include "game/story/TalkieLine.h"

class GameWorld;
class ViewStack;
struct LevelResult;

// One named step of the screen's timeline.
struct TallyStep {
    float          start = 0.0f;    // seconds on the screen's clock
    float          duration = 0.0f; // seconds
    EasingFunction ease = nullptr;  // null: linear
    SoundDef       sound;           // played when the clock passes the start; empty for none

    float end() const { return start + duration; }
    // 0 before the step, 1 after it.
    float progress(float t) const;
};

class GameWinView : public AppView {
public:
    static constexpr const char* kId = "v_gamewin";
    static constexpr float       kSkipFrom = 0.5f;    // seconds before confirm skips anything
    static constexpr float       kTallyStart = 2.6f;  // the first row's slide-in
    static constexpr int         kScoreSteps = 5;

    // The tally rows in order, each with its step prefix.
    static const char* const kRows[kScoreSteps];

    GameWinView(GameWorld* world, const LevelRecord& record, bool newBest, bool firstClear);

    void update(float dt) override;
    void render(SpriteBatch& batch) override;
    void getMusic(MusicState& out) const override;

    void buildRows(const LevelResult& result);
    void buildTimeline();
    void drawRow(SpriteBatch& batch, Vec2 cursor, float valueColumn, const std::string& label, int labelSlot,
                 const std::string& value, bool badgeColumn, const std::string& badge,
                 const std::string& multiplier, const std::string& prefix) const;
    void drawBackground(SpriteBatch& batch, const Rect& r) const;
    // The dark plates that keep the texts readable over the rays: behind the
    // level name and the rows, behind the final score, and under the prompts.
    void drawPlates(SpriteBatch& batch) const;
    void drawFlash(SpriteBatch& batch, const Rect& r) const;

    // The progress of a named step at the tally clock; 0 for a name that is none.
    float progress(const std::string& step) const;
    const std::map<std::string, TallyStep>& steps() const { return steps_; }

    float                           tallyTime() const { return tallyTime_; }
    float                           totalTime() const { return totalTime_; }
    int64_t                         displayedScore() const { return displayedScore_; }
    const std::string&              displayedScoreText() const { return displayedScoreText_; }
    const int64_t*                  scoreStages() const { return scoreStages_; }
    int64_t                         sThreshold() const { return sThreshold_; }
    int32_t                         grade() const { return grade_; }
    bool                            newBest() const { return newBest_; }
    bool                            firstClear() const { return firstClear_; }
    bool                            flipSplash() const { return flipSplash_; }
    const std::vector<std::string>& perfectBadges() const { return perfectBadges_; }
    const TalkieLine&               oneLiner() const { return oneLiner_; }
    const std::string&              levelNameText() const { return levelNameText_; }
    const std::string&              timeText() const { return timeText_; }
    const std::string&              timeBadge() const { return timeBadge_; }
    const std::string&              continuesBadge() const { return continuesBadge_; }
    const std::string&              continuesMultiplierText() const { return continuesMultiplierText_; }
    const std::string&              hitsBadge() const { return hitsBadge_; }
    const std::string&              comboBadge() const { return comboBadge_; }

private:
    void addStep(const std::string& name, float start, float duration, EasingFunction ease, const SoundDef& sound);
    int  worldIndex() const;

    GameWorld*                       world_; // not owned
    float                            tallyTime_ = 0.0f;
    float                            totalTime_ = 0.0f;
    std::map<std::string, TallyStep> steps_;
    bool                             firstClear_;
    bool                             flipSplash_ = false;
    std::string                      levelNameText_;
    std::string                      scoreText_;
    std::string                      timeText_;
    std::string                      timeBadge_;
    std::string                      timeMultiplierText_;
    std::string                      continuesText_;
    std::string                      continuesBadge_;
    std::string                      continuesMultiplierText_;
    std::string                      hitsText_;
    std::string                      hitsBadge_;
    std::string                      hitsMultiplierText_;
    std::string                      comboBadge_;
    std::string                      comboMultiplierText_;
    std::vector<std::string>         perfectBadges_;
    int32_t                          grade_ = 0;
    TalkieLine                       oneLiner_;
    int64_t                          scoreStages_[kScoreSteps] = {};
    int64_t                          displayedScore_ = 0;
    int64_t                          sThreshold_ = 0;
    std::string                      displayedScoreText_;
    bool                             newBest_;
    LevelRecord                      record_;
};

// The way out of the level-clear screen: back to the title and, after the
// first clear of a boss level, that boss's cutscene (after the last boss the
// ending, with the credits waiting on the title for when it ends).
void leaveLevelAfterWin(ViewStack& views, const GameWorld& world, bool firstClear);
// "+10%" for 1.1, "+0%" for 1.0, "-40%" for 0.6.
std::string formatMultiplierPercent(float factor);
SoundDef    levelClearBadgeSound(const std::string& badge);
SoundDef    levelClearRankSound(int32_t grade);
// The level time as the tally shows it: minutes, seconds and hundredths.
std::string levelTimeText(int32_t frames);
