// The glue: AnimDef and its tables, the play rules, events to the delegate,
// bone setters, pose copies, drawing through the batch seam, and loading files.

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "game/tables/AnimDefs.h"
#include "tests/skeleton/SkeletonFixture.h"
#include "tests/support/TestSupport.h"

using namespace skeleton_test;

namespace {

// Checks the layer between the game's animation tables and the skeleton runtime, mostly on small
// skeletons built from JSON text. A skeleton is read through a loader that asks the registered
// region source for its images, then wrapped in a SkeletonAnimation, which plays, updates and
// draws it. PlayTest covers the rules for starting, queueing and restarting animations; DrawTest
// reads back the vertices that reach a recording device. The region source, the render device and
// the y direction are process-wide, so the helpers that set them also put them back.
constexpr float kStep = 1.0f / 60.0f; // seconds
constexpr float kAnimTolerance = 1e-3f;

// Regions by name, with the uv rectangle a test can recognise.
class FakeRegions : public SkeletonRegionSource {
public:
    // Registers itself as the process-wide source, so one of these at a time, and it has to live
    // as long as anything is read or drawn through it.
    FakeRegions() { setSkeletonRegionSource(this); }
    ~FakeRegions() override { setSkeletonRegionSource(nullptr); }

    void add(const std::string& name, int32_t texture, float uLeft, float vTop, float uRight, float vBottom)
    {
        TextureRegion r;
        r.textureId = texture;
        r.width = 64;
        r.height = 32;
        r.uLeft = uLeft;
        r.vTop = vTop;
        r.uRight = uRight;
        r.vBottom = vBottom;
        regions[name] = r;
    }
    // Copies the region's place and size into the loader's record. For an unknown name out is left
    // as it was and the result is false.
    bool lookUp(const std::string& name, AttachmentRegion& out) override
    {
        const auto it = regions.find(name);
        if (it == regions.end()) return false;
        out.uLeft = it->second.uLeft;
        out.vTop = it->second.vTop;
        out.uRight = it->second.uRight;
        out.vBottom = it->second.vBottom;
        out.width = int32_t(it->second.width);
        out.height = int32_t(it->second.height);
        return true;
    }
    // Hands out the map's own entry, not a copy, so a test can move a region after loading and
    // have the next draw see it.
    const TextureRegion* region(const std::string& name) override
    {
        const auto it = regions.find(name);
        return it == regions.end() ? nullptr : &it->second;
    }

    std::map<std::string, TextureRegion> regions;
};

// Each test reads its skeletons through a loader of its own folder name, so the
// process-wide region cache never hands one test another test's records.
std::unique_ptr<skel::SkeletonData> readWithRegions(const std::string& json, const std::string& folder)
{
    RegionAttachmentLoader loader("/test/" + folder);
    skel::SkeletonJson reader(loader);
    auto data = reader.readSkeletonData(json, folder);
    // EXPECT rather than ASSERT, since ASSERT can only be used in a function that returns nothing.
    // After a failed read the caller gets null.
    EXPECT_TRUE(data) << reader.error();
    return data;
}

// A skeleton with one bone and one animation per name; each animation rotates the
// bone over its duration.
std::string animationsJson(const std::vector<std::pair<std::string, float>>& animations)
{
    std::ostringstream out;
    out << R"({"bones":[{"name":"root"}],"events":{"ping":{}},"animations":{)";
    for (size_t i = 0; i < animations.size(); ++i) {
        if (i) out << ",";
        // Two keys, 0 degrees at the start and 90 at the end, so the angle tells how far an
        // animation has run: halfway through "land", at 0.25 s, it is 45.
        out << '"' << animations[i].first << R"(":{"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":)"
            << animations[i].second << R"(,"angle":90}]}}})";
    }
    out << "}}";
    return out.str();
}

// Keeps names and events side by side: names[i] belongs to events[i].
class Recorder : public SpriteDelegate {
public:
    void onSpriteEvent(const std::string& name, const SpriteEvent& event) override
    {
        names.push_back(name);
        events.push_back(event);
    }
    std::vector<std::string> names;
    std::vector<SpriteEvent> events;
};

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScopedYDown down(true);
        // Only some of the player's animations are here. "super" and "walk" are left out, and the
        // tests for missing names depend on that.
        data = readWithRegions(animationsJson({{"idle", 1.0f},
                                               {"land", 0.5f},
                                               {"crouch_stand", 0.5f},
                                               {"run", 0.8f},
                                               {"jump_double", 0.4f},
                                               {"fall", 0.6f},
                                               {"hitstun", 0.3f}}),
                               "play");
        anim = std::make_unique<SkeletonAnimation>(data.get());
    }
    void steps(int n)
    {
        for (int i = 0; i < n; ++i) anim->update(kStep);
    }

    // Declared before anim, so it is destroyed after it: the animation is built on a bare pointer
    // to this data.
    std::unique_ptr<skel::SkeletonData> data;
    std::unique_ptr<SkeletonAnimation>  anim;
};

} // namespace

