/*
 * Runs the level select from two pieces of state: a held copy of what the save says about each
 * level, and a queue of timed events of which just the front one runs. Each update advances the
 * animations, takes input if the queue is empty, then runs the front event. After a run, refresh
 * compares a fresh copy with the held one and queues the differences; the held copy catches up as
 * those events play. Drawing reads the cursor, the held copy and the front event's elapsed time.
 */
#include "game/screens/LevelSelectMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Easing.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TextUtil.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "game/level/LevelList.h"
#include "game/level/LevelResult.h"
#include "game/save/SaveData.h"
#include "game/screens/LeaderboardMenu.h"
#include "game/screens/LevelStart.h"
#include "game/screens/MainMenuView.h"
#include "game/screens/MenuArt.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/MenuStack.h"
#include "game/screens/MenuTransition.h"
#include "game/screens/NetworkRequestView.h"
#include "game/tables/SoundDefs.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int kPlayText = 17;
constexpr int kBackText = 4;
constexpr int kLeaderboardsText = 62;
constexpr int kWorldNameText = 79; // 79..82 for worlds 0..3
constexpr int kYourScoreText = 83;
constexpr int kNextRankText = 84;
constexpr int kPerfectComboText = 141;

constexpr float kCursorPopRate = 8.0f;  // per second
constexpr float kInfoFadeRate = 4.0f;   // per second
constexpr float kStripStart = 120.0f;   // left of the first cell's slot
constexpr float kCellHalf = 108.0f;     // from a slot's start to its cell's centre
constexpr float kCursorGrowth = 0.2f;   // the selected cell at full pop
constexpr float kStartPulse = 0.1f;
const Vec2      kBannerAt{100.0f, 250.0f};
const Vec2      kPanelAt{700.0f, 670.0f};
constexpr float kPanelValueRight = 1100.0f;
constexpr float kPanelBadgeX = 436.0f;  // from the panel's left
constexpr float kPanelRowWidth = 456.0f;
constexpr float kPanelValueGap = 24.0f; // at least between a row's label and its value
constexpr float kBadgeSide = 40.0f;
// Must equal kBadgeSide plus the 6-pixel gap that render counts when it works out the icon row's
// start, or the row no longer ends at the panel's row width.
constexpr float kIconStep = 46.0f;      // between perfect-combo icons
constexpr float kCellBadgeSide = 64.0f;
const Vec2      kCellBadgeAt{80.0f, -80.0f};
const Vec2      kCellShadow{22.0f, 22.0f};
constexpr float kVeilAlpha = 216.75f / 255.0f;

constexpr int kWorlds = LevelList::kWorldCount;

// This is also the position of the world's first level in one flat list of all levels; passing
// kWorlds gives the total.
int levelsBefore(int world)
{
    int count = 0;
    for (int w = 0; w < world; ++w) count += levelEntries.levelCount(w);
    return count;
}

int totalLevels() { return levelsBefore(kWorlds); }

// At the very first level this answers false and leaves both arguments as they were. It counts on
// each world holding at least one level, since an empty one would give level -1.
bool previousLevel(int& world, int& level)
{
    if (level > 0) {
        --level;
        return true;
    }
    if (world == 0) return false;
    --world;
    level = levelEntries.levelCount(world) - 1;
    return true;
}

