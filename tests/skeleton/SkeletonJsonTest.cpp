// Reading skeleton files: structure, scale, y-down signs, every timeline and
// curve kind, skins, and bad input.

#include <cmath>

#include <gtest/gtest.h>

#include "platform/skeleton/AnimationState.h"
#include "tests/skeleton/SkeletonFixture.h"

using namespace skeleton_test;

namespace {

// For values that went through sines, blending or colour division. EXPECT_FLOAT_EQ allows only a
// few units in the last place, which is too strict next to zero: the cosine of 90 degrees in
// floats is tiny but not 0.
constexpr float kJsonTolerance = 1e-4f;

// Poses a fresh skeleton with one animation at a time.
skel::Skeleton& posed(skel::Skeleton& s, const skel::SkeletonData& data, const char* name, float time)
{
    // An animation writes only the properties it has keys for, so without this reset a pose from
    // an earlier call on the same skeleton would show through.
    s.setToSetupPose();
    // The lookup gives null for an unknown name and is used at once, so the name has to exist in
    // the data.
    data.findAnimation(name)->apply(s, time, 1.0f, 1.0f, nullptr, true);
    s.updateWorldTransform();
    return s;
}

// y of the cubic bezier (0,0) (x1,y1) (x2,y2) (1,1) where its x is p, by bisection.
float bezierAt(float x1, float y1, float x2, float y2, float p)
{
    // One coordinate of the curve. The end points are 0 and 1, so the first term drops out and the
    // last is t cubed. With a = b = 0.25 and t = 0.5 it gives 0.09375 + 0.09375 + 0.125 = 0.3125.
    auto coord = [](float a, float b, float t) {
        const float u = 1.0f - t;
        return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
    };
    float lo = 0.0f, hi = 1.0f;
    // Halving works because x rises with t as long as x1 and x2 lie in 0..1. For p = 0.3 on the
    // curve above, the first middle gives 0.3125, which is not below p, so hi drops to 0.5. Sixty
    // rounds are more than a float can resolve.
    for (int i = 0; i < 60; ++i) {
        const float mid = (lo + hi) * 0.5f;
        (coord(x1, x2, mid) < p ? lo : hi) = mid;
    }
    // The t found from x is put into the y coordinates, which gives the curve's value at p.
    return coord(y1, y2, (lo + hi) * 0.5f);
}

} // namespace

TEST(SkeletonJson, ReadsBonesSlotsEventsAndAnimations)
{
    auto data = readFixture();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones.size(), 3u);
    EXPECT_EQ(data->bones[2].name, "arm");
    // The parent is stored as an index into the bones, in file order: "body" is number 1.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[2].rotation, 90.0f);
    EXPECT_FLOAT_EQ(data->bones[2].scaleX, 2.0f);
    EXPECT_FLOAT_EQ(data->bones[1].length, 20.0f);
    ASSERT_EQ(data->slots.size(), 2u);
    // The last two hex digits of "ffffff80" are the alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(data->slots[0].color.a, 128.0f / 255.0f, kJsonTolerance);
    EXPECT_EQ(data->slots[0].attachmentName, "body");
    const skel::EventData* hit = data->findEvent("hit");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->intValue, 3);
    EXPECT_FLOAT_EQ(hit->floatValue, 1.5f);
    EXPECT_EQ(hit->stringValue, "boom");
    EXPECT_EQ(data->findEvent("step")->stringValue, "");
    // The duration is the time of the last key: 1 for "spin", 2 for "grow".
    EXPECT_FLOAT_EQ(data->findAnimation("spin")->duration, 1.0f);
    EXPECT_FLOAT_EQ(data->findAnimation("grow")->duration, 2.0f);
    EXPECT_EQ(data->findAnimation("nothing"), nullptr);
}