TEST(AnimDef, QueuesAfterItsListOnlyAndExactly)
{
    const AnimDef& idle = playerAnim(PlayerAnim::Idle);
    // The match is exact: other case, a trailing space or an empty current name does not count as
    // "land".
    const struct {
        const char* current;
        bool        queues;
    } kCases[] = {{"land", true}, {"crouch_stand", true}, {"run", false}, {"", false}, {"Land", false}, {"land ", false}};
    for (const auto& c : kCases) EXPECT_EQ(idle.queuesAfter(c.current), c.queues) << c.current;

    const AnimDef none = AnimDef::initEmpty();
    EXPECT_FALSE(none.isSet());
    EXPECT_FALSE(none.loop);
    EXPECT_FLOAT_EQ(none.speed, 1.0f);
    // The empty def sets no condition at all, so it would queue behind anything, even behind no
    // animation.
    EXPECT_TRUE(none.queuesAfter("anything"));
    EXPECT_TRUE(none.queuesAfter(""));
}

TEST(AnimDef, TablesHoldEveryNameOnceWithItsFlags)
{
    std::set<std::string> names;
    std::set<std::string> looping;
    for (int i = 0; i < int(PlayerAnim::Count); ++i) {
        const AnimDef& d = kPlayerAnimDefs[i];
        EXPECT_TRUE(d.isSet()) << i;
        EXPECT_FLOAT_EQ(d.speed, 1.0f);
        names.insert(d.name);
        if (d.loop) looping.insert(d.name);
    }
    // The set drops duplicates, so 45 names also means that no two entries share one.
    EXPECT_EQ(names.size(), 45u);
    EXPECT_EQ(looping, (std::set<std::string>{"crouch_loop", "idle", "run", "shoot_standpose", "shoot_airpose",
                                              "shoot_runpose", "shoot_runpose_backward", "walk"}));
    EXPECT_EQ(playerAnim(PlayerAnim::Fall).queueAfter, std::vector<std::string>{"jump_double"});
    EXPECT_EQ(playerAnim(PlayerAnim::CrouchLoop).queueAfter, std::vector<std::string>{"crouch"});
    // The first and last names tie the table to its enum: an entry added to one but not the other
    // shifts the end out of place.
    EXPECT_EQ(kPlayerAnimDefs[0].name, "ability_pickup");
    EXPECT_EQ(kPlayerAnimDefs[int(PlayerAnim::Count) - 1].name, "walk");
    // The attack lookups take a plain number, which has to match the number in the name, starting
    // from "ground0" and "air0".
    for (int i = 0; i < kPlayerGroundAttackAnimCount; ++i) {
        EXPECT_EQ(playerGroundAttackAnim(i).name, "ground" + std::to_string(i));
    }
    for (int i = 0; i < kPlayerAirAttackAnimCount; ++i) EXPECT_EQ(playerAirAttackAnim(i).name, "air" + std::to_string(i));

    EXPECT_EQ(kEnemyAnimDefs[0].name, "fallthru");
    EXPECT_EQ(kEnemyAnimDefs[int(EnemyAnim::Count) - 1].name, "walking_back");
    EXPECT_EQ(enemyDeathAnim(1).name, "death1");
    EXPECT_TRUE(enemyAnim(EnemyAnim::StunFloat).loop);
    EXPECT_FALSE(enemyAnim(EnemyAnim::StunBasic).loop);
}

