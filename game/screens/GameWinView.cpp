/*
 * Plays a won level's result as a timed tally, then leaves the level or offers the score for
 * submission. The constructor turns the level result into texts, badge names and five running
 * totals, and from these lays out named steps with a start, a duration and a sound. Updates move
 * one clock along those steps, play the sounds it passes and count the score up, while drawing
 * asks the same steps by name how far each has come. Confirm moves the clock forward, so sound,
 * score and drawing skip together. Once the prompt step has started, input decides between
 * submitting and leaving, and leaving pops this view along with the world it reads.
 */
#include "game/screens/GameWinView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/ViewStack.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TextUtil.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "engine/text/WordWrap.h"
#include "game/input/KeyGlyphs.h"
#include "game/input/MenuInput.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelList.h"
#include "game/level/LevelResult.h"
#include "game/player/Player.h"
#include "game/screens/AppMenuView.h"
#include "game/screens/CreditsMenu.h"
#include "game/screens/LoadingView.h"
#include "game/screens/MenuArt.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/NetworkRequestView.h"
#include "game/story/StoryRouting.h"
#include "game/tables/SoundDefs.h"
#include "game/text/TextLookup.h"

namespace {

// These names do two jobs: they pick the art, and the badge sounds and multiplier colours are
// chosen by comparing against them. A row that earned nothing carries an empty name instead, and
// drawRow then keeps the levelclear_badge_none art in its place.
constexpr const char* kBadgeGreat = "levelclear_badge_great";
constexpr const char* kBadgeBad = "levelclear_badge_bad";
constexpr const char* kBadgeNone = "levelclear_badge_none";
constexpr const char* kPerfectGood = "levelclear_perfect_good";
constexpr const char* kPerfectNone = "levelclear_perfect_none";

// Timeline, seconds.
constexpr float kRowSlide = 0.4f;
constexpr float kBadgeGap = 0.1f;
constexpr float kBadge = 0.6f;
constexpr float kRowGap = 0.8f;
// Counted from the start of a row's badge, or of the slide for the score row, so the number begins
// moving while the badge is still popping in.
constexpr float kScoreUpDelay = 0.2f;
constexpr float kScoreUp = 0.6f;
constexpr float kSplashSkipTo = 0.1f; // past the splash's end
constexpr float kTallySkipTo = 0.1f;  // before the stamp

// Layout, virtual units.
constexpr Vec2  kTitleAt{90.0f, 160.0f};
constexpr float kTitleDrop = 320.0f;
constexpr Vec2  kLevelNameAt{90.0f, 110.0f};
constexpr Vec2  kFirstRow{125.0f, 320.0f};
constexpr float kValueColumn = 600.0f;
constexpr Vec2  kBadgeCentre{660.0f, 32.0f};
constexpr Vec2  kMultiplierAt{702.0f, 32.0f};
constexpr Vec2  kFinalLabelAt{1030.0f, 320.0f};
constexpr Vec2  kFinalScoreAt{1030.0f, 380.0f};
constexpr Vec2  kHighScoreAt{1030.0f, 500.0f};
constexpr Rect  kOneLinerBox{1030.0f, 650.0f, 560.0f, 160.0f};
constexpr Vec2  kSpeechBoxOffset{-58.0f, -72.0f};
constexpr Vec2  kPortraitOffset{530.0f, -103.0f};
constexpr Vec2  kSpeakerOffset{0.0f, -55.0f};
// The portrait stands over the box's right end: the line wraps short of it.
constexpr float kOneLinerWidth = kPortraitOffset.x - 16.0f;
constexpr float kSlide = 48.0f;
constexpr float kPerfectSize = 80.0f;
// Leaves 12 units between badges of 80; a full line of eight takes 8 * 92 = 736 units.
constexpr float kPerfectStep = 92.0f;
constexpr int   kPerfectPerLine = 8;
constexpr float kStampGap = 96.0f;
constexpr float kRaySpeed = 0.4f; // radians a second
// The plates under the texts reach this far beyond them; their art's corners
// keep this size when a plate stretches.
constexpr float kPlatePad = 24.0f;
constexpr float kPlateBorder = 24.0f;
constexpr float kPromptBand = 72.0f; // height of the plate under the prompts
// Comes to 500, which puts the first line of perfect-combo badges at y 320 + 500 = 820. It repeats
// the cursor steps in render, so a row moved there must be moved here too, or the plate ends at
// the wrong height.
constexpr float kBadgesBelowFirstRow = 130.0f + 80.0f + 80.0f + 130.0f + 80.0f; // the rows' steps in render
constexpr const char* kPlate = "levelclear_plate";

constexpr int kMultiplierFont = 3;

// Text ids.
constexpr int kLevelClearText = 136;
constexpr int kBaseScoreText = 137;
constexpr int kTimeText = 138;
constexpr int kContinuesText = 139;
constexpr int kHitsText = 140;
constexpr int kComboText = 141;
constexpr int kFinalScoreText = 142;
constexpr int kNewHighScoreText = 143;
constexpr int kSubmitText = 57;
constexpr int kSkipText = 58;
constexpr int kContinueText = 1;

// The cutscene after a first boss clear, through its loading view.
AppView* cutsceneAfterWin(const std::string& name) { return createCutsceneLoadingView(name, false); }

// Offset of a text sliding in from the left: -48 at progress 0, about -14 at 0.5 and 0 at 1, so it
// slows as it arrives.
Vec2 slideOf(float p) { return {kSlide * std::sin(p * kPi / 2.0f) - kSlide, 0.0f}; }

} // namespace