TEST(SkeletonJson, SkipsUnknownSectionsKindsAndNames)
{
    // Built by hand instead of through readFixture, because the warnings live in the reader and
    // are checked after the read.
    skel::PlainAttachmentLoader loader;
    skel::SkeletonJson reader(loader);
    auto data = reader.readSkeletonData(kFixtureJson, "fixture");
    ASSERT_TRUE(data) << reader.error();
    // The unknown attachment type, bone and event of the fixture are reported, not fatal.
    EXPECT_EQ(reader.warnings().size(), 3u);
    // Attachments are looked up by slot index and name, and 1 is "armSlot". An entry of unknown
    // type leaves nothing behind, while its neighbours in the same slot are still read.
    EXPECT_EQ(data->defaultSkin->attachment(1, "armFuture"), nullptr);
    EXPECT_EQ(data->defaultSkin->attachment(1, "armBox")->kind(), skel::AttachmentKind::BoundingBox);
    EXPECT_EQ(data->defaultSkin->attachment(1, "armPoint")->kind(), skel::AttachmentKind::Point);
    // "odd" keeps its one known timeline: the body's rotation from 0.5 s.
    const skel::Animation* odd = data->findAnimation("odd");
    ASSERT_TRUE(odd);
    // The "shear" keys and the rotation of the missing bone "ghost" add no timeline, and neither
    // counts toward the duration below.
    EXPECT_EQ(odd->timelines.size(), 1u);
    EXPECT_TRUE(odd->eventTimeline.events.empty());
    EXPECT_FLOAT_EQ(odd->duration, 0.5f);
}

TEST(SkeletonJson, ScaleAppliesToDistancesOnly)
{
    auto data = readFixture(0.25f);
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->bones[1].y, 2.5f);
    EXPECT_FLOAT_EQ(data->bones[1].length, 5.0f);
    EXPECT_FLOAT_EQ(data->bones[2].x, 1.25f);
    EXPECT_FLOAT_EQ(data->bones[2].rotation, 90.0f);
    EXPECT_FLOAT_EQ(data->bones[2].scaleX, 2.0f);
    // The cast is unchecked and relies on the entry being a region, which is what an attachment
    // without a "type" is read as.
    const auto* body = static_cast<const skel::RegionAttachment*>(data->defaultSkin->attachment(0, "body"));
    EXPECT_FLOAT_EQ(body->width, 2.5f);
    EXPECT_FLOAT_EQ(body->height, 5.0f);
    const auto* mesh = static_cast<const skel::MeshAttachment*>(data->defaultSkin->attachment(1, "armMesh"));
    // Vertices are stored as x, y pairs, so index 2 is the x of the second vertex: 4 * 0.25 = 1.
    EXPECT_FLOAT_EQ(mesh->vertices[2], 1.0f);
    skel::Skeleton s(*data);
    posed(s, *data, "move", 1.0f);
    EXPECT_FLOAT_EQ(s.bones[1].x, 2.5f);          // translate 10 * 0.25
    EXPECT_FLOAT_EQ(s.bones[1].y, 2.5f + 5.0f);   // setup 2.5 + 20 * 0.25
    posed(s, *data, "grow", 2.0f);
    EXPECT_FLOAT_EQ(s.bones[2].scaleX, 4.0f);     // setup 2 * key 2, not scaled
}

TEST(SkeletonJson, YDownMirrorsWorldYAndKeepsLocalValues)
{
    auto data = readFixture();
    ASSERT_TRUE(data);
    for (bool down : {false, true}) {
        // Set before the skeleton is built and updated, so the whole pass runs in one mode. The
        // guard ends with each pass of the loop.
        ScopedYDown mode(down);
        skel::Skeleton s(*data);
        s.updateWorldTransform();
        const float sign = down ? -1.0f : 1.0f;
        // The local value is the same in both modes; the sign enters only with the world
        // transform.
        EXPECT_FLOAT_EQ(s.bones[1].y, 10.0f);
        EXPECT_NEAR(s.bones[1].worldY, 10.0f * sign, kJsonTolerance);
        // The arm turns its x axis "up" in the file: up on screen in both modes.
        const skel::Bone& arm = s.bones[2];
        EXPECT_NEAR(arm.worldX, 5.0f, kJsonTolerance);
        EXPECT_NEAR(arm.a, 0.0f, kJsonTolerance);
        EXPECT_NEAR(arm.c, 2.0f * sign, kJsonTolerance);
        // The region on the arm: centre at arm-local (1, 0).
        const auto* region = static_cast<const skel::RegionAttachment*>(s.slots[1].attachment);
        float corners[8];
        region->computeWorldVertices(arm, corners);
        // Corners are x, y pairs, and 0 and 2 lie diagonally opposite, so their midpoint is the
        // centre of the region whatever its rotation.
        const float cx = (corners[0] + corners[4]) * 0.5f;
        const float cy = (corners[1] + corners[5]) * 0.5f;
        EXPECT_NEAR(cx, 5.0f, kJsonTolerance);
        // The region sits at x 1 on the arm. Scale 2 makes that 2, and the 90 degree turn points
        // it along y, so it is added to the body's height of 10.
        EXPECT_NEAR(cy, (10.0f + 2.0f) * sign, kJsonTolerance);
        // Top-left corner (index 1) lies above bottom-left on screen in y-down.
        if (down) {
            // The arm's region is turned by 90 degrees, so its corners cannot show which edge is
            // on top. The body's bone has no rotation and can.
            skel::Skeleton upright(*data);
            const auto* body = static_cast<const skel::RegionAttachment*>(upright.slots[0].attachment);
            body->computeWorldVertices(upright.bones[1], corners);
            // With y pointing down, the higher point on screen has the smaller y.
            EXPECT_LT(corners[3], corners[1]);
        }
    }
}

