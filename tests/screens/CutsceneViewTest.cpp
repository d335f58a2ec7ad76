// The cutscene scene on a view stack, driven by a test rig whose events come at
// known times: holds and their prompt, "end" then confirm, the skip of replays,
// the intro's flag, transitions, shakes, the music index, and the scenes whose
// skeleton or animation is missing.

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetStore.h"
#include "game/save/SaveData.h"
#include "game/screens/CutsceneView.h"
#include "platform/skeleton/SkeletonJson.h"
#include "tests/screens/StoryViewHarness.h"

using namespace screens_test;

namespace {

// One bone turning over two seconds, and the events the tests look for.
constexpr const char* kRigJson = R"({
  "bones": [{"name": "root"}],
  "events": {"wait": {}, "end": {}, "music": {"int": 0}, "sfx": {"string": ""},
             "screenshake": {"string": "normal"}, "transition": {}, "other": {}},
  "animations": {"ANIMATION": {
    "bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 2.0, "angle": 90}]}},
    "events": [
      {"time": 0.1, "name": "music", "int": 2},
      {"time": 0.2, "name": "screenshake", "string": "bump"},
      {"time": 0.25, "name": "other"},
      {"time": 0.3, "name": "wait"},
      {"time": 0.5, "name": "transition"},
      {"time": 0.8, "name": "transition"},
      {"time": 1.0, "name": "sfx", "string": "intro/whoosh"},
      {"time": 1.1, "name": "screenshake", "string": "big"},
      {"time": 1.2, "name": "screenshake", "string": "wobble"},
      {"time": 1.5, "name": "end"}
    ]}}
})";

// Puts the wanted name in place of the nine letters ANIMATION in the rig's text and parses the
// result. The search is case-sensitive, so the "animations" key before it is not hit. A name other
// than kCutsceneAnimation gives a skeleton that loads well but lacks the scene's animation.
std::unique_ptr<skel::SkeletonData> readRig(const std::string& animationName)
{
    std::string json = kRigJson;
    json.replace(json.find("ANIMATION"), 9, animationName);
    RegionAttachmentLoader loader("/test/rig");
    skel::SkeletonJson     reader(loader);
    auto                   data = reader.readSkeletonData(json, "rig");
    EXPECT_TRUE(data) << reader.error();
    return data;
}

// The fixture owns the rig and the save. The scenes only borrow the rig by pointer, so it has to
// outlive the stacks, which are locals of the test bodies and are gone before TearDown runs.
class CutsceneViewTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        setCurrentSaveData(&save);
        rig = readRig(kCutsceneAnimation);
    }
    void TearDown() override
    {
        // The global pointer is cleared while the save member still exists, so nothing run later
        // can reach a destroyed save through it.
        setCurrentSaveData(nullptr);
        ScreensTest::TearDown();
    }

    CutsceneView* scene(const char* name, bool skippable)
    {
        return new CutsceneView(name, skippable, rig.get());
    }
    static float animationTime(const CutsceneView& view)
    {
        // The view hands out its skeleton as const, while trackTime is called on a non-const one.
        // The cast serves a plain read.
        return const_cast<SkeletonAnimation*>(view.skeleton())->trackTime(0);
    }
    // Steps until the animation has passed the time (holds are confirmed on the way).
    static void playTo(StoryStack& stack, CutsceneView& view, float seconds)
    {
        // Passing waiting() as the confirm releases a hold in the step after it began. The 600
        // steps keep a stuck animation from hanging the test. Ask for times below the end event at
        // 1.5 s: confirming that hold closes the scene, and this loop would go on reading the
        // view.
        for (int i = 0; i < 600 && animationTime(view) < seconds; ++i) stack.step(view.waiting());
    }

    SaveData                            save;
    std::unique_ptr<skel::SkeletonData> rig;
};

