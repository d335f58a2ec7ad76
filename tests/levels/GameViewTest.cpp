// The game view: it runs the world at 60 Hz, retries a lost level while lives
// last, stops at game over, and reports a win once.

#include <gtest/gtest.h>

#include "game/enemies/Enemy.h"
#include "game/input/ActivePad.h"
#include "game/save/SaveData.h"
#include "game/world/LevelResult.h"
#include "game/screens/GameView.h"
#include "game/world/Entity.h"
#include "game/world/HitImpact.h"
#include "tests/levels/LevelFixture.h"

using namespace level_test;

namespace {

bool focused() { return true; }

struct Focus {
    Focus() { setWindowFocusHook(focused); }
    ~Focus() { setWindowFocusHook(nullptr); }
};

} // namespace

TEST(GameView, LostLevelsAreRetriedWhileLivesLastThenTheGameIsOver)
{
    StoreScope store;
    Focus      focus;
    testing::internal::CaptureStderr();
    GameView view(loadLevelData(levelFilePath("no_such_level")), RunState());
    EXPECT_EQ(view.id(), "v_game");
    GameWorld* first = view.world();
    for (int i = 0; i < 60 * 40 && !view.isOver(); ++i) view.update(kStep);
    testing::internal::GetCapturedStderr();
    EXPECT_NE(view.world(), first);
    EXPECT_EQ(view.retries(), 5);
    EXPECT_TRUE(view.isOver());
    EXPECT_EQ(view.world()->livesLeft(), 0);
    EXPECT_FALSE(view.world()->runState().firstAttempt);
}

TEST(GameView, TheSampleLevelRunsAndItsMusicIsTheWorlds)
{
    StoreScope store;
    Focus      focus;
    GameView   view(loadLevelData(levelFilePath("1_1")), RunState());
    for (int i = 0; i < 10; ++i) view.update(kStep);
    EXPECT_EQ(view.world()->frameCount(), 10);
    MusicState music;
    view.getMusic(music);
    EXPECT_EQ(music.track, "World01");
    EXPECT_EQ(view.retries(), 0);
}

TEST(GameView, AWonLevelIsGradedAndKeptAsTheLevelsRecord)
{
    StoreScope store;
    Focus      focus;
    seedRandomWith(7);
    currentSaveData() = SaveData();
    GameView view(loadLevelData(levelFilePath("1_1")), RunState());
    view.world()->setInputSource([] {
        GameInput in;
        in.moveX = 1;
        return in;
    });
    for (int i = 0; i < 3000 && !view.isWon(); ++i) {
        for (Entity* e : view.world()->entitiesOfKind(kCategoryEnemy)) {
            DamageInfo info;
            if (static_cast<Enemy*>(e)->isActiveState()) applyHitTo(nullptr, *e, info, 1000);
        }
        testing::internal::CaptureStdout();
        view.update(kStep);
        const std::string said = testing::internal::GetCapturedStdout();
        if (view.isWon()) EXPECT_NE(said.find("Level 1_1 won: score"), std::string::npos) << said;
    }
    ASSERT_TRUE(view.isWon());
    const LevelResult result = computeLevelResult(*view.world());
    ASSERT_TRUE(currentSaveData().hasLevelRecord("1_1"));
    const LevelRecord record = currentSaveData().levelRecord("1_1");
    EXPECT_TRUE(record.complete);
    EXPECT_EQ(record.score, result.finalScore);
    EXPECT_EQ(record.rank, result.grade);
    EXPECT_NE(record.rank, gradeNone);
    EXPECT_EQ(record.perfectCombo, result.perfectStages);
    currentSaveData() = SaveData();
}