TEST_F(PlayTest, LoopingDefAlreadyCurrentOnlyTakesItsSpeed)
{
    AnimDef idle = playerAnim(PlayerAnim::Idle);
    anim->play(idle);
    steps(30);
    idle.speed = 2.0f;
    // Asking again for a loop that is already playing must not restart it; it would freeze on its
    // first frame if asked for every step. The time stays at 0.5 s, and six steps at double speed
    // add 0.2 s.
    anim->play(idle);
    EXPECT_NEAR(anim->trackTime(0), 0.5f, kAnimTolerance);
    steps(6);
    EXPECT_NEAR(anim->trackTime(0), 0.5f + 0.2f, kAnimTolerance);
}

TEST_F(PlayTest, QueueAfterWaitsForTheListedAnimationOnly)
{
    anim->play(playerAnim(PlayerAnim::Land));
    steps(6);
    anim->play(playerAnim(PlayerAnim::Idle));
    EXPECT_EQ(anim->currentAnimationName(0), "land");
    // 6 + 24 steps are exactly land's 0.5 s, so the waiting idle takes over here.
    steps(24); // land runs 0.5 s
    EXPECT_EQ(anim->currentAnimationName(0), "idle");

    anim->play(playerAnim(PlayerAnim::Run));
    steps(3);
    // "run" is not in idle's list, so idle cuts it off at once and starts from 0.
    anim->play(playerAnim(PlayerAnim::Idle));
    EXPECT_EQ(anim->currentAnimationName(0), "idle");
    EXPECT_FLOAT_EQ(anim->trackTime(0), 0.0f);
}

TEST_F(PlayTest, NonLoopingDefPlayedEveryStepRunsToItsEnd)
{
    // The player asks for "fall" on every airborne step.
    anim->play(playerAnim(PlayerAnim::JumpDouble));
    // 60 steps make 1 s: jump_double takes the first 0.4 s and fall the remaining 0.6, which is
    // also its whole length.
    for (int i = 0; i < 60; ++i) {
        anim->play(playerAnim(PlayerAnim::Fall));
        anim->update(kStep);
        // Queued once behind jump_double, never again.
        const skel::TrackEntry* last = anim->state().last(0);
        const skel::TrackEntry* current = anim->state().current(0);
        if (current->animation->name() == "jump_double") {
            // While jump_double plays, the last entry is the waiting fall, so the two differ.
            EXPECT_NE(last, current);
        }
    }
    EXPECT_EQ(anim->currentAnimationName(0), "fall");
    // The tolerance is a little more than one step, 0.0167 s, since the change-over can only be
    // seen in whole steps.
    EXPECT_NEAR(anim->trackTime(0), 1.0f - 0.4f, 0.02f); // running since jump_double ended
    EXPECT_NEAR(anim->skeleton().bones[0].rotation, 90.0f, kAnimTolerance); // held at its last frame

    anim->play(playerAnim(PlayerAnim::Land));
    // Fall waits for jump_double only, so it cuts land off and starts from 0, even though it had
    // been playing just before.
    anim->play(playerAnim(PlayerAnim::Fall));
    EXPECT_EQ(anim->currentAnimationName(0), "fall");
    EXPECT_FLOAT_EQ(anim->trackTime(0), 0.0f);
    for (int i = 0; i < 3; ++i) {
        anim->update(kStep);
        // Asked for in the step right after it was last asked for, the def carries on. A restart
        // here would leave the time at 0 instead of three steps.
        anim->play(playerAnim(PlayerAnim::Fall));
    }
    EXPECT_NEAR(anim->trackTime(0), 3 * kStep, kAnimTolerance);
}

