// The game view: it runs the world at 60 Hz, opens the lose or game-over
// screen for a lost level, and keeps a win once as the level's record and
// checks the achievements of it.

#include <gtest/gtest.h>

#include "engine/app/ViewStack.h"
#include "game/enemies/Enemy.h"
#include "game/input/ActivePad.h"
#include "game/online/Achievements.h"
#include "game/online/SteamServices.h"
#include "game/save/SaveData.h"
#include "game/level/LevelResult.h"
#include "game/screens/GameView.h"
#include "game/world/Entity.h"
#include "game/world/HitImpact.h"
#include "game/level/LevelList.h"
#include "tests/levels/LevelFixture.h"
#include "tests/support/TestSupport.h"

using namespace level_test;

namespace {

bool focused() { return true; }

// The focus hook is process-wide, so the destructor takes it out again and later tests don't
// inherit a window that always reports focus.
struct Focus {
    Focus() { setWindowFocusHook(focused); }
    ~Focus() { setWindowFocusHook(nullptr); }
};

} // namespace

TEST(GameView, LostLevelsOpenTheLoseScreenWhileLivesLastElseTheGameOver)
{
    StoreScope store;
    Focus      focus;
    // Three lives must lead to "v_gamelose" and none to "v_gameover"; nothing else differs between
    // the two passes.
    for (const int lives : {3, 0}) {
        SCOPED_TRACE(lives);
        testing::internal::CaptureStderr();
        ViewStack views(new AppView("v_mainmenu"));
        RunState  run;
        run.lives = lives;
        auto* view = new GameView(loadLevelData(levelFilePath("no_such_level")), run);
        views.push(view);
        // Stops at the first update that puts another view on top, or after 600 updates, ten
        // seconds at 60 Hz, so a level that never ends fails the checks below instead of hanging.
        for (int i = 0; i < 60 * 10 && views.top() == view; ++i) views.update(kStep);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(views.top()->id(), lives > 0 ? "v_gamelose" : "v_gameover");
        // The main menu, the game view and the one screen opened over it make three; a loss
        // handled twice would give four.
        EXPECT_EQ(views.size(), 3u) << "one screen over the game";
    }
}

TEST(GameView, TheSampleLevelRunsAndItsMusicIsTheWorlds)
{
    StoreScope store;
    Focus      focus;
    GameView   view(loadLevelData(levelFilePath("1_1")), RunState());
    for (int i = 0; i < 10; ++i) view.update(kStep);
    // One update of kStep advances the world by exactly one frame, so ten updates give frame 10.
    EXPECT_EQ(view.world()->frameCount(), 10);
    MusicState music;
    view.getMusic(music);
    EXPECT_EQ(music.track, "World01");
}

TEST(GameView, AWonLevelIsGradedKeptAsTheLevelsRecordAndChecksTheAchievements)
{
    StoreScope store;
    Focus      focus;
    seedRandomWith(7);
    currentSaveData() = SaveData();
    // The tutorial counts as complete beforehand, because this run wins only 1_1 while the award
    // checked at the end is the tutorial's.
    currentSaveData().submitLevelRecord("0_tutorial", LevelRecord::withValues(1000, gradeB, 3000, {true}, true, ""));
    // The store platform in a folder of its own, its stats delivered.
    testing_support::TempDir   home;
    testing_support::ScopedEnv dataHome("XDG_DATA_HOME", home.path());
    // The award flags are global; cleared here, a set flag at the end can only come from this run.
    achievementsAwarded.clear();
    levelEntries.build(); // the achievements' worlds
    initSteam();
    runSteamCallbacks();
    GameView view(loadLevelData(levelFilePath("1_1")), RunState());
    // The player just holds right for the whole run; the loop below does the fighting.
    view.world()->setInputSource([] {
        GameInput in;
        in.moveX = 1;
        return in;
    });
    for (int i = 0; i < 3000 && !view.isWon(); ++i) {
        // Hits every active enemy for 1000 before each update, so no fight holds the player up for
        // long; enemies not in an active state are left alone until they are.
        for (Entity* e : view.world()->entitiesOfKind(kCategoryEnemy)) {
            DamageInfo info;
            if (static_cast<Enemy*>(e)->isActiveState()) applyHitTo(nullptr, *e, info, 1000);
        }
        view.update(kStep);
    }
    ASSERT_TRUE(view.isWon());
    // Graded afresh from the finished world, to compare with what the view stored on its own when
    // the level was won.
    const LevelResult result = computeLevelResult(*view.world());
    ASSERT_TRUE(currentSaveData().hasLevelRecord("1_1"));
    const LevelRecord record = currentSaveData().levelRecord("1_1");
    EXPECT_TRUE(record.complete);
    EXPECT_EQ(record.score, result.finalScore);
    EXPECT_EQ(record.rank, result.grade);
    EXPECT_NE(record.rank, gradeNone);
    EXPECT_EQ(record.perfectCombo, result.perfectStages);
    EXPECT_TRUE(achievementsAwarded[0]) << "the progress check of the win unlocks the tutorial's achievement";
    // Shut down while the temporary data folder and its environment variable still exist, as both
    // go at the end of the scope.
    shutdownSteam();
    achievementsAwarded.clear();
    currentSaveData() = SaveData();
}