// The order matters: the index also selects the running total in scoreStages_ and the badge in
// buildTimeline. The names are the prefixes of the step names, and render passes the same words to
// drawRow.
const char* const GameWinView::kRows[kScoreSteps] = {"score", "time", "continues", "hits", "combo"};

// A step without an easing function runs linearly.
float TallyStep::progress(float t) const
{
    const float u = inverseLerp(t, start, start + duration);
    return ease ? ease(u) : u;
}

// Gives the change as a percentage: 1.25 becomes "+25%", 0.8 becomes "-20%" and exactly 1 becomes
// "+0%". Rounding is needed because 1 - 0.8 in float falls just short of 0.2, and cutting off the
// fraction would print 19.
std::string formatMultiplierPercent(float factor)
{
    char text[32];
    if (factor >= 1.0f) {
        std::snprintf(text, sizeof text, "+%d%%", int(std::lround((factor - 1.0f) * 100.0f)));
    } else {
        std::snprintf(text, sizeof text, "-%d%%", int(std::lround((1.0f - factor) * 100.0f)));
    }
    return text;
}

// An empty badge name matches neither case and gets a default SoundDef; update passes over steps
// whose sound has no event path.
SoundDef levelClearBadgeSound(const std::string& badge)
{
    if (badge == kBadgeGreat) return sndLevelClearBonus;
    if (badge == kBadgeBad) return sndLevelClearPenalty;
    return SoundDef();
}

// S+ and S share one sound, A has its own, and any other grade gets the plain one.
SoundDef levelClearRankSound(int32_t grade)
{
    if (grade == gradeSPlus || grade == gradeS) return sndLevelClearRankS;
    if (grade == gradeA) return sndLevelClearRankA;
    return sndLevelClearRank;
}

// 100 frames at 60 Hz give 100000 / 60 = 1666 ms. The product is taken in 64 bits because in 32 it
// would overflow after about ten hours of frames.
std::string levelTimeText(int32_t frames)
{
    // Milliseconds before the division: dividing first would lose the hundredths.
    return formatTimeMs(int64_t(frames) * 1000 / 60);
}

// The rows must be built before the timeline, which takes its badge and stamp sounds from the
// badge names and the grade set there. Without a world the rows show a default result. The splash
// is mirrored when the player's facing is anything but 1.
GameWinView::GameWinView(GameWorld* world, const LevelRecord& record, bool newBest, bool firstClear)
    : AppView(kId), world_(world), firstClear_(firstClear), newBest_(newBest), record_(record)
{
    if (world_) {
        if (const auto* player = dynamic_cast<const Player*>(getPlayer(*world_))) flipSplash_ = player->facing() != 1;
        buildRows(computeLevelResult(*world_));
    } else {
        buildRows(LevelResult());
    }
    buildTimeline();
}

// Without a world this falls back to index 0, which then selects the colours, title banner and
// speech box art.
int GameWinView::worldIndex() const { return world_ ? world_->worldIndex() : 0; }