TEST_F(CutsceneViewTest, TheFirstPoseStandsAtOnceAndTheMusicFollowsTheName)
{
    StoryStack stack(scene("postboss2", false));
    auto&      view = *static_cast<CutsceneView*>(stack.top());
    EXPECT_EQ(view.id(), "v_cutscene");
    ASSERT_NE(view.skeleton(), nullptr);
    EXPECT_EQ(view.skeleton()->currentAnimationName(0), kCutsceneAnimation);
    stack.step();
    EXPECT_TRUE(stack.lastMusic().cutscene);
    EXPECT_EQ(stack.lastMusic().track, "3_postboss2");

    // The names are matched exactly: "Outro" with a capital and the unknown "postboss4" both give
    // an empty track instead of a near match.
    const struct {
        const char* name;
        const char* key;
    } cases[] = {{"intro", "1_intro"},         {"postboss1", "2_postboss1"}, {"postboss3", "4_postboss3"},
                 {"outro", "5_outro"},         {"Outro", ""},                {"postboss4", ""}};
    for (const auto& c : cases) {
        MusicState music;
        // A view that stands on no stack and is never stepped already knows its track, so the
        // music depends on the name alone.
        CutsceneView(c.name, false, rig.get()).getMusic(music);
        EXPECT_EQ(music.track, c.key) << c.name;
    }
}

TEST_F(CutsceneViewTest, AMusicEventReachesTheAudioInTheSameStep)
{
    StoryStack stack(scene("intro", false));
    auto&      view = *static_cast<CutsceneView*>(stack.top());
    while (view.musicIndex() == 0 && animationTime(view) < 0.5f) stack.step();
    // The loop above stops in the very step in which the index changes, so the next check fails if
    // the stack asks for the music before the view has handled its events. The 0.5 s limit ends
    // the loop if the event at 0.1 s is lost.
    EXPECT_EQ(view.musicIndex(), 2);
    EXPECT_EQ(stack.lastMusic().index, 2);
    EXPECT_EQ(stack.lastMusic().track, "1_intro");
}

TEST_F(CutsceneViewTest, AWaitHoldsThePictureUntilConfirmWhichStopsTheShake)
{
    StoryStack stack(scene("postboss1", false));
    auto&      view = *static_cast<CutsceneView*>(stack.top());
    while (!view.waiting()) stack.step();
    EXPECT_GE(animationTime(view), 0.3f);
    EXPECT_FALSE(view.endAfterWait());
    EXPECT_TRUE(view.shaking()) << "the bump of 0.2 s";
    EXPECT_FLOAT_EQ(view.waitTime(), kStep) << "counted in the step the event came";
    // Two seconds of steps without a confirm must leave this time unchanged.
    const float held = animationTime(view);
    stack.steps(120);
    EXPECT_FLOAT_EQ(animationTime(view), held);
    EXPECT_TRUE(view.waiting());
    // One confirm releases the hold and also ends the shake that began at 0.2 s, with its offset
    // back at zero. Movement is checked only after one more step.
    stack.step(true);
    EXPECT_FALSE(view.waiting());
    EXPECT_FALSE(view.shaking());
    EXPECT_EQ(view.shake().offsets[0], Vec2());
    EXPECT_EQ(view.waitTime(), 0.0f);
    stack.step();
    EXPECT_GT(animationTime(view), held) << "playing on from where it stood";
}

TEST_F(CutsceneViewTest, ABumpComesToRestAtItsTwelfthFrameAndStaysThere)
{
    // No step in this test confirms. The hold at 0.3 s begins about six frames into the shake, and
    // a confirm there would stop the shake before it had decayed.
    StoryStack stack(scene("postboss1", false));
    auto&      view = *static_cast<CutsceneView*>(stack.top());
    while (!view.shaking()) stack.step();
    EXPECT_EQ(view.shake().frame, 1) << "the event's own step shook once";
    EXPECT_EQ(view.shake().preset.decayEnd, kShakeBump.decayEnd);
    // Frames 1 to 11 must each have an offset. The loop leaves at frame 12 with the offset of the
    // step before still standing.
    while (view.shake().frame < 12) {
        EXPECT_GT(view.shake().offsets[0].length(), 0.0f) << view.shake().frame;
        stack.step();
    }
    stack.step(); // frame 12 picks again: at rest
    EXPECT_EQ(view.shake().offsets[0], Vec2());
    stack.steps(30);
    // At rest is not the same as over: the shake still counts as active, but its offset stays
    // zero.
    EXPECT_TRUE(view.shaking());
    EXPECT_EQ(view.shake().offsets[0], Vec2());
}