TEST_F(PlayTest, NonLoopingDefAskedForAgainAfterAPauseRestarts)
{
    anim->play(playerAnim(PlayerAnim::Hitstun));
    // Nobody asks for the animation during these 30 steps, and it ends after 0.3 s. That gap is
    // what makes the next request a new start, unlike a request repeated every step.
    steps(30);
    anim->play(playerAnim(PlayerAnim::Hitstun)); // a second hit
    EXPECT_FLOAT_EQ(anim->trackTime(0), 0.0f);
}

TEST_F(PlayTest, MissingNamesChangeNothing)
{
    anim->play(playerAnim(PlayerAnim::Run));
    steps(3);
    const float before = anim->trackTime(0);
    anim->play(playerAnim(PlayerAnim::Super)); // not in this skeleton
    // Neither an unknown name nor the empty def may interrupt what is playing: run keeps its
    // place, and nothing is queued behind it.
    anim->play(AnimDef::initEmpty());
    EXPECT_EQ(anim->setAnimation("super", false), nullptr);
    EXPECT_EQ(anim->currentAnimationName(0), "run");
    EXPECT_FLOAT_EQ(anim->trackTime(0), before);
    EXPECT_FLOAT_EQ(anim->animationDuration("super"), 0.0f);
    EXPECT_FLOAT_EQ(anim->animationDuration("land"), 0.5f);
    EXPECT_EQ(anim->state().last(0), anim->state().current(0));
    // A track number out of range is ignored when playing and reads as an empty name. A track that
    // holds no entry reads as time 0.
    anim->play(playerAnim(PlayerAnim::Run), 99); // out-of-range track
    EXPECT_EQ(anim->currentAnimationName(99), "");
    EXPECT_FLOAT_EQ(anim->trackTime(5), 0.0f);
}

TEST_F(PlayTest, SetAnimationTimeScaleMixAndPlayThen)
{
    skel::TrackEntry* e = anim->setAnimation("run", true, 0, 0.5f);
    ASSERT_TRUE(e);
    // 60 steps at half speed give 0.5 s of track time.
    steps(60);
    EXPECT_NEAR(anim->trackTime(0), 0.5f, kAnimTolerance);

    anim->setMix(playerAnim(PlayerAnim::Run), playerAnim(PlayerAnim::Walk), 0.2f, true); // walk missing: ignored
    // The last argument asks for the mix in both directions. With false only land to idle gets 0.2
    // s, and idle to land stays at 0.
    anim->setMix(playerAnim(PlayerAnim::Land), playerAnim(PlayerAnim::Idle), 0.2f, false);
    EXPECT_FLOAT_EQ(anim->state().data.mix(data->findAnimation("land"), data->findAnimation("idle")), 0.2f);
    EXPECT_FLOAT_EQ(anim->state().data.mix(data->findAnimation("idle"), data->findAnimation("land")), 0.0f);

    // The entry returned is that of the second def, the one that waits, not the one that starts
    // now.
    skel::TrackEntry* queued = anim->playThen(playerAnim(PlayerAnim::Land), playerAnim(PlayerAnim::Idle));
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->animation->name(), "idle");
    EXPECT_TRUE(queued->loop);
    // 36 steps are 0.6 s, past land's 0.5.
    steps(36);
    EXPECT_EQ(anim->currentAnimationName(0), "idle");
}

TEST(SkeletonAnimation, EventsReachTheListenerOnce)
{
    ScopedYDown down(true);
    auto data = readWithRegions(kFixtureJson, "events");
    SkeletonAnimation anim(data.get());
    anim.setAnimation("walk", true);
    // The keys at 0 and 0.5 pass with no listener set. They are lost and not handed over later, so
    // the record starts with the loop's next "step".
    anim.update(0.6f); // nobody listens yet
    Recorder recorder;
    anim.listener = &recorder;
    anim.update(0.5f); // wraps: step at 1.0
    anim.update(0.5f); // hit at 1.5
    ASSERT_EQ(recorder.names, (std::vector<std::string>{"step", "hit"}));
    EXPECT_EQ(recorder.events[0].stringValue, "");
    EXPECT_EQ(recorder.events[1].intValue, 7);
    EXPECT_FLOAT_EQ(recorder.events[1].floatValue, 1.5f);
    EXPECT_EQ(recorder.events[1].stringValue, "boom");
}

