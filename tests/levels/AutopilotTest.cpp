// Headless playthroughs: the campaign autopilot (tools/autopilot) plays each
// level of the campaign through the world's input hook, with a fixed random
// seed, and must win it within the run's lives. It confirms the views that
// open over the level (the tutorial pages and the ability views; the world
// stands still under them, as it does in the game). After a loss it retries
// with the world's retry run state while lives last.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "game/level/Hud.h"
#include "game/level/LevelList.h"
#include "game/level/LevelResult.h"
#include "game/player/Player.h"
#include "game/player/SkillNames.h"
#include "game/screens/SkillListMenu.h"
#include "game/world/TutorialAbility.h"
#include "game/world/Zone.h"
#include "tests/levels/LevelFixture.h"
#include "tools/autopilot/Playthrough.h"

using namespace level_test;
using autopilot::bandMeetsBox;
using autopilot::PlayHooks;
using autopilot::Playthrough;

namespace {

// Plays the level until it is won or the lives are gone, at most maxSteps a
// try; the save data starts new, or as from.
Playthrough playLevel(const std::string& id, const SaveData* from = nullptr, int maxSteps = 60 * 60 * 4,
                      const PlayHooks& hooks = {})
{
    autopilot::PlayOptions options;
    options.save           = from;
    options.maxStepsPerTry = maxSteps;
    options.hooks          = hooks;
    return autopilot::playLevel(loadLevelData(levelFilePath(id)), options);
}

} // namespace