void GameWinView::buildRows(const LevelResult& r)
{
    const std::string levelId = world_ ? world_->levelData().name : std::string();
    levelNameText_ = levelId;
    int32_t world = 0, index = 0;
    // A level missing from the list keeps its id as the displayed name.
    if (levelEntries.find(levelId, world, index)) levelNameText_ = levelEntries.levelName(world, index);

    scoreText_ = int64ToString(r.baseScore);
    timeText_ = levelTimeText(r.frames);
    timeBadge_ = r.timeBonus ? kBadgeGreat : "";
    timeMultiplierText_ = r.timeBonus ? formatMultiplierPercent(r.timeMultiplier) : "";
    continuesText_ = intToString(r.continues);
    // Continues are the one row that can be marked bad, and its multiplier is shown either way.
    // Time, hits and combo get a badge and a multiplier only when their bonus was earned.
    continuesBadge_ = r.noContinues ? kBadgeGreat : kBadgeBad;
    continuesMultiplierText_ = formatMultiplierPercent(r.continueMultiplier);
    hitsText_ = intToString(r.hitsTaken);
    hitsBadge_ = r.noHits ? kBadgeGreat : "";
    hitsMultiplierText_ = r.noHits ? formatMultiplierPercent(r.noHitMultiplier) : "";
    comboBadge_ = r.allPerfect ? kBadgeGreat : "";
    comboMultiplierText_ = r.allPerfect ? formatMultiplierPercent(r.perfectMultiplier) : "";
    perfectBadges_.clear();
    for (bool perfect : r.perfectStages) perfectBadges_.push_back(perfect ? kPerfectGood : kPerfectNone);

    // Used only to scale the intensity of the counting sound in update.
    sThreshold_ = findLevelScoreData(levelId).thresholds[0];
    displayedScore_ = 0;
    displayedScoreText_.clear();
    grade_ = r.grade;

    // Running totals in the order of kRows, each worked out from the base score with one more
    // multiplier rather than from the total before it. The last is the result's own final score,
    // so the count ends on the figure the level was scored with.
    scoreStages_[0] = r.baseScore;
    scoreStages_[1] = applyScoreMultipliers(r.baseScore, {r.timeMultiplier});
    scoreStages_[2] = applyScoreMultipliers(r.baseScore, {r.timeMultiplier, r.continueMultiplier});
    scoreStages_[3] =
        applyScoreMultipliers(r.baseScore, {r.timeMultiplier, r.continueMultiplier, r.noHitMultiplier});
    scoreStages_[4] = r.finalScore;

    oneLiner_ = findLevelOneLiner(levelId);
}

// Steps are keyed by name, so adding a name again replaces the earlier step.
void GameWinView::addStep(const std::string& name, float start, float duration, EasingFunction ease,
                          const SoundDef& sound)
{
    steps_[name] = TallyStep{start, duration, ease, sound};
}

// Lays the rows end to end from kTallyStart. The score row takes 0.4 + 0.8 = 1.2 s, and each later
// row 0.4 + 0.1 + 0.6 + 0.8 = 1.9 s, so x ends 1.2 + 4 * 1.9 = 8.8 s after the start. The stamp
// then falls at 9.0 s and the prompt at 10.4 s, both measured from kTallyStart.
void GameWinView::buildTimeline()
{
    steps_.clear();
    const std::string badges[kScoreSteps] = {"", timeBadge_, continuesBadge_, hitsBadge_, comboBadge_};
    float             x = kTallyStart;
    for (int i = 0; i < kScoreSteps; ++i) {
        const std::string row = kRows[i];
        addStep(row + "_slide_in", x, kRowSlide, nullptr, sndLevelClearWoosh);
        x += kRowSlide;
        if (i > 0) {
            x += kBadgeGap;
            addStep(row + "_badge", x, kBadge, nullptr, levelClearBadgeSound(badges[i]));
            x += kBadge;
        }
        x += kRowGap;
    }
    addStep("title", 0.4f, 0.5f, nullptr, sndLevelClearWoosh);
    addStep("levelname", 1.0f, 0.4f, nullptr, SoundDef());
    addStep("dodov", 2.2f, 0.2f, nullptr, SoundDef());
    // The dividers and scoreup steps read times of steps already added. Looking up a missing name
    // with [] would insert a blank step and give wrong times, so these lines must stay after the
    // loop. The first divider starts 0.8 s after kTallyStart and is done 0.2 s before the time row
    // slides in.
    addStep("divider0", steps_["score_slide_in"].end() + 0.4f, 0.2f, nullptr, SoundDef());
    addStep("divider1", steps_["hits_badge"].end() + 0.4f, 0.2f, nullptr, SoundDef());
    addStep("score_scoreup", steps_["score_slide_in"].start + kScoreUpDelay, kScoreUp, easeOutSine, SoundDef());
    // Each count lasts 0.6 s and the next begins at least 1.7 s after it began, so two never
    // overlap and a total is reached before the next multiplier applies.
    for (int i = 1; i < kScoreSteps; ++i) {
        const std::string row = kRows[i];
        addStep(row + "_scoreup", steps_[row + "_badge"].start + kScoreUpDelay, kScoreUp, easeOutSine, SoundDef());
    }
    addStep("rank", x + 0.2f, 0.6f, nullptr, levelClearRankSound(grade_));
    addStep("new_highscore", x + 0.6f, 0.2f, easeOutSine, SoundDef());
    addStep("talkie", x + 1.6f, 0.2f, nullptr, SoundDef());
    addStep("prompt", x + 1.6f, 0.2f, nullptr, SoundDef());
}