TEST(SkeletonAnimation, BoneSettersSpeakScreenTerms)
{
    ScopedYDown down(true);
    auto data = readWithRegions(kFixtureJson, "bones");
    SkeletonAnimation anim(data.get());
    skel::Bone* body = anim.findBone("body");
    ASSERT_TRUE(body);
    EXPECT_EQ(anim.findBone("tail"), nullptr);
    setBonePosition(body, {10.0f, 20.0f});
    EXPECT_FLOAT_EQ(body->x, 10.0f);
    // Screen y grows downward while the bone's own y grows upward, so the sign turns: 20 down is
    // stored as -20.
    EXPECT_FLOAT_EQ(body->y, -20.0f);
    // Angles come in as radians, clockwise on screen, and are stored as degrees with the opposite
    // sign: a quarter turn becomes -90.
    setBoneRotation(body, 3.14159265f / 2.0f);
    EXPECT_NEAR(body->rotation, -90.0f, kAnimTolerance);
    setBoneScale(body, {-1.0f, 2.0f});
    EXPECT_FLOAT_EQ(body->scaleX, -1.0f);
    EXPECT_FLOAT_EQ(body->scaleY, 2.0f);
    // The scale goes back to 1 before the world values are checked; the mirrored, stretched body
    // would change the length and direction of its axes.
    setBoneScale(body, {1.0f, 1.0f});
    // The setters change only the bone's local values. The world position and axes follow with
    // this call.
    anim.updateWorldTransform();
    EXPECT_NEAR(body->worldX, 10.0f, kAnimTolerance);
    EXPECT_NEAR(body->worldY, 20.0f, kAnimTolerance); // down on screen
    EXPECT_NEAR(body->c, 1.0f, kAnimTolerance);        // x axis turned clockwise: pointing down
    setBoneRotation(nullptr, 1.0f);                // ignored
}

// The owner moves bones after the animation has posed the skeleton, and the
// pose it sees right after the update already holds the move.
TEST(SkeletonAnimation, AfterUpdateHookMovesBonesOverTheAnimation)
{
    ScopedYDown down(true);
    auto data = readWithRegions(kFixtureJson, "hook");
    SkeletonAnimation anim(data.get());
    anim.setAnimation("walk", true);
    int calls = 0;
    // The hook runs once per update, after the animation has posed the bones. Set any earlier, the
    // position would be overwritten by that pose.
    anim.afterUpdate = [&calls](SkeletonAnimation& a) {
        ++calls;
        setBonePosition(a.findBone("body"), {100.0f, 0.0f});
    };
    anim.update(0.25f);
    EXPECT_EQ(calls, 1);
    const skel::Bone* arm = anim.findBone("arm");
    ASSERT_TRUE(arm);
    // The arm sits 5 to the right of the body, so 100 becomes 105. The world transforms must
    // therefore be computed after the hook has run.
    EXPECT_NEAR(arm->worldX, 105.0f, kAnimTolerance) << "the child follows the moved bone in the same update";
    EXPECT_NEAR(arm->worldY, 0.0f, kAnimTolerance);
    // With the hook taken away the update goes on without it, and the count stays at 1.
    anim.afterUpdate = nullptr;
    anim.update(0.25f);
    EXPECT_EQ(calls, 1);
}

