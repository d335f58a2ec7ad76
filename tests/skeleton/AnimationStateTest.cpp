// The animation state: set and add, queue timing, mixing, holding the last
// frame, tracks over tracks, and events across loop wraps.

#include <cmath>
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "platform/skeleton/AnimationState.h"
#include "tests/skeleton/SkeletonFixture.h"

using namespace skeleton_test;

namespace {

// Plays the fixture's animations on an AnimationState and compares track times, bone values and
// raised events with figures worked out by hand. A step first updates the state, which moves the
// track times and changes entries, then applies it to the skeleton. Events travel through a plain
// function listener, which finds the test's record through the state's userData. Most checks read
// the body and arm bones: "spin" turns the body 90 degrees in 1 s, and "overlay" adds 45 degrees
// to the arm's setup angle of 90.
constexpr float kTolerance = 1e-3f;

// What the listener has heard since the last reset: event keys counted by name, copies of those
// events in order, and the number of Complete notices.
struct Heard {
    std::map<std::string, int> counts;
    std::vector<skel::Event>   events;
    int                        completes = 0;
};

// A plain function has no test object to reach, so the record comes in through userData. The event
// pointer is read only for type Event; the other types return before it is touched.
void listen(skel::AnimationState& state, skel::EventType type, skel::TrackEntry*, const skel::Event* event)
{
    auto* heard = static_cast<Heard*>(state.userData);
    if (type == skel::EventType::Complete) ++heard->completes;
    if (type != skel::EventType::Event) return;
    ++heard->counts[event->data->name];
    heard->events.push_back(*event);
}

class AnimationStateTest : public ::testing::Test {
protected:
    // EventsFireOncePerPassAcrossLoopWraps also calls this by hand to start each case afresh, so
    // it has to rebuild everything a test changes except heard.
    void SetUp() override
    {
        data = readFixture();
        ASSERT_TRUE(data);
        stateData = std::make_unique<skel::AnimationStateData>(*data);
        state = std::make_unique<skel::AnimationState>(*stateData);
        skeleton = std::make_unique<skel::Skeleton>(*data);
        state->listener = &listen;
        state->userData = &heard;
    }
    // Update moves the times and apply poses the skeleton from them. Without the apply the bones
    // would still show the previous step.
    void step(float dt)
    {
        state->update(dt);
        state->apply(*skeleton);
    }
    const skel::Bone& body() const { return skeleton->bones[1]; }
    const skel::Bone& arm() const { return skeleton->bones[2]; }
    std::string currentName(int track) const
    {
        const skel::TrackEntry* e = state->current(track);
        return e ? e->animation->name() : "(none)";
    }

    // Declared in the order they are built. Members are destroyed in reverse, so the data outlives
    // the three objects made from it.
    std::unique_ptr<skel::SkeletonData>       data;
    std::unique_ptr<skel::AnimationStateData> stateData;
    std::unique_ptr<skel::AnimationState>     state;
    std::unique_ptr<skel::Skeleton>           skeleton;
    Heard                                     heard;
};

} // namespace

TEST_F(AnimationStateTest, SetReplacesAndClearsTheQueue)
{
    state->setAnimation(0, "spin", false);
    state->addAnimation(0, "move", false, 0.0f);
    state->addAnimation(0, "grow", false, 0.0f);
    EXPECT_NE(state->last(0), state->current(0));
    skel::TrackEntry* set = state->setAnimation(0, "ease", false);
    EXPECT_EQ(state->current(0), set);
    EXPECT_EQ(state->last(0), set);
    // 5 s would be long enough to run through the old queue, so "ease" still being current shows
    // that the queue is gone.
    step(5.0f);
    EXPECT_EQ(currentName(0), "ease");
    EXPECT_EQ(state->setAnimation(0, "missing", true), nullptr);
    EXPECT_EQ(currentName(0), "ease");
}

TEST_F(AnimationStateTest, AddStartsAtTheEndOfTheCurrentLoop)
{
    state->setAnimation(0, "walk", true); // 1 s loop
    step(1.3f);
    skel::TrackEntry* queued = state->addAnimation(0, "spin", false, 0.0f);
    EXPECT_FLOAT_EQ(queued->delay, 2.0f); // end of the second loop, in walk's time
    // Walk stands at 1.9 s here, short of the delay. The next step takes it to 2.1 s, so spin
    // starts with the 0.1 s left over and has turned 0.1 * 90 = 9 degrees.
    step(0.6f);
    EXPECT_EQ(currentName(0), "walk");
    step(0.2f);
    EXPECT_EQ(currentName(0), "spin");
    EXPECT_NEAR(state->current(0)->trackTime, 0.1f, kTolerance); // the overshoot carries over
    EXPECT_NEAR(body().rotation, 9.0f, kTolerance);
}