// An unknown step name yields 0 and inserts nothing, so whatever is drawn with it looks as if it
// had not started.
float GameWinView::progress(const std::string& step) const
{
    const auto found = steps_.find(step);
    return found == steps_.end() ? 0.0f : found->second.progress(tallyTime_);
}

void GameWinView::update(float dt)
{
    const float previous = tallyTime_;
    tallyTime_ += dt;
    totalTime_ += dt;

    // Open at the old time and closed at the new one, so a step's sound plays in just the one
    // update that crosses its start, however long that update is. A skip happens further down,
    // after this loop, and the next update starts from the moved clock, so the steps jumped over
    // stay silent.
    for (const auto& [name, step] : steps_) {
        if (!step.sound.eventPath.empty() && step.start > previous && step.start <= tallyTime_) {
            Audio::play(step.sound, {0.0f, 0.0f});
        }
    }

    // The number follows the last scoreup step that has started.
    int64_t value = displayedScore_;
    // Searching from the last row back finds the newest count. Going from 10000 to 12000, a
    // progress of 0.25 shows 10500; a total lower than the one before makes the difference
    // negative and the number counts down. Before the first count starts, the old value stays.
    for (int i = kScoreSteps - 1; i >= 0; --i) {
        const TallyStep& step = steps_[std::string(kRows[i]) + "_scoreup"];
        if (tallyTime_ < step.start) continue;
        const int64_t from = i == 0 ? 0 : scoreStages_[i - 1];
        const int64_t to = scoreStages_[i];
        value = from + int64_t(double(to - from) * double(step.progress(tallyTime_)));
        break;
    }
    if (value != displayedScore_) {
        displayedScore_ = value;
        displayedScoreText_ = int64ToString(displayedScore_);
        // A copy, so the intensity is set for this call and the shared sound definition stays
        // unchanged. The intensity rises with the score and stops at 1 on reaching the threshold;
        // a threshold of 0 gives 1 and avoids the division.
        SoundDef blip = sndLevelClearBlip;
        blip.parameters["intensity"] =
            sThreshold_ > 0 ? std::min(float(displayedScore_) / float(sThreshold_), 1.0f) : 1.0f;
        Audio::sustain(blip, 0, {0.0f, 0.0f});
    }

    // One confirm does one thing. During the splash, which ends at 2.4 s, it jumps to 2.5 s; later
    // in the tally it jumps to 0.1 s before the stamp. By then the last count has ended, and the
    // stamp's start is still ahead, so its sound and animation play as usual.
    const MenuInput input = pollMenuInput();
    const float     dodovEnd = steps_["dodov"].end();
    const float     rankStart = steps_["rank"].start;
    if (input.confirm && tallyTime_ > kSkipFrom && tallyTime_ < dodovEnd) {
        tallyTime_ = dodovEnd + kSplashSkipTo;
    } else if (input.confirm && tallyTime_ > kSkipFrom && tallyTime_ < rankStart - kTallySkipTo) {
        tallyTime_ = rankStart - kTallySkipTo;
    } else if (tallyTime_ >= steps_["prompt"].start && world_ && owner()) {
        // With a new best, confirm opens the submission and back leaves. Otherwise confirm leaves
        // and back does nothing, matching the prompts render shows.
        if (newBest_ && input.confirm) {
            pushSubmitScoreRequestView(*owner(), world_->levelData().name, record_.score, *world_, firstClear_);
        } else if ((newBest_ && input.back) || (!newBest_ && input.confirm)) {
            leaveLevelAfterWin(*owner(), *world_, firstClear_);
            // This view has just been popped, so the rest of its update is skipped.
            return;
        }
    }
    AppView::update(dt);
}