TEST(SkeletonAnimation, ClonedPoseIsAFrozenCopy)
{
    ScopedYDown down(true);
    auto data = readWithRegions(kFixtureJson, "clone");
    SkeletonAnimation anim(data.get());
    anim.setSkin("red");
    anim.setAnimation("spin", false);
    anim.update(0.5f);
    // The copy takes the local pose, the world transforms and the attachments the skin has chosen,
    // so it can be drawn without an animation of its own.
    std::unique_ptr<skel::Skeleton> copy = cloneSkeletonPose(anim.skeleton(), anim.state());
    EXPECT_NEAR(copy->bones[1].rotation, 45.0f, kAnimTolerance);
    EXPECT_NEAR(copy->bones[2].worldY, anim.skeleton().bones[2].worldY, kAnimTolerance);
    EXPECT_EQ(copy->slots[0].attachment->path, "body_red");
    // The original turns on to 0.75 * 90 = 67.5 degrees. The copy has to stay at 45.
    anim.update(0.25f);
    EXPECT_NEAR(copy->bones[1].rotation, 45.0f, kAnimTolerance);
}

TEST(SkeletonAnimation, SkinsAndHiddenSlots)
{
    auto data = readWithRegions(kFixtureJson, "skins");
    SkeletonAnimation anim(data.get());
    EXPECT_TRUE(anim.setSkin("red"));
    // An unknown skin or slot name is answered with false, so the caller can tell that nothing was
    // found.
    EXPECT_FALSE(anim.setSkin("green"));
    EXPECT_TRUE(anim.hideSlot("bodySlot"));
    EXPECT_TRUE(anim.hideSlot("armSlot"));
    EXPECT_FALSE(anim.hideSlot("tailSlot"));
    anim.update(kStep);
    // No animation keys the body's attachment: it stays hidden. "swap" keys the
    // arm's, so each pose starts it from setup again.
    EXPECT_EQ(anim.skeleton().findSlot("bodySlot")->attachment, nullptr);
    EXPECT_NE(anim.skeleton().findSlot("armSlot")->attachment, nullptr);
}

TEST(SkeletonAnimation, NullDataIsAnInertSkeleton)
{
    // Without data there is an empty skeleton: playing and updating do nothing, lookups give null
    // or an empty name, and drawing adds no vertices.
    SkeletonAnimation anim(nullptr);
    anim.play(playerAnim(PlayerAnim::Idle));
    anim.update(kStep);
    EXPECT_EQ(anim.currentAnimationName(0), "");
    EXPECT_EQ(anim.findBone("root"), nullptr);
    SpriteBatch batch(64);
    anim.draw(&batch, colourWhite);
    EXPECT_EQ(batch.vertexCount(), 0);
}

// ---------------------------------------------------------------------------
// Drawing through the batch seam.

namespace {

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setRenderDevice(&device);
        // Both images share texture 7 but cover different parts of it, so the uv values in a drawn
        // vertex tell which one it shows.
        regions.add("body", 7, 0.25f, 0.5f, 0.75f, 1.0f);
        regions.add("arm", 7, 0.0f, 0.0f, 0.5f, 0.5f);
    }
    void TearDown() override { setRenderDevice(nullptr); }

    // Flushes first, since vertices wait in the batch until then. The result holds every draw the
    // device has recorded, so a test that draws more than once has to clear the device in between.
    std::vector<BatchVertex> drawn(SpriteBatch& batch)
    {
        batch.flush();
        std::vector<BatchVertex> all;
        for (const auto& d : device.draws) all.insert(all.end(), d.vertices.begin(), d.vertices.end());
        return all;
    }

    RecordingRenderDevice device;
    FakeRegions           regions;
    ScopedYDown           down{true};
};

// A mesh of any size whose two triangles use only vertices 0 to 3, so vertexCount has to be at
// least 4. The drawn result is then the same six vertices however large the mesh is.
std::string meshJson(int vertexCount)
{
    std::ostringstream out;
    out << R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"m"}],)"
        << R"("skins":{"default":{"s":{"m":{"type":"mesh","path":"arm","uvs":[)";
    // The uv pairs walk the corners of the image: (0,0), (1,0), (0,1), (1,1), then again from the
    // start.
    for (int i = 0; i < vertexCount; ++i) out << (i ? "," : "") << float(i % 2) << "," << float((i / 2) % 2);
    out << R"(],"vertices":[)";
    for (int i = 0; i < vertexCount; ++i) out << (i ? "," : "") << float(i) << "," << 0.5f * float(i % 2);
    out << R"(],"triangles":[0,1,2,1,2,3]}}}}})";
    return out.str();
}

} // namespace