TEST_F(AnimationStateTest, AddAfterANonLoopingEntryWaitsForItsEnd)
{
    state->setAnimation(0, "spin", false);
    state->addAnimation(0, "move", false, 0.0f);
    // Move has not started yet, so this entry's delay counts from move's own start: spin ends at 1
    // s, move at 2 s, and at 2.1 s grow is 0.1 s in.
    state->addAnimation(0, "grow", true, 0.0f); // after move's whole run
    step(0.9f);
    EXPECT_EQ(currentName(0), "spin");
    step(0.2f);
    EXPECT_EQ(currentName(0), "move");
    step(1.0f);
    EXPECT_EQ(currentName(0), "grow");
    EXPECT_NEAR(state->current(0)->trackTime, 0.1f, kTolerance);
}

TEST_F(AnimationStateTest, FinishedNonLoopingEntryHoldsItsLastFrame)
{
    state->setAnimation(0, "spin", false);
    step(0.5f);
    step(3.0f);
    EXPECT_EQ(currentName(0), "spin");
    // The track time runs on past the end while the pose stays at the last key. Complete is still
    // raised only once.
    EXPECT_FLOAT_EQ(state->current(0)->trackTime, 3.5f);
    EXPECT_NEAR(body().rotation, 90.0f, kTolerance);
    EXPECT_EQ(heard.completes, 1);
}

TEST_F(AnimationStateTest, MixCrossFadesByTheMixFraction)
{
    stateData->setMix("move", "spin", 0.4f);
    state->setAnimation(0, "move", false);
    step(1.0f); // move holds x 10, y 30
    EXPECT_NEAR(body().x, 10.0f, kTolerance);
    state->setAnimation(0, "spin", false);
    // 0.2 of 0.4 s gives a weight of 0.5. Spin alone would show 0.2 * 90 = 18 degrees, so 9 are
    // seen; y loses half of the 20 that move added to its setup value of 10.
    step(0.2f); // half way through the mix
    // Only move keys translation: it fades back to setup. Only spin keys rotation:
    // it fades in from setup.
    EXPECT_NEAR(body().x, 5.0f, kTolerance);
    EXPECT_NEAR(body().y, 10.0f + 10.0f, kTolerance);
    EXPECT_NEAR(body().rotation, 0.5f * 18.0f, kTolerance);
    step(0.3f);
    EXPECT_NEAR(body().x, 0.0f, kTolerance);
    EXPECT_NEAR(body().rotation, 45.0f, kTolerance);
    // Once the mix time is over the old entry is let go; kept on, it would still take part in the
    // pose.
    EXPECT_EQ(state->current(0)->mixingFrom, nullptr);
}

TEST_F(AnimationStateTest, MixOfAPropertyBothKeyBlendsOldIntoNew)
{
    stateData->setMix("spin", "ease", 0.4f);
    state->setAnimation(0, "spin", false);
    step(1.0f);
    state->setAnimation(0, "ease", false);
    step(0.1f);
    // A second skeleton posed by "ease" alone gives the target value. After 0.1 of 0.4 s the blend
    // is a quarter of the way from spin's held 90 degrees to it.
    skel::Skeleton reference(*data);
    data->findAnimation("ease")->apply(reference, 0.1f, 1.0f, 1.0f, nullptr, true);
    const float eased = reference.bones[1].rotation;
    EXPECT_NEAR(body().rotation, 90.0f + (eased - 90.0f) * 0.25f, kTolerance);
    // Without a mix the change is immediate.
    state->setAnimation(0, "spin", false);
    // The mix was set for spin to ease only. It does not hold in the other direction, so spin
    // shows its full 45 degrees.
    step(0.5f);
    EXPECT_NEAR(body().rotation, 45.0f, kTolerance);
}

TEST_F(AnimationStateTest, UpperTrackOverlaysAndFallsBackToTheTrackBelow)
{
    state->setAnimation(0, "spin", false);
    state->setAnimation(1, "overlay", true);
    step(0.5f);
    EXPECT_NEAR(body().rotation, 45.0f, kTolerance); // track 0 still shows where track 1 keys nothing
    EXPECT_NEAR(arm().rotation, 90.0f + 45.0f, kTolerance);

    // The empty animation fades the track out: after 0.1 of 0.2 s half of the overlay's 45 degrees
    // is left, 22.5.
    state->setEmptyAnimation(1, 0.2f);
    step(0.1f);
    EXPECT_NEAR(arm().rotation, 90.0f + 22.5f, kTolerance);
    step(0.2f);
    EXPECT_NEAR(arm().rotation, 90.0f, kTolerance);
    EXPECT_EQ(state->current(1), nullptr); // the faded-out track empties itself

    state->setAnimation(1, "overlay", true);
    step(0.1f);
    EXPECT_NEAR(arm().rotation, 135.0f, kTolerance);
    // Clearing has no fade, unlike the empty animation: the arm is back at its setup angle in the
    // next step.
    state->clearTrack(1);
    step(0.1f);
    EXPECT_NEAR(arm().rotation, 90.0f, kTolerance);
    EXPECT_NEAR(body().rotation, 90.0f, kTolerance); // spin has run its 1 s and holds
}