void GameWinView::getMusic(MusicState& out) const
{
    out = MusicState();
    out.track = "levelclear";
    out.volume = 1.0f;
}

// Later draws cover earlier ones: background, splash, plates, texts, and the flash over
// everything. Drawing changes no state of the tally; every position and alpha comes from step
// progress or the clocks.
void GameWinView::render(SpriteBatch& batch)
{
    const Rect screen{0.0f, 0.0f, 1920.0f, 1080.0f};
    AppView::render(batch);
    drawBackground(batch, screen);

    // The splash is at full strength until this step starts at 2.2 s, then fades out within 0.2 s
    // while sinking 32 units.
    const float k = progress("dodov");
    if (const TextureRegion* splash = menuRegion("levelclear_dodov")) {
        batch.drawRegionCentred(*splash, Vec2{960.0f, 540.0f + 32.0f * k}, 0.0f, {1.0f, 1.0f}, whiteAlpha(1.0f - k),
                                flipSplash_ ? 1 : 0);
    }

    drawPlates(batch);

    const float p = progress("title");
    // An eased value of 0 puts the banner at y 160 - 320 = -160, above the screen, and 1 puts it
    // at 160.
    drawTitleBanner(batch, {kTitleAt.x, kTitleAt.y + kTitleDrop * easeOvershoot(p, 0.6f) - kTitleDrop},
                    getText(kLevelClearText), worldIndex(), 1.0f);
    const float q = progress("levelname");
    if (q > 0.001f) drawText(&batch, levelNameText_, kLevelNameAt + slideOf(q), 2, 40.0f, 0, whiteAlpha(q));

    auto divider = [&](Vec2 cursor, const char* step) {
        if (const TextureRegion* region = menuRegion("levelclear_divider")) {
            batch.drawRegionAt(*region, cursor + Vec2{0.0f, 90.0f}, whiteAlpha(progress(step)));
        }
    };
    // The rows share one cursor. Its wider steps of 130 make room for a divider, drawn 90 units
    // below the row it follows.
    Vec2 c = kFirstRow;
    drawRow(batch, c, kValueColumn, getText(kBaseScoreText), 3, scoreText_, false, "", "", "score");
    divider(c, "divider0");
    c.y += 130.0f;
    drawRow(batch, c, kValueColumn, getText(kTimeText), 2, timeText_, true, timeBadge_, timeMultiplierText_, "time");
    c.y += 80.0f;
    drawRow(batch, c, kValueColumn, getText(kContinuesText), 2, continuesText_, true, continuesBadge_,
            continuesMultiplierText_, "continues");
    c.y += 80.0f;
    drawRow(batch, c, kValueColumn, getText(kHitsText), 2, hitsText_, true, hitsBadge_, hitsMultiplierText_, "hits");
    divider(c, "divider1");
    c.y += 130.0f;
    drawRow(batch, c, kValueColumn, getText(kComboText), 3, "", true, comboBadge_, comboMultiplierText_, "combo");
    c.y += 80.0f;

    // The perfect-combo badges fade in one after the other, eight to a line.
    const float combo = progress("combo_slide_in");
    const float n = float(perfectBadges_.size());
    Vec2        b = c;
    for (size_t i = 0; i < perfectBadges_.size(); ++i) {
        if (const TextureRegion* region = menuRegion(perfectBadges_[i])) {
            // Each badge gets an equal share of the combo row's slide: of four, the second fades
            // in between 0.25 and 0.5. With no badges the loop does not run, so n is never a zero
            // divisor.
            const float alpha = inverseLerp(combo, float(i) / n, float(i + 1) / n);
            batch.drawRegion(*region, {b.x, b.y, kPerfectSize, kPerfectSize}, whiteAlpha(alpha));
        }
        // The cursor moves on even if the art is missing, so the later badges keep their places.
        b.x += kPerfectStep;
        if (int(i) % kPerfectPerLine == kPerfectPerLine - 1) {
            b.x = kFirstRow.x;
            b.y += kPerfectStep;
        }
    }

    // The final score arrives together with the first row and stays up while the rows below change
    // it.
    const float s = progress("score_slide_in");
    drawText(&batch, getText(kFinalScoreText), kFinalLabelAt + slideOf(s), 3, 64.0f, 0, whiteAlpha(s));
    drawText(&batch, displayedScoreText_, kFinalScoreAt + slideOf(s), 2, 128.0f, 0, whiteAlpha(s));

    // The stamp follows the number's width, not its slide.
    const float         r = progress("rank");
    const TextureRegion stamp = levelRankKey(grade_, kRankSizeBig);
    if (stamp.width > 0.0f) {
        const float w = textWidth(displayedScoreText_, 2, 128.0f);
        // The stamp shrinks from double size to its own size, and is fully opaque halfway through
        // the step.
        const float scale = 2.0f - easeOvershoot(r, 0.6f);
        batch.drawRegionCentred(stamp, {kFinalScoreAt.x + w + kStampGap, kFinalScoreAt.y + 64.0f}, 0.0f,
                                {scale, scale}, whiteAlpha(std::min(2.0f * r, 1.0f)));
    }

    if (newBest_) {
        const float h = progress("new_highscore");
        if (h > 0.001f) {
            drawText(&batch, getText(kNewHighScoreText), {kHighScoreAt.x + 24.0f * h - 24.0f, kHighScoreAt.y}, 2,
                     40.0f, 0, whiteAlpha(h));
        }
    }

    const float talkie = progress("talkie");
    const std::string line = oneLiner_.text();
    if (talkie > 0.001f && !line.empty()) {
        const float  e = std::sin(talkie * kPi / 2.0f);
        const Colour ink = Colour::withAlpha(paletteEntry("screen_overlay_dark"), alphaByte(e));
        const Vec2   box = kOneLinerBox.topLeft();
        batch.pushTransform();
        // The whole talkie group, text included, rises 20 units into place under this one
        // transform, so the positions below are its resting ones.
        batch.transform({0.0f, 20.0f - 20.0f * e}, 0.0f, {1.0f, 1.0f});
        const TalkieActor& actor = oneLiner_.actors[0];
        // World indices start at 0 but this art is numbered from 1: index 0 uses
        // "levelclear_talkie_world1".
        if (const TextureRegion* speech = menuRegion("levelclear_talkie_world" + std::to_string(worldIndex() + 1))) {
            batch.drawRegionAt(*speech, box + kSpeechBoxOffset, whiteAlpha(e));
        }
        if (const TextureRegion* portrait = menuRegion("levelclear_talkieActor_" + actor.name + "_" + actor.mood)) {
            batch.drawRegionAt(*portrait, box + kPortraitOffset, whiteAlpha(e));
        }
        drawText(&batch, actor.displayName(), box + kSpeakerOffset, 3, 40.0f, 0, whiteAlpha(e));
        // The narrower limit applies: 530 - 16 = 514 units rather than the box's 560. At 40 units
        // a line, four lines fill the box's height of 160.
        const std::vector<std::string> lines = wrapText(line, 2, 40.0f, std::min(kOneLinerBox.w, kOneLinerWidth));
        for (size_t i = 0; i < lines.size(); ++i) {
            drawTextLines(&batch, lines[i], {box.x, box.y + 40.0f * float(i)}, 2, 40.0f, 0, ink, 1.0f);
        }
        batch.popTransform();
    }

    const float prompt = progress("prompt");
    if (prompt > 0.001f) {
        if (newBest_) {
            drawPromptBar(batch, prompt, getText(kSubmitText), promptConfirm, getText(kSkipText), promptBack, {}, {});
        } else {
            drawPromptBar(batch, prompt, getText(kContinueText), promptConfirm, "", promptBack, {}, {});
        }
    }
    drawFlash(batch, screen);
}