TEST(SkeletonJson, TimelinesAndCurves)
{
    auto data = readFixture();
    ASSERT_TRUE(data);
    // One skeleton serves all the checks below, which works because posed starts each time from
    // the setup pose.
    skel::Skeleton s(*data);

    EXPECT_NEAR(posed(s, *data, "spin", 0.5f).bones[1].rotation, 45.0f, kJsonTolerance);  // linear
    EXPECT_NEAR(posed(s, *data, "spin", 7.0f).bones[1].rotation, 90.0f, kJsonTolerance);  // past the end: last key
    EXPECT_FLOAT_EQ(posed(s, *data, "move", 0.99f).bones[1].x, 0.0f);                  // stepped holds
    EXPECT_FLOAT_EQ(posed(s, *data, "move", 1.0f).bones[1].x, 10.0f);
    // These are the control points of "ease". The tolerance of 1 degree in 100 leaves the reader
    // room to approximate the curve, while a straight line would still fail: at p = 0.5 it gives
    // 50, far below the curve.
    for (float p : {0.1f, 0.3f, 0.5f, 0.8f}) {
        const float expected = 100.0f * bezierAt(0.25f, 0.1f, 0.25f, 1.0f, p);
        EXPECT_NEAR(posed(s, *data, "ease", p).bones[1].rotation, expected, 1.0f) << p;
    }
    posed(s, *data, "grow", 1.0f);
    // Scale keys multiply the setup value. Halfway, x is 1.5 and y is 2, so the arm gets 2 * 1.5 =
    // 3 and 1 * 2 = 2.
    EXPECT_NEAR(s.bones[2].scaleX, 2.0f * 1.5f, kJsonTolerance);
    EXPECT_NEAR(s.bones[2].scaleY, 2.0f, kJsonTolerance);

    posed(s, *data, "swap", 0.25f);
    EXPECT_EQ(s.slots[1].attachment, data->defaultSkin->attachment(1, "arm"));
    // A quarter of the way from ff000080 to 00ff00ff: red falls to 0.75, green rises to 0.25 and
    // alpha goes from 128 to 159.75 of 255.
    EXPECT_NEAR(s.slots[0].color.r, 1.0f - 0.25f, kJsonTolerance);
    EXPECT_NEAR(s.slots[0].color.g, 0.25f, kJsonTolerance);
    EXPECT_NEAR(s.slots[0].color.a, (128.0f + 0.25f * 127.0f) / 255.0f, kJsonTolerance);
    posed(s, *data, "swap", 0.5f);
    // The key at 0.5 has a null name, which empties the slot from exactly that time on.
    EXPECT_EQ(s.slots[1].attachment, nullptr);

    // Before an animation's first key the property keeps what it had.
    s.setToSetupPose();
    // The first rotation key is at 0.5, so at 0.25 the setup rotation of 0 has to survive; holding
    // the first key backwards would give 10.
    data->findAnimation("odd")->apply(s, 0.25f, 1.0f, 1.0f, nullptr, true);
    EXPECT_FLOAT_EQ(s.bones[1].rotation, 0.0f);
}

TEST(SkeletonJson, BezierInNumberForm)
{
    // The same curve as "ease", but with the first control value as a plain number and the other
    // three in c2, c3 and c4. Both spellings must give the same motion.
    const char* json = R"({"bones":[{"name":"b"}],"animations":{"a":{"bones":{"b":{"rotate":[
        {"time":0,"angle":0,"curve":0.25,"c2":0.1,"c3":0.25,"c4":1},{"time":1,"angle":100}]}}}}})";
    auto data = readFixture(1.0f, json);
    ASSERT_TRUE(data);
    skel::Skeleton s(*data);
    EXPECT_NEAR(posed(s, *data, "a", 0.3f).bones[0].rotation, 100.0f * bezierAt(0.25f, 0.1f, 0.25f, 1.0f, 0.3f), 1.0f);
}