TEST_F(DrawTest, RegionsDrawAsTwoTrianglesWithTintAndAlpha)
{
    auto data = readWithRegions(kFixtureJson, "draw");
    SkeletonAnimation anim(data.get());
    // Leaves the body as the one visible slot, so exactly one quad of two triangles comes out.
    anim.hideSlot("armSlot");
    SpriteBatch batch(1000);
    anim.draw(&batch, Colour(10, 20, 30, 128));
    const std::vector<BatchVertex> v = drawn(batch);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(device.draws[0].call.textureUnits[0], 7);
    EXPECT_EQ(device.draws[0].call.kind, PrimitiveKind::Triangles);
    for (const BatchVertex& x : v) {
        EXPECT_NEAR(x.r, 10.0f / 255.0f, 1e-5f);
        EXPECT_NEAR(x.g, 20.0f / 255.0f, 1e-5f);
        EXPECT_NEAR(x.b, 30.0f / 255.0f, 1e-5f);
        // 128 * 128 / 255 = 64.25, which is cut to 64.
        EXPECT_NEAR(x.a, 64.0f / 255.0f, 1e-5f); // 128 · slot alpha 0x80/255, truncated
    }
    // Body: 10 x 20 centred on (0, -10) in y-down world. Corners BL, TL, TR | TR, BR, BL.
    EXPECT_NEAR(v[0].x, -5.0f, kAnimTolerance);
    EXPECT_NEAR(v[0].y, 0.0f, kAnimTolerance);
    EXPECT_NEAR(v[1].y, -20.0f, kAnimTolerance);
    EXPECT_NEAR(v[2].x, 5.0f, kAnimTolerance);
    // The image's top (vTop) is the quad's top.
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[0].v, 1.0f);
    EXPECT_FLOAT_EQ(v[1].v, 0.5f);
    EXPECT_FLOAT_EQ(v[2].u, 0.75f);
}

TEST_F(DrawTest, UvsFollowTheRegionWhereItIsLoaded)
{
    auto data = readWithRegions(kFixtureJson, "page"); // records: body at (0.25, 0.5)-(0.75, 1)
    SkeletonAnimation anim(data.get());
    anim.hideSlot("armSlot");
    // The atlas now sits on a shared page: the same image at another place.
    TextureRegion& body = regions.regions["body"];
    body.uLeft = 0.5f;
    body.vTop = 0.5f;
    body.uRight = 0.625f;
    body.vBottom = 0.75f;
    SpriteBatch batch(1000);
    anim.draw(&batch, colourWhite);
    const std::vector<BatchVertex> v = drawn(batch);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(v[0].v, 0.75f);
    EXPECT_FLOAT_EQ(v[1].v, 0.5f);
    EXPECT_FLOAT_EQ(v[2].u, 0.625f);
}

TEST_F(DrawTest, TintColourReplacesSlotColoursAndTheBatchTransformApplies)
{
    auto data = readWithRegions(kFixtureJson, "tint");
    SkeletonAnimation anim(data.get());
    anim.setAnimation("swap", false); // keys the body slot red
    anim.update(0.1f);
    SpriteBatch batch(1000);
    // The batch's own transform is already in the vertices the device receives: the body's bottom
    // left corner moves from (-5, 0) to (95, 200).
    batch.translateXY(100.0f, 200.0f);
    anim.draw(&batch, colourRed);
    const std::vector<BatchVertex> v = drawn(batch);
    // Both slots are visible here, so there are two quads of six vertices.
    ASSERT_EQ(v.size(), 12u);
    for (const BatchVertex& x : v) {
        EXPECT_FLOAT_EQ(x.r, 1.0f);
        EXPECT_FLOAT_EQ(x.g, 0.0f);
        EXPECT_FLOAT_EQ(x.b, 0.0f);
    }
    EXPECT_NEAR(v[0].x, 95.0f, kAnimTolerance);
    EXPECT_NEAR(v[0].y, 200.0f, kAnimTolerance);
}