// Labels and values slide with the row, while badge and multiplier are placed from the unshifted
// cursor and appear in place. The badge step is split: the badge pops in over its first 0.6, then
// the multiplier fades in over the rest. A row without a badge column leaves that progress at 0.
void GameWinView::drawRow(SpriteBatch& batch, Vec2 cursor, float valueColumn, const std::string& label,
                          int labelSlot, const std::string& value, bool badgeColumn, const std::string& badge,
                          const std::string& multiplier, const std::string& prefix) const
{
    const float s = progress(prefix + "_slide_in");
    const float b = badgeColumn ? progress(prefix + "_badge") : 0.0f;
    const Vec2  at = cursor + slideOf(s);
    drawText(&batch, label, at, labelSlot, 64.0f, 0, whiteAlpha(s));
    drawText(&batch, value, at + Vec2{valueColumn, 0.0f}, 2, 64.0f, kTextRight, whiteAlpha(s));
    // The empty badge stays until the real one hides it. At b = 0.5 the real badge is at 0.5 / 0.6
    // = 0.83 of its pop-in and has been opaque since b = 0.3, so the change leaves no gap. Rows
    // that earned nothing keep the empty one.
    if (badgeColumn && (badge.empty() || b < 0.5f)) {
        if (const TextureRegion* none = menuRegion(kBadgeNone)) {
            batch.drawRegionCentred(*none, cursor + kBadgeCentre, 0.0f, {1.0f, 1.0f}, whiteAlpha(s));
        }
    }
    if (!badge.empty()) {
        const float g = inverseLerp(b, 0.0f, 0.6f);
        if (const TextureRegion* region = menuRegion(badge)) {
            const float scale = easeOvershoot(g, 0.6f);
            batch.drawRegionCentred(*region, cursor + kBadgeCentre, 0.0f, {scale, scale},
                                    whiteAlpha(std::min(2.0f * g, 1.0f)));
        }
    }
    if (!multiplier.empty()) {
        // White is kept when the row has neither a good nor a bad badge. The alpha is set last
        // because the palette colours replace the whole value.
        Colour colour = colourWhite;
        if (badge == kBadgeGreat) colour = paletteEntry("levelclear_text_good");
        if (badge == kBadgeBad) colour = paletteEntry("levelclear_text_bad");
        const float h = inverseLerp(b, 0.6f, 1.0f);
        colour.a = alphaByte(h);
        drawText(&batch, multiplier, cursor + Vec2{kMultiplierAt.x + 16.0f * h - 16.0f, kMultiplierAt.y},
                 kMultiplierFont, 40.0f, kTextMiddle, colour);
    }
}