TEST(SkeletonJson, RotationBlendsTakeTheShortWay)
{
    // Key angles are added to the setup rotation, so this key aims at 170 + 20 = 190.
    const char* json = R"({"bones":[{"name":"b","rotation":170}],"animations":{"a":{"bones":{"b":{"rotate":[
        {"time":0,"angle":20}]}}}}})";
    auto data = readFixture(1.0f, json);
    skel::Skeleton s(*data);
    data->findAnimation("a")->apply(s, 0.0f, 0.5f, 0.5f, nullptr, true);
    // From 170 toward 190 (= -170): half way is 180, not 0.
    EXPECT_NEAR(std::fmod(s.bones[0].rotation + 360.0f, 360.0f), 180.0f, kJsonTolerance);
}

TEST(SkeletonJson, SkinsChooseAttachments)
{
    auto data = readFixture();
    ASSERT_TRUE(data);
    skel::Skeleton s(*data);
    skel::Attachment* defaultBody = data->defaultSkin->attachment(0, "body");
    EXPECT_EQ(s.slots[0].attachment, defaultBody);
    // Changing the skin also replaces what the slots show now: the slot showing "body" gets the
    // entry of that name from "red".
    EXPECT_TRUE(s.setSkin("red"));
    EXPECT_EQ(s.slots[0].attachment->path, "body_red");
    EXPECT_EQ(s.slots[1].attachment, data->defaultSkin->attachment(1, "arm")); // not in "red": default skin
    EXPECT_FALSE(s.setSkin("blue"));
    // A failed change leaves the current skin in place.
    EXPECT_EQ(s.skin->name(), "red");
    // "armMesh" exists only in the default skin, so this lookup has to fall back while "red" is
    // active.
    EXPECT_TRUE(s.setAttachment("armSlot", "armMesh"));
    EXPECT_EQ(s.slots[1].attachment->kind(), skel::AttachmentKind::Mesh);
    EXPECT_FALSE(s.setAttachment("armSlot", "nothing"));
    EXPECT_FALSE(s.setAttachment("noSlot", "arm"));
    EXPECT_TRUE(s.setAttachment("armSlot", ""));
    EXPECT_EQ(s.slots[1].attachment, nullptr);
}

TEST(SkeletonJson, WeightedMeshBlendsBones)
{
    // Each vertex is a bone count followed by bone index, x, y and weight for each bone. The 19
    // numbers, against 6 in "uvs", mark the mesh as weighted; a plain mesh has as many of one as
    // of the other.
    const char* json = R"({"bones":[{"name":"a"},{"name":"b","x":10}],
      "slots":[{"name":"s","bone":"a","attachment":"m"}],
      "skins":{"default":{"s":{"m":{"type":"mesh","uvs":[0,0,1,0,0,1],"triangles":[0,1,2],
        "vertices":[1, 0, 0, 0, 1,   2, 0, 2, 0, 0.5, 1, 2, 0, 0.5,   1, 1, 0, 4, 1]}}}}})";
    auto data = readFixture(1.0f, json);
    ASSERT_TRUE(data);
    // The y expected below is positive, so the test fixes the mode instead of taking the current
    // one.
    ScopedYDown up(false);
    skel::Skeleton s(*data);
    // Places bone "b" at world x 10, which the vertices bound to it depend on.
    s.updateWorldTransform();
    const auto& mesh = static_cast<const skel::MeshAttachment&>(*s.slots[0].attachment);
    ASSERT_TRUE(mesh.weighted);
    float world[6];
    mesh.computeWorldVertices(s, s.slots[0], world);
    EXPECT_NEAR(world[0], 0.0f, kJsonTolerance);
    // The second vertex is at x 2 on both bones, so at 2 and 12 in the world. Equal weights put it
    // at 7.
    EXPECT_NEAR(world[2], 0.5f * 2.0f + 0.5f * 12.0f, kJsonTolerance);
    // The third vertex belongs to "b" alone: its local (0, 4) lands on (10, 4).
    EXPECT_NEAR(world[4], 10.0f, kJsonTolerance);
    EXPECT_NEAR(world[5], 4.0f, kJsonTolerance);
}