TEST_F(CutsceneViewTest, ATransitionRestartsWhenAnotherComes)
{
    StoryStack stack(scene("postboss1", false));
    auto&      view = *static_cast<CutsceneView*>(stack.top());
    // The hold at 0.3 s lies on the way and is confirmed by playTo.
    playTo(stack, view, 0.5f);
    ASSERT_TRUE(view.transitionActive());
    playTo(stack, view, 0.79f);
    // The first transition began at 0.5 s, so near 0.79 s it is about 0.29 s old and still running
    // when the second one comes.
    EXPECT_GT(view.transitionTime(), 0.25f);
    playTo(stack, view, 0.8f);
    EXPECT_TRUE(view.transitionActive());
    EXPECT_LT(view.transitionTime(), 0.05f) << "restarted from 0";
    // The end hold at 1.5 s falls within these 60 steps, when the second transition is about 0.7 s
    // old. It has to run on to its full 0.8 s although the animation stands still, and its time
    // then stays at that value.
    stack.steps(60);
    EXPECT_FALSE(view.transitionActive());
    EXPECT_FLOAT_EQ(view.transitionTime(), 0.8f);
}

TEST_F(CutsceneViewTest, SoundsAndShakesFollowTheirEventStrings)
{
    StoryStack stack(scene("postboss1", false));
    auto&      view = *static_cast<CutsceneView*>(stack.top());
    playTo(stack, view, 0.95f);
    // Drops the sounds started so far, so that the next check sees only those between 0.95 and
    // 1.05 s, around the sfx event at 1.0 s.
    startedSounds();
    playTo(stack, view, 1.05f);
    EXPECT_EQ(startedSounds(), std::vector<std::string>{"cutscene/intro/whoosh"});
    playTo(stack, view, 1.15f);
    EXPECT_EQ(view.shake().preset.decayEnd, kShakeBig.decayEnd);
    // Kept to show that the unknown "wobble" at 1.2 s neither changes the preset nor starts the
    // shake anew: the frame count has to go on rising from here.
    const int frame = view.shake().frame;
    playTo(stack, view, 1.25f);
    EXPECT_EQ(view.shake().preset.decayEnd, kShakeBig.decayEnd) << "an unknown strength keeps the shake";
    EXPECT_GT(view.shake().frame, frame);
}

TEST_F(CutsceneViewTest, AnEndHoldsUntilConfirmAndOnlyTheIntroMarksTheSave)
{
    for (const char* name : {"intro", "postboss3", "outro"}) {
        SCOPED_TRACE(name);
        // A fresh save for each scene, since the flag set by the intro would otherwise still be
        // there for the scenes after it.
        SaveData fresh;
        setCurrentSaveData(&fresh);
        StoryStack stack(scene(name, false));
        auto&      view = *static_cast<CutsceneView*>(stack.top());
        // Stops just short of the end event at 1.5 s, because playTo confirms holds and would
        // close the scene itself. The loop below then steps without a confirm until the end hold
        // stands.
        playTo(stack, view, 1.49f);
        while (!view.endAfterWait()) stack.step();
        EXPECT_TRUE(view.waiting());
        stack.steps(600); // the animation has long ended; the picture holds
        ASSERT_EQ(stack.top(), &view);
        stack.step(true);
        EXPECT_EQ(stack.top()->id(), "v_below") << "ended in the confirming step";
        EXPECT_EQ(fresh.hasPlayedIntro(), std::string(name) == "intro");
    }
}

TEST_F(CutsceneViewTest, AConfirmInTheStepOfTheEndEndsAtOnce)
{
    StoryStack stack(scene("postboss1", false));
    auto&      view = *static_cast<CutsceneView*>(stack.top());
    // From 1.45 s on every step confirms, so one of them is the step of the end event. The loop
    // compares the top before it reads the view's time, since the view is off the stack once the
    // scene has ended.
    playTo(stack, view, 1.45f);
    while (stack.top() == &view && animationTime(view) < 1.6f) stack.step(true);
    EXPECT_EQ(stack.top()->id(), "v_below");
}

TEST_F(CutsceneViewTest, OnlyReplaysAreSkippedWithTheThirdButton)
{
    for (bool skippable : {false, true}) {
        // The hold comes at 0.3 s. With 0.1 the loop below stops while the scene still plays; with
        // 0.35 it stops early, because the view is already waiting.
        for (float at : {0.1f, 0.35f}) { // playing, and held
            SCOPED_TRACE(std::string(skippable ? "replay" : "story") + " at " + std::to_string(at));
            StoryStack stack(scene("outro", skippable));
            auto&      view = *static_cast<CutsceneView*>(stack.top());
            while (animationTime(view) < at && !view.waiting()) stack.step();
            if (at > 0.3f) {
                ASSERT_TRUE(view.waiting());
            }
            // The first argument is confirm and the second is the third button, so a held scene
            // can be left here only by the skip.
            stack.step(false, true);
            EXPECT_EQ(stack.top() != &view, skippable);
            // The view is read only in the story case, where it is still on the stack; a skipped
            // replay is gone by now.
            if (!skippable) {
                EXPECT_EQ(view.skipPromptTime(), 0.0f);
            }
        }
    }
}