void GameWinView::drawBackground(SpriteBatch& batch, const Rect& r) const
{
    batch.fillRect(r, worldColour(worldIndex(), "level_clear_bg", 1.0f));
    if (inverseLerp(totalTime_, 0.0f, 1.5f) <= 0.001f) return;
    // The screen's longer side, 1920, is more than enough: from the centre to a corner is about
    // 1101 units, and the outer edges of the triangles lie about 1854 away.
    const float  length = std::max(r.w, r.h);
    const Vec2   centre = r.centre();
    const Colour ray = worldColour(worldIndex(), "level_clear_fg", 1.0f);
    // Six rays, each 30 degrees wide and 60 apart, so gap and ray are equal. They turn by
    // totalTime_, which skipping leaves alone; with tallyTime_ they would jump on a skip.
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * kPi / 3.0f + kRaySpeed * totalTime_;
        batch.fillTriangle(centre, centre + Vec2{std::cos(a), std::sin(a)} * length,
                           centre + Vec2{std::cos(a + kPi / 6.0f), std::sin(a + kPi / 6.0f)} * length, ray);
    }
}

// Sizes the plates from the measured texts, so longer translations or scores stay covered. The
// fonts and sizes used for measuring must match those in render and drawRow. Without the plate art
// the texts are drawn bare.
void GameWinView::drawPlates(SpriteBatch& batch) const
{
    const TextureRegion* plate = menuRegion(kPlate);
    if (!plate) return;
    const float rows = progress("score_slide_in");
    if (rows > 0.001f) {
        // From the level name to the last line of perfect-combo badges, and as
        // wide as the widest of the rows' labels, values and multipliers.
        float right = kFirstRow.x + kValueColumn;
        right = std::max(right, kLevelNameAt.x + textWidth(levelNameText_, 2, 40.0f));
        const std::pair<int, int> labels[] = {{kBaseScoreText, 3}, {kTimeText, 2}, {kContinuesText, 2},
                                              {kHitsText, 2},      {kComboText, 3}};
        for (const auto& [text, slot] : labels) right = std::max(right, kFirstRow.x + textWidth(getText(text), slot, 64.0f));
        for (const std::string* m : {&timeMultiplierText_, &continuesMultiplierText_, &hitsMultiplierText_,
                                     &comboMultiplierText_}) {
            if (!m->empty()) right = std::max(right, kFirstRow.x + kMultiplierAt.x + textWidth(*m, kMultiplierFont, 40.0f));
        }
        const int   badges = int(perfectBadges_.size());
        // Rounds up to whole lines: nine badges give (9 + 7) / 8 = 2.
        const int   lines = badges == 0 ? 0 : (badges + kPerfectPerLine - 1) / kPerfectPerLine;
        right = std::max(right, kFirstRow.x + float(std::min(badges, kPerfectPerLine)) * kPerfectStep);
        // The last line has no gap under it, so the 12 units between lines come off again: one
        // line ends at 320 + 500 + 92 - 12 = 900.
        const float bottom = kFirstRow.y + kBadgesBelowFirstRow + float(lines) * kPerfectStep - (kPerfectStep - kPerfectSize);
        // Holds only the top left corner; width and height are worked out from it in the draw
        // call.
        const Rect  left{kLevelNameAt.x - kPlatePad, kLevelNameAt.y - kPlatePad, 0.0f, 0.0f};
        batch.drawNineSlice(*plate, {left.x, left.y, right + kPlatePad - left.x, bottom + kPlatePad - left.y},
                            kPlateBorder, whiteAlpha(rows));

        // The final score, its stamp and the new-high-score line.
        const float score = textWidth(displayedScoreText_, 2, 128.0f);
        const TextureRegion stamp = levelRankKey(grade_, kRankSizeBig);
        float       finalRight = kFinalLabelAt.x + textWidth(getText(kFinalScoreText), 3, 64.0f);
        // The stamp is drawn centred on its point, so half its width reaches past it.
        finalRight = std::max(finalRight, kFinalScoreAt.x + score + kStampGap + stamp.width / 2.0f);
        float finalBottom = kFinalScoreAt.y + textLineHeight(2, 128.0f);
        if (newBest_) {
            finalRight = std::max(finalRight, kHighScoreAt.x + textWidth(getText(kNewHighScoreText), 2, 40.0f));
            finalBottom = std::max(finalBottom, kHighScoreAt.y + textLineHeight(2, 40.0f));
        }
        const Rect final{kFinalLabelAt.x - kPlatePad, kFinalLabelAt.y - kPlatePad, 0.0f, 0.0f};
        batch.drawNineSlice(*plate, {final.x, final.y, finalRight + kPlatePad - final.x, finalBottom + kPlatePad - final.y},
                            kPlateBorder, whiteAlpha(rows));
    }
    const float prompt = progress("prompt");
    if (prompt > 0.001f) {
        // Reaches 24 units past both sides of the screen, which hides the plate's left and right
        // borders and leaves a plain band from y 924 to 996.
        batch.drawNineSlice(*plate, {-kPlateBorder, 960.0f - kPromptBand / 2.0f, 1920.0f + 2.0f * kPlateBorder, kPromptBand},
                            kPlateBorder, whiteAlpha(prompt));
    }
}

