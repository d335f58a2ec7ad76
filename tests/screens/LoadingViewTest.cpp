// Loading views: the atlas lists, the first-step shortcut, the swap at frame 10
// and the switch at frame 20 (each asking the frame not to catch up), frames
// that count only on top, the "Loading" text's fade, and the views a level
// start and a save's first play push.

#include <GLFW/glfw3.h>

#include "engine/app/ViewStack.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "game/level/LevelData.h"
#include "game/level/LevelList.h"
#include "game/screens/LevelSelectMenu.h"
#include "game/screens/LevelStart.h"
#include "game/screens/LoadingView.h"
#include "tests/screens/ScreensFixture.h"

using namespace screens_test;

namespace {

using Names = std::vector<std::string>;

// Takes its argument by value, so sorting leaves the caller's list as it was. The atlasesToLoad()
// checks below compare with the result because that list is expected in alphabetical order, not in
// the order talkieAtlases() gives.
Names sorted(Names names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// The world index counts from 0 while atlas names count from 1, so levelOfWorld(1) is expected to
// need "brush2", "background2" and "sceneprop2".
LevelData levelOfWorld(int world)
{
    LevelData level;
    level.name = "loading_test";
    level.properties.setInt("worldIndex", world);
    return level;
}

} // namespace

class LoadingViewTest : public GameScreensTest {
protected:
    // Only these on-demand atlases loaded.
    void residentOnly(const Names& atlases)
    {
        // Unloading has to come first: the atlases passed in are on-demand ones themselves and
        // would be dropped again if they were loaded before this line.
        theAssetStore->unloadAtlases(onDemandAtlases());
        theAssetStore->loadAtlases(atlases);
    }
    void TearDown() override
    {
        // Runs before the base class tears down, so atlases a test or its loading views left
        // resident don't stay loaded past the test.
        theAssetStore->unloadAtlases(onDemandAtlases());
        GameScreensTest::TearDown();
    }
};

TEST_F(LoadingViewTest, AtlasListsOfLevelsScenesAndTheRest)
{
    EXPECT_EQ(levelAtlases(levelOfWorld(1)), (Names{"brush2", "background2", "sceneprop2"}));
    // A scene's number is used as it stands, unlike a level's world index: "preboss3" needs the
    // atlases ending in 3. "oneliner" carries no number and needs just the shared "talkie" atlas.
    EXPECT_EQ(talkieAtlases("preboss3"), (Names{"talkie", "brush3", "background3", "sceneprop3"}));
    EXPECT_EQ(talkieAtlases("oneliner"), (Names{"talkie"}));
    EXPECT_EQ(cutsceneAtlases("postboss2"), (Names{"cutscene_postboss2"}));
    // The credits give a list holding one empty name, which is not the same as an empty list.
    EXPECT_EQ(cutsceneAtlases("credits"), (Names{""}));
    EXPECT_EQ(onDemandAtlases().size(), 5u + 1u + 12u);

    const TalkieLoadingView talkie("preboss3");
    EXPECT_EQ(talkie.atlasesToLoad(), sorted({"talkie", "brush3", "background3", "sceneprop3"}));
    // Checks membership, not the whole list. Both iterators come from separate calls, so this
    // relies on atlasesToUnload() returning a reference to one stored list.
    for (const char* cutscene : {"cutscene_intro", "cutscene_outro"})
        EXPECT_NE(std::find(talkie.atlasesToUnload().begin(), talkie.atlasesToUnload().end(), cutscene),
                  talkie.atlasesToUnload().end());
    const CutsceneLoadingView outro("outro", false);
    for (int world = 0; world < 4; ++world) {
        for (const std::string& atlas : worldAtlases(world))
            EXPECT_NE(std::find(outro.atlasesToUnload().begin(), outro.atlasesToUnload().end(), atlas),
                      outro.atlasesToUnload().end())
                << atlas;
    }
}

TEST_F(LoadingViewTest, WithEverythingInPlaceTheGameViewComesOnTheFirstStep)
{
    // World 0's atlases are all resident already, so the loading view has nothing to swap and
    // gives way on its first step instead of counting to 20.
    residentOnly(worldAtlases(0));
    views().push(createGameLoadingView(levelOfWorld(0), RunState()));
    step();
    EXPECT_EQ(views().top()->id(), "v_game");
}

TEST_F(LoadingViewTest, AnotherWorldSwapsAtFrameTenAndSwitchesAtTwenty)
{
    residentOnly(worldAtlases(0));
    // The raw pointer stays usable while the view is on the stack; after the switch at the end of
    // this test it is no longer touched.
    auto* loading = createGameLoadingView(levelOfWorld(2), RunState());
    views().push(loading);
    // Ten steps bring the count to 10, but the swap belongs to the step that starts from frame 10,
    // so the old world is still resident here and the eleventh step changes it.
    step(10);
    EXPECT_EQ(loading->frame(), 10);
    EXPECT_TRUE(theAssetStore->atlasesUnloaded(worldAtlases(2))) << "decoded ahead, not loaded before the swap";
    EXPECT_TRUE(theAssetStore->atlasesLoaded(worldAtlases(0)));
    EXPECT_FALSE(app->skipsCatchUp());
    step();
    EXPECT_TRUE(theAssetStore->atlasesLoaded(worldAtlases(2)));
    EXPECT_TRUE(theAssetStore->atlasesUnloaded(worldAtlases(0)));
    EXPECT_TRUE(app->skipsCatchUp()) << "the blocking load is not caught up";
    // An advance of zero seconds is enough to clear the request to skip catching up, so it holds
    // for one advance after the swap.
    app->advance(0.0);
    EXPECT_FALSE(app->skipsCatchUp());
    // Eleven steps have run, so nine more make 20 and the loading view is still on top; the
    // twenty-first step switches to the game.
    step(9);
    EXPECT_EQ(views().top(), loading);
    step();
    EXPECT_EQ(views().top()->id(), "v_game");
    EXPECT_TRUE(app->skipsCatchUp()) << "nor is the new world's construction at the switch";
}

// A loading view that goes before its swap (the game quits, a test pops it)
// waits for its workers; the next one loads as ever.
TEST_F(LoadingViewTest, ALoadingViewLeftBeforeItsSwapLeavesNothingBehind)
{
    residentOnly(worldAtlases(0));
    views().push(createGameLoadingView(levelOfWorld(1), RunState()));
    // Three steps are well short of the swap, so the pop must leave world 0 resident and world 1
    // unloaded.
    step(3);
    views().pop();
    EXPECT_TRUE(theAssetStore->atlasesLoaded(worldAtlases(0)));
    EXPECT_TRUE(theAssetStore->atlasesUnloaded(worldAtlases(1)));

    auto* loading = createGameLoadingView(levelOfWorld(3), RunState());
    views().push(loading);
    // Eleven steps are the fewest that include the swap, as in the test above.
    step(11);
    EXPECT_TRUE(theAssetStore->atlasesLoaded(worldAtlases(3)));
    EXPECT_TRUE(theAssetStore->atlasesUnloaded(worldAtlases(0)));
}

TEST_F(LoadingViewTest, FramesCountOnlyOnTopAndTheTextFadesInAndOut)
{
    // With no atlas resident the first-step shortcut can't apply, so the view lives long enough to
    // count its frames.
    residentOnly({});
    auto* game = createGameLoadingView(levelOfWorld(1), RunState());
    views().push(game);
    step(3);
    views().push(createTalkieLoadingView("oneliner"));
    step(5);
    EXPECT_EQ(game->frame(), 3) << "held still under the scene's loading view";

    // Renders the view alone and returns the strongest alpha among quads narrower than the
    // 1920-wide screen, which leaves out full-screen art. It returns 0 when no such quad was
    // drawn.
    auto textAlpha = [&](LoadingView* view) {
        forgetDrawing();
        view->render(batch());
        float alpha = 0.0f;
        for (const DrawnQuad& q : allQuads())
            if (q.bounds.w < 1920.0f) alpha = std::max(alpha, q.alpha);
        return alpha;
    };
    views().popTo("v_loading");
    while (views().top() != game) views().pop();
    step(5); // frames 3 to 8
    EXPECT_EQ(game->frame(), 8);
    EXPECT_NEAR(textAlpha(game), 1.0f, 0.01f);
    // Goes on past the swap to frame 18, where the text has to be wholly gone, before the switch
    // at 20.
    step(10);
    EXPECT_EQ(game->frame(), 18);
    EXPECT_EQ(textAlpha(game), 0.0f);
}

TEST_F(LoadingViewTest, ABossLevelPutsItsDialogueSceneAboveTheLevelsLoading)
{
    ASSERT_TRUE(levelFileReadable("1_boss"));
    ASSERT_TRUE(beginLevelRun("1_boss"));
    // The main menu lies at the bottom, the level's loading above it and the scene's loading on
    // top, so the scene plays first and the level's loading resumes when it is uncovered.
    ASSERT_EQ(views().size(), 3u);
    EXPECT_NE(dynamic_cast<GameLoadingView*>(views().at(1)), nullptr);
    auto* talkie = dynamic_cast<TalkieLoadingView*>(views().at(2));
    ASSERT_NE(talkie, nullptr);
    EXPECT_EQ(talkie->atlasesToLoad(), sorted({"talkie", "brush1", "background1", "sceneprop1"}));

    views().popTo("v_mainmenu");
    step();
    ASSERT_TRUE(beginLevelRun("1_1"));
    EXPECT_EQ(views().size(), 2u) << "no scene before an ordinary level";
}

TEST_F(LoadingViewTest, TheFirstPlayOfASaveGoesThroughTheIntroIntoTheTutorial)
{
    ASSERT_FALSE(app->saveData().hasPlayedIntro());
    residentOnly(worldAtlases(0));
    startFirstPlay(&titleMenus());
    EXPECT_EQ(titleMenus().top()->id(), "m_levelselect");
    EXPECT_EQ(titleMenus().transition(), nullptr) << "no slide under the intro";
    ASSERT_EQ(views().size(), 3u);
    auto* game = dynamic_cast<GameLoadingView*>(views().at(1));
    auto* intro = dynamic_cast<CutsceneLoadingView*>(views().at(2));
    ASSERT_NE(game, nullptr);
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->atlasesToLoad(), Names{"cutscene_intro"});

    // The intro plays, ends, and the tutorial's loading goes on.
    int steps = 0;
    // Enter is pressed before each step to move the intro along. The cap of 7200 steps ends the
    // loop if the game view never comes, and the check after it then fails instead of hanging. The
    // two pointers above may be stale by now, so the loop goes by the top view's id.
    while (views().top()->id() != "v_game" && steps < 60 * 120) {
        press(GLFW_KEY_ENTER);
        step();
        ++steps;
    }
    EXPECT_EQ(views().top()->id(), "v_game");
    EXPECT_TRUE(app->saveData().hasPlayedIntro());
}