TEST(SkeletonJson, BadInputFailsWithTheElementNamed)
{
    // Each case breaks one rule. Triangle indices must be below the vertex count, so 3 fails with
    // three vertices. The meshes with five numbers in "vertices" are read as weighted, where the
    // first number is a bone count and the second a bone index. The value 1e30 does not fit an
    // int, and converting it unchecked is undefined in C++, so it has to be caught as a number
    // first.
    const struct {
        const char* json;
        const char* expected; // part of the error
    } kCases[] = {
        {"", "not a JSON object"},
        {"{\"bones\": [", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"bones": {"name": "a"}})", "\"bones\" is not an array"},
        {R"({"bones": [{"x": 1}]})", "bone 0 has no name"},
        {R"({"bones": [{"name": "a", "parent": "z"}]})", "parent \"z\" not found"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "q"}]})", "bone \"q\" not found"},
        {R"({"bones": [{"name": "a"}], "skins": {"default": {"nope": {}}}})", "slot \"nope\" not found"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0,1,0,1,1], "vertices": [0,0,1,0,1,1],
             "triangles": [0, 1, 3]}}}}})", "triangle index out of range"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0,1,0,1,1], "vertices": [1, 9, 0, 0, 1],
             "triangles": []}}}}})", "bone index out of range"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0,1,0,1,1], "vertices": [0,0,1,0,1,1],
             "triangles": [0, 1, 1e30]}}}}})", "triangle index out of range"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0,1,0,1,1], "vertices": [1e30, 0, 0, 0, 1],
             "triangles": []}}}}})", "bad bone count"},
    };
    // A new reader for each case keeps an error from the case before out of the check.
    for (const auto& c : kCases) {
        skel::PlainAttachmentLoader loader;
        skel::SkeletonJson reader(loader);
        EXPECT_EQ(reader.readSkeletonData(c.json, "bad"), nullptr) << c.json;
        EXPECT_NE(reader.error().find(c.expected), std::string::npos) << reader.error();
        // Searching backwards from position 0 can match only at the start, so this asks that the
        // message begins with the name given to the read.
        EXPECT_EQ(reader.error().rfind("bad", 0), 0u) << reader.error();
    }
}

TEST(SkeletonJson, WrongValueTypesFallBackToDefaults)
{
    // The names and nesting are right and only the values have the wrong type or range, which is
    // not an error. The mixed line ends check that both kinds count as white space.
    const char* json = "{\r\n\"bones\": [{\"name\": \"a\", \"x\": \"ten\", \"rotation\": null, \"scaleX\": [1]}],\r\n"
                       "\"slots\": [{\"name\": \"s\", \"bone\": \"a\", \"color\": \"zzzzzzzz\"}],\n"
                       "\"events\": {\"e\": {\"int\": \"x\"}, \"f\": {\"int\": -1e30}}, \"animations\": {\"a\": [1, 2]}}";
    auto data = readFixture(1.0f, json);
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->bones[0].x, 0.0f);
    EXPECT_FLOAT_EQ(data->bones[0].rotation, 0.0f);
    // The fallback belongs to the field: 1 for a scale, 0 for a position or angle, and full white
    // for a colour that is not hex.
    EXPECT_FLOAT_EQ(data->bones[0].scaleX, 1.0f);
    EXPECT_FLOAT_EQ(data->slots[0].color.r, 1.0f);
    EXPECT_EQ(data->findEvent("e")->intValue, 0);
    EXPECT_EQ(data->findEvent("f")->intValue, 0); // out of the int range
    // An animation given as an array still gets its entry, so looking it up works, but it has no
    // keys and thus no length.
    ASSERT_TRUE(data->findAnimation("a"));
    EXPECT_FLOAT_EQ(data->findAnimation("a")->duration, 0.0f);
}

TEST(SkeletonJson, LoaderErrorFailsTheFile)
{
    // Stands for a loader that refuses what it is asked for. An unknown type in the file only
    // gives a warning, but an error from the loader ends the read with no data.
    class Refusing : public skel::PlainAttachmentLoader {
    public:
        std::unique_ptr<skel::Attachment> createAttachment(skel::Skin&, skel::AttachmentKind kind, const std::string&,
                                                           const std::string&) override
        {
            setUnknownKindError(kind);
            return nullptr;
        }
    } loader;
    skel::SkeletonJson reader(loader);
    EXPECT_EQ(reader.readSkeletonData(kFixtureJson, "fixture"), nullptr);
    // The reader passes the loader's message on in its own error, with the refused kind as a
    // number.
    EXPECT_NE(reader.error().find("Unknown attachment type: 0"), std::string::npos) << reader.error();
}