// A white flash as the screen opens, left out when the player's save has flashing effects off. It
// starts to fade at about 0.09 s and is gone at 0.625 s; at 0.4 s its alpha is about 0.42.
void GameWinView::drawFlash(SpriteBatch& batch, const Rect& r) const
{
    if (!currentSaveData().flashingEffects()) return;
    const float f = 1.0f - inverseLerp(std::min(1.6f * tallyTime_, 1.0f), 0.15f, 1.0f);
    if (f > 0.001f) batch.fillRect(r, whiteAlpha(f));
}

void leaveLevelAfterWin(ViewStack& views, const GameWorld& world, bool firstClear)
{
    Audio::stopAllButMusic();
    // The tally, the game view and its world go after this update: world stays readable here.
    views.popTo("v_mainmenu");
    const std::string cutscene = cutsceneAfterLevel(world.levelData().name);
    // The cutscene follows only a first clear; a repeated win goes straight back to the title with
    // the confirm sound.
    if (firstClear && !cutscene.empty()) {
        if (cutscene == "outro") {
            // The credits go onto the title's menu stack before the cutscene view is pushed, so
            // they lie beneath it. The cast guards against a top view that has no menu stack, in
            // which case the cutscene is still shown.
            if (auto* title = dynamic_cast<AppMenuView*>(views.top())) {
                title->menuStack().push(createCreditsMenu(true), false);
            }
        }
        views.push(cutsceneAfterWin(cutscene));
    } else {
        Audio::playUiSound(Audio::uiConfirm);
    }
}