TEST_F(AnimationStateTest, EventsFireOncePerPassAcrossLoopWraps)
{
    // walk: a 1 s loop with "step" at 0 and "hit" at 0.5.
    const struct {
        float dt;
        int   steps;
    } kCases[] = {{1.0f / 60.0f, 170}, {0.25f, 11}, {0.7f, 4}, {1.0f, 3}, {2.6f, 1}};
    for (const auto& c : kCases) {
        heard = Heard();
        SetUp();
        state->setAnimation(0, "walk", true);
        for (int i = 0; i < c.steps; ++i) step(c.dt);
        const float total = state->current(0)->trackTime;
        // The + 1 counts the first pass. For 2.6 s, "step" falls at 0, 1 and 2, and "hit" at 0.5,
        // 1.5 and 2.5, so both are heard three times.
        const int expectStep = int(std::floor(total)) + 1;
        const int expectHit = int(std::floor(total - 0.5f)) + 1;
        EXPECT_EQ(heard.counts["step"], expectStep) << "dt " << c.dt;
        EXPECT_EQ(heard.counts["hit"], expectHit) << "dt " << c.dt;
    }
}

TEST_F(AnimationStateTest, EventKeysCarryTheirValues)
{
    state->setAnimation(0, "walk", false);
    step(0.6f);
    ASSERT_EQ(heard.events.size(), 2u);
    EXPECT_EQ(heard.events[0].data->name, "step");
    const skel::Event& hit = heard.events[1];
    EXPECT_EQ(hit.intValue, 7);        // set on the key
    EXPECT_FLOAT_EQ(hit.floatValue, 1.5f); // from the event's defaults
    EXPECT_EQ(hit.stringValue, "boom");
    step(5.0f); // a finished non-looping entry raises nothing more
    EXPECT_EQ(heard.events.size(), 2u);
}

TEST_F(AnimationStateTest, QueuedEntryRaisesItsFirstKeyOnce)
{
    state->setAnimation(0, "spin", false);
    state->addAnimation(0, "walk", true, 0.0f);
    for (int i = 0; i < 90; ++i) step(1.0f / 60.0f); // 1.5 s: spin ends at 1.0
    EXPECT_EQ(currentName(0), "walk");
    // The key at time 0 must be neither lost when walk takes over from spin nor raised again in
    // the steps after it.
    EXPECT_EQ(heard.counts["step"], 1);
    EXPECT_EQ(heard.counts["hit"], 0);
}

TEST_F(AnimationStateTest, TimeScalesAndDelays)
{
    skel::TrackEntry* e = state->setAnimation(0, "spin", false);
    e->timeScale = 2.0f;
    state->timeScale = 0.5f;
    // Both scales multiply: 0.4 * 0.5 * 2 = 0.4 s, so spin has turned 36 degrees.
    step(0.4f);
    EXPECT_NEAR(e->trackTime, 0.4f, kTolerance);
    EXPECT_NEAR(body().rotation, 36.0f, kTolerance);

    // First entry of an empty track with a delay of its own poses nothing until then.
    state->timeScale = 1.0f;
    state->addAnimation(1, "overlay", true, 0.5f);
    step(0.3f);
    EXPECT_NEAR(arm().rotation, 90.0f, kTolerance);
    // 0.6 s have passed against a delay of 0.5, so the overlay is 0.1 s in.
    step(0.3f);
    EXPECT_NEAR(arm().rotation, 135.0f, kTolerance);
    EXPECT_NEAR(state->current(1)->trackTime, 0.1f, kTolerance);
}

TEST_F(AnimationStateTest, NonFiniteTimeStepsAreIgnored)
{
    skel::TrackEntry* e = state->setAnimation(0, "walk", true);
    step(0.25f);
    step(std::numeric_limits<float>::infinity());
    step(std::numeric_limits<float>::quiet_NaN());
    // A finite step times an infinite entry scale is infinite again, so the entry has to refuse
    // the product as well. Its time stays at 0.25.
    e->timeScale = std::numeric_limits<float>::infinity();
    step(0.1f);
    EXPECT_FLOAT_EQ(e->trackTime, 0.25f);
    EXPECT_EQ(heard.counts["step"], 1);
}