// At the last level of the last world both arguments stay unchanged; refresh ignores the answer
// and relies on that.
bool nextLevel(int& world, int& level)
{
    if (level + 1 < levelEntries.levelCount(world)) {
        ++level;
        return true;
    }
    if (world + 1 >= kWorlds) return false;
    ++world;
    level = 0;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Data

void LevelSelectData::rebuild()
{
    unlocked.clear();
    completed.clear();
    records.clear();
    for (int world = 0; world < kWorlds; ++world) {
        for (int level = 0; level < levelEntries.levelCount(world); ++level) addLevel(world, level);
    }
}

// Also called for one level in the middle of a replay, so a single cell can change while the
// others still show the old state. The erase matters there, as no clear has come before it.
void LevelSelectData::addLevel(int world, int level)
{
    const std::string id = levelEntries.levelId(world, level);
    const SaveData&   save = currentSaveData();
    unlocked[id] = levelEntries.isUnlocked(save, world, level);
    completed[id] = levelEntries.isCompleted(save, world, level);
    if (save.hasLevelRecord(id)) {
        records[id] = save.levelRecord(id);
    } else {
        records.erase(id);
    }
}

bool LevelSelectData::isUnlocked(const std::string& id) const
{
    const auto it = unlocked.find(id);
    return it != unlocked.end() && it->second;
}

// ---------------------------------------------------------------------------
// Placement

float levelCellX(int world, int level)
{
    // Each earlier world takes its cells plus one gap, and every cell but the very first gets one
    // gap more. World 0 level 0 is centred at 120 + 108 = 228, and level 1 at 120 + 234 + 120 +
    // 108 = 582.
    float x = kStripStart;
    for (int w = 0; w < world; ++w) x += float(levelEntries.levelCount(w)) * LevelSelectMenu::kCellSpacing + LevelSelectMenu::kWorldGap;
    x += float(level) * LevelSelectMenu::kCellSpacing;
    if (world != 0 || level != 0) x += LevelSelectMenu::kWorldGap;
    return x + kCellHalf;
}

float levelBackdropScroll(int world, int level)
{
    // Levels are spread evenly by flat position: with 21 of them, position 10 gives 1.5 + 1.5 * 10
    // / 20 = 2.25. The early return keeps the divisor from being zero or less.
    const int total = totalLevels();
    if (total < 2) return 1.5f;
    return 1.5f + 1.5f * float(levelsBefore(world) + level) / float(total - 1);
}

// ---------------------------------------------------------------------------
// Menu

LevelSelectMenu::LevelSelectMenu() : Menu("m_levelselect")
{
    data_.rebuild();
    // The first level, in list order, that is open and not yet done.
    for (int world = 0; world < kWorlds; ++world) {
        for (int level = 0; level < levelEntries.levelCount(world); ++level) {
            const std::string id = levelEntries.levelId(world, level);
            if (data_.isUnlocked(id) && !data_.completed[id]) {
                setCursor(world, level);
                return;
            }
        }
    }
    // Reached when no level is both open and unfinished, for instance once all are completed.
    setCursor(0, 0);
}

LevelSelectMenu* createLevelSelectMenu() { return new LevelSelectMenu(); }

void refreshLevelSelect()
{
    if (auto* menu = dynamic_cast<LevelSelectMenu*>(findTitleMenu("m_levelselect"))) menu->refresh();
}

// Neither checks the range nor restarts the growth of the cell; callers that want the growth set
// cursorPop_ to 0 themselves.
void LevelSelectMenu::setCursor(int world, int level)
{
    cursorWorld_ = world;
    cursorLevel_ = level;
}

float LevelSelectMenu::scroll() const
{
    const int   lastWorld = kWorlds - 1;
    const float end = levelCellX(lastWorld, levelEntries.levelCount(lastWorld) - 1) + kCellHalf + kEndMargin - 1920.0f;
    // Away from the strip's ends the cursor's cell stays at x 768: a centre of 816 scrolls by 48,
    // while 582 gives -186 and is held at 0. The upper limit is applied last, so it wins if the
    // two conflict.
    return std::min(std::max(levelCellX(cursorWorld_, cursorLevel_) - kCursorX, 0.0f), end);
}

void LevelSelectMenu::backgroundState(MenuBackdrop& out) const
{
    out.world = cursorWorld_;
    out.scroll = levelBackdropScroll(cursorWorld_, cursorLevel_);
}

// The event's elapsed stays at 0, which runHeadEvent takes as not yet begun. The duration counts
// just for a pause, and topRank for the two badge stamps.
void LevelSelectMenu::queueEvent(int32_t kind, int world, int level, float duration, bool topRank)
{
    LevelSelectEvent event;
    event.kind = kind;
    event.world = world;
    event.level = level;
    event.duration = duration;
    event.topRank = topRank;
    queue_.push_back(event);
}

// Input comes before the front event, so a start queued by confirm begins in the same call. From
// the next call on, input is ignored until the queue has drained.
void LevelSelectMenu::update(float dt, MenuInput& input)
{
    cursorPop_ = std::min(cursorPop_ + kCursorPopRate * dt, 1.0f);
    // Drops to 0 at once while events wait, then climbs back in a quarter of a second, which hides
    // the panel and prompts during a replay.
    infoFade_ = queue_.empty() ? std::min(infoFade_ + kInfoFadeRate * dt, 1.0f) : 0.0f;
    if (queue_.empty()) handleInput(input);
    runHeadEvent(dt);
    setPrompts(getText(kPlayText), getText(kBackText), getText(kLeaderboardsText));
}

void LevelSelectMenu::handleInput(MenuInput& input)
{
    // A direction press ends the handling even when the move fails, so confirm or back in the same
    // frame is dropped. Right wins over left.
    if (input.left || input.right) {
        int world = cursorWorld_, level = cursorLevel_;
        const bool moved = input.right ? nextLevel(world, level) : previousLevel(world, level);
        // A locked level keeps the cursor where it is, without a sound.
        if (moved && data_.isUnlocked(levelEntries.levelId(world, level))) {
            setCursor(world, level);
            cursorPop_ = 0.0f;
            Audio::playUiSound(Audio::uiToggle);
        }
        return;
    }
    if (input.confirm) {
        Audio::playUiSound(Audio::uiConfirmBig);
        queueEvent(LevelSelectEvent::start, cursorWorld_, cursorLevel_);
    } else if (input.third) {
        pushLeaderboardRequestView(levelEntries.levelId(cursorWorld_, cursorLevel_), leaderboardFilter,
                                   levelEntries.levelName(cursorWorld_, cursorLevel_), owner(), false);
        Audio::playUiSound(Audio::uiConfirm);
    } else if (input.back) {
        Audio::playUiSound(Audio::uiBack);
        owner()->pop(true);
    }
}

// Removes at most one event per call and does not pass leftover time to the next, so events that
// end at once still take an update each.
void LevelSelectMenu::runHeadEvent(float dt)
{
    if (queue_.empty()) return;
    LevelSelectEvent& event = queue_.front();
    if (event.elapsed == 0.0f) {
        // It has just become the head.
        if (event.kind == LevelSelectEvent::completed || event.kind == LevelSelectEvent::improved) {
            // The held copy takes the new record before the stamp is drawn, so the badge that
            // comes in shows the new grade.
            data_.addLevel(event.world, event.level);
            Audio::play(event.topRank ? sndLevelClearRankS : sndLevelClearRank, {});
        } else if (event.kind == LevelSelectEvent::unlock) {
            Audio::play(sndLevelSelectUnlock, {});
        }
    }
    event.elapsed += dt;
    bool ended = false;
    switch (event.kind) {
    case LevelSelectEvent::start: ended = event.elapsed >= kStartSeconds; break;
    case LevelSelectEvent::completed:
    case LevelSelectEvent::improved: ended = event.elapsed >= kStampSeconds; break;
    case LevelSelectEvent::unlock: ended = event.elapsed >= kUnlockSeconds; break;
    case LevelSelectEvent::pause: ended = event.elapsed >= event.duration; break;
    case LevelSelectEvent::moveCursor:
        setCursor(event.world, event.level);
        cursorPop_ = 0.0f;
        ended = true;
        break;
    case LevelSelectEvent::rebuild:
        data_.rebuild();
        ended = true;
        break;
    default: ended = true; break;
    }
    if (!ended) return;
    // The reference points at the queue's front, which the erase invalidates, so a copy serves the
    // two checks after it.
    const LevelSelectEvent done = event;
    queue_.erase(queue_.begin());
    if (done.kind == LevelSelectEvent::start) startLevel(this, done.world, done.level);
    // Held back until the animation is over, because drawCell draws the lock and its fade just
    // while the held copy says locked.
    if (done.kind == LevelSelectEvent::unlock) data_.addLevel(done.world, done.level);
}

// Queues the reveals without changing data_. Records are compared at the cursor's level alone,
// locks at all levels. A first win that opens the next level gives pauses and reveals of 0.25 +
// 0.6 + 0.2 + 0.5 + 0.2 + 0.2 = 1.95 s, the cursor move and the rebuild adding no time of their
// own.
void LevelSelectMenu::refresh()
{
    LevelSelectData fresh;
    fresh.rebuild();
    const std::string id = levelEntries.levelId(cursorWorld_, cursorLevel_);
    const auto        oldIt = data_.records.find(id);
    const auto        newIt = fresh.records.find(id);
    const LevelRecord old = oldIt == data_.records.end() ? LevelRecord() : oldIt->second;
    const LevelRecord now = newIt == fresh.records.end() ? LevelRecord() : newIt->second;
    // Better grades have smaller values, hence the less-than.
    const bool        topRank = now.rank < gradeA;

    // Events still waiting are set aside so that the lead pause goes in front of the new ones
    // alone; they return ahead of everything at the end.
    std::vector<LevelSelectEvent> before = std::move(queue_);
    queue_.clear();
    if (!old.complete && now.complete) {
        queueEvent(LevelSelectEvent::completed, cursorWorld_, cursorLevel_, 0.0f, topRank);
        queueEvent(LevelSelectEvent::pause, 0, 0, kRevealPause);
    } else if (now.isBetterThan(old)) {
        queueEvent(LevelSelectEvent::improved, cursorWorld_, cursorLevel_, 0.0f, topRank);
        queueEvent(LevelSelectEvent::pause, 0, 0, kRevealPause);
    }
    for (int world = 0; world < kWorlds; ++world) {
        for (int level = 0; level < levelEntries.levelCount(world); ++level) {
            const std::string levelId = levelEntries.levelId(world, level);
            if (!data_.isUnlocked(levelId) && fresh.isUnlocked(levelId)) {
                queueEvent(LevelSelectEvent::unlock, world, level);
                queueEvent(LevelSelectEvent::pause, 0, 0, kRevealPause);
            }
        }
    }
    // The cursor moves on if the level after it has newly opened. At the end of the list the pair
    // still names the cursor's own level, which queues no move if it was open before.
    int nextWorld = cursorWorld_, nextIndex = cursorLevel_;
    nextLevel(nextWorld, nextIndex);
    const std::string nextId = levelEntries.levelId(nextWorld, nextIndex);
    if (!data_.isUnlocked(nextId) && fresh.isUnlocked(nextId)) {
        queueEvent(LevelSelectEvent::moveCursor, nextWorld, nextIndex);
        queueEvent(LevelSelectEvent::pause, 0, 0, kRevealPause);
    }
    if (!queue_.empty()) {
        LevelSelectEvent lead;
        lead.kind = LevelSelectEvent::pause;
        lead.duration = kLeadPause;
        queue_.insert(queue_.begin(), lead);
    }
    // Queued even when no reveal was, to pick up changes that the reveals do not cover, such as
    // records of other levels.
    queueEvent(LevelSelectEvent::rebuild, 0, 0);
    queue_.insert(queue_.begin(), before.begin(), before.end());
}

// ---------------------------------------------------------------------------
// Drawing

void LevelSelectMenu::render(SpriteBatch& batch, const MenuTransition* transition)
{
    // The menu shows only in the last 30 % of its fade.
    const float a = inverseLerp(menuTransitionAlpha(this, transition, 1.0f), 0.7f, 1.0f);
    drawTitleBanner(batch, kBannerAt, getText(kWorldNameText + cursorWorld_), cursorWorld_, a);
    const float strip = scroll();
    for (int world = 0; world < kWorlds; ++world) {
        for (int level = 0; level < levelEntries.levelCount(world); ++level)
            drawCell(batch, {levelCellX(world, level) - strip, kCellY}, world, level, a);
    }

    // The selected level's panel.
    const float       panelAlpha = a * infoFade_;
    const Colour      text = whiteAlpha(panelAlpha);
    const std::string id = levelEntries.levelId(cursorWorld_, cursorLevel_);
    float             y = kPanelAt.y;
    drawText(&batch, levelEntries.levelName(cursorWorld_, cursorLevel_), {kPanelAt.x, y}, 3, 64.0f, 0, text);
    y += 72.0f;
    const auto record = data_.records.find(id);
    if (record != data_.records.end()) {
        const LevelRecord& best = record->second;
        // The values, and the badges and icons after them, move right as far as
        // the widest label and the widest value of any level's panel need.
        const float shift = panelValueRight() - kPanelValueRight;
        // Both lambdas hold y by reference and draw at the current row, so y may move on just
        // after the row's text and badge are drawn.
        auto badge = [&](int32_t grade) {
            if (grade == gradeNone) return;
            const TextureRegion region = levelRankKey(grade, kRankSize40);
            if (region.textureId != 0)
                batch.drawRegion(region,
                                 Rect::centredSquare({kPanelAt.x + kPanelBadgeX + shift, y + kBadgeSide / 2.0f}, kBadgeSide),
                                 text);
        };
        auto row = [&](int label, const std::string& value) {
            drawText(&batch, getText(label), {kPanelAt.x, y}, 2, 40.0f, 0, text);
            if (!value.empty()) drawText(&batch, value, {kPanelValueRight + shift, y}, 2, 40.0f, kTextRight, text);
        };
        row(kYourScoreText, int64ToString(best.score));
        badge(best.rank);
        y += 50.0f;
        int64_t threshold = 0;
        int32_t nextGrade = gradeNone;
        // When this answers false the row is left out and the combo row moves up from y 842 to
        // 792.
        if (nextRankThreshold(id, best.score, threshold, nextGrade)) {
            row(kNextRankText, int64ToString(threshold));
            badge(nextGrade);
            y += 50.0f;
        }
        row(kPerfectComboText, "");
        // The last icon should end at the row width: three take 2 * 6 + 3 * 40 = 132, so with no
        // shift they start at 456 - 132 = 324. A long label pushes the start right instead, with
        // 16 pixels kept clear.
        const int   icons = int(best.perfectCombo.size());
        const float labelWidth = textWidth(getText(kPerfectComboText), 2, 40.0f);
        const float start =
            std::max(kPanelRowWidth + shift - (float(icons - 1) * 6.0f + kBadgeSide * float(icons)), labelWidth + 16.0f);
        for (int k = 0; k < icons; ++k) {
            const char* name = best.perfectCombo[size_t(k)] ? "levelselect_perfectCombo_yup" : "levelselect_perfectCombo_nope";
            if (const TextureRegion* icon = menuRegion(name)) {
                const Vec2 centre{kPanelAt.x + start + kBadgeSide / 2.0f + kIconStep * float(k), y + kBadgeSide / 2.0f};
                batch.drawRegion(*icon, Rect::centredSquare(centre, kBadgeSide), text);
            }
        }
        y += 50.0f;
    }
    drawPrompts(batch, panelAlpha);

    // Drawn last, over everything. The ramp begins at 0.75 s and the event ends at 0.8 s, where it
    // stands at 0.05 / 0.2 = 0.25.
    if (const LevelSelectEvent* event = head(); event && event->kind == LevelSelectEvent::start) {
        batch.fillRect({0.0f, 0.0f, 1920.0f, 1080.0f},
                       paletteColour("screen_overlay_dark", inverseLerp(event->elapsed, 0.75f, 0.95f)));
    }
}

// Measures all records, so the column stays put as the cursor moves. A widest label of 300 and
// value of 120 give 700 + 300 + 24 + 120 = 1144, and render shifts by 44.
float LevelSelectMenu::panelValueRight() const
{
    float widestValue = 0.0f;
    for (const auto& [id, record] : data_.records) {
        widestValue = std::max(widestValue, textWidth(int64ToString(record.score), 2, 40.0f));
        int64_t threshold = 0;
        int32_t grade = gradeNone;
        if (nextRankThreshold(id, record.score, threshold, grade))
            widestValue = std::max(widestValue, textWidth(int64ToString(threshold), 2, 40.0f));
    }
    const float widestLabel = std::max(textWidth(getText(kYourScoreText), 2, 40.0f), textWidth(getText(kNextRankText), 2, 40.0f));
    return std::max(kPanelValueRight, kPanelAt.x + widestLabel + kPanelValueGap + widestValue);
}

void LevelSelectMenu::drawCell(SpriteBatch& batch, Vec2 position, int world, int level, float alpha) const
{
    const std::string id = levelEntries.levelId(world, level);
    const bool        selected = world == cursorWorld_ && level == cursorLevel_;
    const bool        locked = !data_.isUnlocked(id);
    const int         art = (levelsBefore(world) + level) % 4;
    const auto        record = data_.records.find(id);
    const int32_t     grade = record == data_.records.end() ? gradeNone : record->second.rank;

    // The growth is fast at first: half pop gives 1 + 0.2 * 0.707 = 1.14, full pop 1.2. A cell
    // that loses the cursor is back at 1 at once.
    float scale = selected ? 1.0f + kCursorGrowth * std::sin(cursorPop_ * kPi / 2.0f) : 1.0f;
    float lockScale = 1.0f, lockAlpha = 1.0f, badgeAlpha = 1.0f, badgeScale = 1.0f;
    float b = alpha;
    if (const LevelSelectEvent* event = head()) {
        // Pause and rebuild events carry 0, 0, which is also a real cell, so each effect checks
        // the kind too.
        const bool here = event->world == world && event->level == level;
        if (event->kind == LevelSelectEvent::unlock && here) {
            // The doubling brings u to 1 at 0.5 s, which is kUnlockSeconds. The lock's scale goes
            // from 1 to 1.75 at the middle and to 0 at the end, and the fade fills the second
            // half.
            const float u = std::min(2.0f * event->elapsed, 1.0f);
            lockScale = std::sin(u * kPi) * 1.25f + (1.0f - u);
            lockAlpha = 1.0f - inverseLerp(u, 0.5f, 1.0f);
        }
        if ((event->kind == LevelSelectEvent::completed || event->kind == LevelSelectEvent::improved) && here) {
            // The badge is fully opaque at 0.3 s, half the stamp, and shrinks from four times its
            // size as the eased value rises.
            const float u = std::min(event->elapsed / kStampSeconds, 1.0f);
            badgeAlpha = std::min(2.0f * u, 1.0f);
            badgeScale = 4.0f - 3.0f * easeOvershoot(u, 0.4f);
        }
        if (event->kind == LevelSelectEvent::start) {
            // v reaches 1.5 at 0.8 s. The chosen cell swells by up to 10 % and is back by 0.32 s
            // (v 0.6); the others fade from about 0.13 to 0.43 s (v 0.25 to 0.8).
            const float v = 1.5f * std::min(event->elapsed / kStartSeconds, 1.0f);
            if (here) {
                scale *= 1.0f + kStartPulse * std::sin(inverseLerp(v, 0.0f, 0.6f) * kPi);
            } else {
                b *= 1.0f - inverseLerp(v, 0.25f, 0.8f);
            }
        }
    }

    const TextureRegion* border = menuRegion("levelselect_border_" + std::to_string(art));
    const TextureRegion* fill = menuRegion("levelselect_fill_" + std::to_string(art));
    const TextureRegion* thumb = menuRegion("levelselect_thumb_" + id);
    const TextureRegion* lock = menuRegion("levelselect_locked");
    const Vec2           centre{0.0f, 0.0f};
    const Vec2           unit{1.0f, 1.0f};

    // Until popTransform, coordinates are relative to the cell's centre and scale with it. An
    // early return in between would leave the transform on the batch.
    batch.pushTransform();
    batch.transform(position, 0.0f, {scale, scale});
    if (selected && fill && border) {
        // A coloured drop shadow.
        batch.drawRegionAt(*fill, kCellShadow - Vec2{border->width / 2.0f, border->height / 2.0f},
                           worldColour(cursorWorld_, "level_select_fg", b));
    }
    // The draw order makes the layers: the dark fill covers the thumbnail but not the border. It
    // shares lockAlpha with the lock, so the picture clears as the lock fades.
    if (thumb) batch.drawRegionCentred(*thumb, centre, 0.0f, unit, whiteAlpha(b));
    if (locked && fill)
        batch.drawRegionCentred(*fill, centre, 0.0f, unit, paletteColour("screen_overlay_dark", kVeilAlpha * lockAlpha * b));
    if (border) batch.drawRegionCentred(*border, centre, 0.0f, unit, whiteAlpha(b));
    if (locked) {
        if (lock) batch.drawRegionCentred(*lock, centre, 0.0f, {lockScale, lockScale}, whiteAlpha(b * lockAlpha));
    } else {
        // Label and grade belong to open cells, so they appear once the unlock event has ended and
        // the held copy is updated.
        const std::string label = levelEntries.levelTitleKey(world, level);
        if (!label.empty()) {
            drawText(&batch, label, {3.0f, 3.0f}, 3, 64.0f, kTextCentre | kTextMiddle,
                     worldColour(world, "level_select_fg", b));
            drawText(&batch, label, centre, 3, 64.0f, kTextCentre | kTextMiddle, whiteAlpha(b));
        }
        if (grade != gradeNone) {
            const TextureRegion badge = levelRankKey(grade, kRankSize64);
            if (badge.textureId != 0)
                batch.drawRegion(badge, Rect::centredSquare(kCellBadgeAt, kCellBadgeSide * badgeScale),
                                 whiteAlpha(b * badgeAlpha));
        }
    }
    batch.popTransform();
}

// With a null menu a failed start shows no message; on success the menu is not touched.
void startLevel(LevelSelectMenu* menu, int world, int level)
{
    if (beginLevelRun(levelEntries.levelId(world, level))) return;
    // Said on screen, not only in the log: the player would see nothing happen.
    if (menu) pushLevelUnreadableNotice(menu->owner(), levelEntries.levelName(world, level));
}