TEST_F(DrawTest, MeshesUpTo500VerticesDraw)
{
    for (int count : {500, 501}) {
        // Without this the second round would still find the vertices of the first, and the check
        // for an empty result would fail.
        device.clear();
        // The folder name carries the count, so the two meshes do not share cached region records.
        auto data = readWithRegions(meshJson(count), "mesh" + std::to_string(count));
        ASSERT_TRUE(data);
        SkeletonAnimation anim(data.get());
        SpriteBatch batch(1000);
        anim.draw(&batch, colourWhite);
        const std::vector<BatchVertex> v = drawn(batch);
        // 500 vertices is the limit. One more and the whole mesh is left out, not cut short.
        if (count == 501) {
            EXPECT_TRUE(v.empty());
            continue;
        }
        ASSERT_EQ(v.size(), 6u);
        EXPECT_NEAR(v[1].x, 1.0f, kAnimTolerance);
        // The mesh gives vertex 1 as (1, 0.5); with y pointing down it is drawn at -0.5.
        EXPECT_NEAR(v[1].y, -0.5f, kAnimTolerance);
        EXPECT_FLOAT_EQ(v[1].u, 0.5f); // uv 1 across the "arm" region
        // The index list is 0,1,2,1,2,3, so the fourth vertex drawn is vertex 1 again.
        EXPECT_FLOAT_EQ(v[3].x, v[1].x);
    }
}

TEST_F(DrawTest, AttachmentsWithoutARegionAreSkipped)
{
    // Taken out before the skeleton is read. The missing image must not make the read fail; only
    // its slot stays undrawn.
    regions.regions.erase("arm");
    auto data = readWithRegions(kFixtureJson, "noarm"); // the arm's record is made, empty
    ASSERT_TRUE(data);
    SkeletonAnimation anim(data.get());
    SpriteBatch batch(1000);
    anim.draw(&batch, colourWhite);
    EXPECT_EQ(drawn(batch).size(), 6u); // the body only
    // Drawing without a batch has to return quietly.
    drawSkeleton(nullptr, anim.skeleton(), colourWhite);
}

// ---------------------------------------------------------------------------

TEST(SkeletonLoading, FolderLoadsGoodFilesAndSkipsBadOnes)
{
    testing_support::TempDir dir;
    dir.write("spine/good.json", kFixtureJson);
    // Three kinds of file that must not end up in the map: JSON that breaks off, JSON that is well
    // formed but names an unknown parent bone, and a file with another extension.
    dir.write("spine/broken.json", "{\"bones\": [ {\"name\": ");
    dir.write("spine/orphan.json", R"({"bones": [{"name": "a", "parent": "nobody"}]})");
    dir.write("spine/notes.txt", "not a skeleton");
    dir.write("cutscene/good.json", kFixtureJson);
    std::map<std::string, std::unique_ptr<skel::SkeletonData>> map;
    // Loading is expected to switch y-down on by itself, so the test starts with it off. This
    // object puts the earlier setting back at the end.
    ScopedYDown restore(false);
    loadSkeletonFolder(dir.file("spine"), 0.25f, map);
    EXPECT_TRUE(skel::yDown());
    ASSERT_EQ(map.size(), 1u);
    // The scale is applied while reading: the body's y of 10 becomes 10 * 0.25 = 2.5.
    EXPECT_FLOAT_EQ(map["good"]->bones[1].y, 2.5f);
    loadSkeletonFolder(dir.file("cutscene"), 1.0f, map); // the later folder wins a shared name
    EXPECT_FLOAT_EQ(map["good"]->bones[1].y, 10.0f);
    // A folder that does not exist adds nothing and leaves the entries already loaded alone.
    loadSkeletonFolder(dir.file("missing"), 1.0f, map);
    EXPECT_EQ(map.size(), 1u);
    std::string text;
    EXPECT_FALSE(readSkeletonFile(dir.file("spine/none.json"), text));
}