TEST_F(CutsceneViewTest, AMissingSkeletonOrAnimationEndsTheSceneAtOnce)
{
    // This skeleton is valid but its one animation is called "dance", so the loop covers both no
    // skeleton at all and a skeleton without the expected animation.
    auto withoutAnimation = readRig("dance");
    for (const skel::SkeletonData* data : {static_cast<const skel::SkeletonData*>(nullptr),
                                           static_cast<const skel::SkeletonData*>(withoutAnimation.get())}) {
        SaveData fresh;
        setCurrentSaveData(&fresh);
        // Capturing starts before the view is built, because the message is expected by the time
        // the stack holds it.
        testing::internal::CaptureStderr();
        StoryStack stack(new CutsceneView("intro", false, data));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("intro"), std::string::npos) << log;
        // The scene is still on top until the first step, so it must bear being drawn with nothing
        // to show.
        stack.top()->render(batch());
        stack.step();
        EXPECT_EQ(stack.top()->id(), "v_below");
        EXPECT_TRUE(fresh.hasPlayedIntro()) << "ends as a normal end does";
    }
}

TEST_F(CutsceneViewTest, TheSceneSitsInItsFrameAndFadesInFromDark)
{
    save.setScreenshake(0); // the rig's bump would move the frame
    StoryStack stack(scene("postboss1", false));
    auto&      view = *static_cast<CutsceneView*>(stack.top());
    forgetDrawing();
    view.render(batch());
    const auto opening = fullScreenFills();
    ASSERT_FALSE(opening.empty());
    EXPECT_NEAR(opening.back().alpha, 1.0f, 0.01f) << "dark at first";
    // Eighteen steps at 60 a second are the 0.3 s after which no dark fill may be left.
    stack.steps(18);
    view.render(batch());
    EXPECT_TRUE(fullScreenFills().empty()) << "clear from 0.3 s";
    forgetDrawing();
    view.render(batch());
    // Quads wait in the batch until it is flushed; the device's draws are complete only after
    // this.
    batch().flushPending();
    // The border's nine pieces, by texture coordinates inside its region.
    const TextureRegion* border = theAssetStore->region("cutscene_border");
    ASSERT_NE(border, nullptr);
    bool found = false;
    Rect frame;
    for (const auto& draw : device().draws) {
        // Other regions can share the border's texture, so the texture alone does not pick out the
        // border; the vertices are also tested against its coordinates, with 1e-5 of room for
        // rounding.
        if (draw.call.textureUnits[0] != border->textureId) continue;
        for (const BatchVertex& v : draw.vertices) {
            if (v.u < border->uLeft - 1e-5f || v.u > border->uRight + 1e-5f || v.v < border->vTop - 1e-5f ||
                v.v > border->vBottom + 1e-5f)
                continue;
            const Rect point{v.x, v.y, 0.0f, 0.0f};
            // The first point has to start the frame. United with the default Rect instead, the
            // frame could be stretched by a corner that is not the border's.
            frame = found ? Rect::united(frame, point) : point;
            found = true;
        }
    }
    ASSERT_TRUE(found);
    // The outer edges run from x 160 to 1760 and from y 116 to 916.
    EXPECT_EQ(frame, Rect(160.0f, 116.0f, 1600.0f, 800.0f));
}

// A scene whose skeleton or animation is missing ends at once with only a message, so a gap in the
// assets would pass for a very short cutscene. These are the five names that have a music track.
TEST_F(CutsceneViewTest, TheStoreHoldsEveryCutsceneWithItsAnimation)
{
    for (const char* name : {"intro", "postboss1", "postboss2", "postboss3", "outro"}) {
        const skel::SkeletonData* data = theAssetStore->skeletonData(name);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_NE(data->findAnimation(kCutsceneAnimation), nullptr) << name;
    }
}

} // namespace