// The band test that keeps the autopilot out of beams: a box meets a beam's
// band only where the band really runs, not merely inside its bounding box.
TEST(AutopilotBeams, ABoxMeetsOnlyTheBandItCrosses)
{
    const Vec2 right(1.0f, 0.0f), down(0.0f, 1.0f);
    const Vec2 diagonal = Vec2(1.0f, 1.0f).normalized();
    struct Case {
        const char* what;
        Vec2        direction;
        Rect        box;
        bool        meets;
    } cases[] = {
        {"level beam through the box", right, Rect(200.0f, -30.0f, 36.0f, 72.0f), true},
        {"box behind the origin", right, Rect(-80.0f, -30.0f, 36.0f, 72.0f), false},
        {"box beyond the end", right, Rect(520.0f, -30.0f, 36.0f, 72.0f), false},
        {"box above a level beam", right, Rect(200.0f, -100.0f, 36.0f, 72.0f), false},
        {"box grazing the band's edge", right, Rect(200.0f, 18.0f, 36.0f, 72.0f), true},
        {"box beside a falling beam", down, Rect(24.0f, 100.0f, 36.0f, 72.0f), false},
        {"box under a falling beam", down, Rect(-18.0f, 100.0f, 36.0f, 72.0f), true},
        {"box on a slanting beam", diagonal, Rect(180.0f, 180.0f, 36.0f, 72.0f), true},
        {"box off a slanting beam, inside its bounds", diagonal, Rect(250.0f, 20.0f, 36.0f, 72.0f), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bandMeetsBox(Vec2(), c.direction, 500.0f, 20.0f, c.box), c.meets) << c.what;
}

class Campaign : public testing::TestWithParam<std::string> {};

TEST_P(Campaign, TheAutopilotWinsTheLevel)
{
    StoreScope        store;
    const std::string id = GetParam();
    const Playthrough run = playLevel(id);
    ASSERT_TRUE(run.won) << id << " not won in " << run.attempts << " attempts, " << run.steps << " steps";
    std::printf("%s: won at attempt %d, %.1f s, score %lld, grade %s\n", id.c_str(), run.attempts,
                run.result.frames / 60.0, static_cast<long long>(run.result.finalScore), rankText(run.result.grade).c_str());
    // The level's row is set from this run: it grades C or better, and its
    // par lies above the run's time.
    const LevelScoreData row = findLevelScoreData(id);
    EXPECT_LE(run.result.grade, gradeC) << id << ": score " << run.result.finalScore << " grades "
                                        << rankText(run.result.grade) << ", below C (" << row.thresholds[3] << ")";
    EXPECT_LE(run.result.frames, row.parFrames) << id << ": " << run.result.frames / 60.0 << " s, over the par of "
                                                << row.parFrames / 60.0 << " s";
}

// Every level of the campaign.
INSTANTIATE_TEST_SUITE_P(Levels, Campaign, testing::ValuesIn(levelIdsInPlayOrder()),
                         [](const testing::TestParamInfo<std::string>& info) { return "L" + info.param; });

// The tutorial finishes with tips off too: its tip waits pass at once.
TEST(Campaign, TheTutorialFinishesWithTipsOff)
{
    StoreScope  store;
    TipsSetting tips(false);
    EXPECT_TRUE(playLevel("0_tutorial").won);
}

// On its way the tutorial opens the page of each skill it teaches, and each
// is confirmed.
TEST(Campaign, TheTutorialOpensTheSkillPagesOfWhatItTeaches)
{
    StoreScope store;
    ASSERT_TRUE(playLevel("0_tutorial").won);
    for (const char* page : {"basic_movement", "punch", "shoot", "dash_enemies"})
        EXPECT_TRUE(currentSaveData().hasSeenTutorialView(page)) << page;
}

namespace {

// The tutorial's drop lesson done at one place: once the double-jump lesson is
// done and the player is back on its feet, it is put down on the one-way shelf
// at x (as a player arrives there from wherever it climbed) and drops through
// at once, whatever the tips show; the drop counts when its tip is done
// before the player has landed below.
class ShelfDrop {
public:
    explicit ShelfDrop(float x) : x_(x) {}

    PlayHooks hooks()
    {
        PlayHooks h;
        h.afterStep = [this](GameWorld& world) { afterStep(world); };
        h.input     = [this](GameWorld&, GameInput& in) {
            if (phase_ != Phase::placed) return false;
            in.moveY = 1;
            in.jump  = buttonPressed;
            phase_   = Phase::dropping;
            return true;
        };
        return h;
    }
    bool placed() const { return phase_ != Phase::waiting; }
    bool counted() const { return counted_; }

private:
    enum class Phase { waiting, placed, dropping, done };

    void afterStep(GameWorld& world)
    {
        Player*      player = world.player();
        const Solid* shelf  = findSolid(world, "shelf");
        if (!player || !shelf) return;
        if (phase_ == Phase::waiting) {
            hoverJumpDone_ = hoverJumpDone_ || world.tip(kTutorialHoverJump).done;
            if (!hoverJumpDone_ || !player->isOnGround()) return;
            player->position = Vec2(x_, shelf->rect().y - player->height / 2.0f - 0.01f);
            player->velocity = Vec2();
            phase_           = Phase::placed;
        } else if (phase_ == Phase::dropping) {
            counted_ = counted_ || world.tip(kTutorialFallThru).done;
            if (player->isOnGround() && player->collisionBox().y > shelf->rect().bottom()) phase_ = Phase::done;
        }
    }

    float x_;
    Phase phase_         = Phase::waiting;
    bool  hoverJumpDone_ = false;
    bool  counted_       = false;
};

} // namespace

// Wherever on the high shelf a player drops through, the drop lesson counts
// and the tutorial goes on to its end.
TEST(Campaign, TheTutorialsDropCountsFromAnywhereOnTheShelf)
{
    StoreScope      store;
    const LevelData data   = loadLevelData(levelFilePath("0_tutorial"));
    const PropertyMap* shelf = nullptr;
    for (const PropertyMap& solid : data.solids)
        if (solid.getString("name", "") == "shelf") shelf = &solid;
    ASSERT_NE(shelf, nullptr);
    const float left  = float(shelf->getInt("x", 0));
    const float right = left + float(shelf->getInt("w", 0));
    const float half  = kPlayerWidth / 2.0f; // the box stays wholly on the shelf
    for (const float x : {left + half, left + (right - left) / 3.0f, right - (right - left) / 3.0f, right - half}) {
        SCOPED_TRACE("drop at x " + std::to_string(int(x)));
        ShelfDrop         drop(x);
        const Playthrough run = playLevel("0_tutorial", nullptr, 60 * 60 * 4, drop.hooks());
        EXPECT_TRUE(drop.placed());
        EXPECT_TRUE(drop.counted()) << "the drop did not do the lesson";
        EXPECT_TRUE(run.won);
    }
}

// Every checkpoint of the campaign is reached on the way, with the banner, and
// a retry from then on starts in its stage, at that stage's own spawn.
TEST(Campaign, EveryCheckpointIsReachedAndARetryStartsInItsStage)
{
    StoreScope store;
    for (const std::string& id : levelIdsInPlayOrder()) {
        const LevelData data = loadLevelData(levelFilePath(id));
        bool            hasCheckpoint = false;
        for (const PropertyMap& entity : data.entities) hasCheckpoint |= entity.getString("type", "") == "checkpoint";
        if (!hasCheckpoint) continue;
        SCOPED_TRACE(id);
        std::string          startStage;
        std::optional<RunState> retry;
        bool                 banner = false;
        PlayHooks            hooks;
        hooks.afterStep = [&](GameWorld& world) {
            if (startStage.empty()) startStage = world.checkpointState().stageName;
            if (retry || world.checkpointState().stageName == startStage) return;
            retry  = world.retryRunState();
            banner = world.hud().isCheckpointShown();
        };
        const Playthrough run = playLevel(id, nullptr, 60 * 60 * 4, hooks);
        EXPECT_TRUE(run.won);
        ASSERT_TRUE(retry.has_value()) << "no checkpoint was reached";
        EXPECT_TRUE(banner);
        EXPECT_NE(retry->stageName, startStage);
        Reports         reports;
        const GameWorld again(data, *retry, true, &reports);
        ASSERT_NE(again.currentStage(), nullptr);
        EXPECT_EQ(again.currentStage()->name, retry->stageName);
        ASSERT_NE(again.player(), nullptr);
        EXPECT_TRUE(again.currentStage()->rect().containsRect(again.player()->collisionBox()));
    }
}

// A player's run through the whole campaign, the save data going on from
// level to level: at its end every skill of the pause menu's skill list is
// unlocked.
TEST(Campaign, AFullRunUnlocksEverySkillOfTheSkillList)
{
    StoreScope store;
    SaveData   save;
    for (const std::string& id : levelIdsInPlayOrder()) {
        ASSERT_TRUE(playLevel(id, &save).won) << id;
        save = currentSaveData();
    }
    currentSaveData() = save;
    SkillListMenu list;
    for (size_t i = 0; i < std::size(kSkillList); ++i) {
        EXPECT_TRUE(isSkillAvailable(save, kSkillList[i])) << kSkillList[i];
        EXPECT_TRUE(list.items()[i].enabled) << kSkillList[i] << " stays locked in the skill list";
    }
}
