// The sample skeletons of the data folder, loaded the way the game loads them:
// every name the game plays or looks up is there, and every attachment finds its
// region in the sample atlases.

#include <set>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "game/tables/AnimDefs.h"
#include "tests/support/TestSupport.h"

namespace {

// Loads the sample atlases and skeletons into an AssetStore of its own, with a recording device in
// place of a real one, and holds them against the names the game uses. The render device and
// theAssetStore are globals, so each test puts its own in place first and takes them out
// afterwards. The animation tables drive the name checks, and expectRegionsPresent walks the skins
// for image names. Two tests go further and play an animation, one to measure what is drawn and
// one to list the events raised.
class SampleSkeletons : public ::testing::Test {
protected:
    void SetUp() override
    {
        setRenderDevice(&device);
        setDataFolders(testing_support::sourceDir());
        batch = std::make_unique<SpriteBatch>(2000);
        store = std::make_unique<AssetStore>(batch.get());
        // The previous store is kept so that TearDown can put it back; other tests in the same
        // process may rely on it.
        oldStore = theAssetStore;
        theAssetStore = store.get();
        const std::string gfx = dataPath() + folderGfx;
        // The atlases go in before the skeletons, because attachments look up their regions by
        // name when a skeleton is read.
        store->addAtlas("spine", gfx + "/spine", true);
        store->addAtlas("cutscene_intro", gfx + "/cutscene_intro", false);
        store->loadSkeletons(dataPath() + folderSpine, 0.25f);
        store->loadSkeletons(dataPath() + folderCutscene, 1.0f);
    }
    void TearDown() override
    {
        // The global pointer moves away before the store is freed, and the store goes before the
        // batch whose address it was given. The device comes out last.
        theAssetStore = oldStore;
        store.reset();
        batch.reset();
        setRenderDevice(nullptr);
    }

    // Goes through every skin, not just the default one, so an image that only another skin uses
    // is checked too. Attachments other than regions and meshes are passed over.
    void expectRegionsPresent(const skel::SkeletonData& data)
    {
        for (const auto& skin : data.skins) {
            for (const auto& [key, attachment] : skin->entries()) {
                const skel::AttachmentKind kind = attachment->kind();
                if (kind != skel::AttachmentKind::Region && kind != skel::AttachmentKind::Mesh) continue;
                EXPECT_TRUE(store->hasRegion(attachment->path)) << data.name << ": " << attachment->path;
            }
        }
    }

    RecordingRenderDevice        device;
    std::unique_ptr<SpriteBatch> batch;
    std::unique_ptr<AssetStore>  store;
    AssetStore*                  oldStore = nullptr;
};

class EventNames : public SpriteDelegate {
public:
    void onSpriteEvent(const std::string& name, const SpriteEvent& event) override
    {
        // Joins the event and its string so that one list shows both: an "sfx" event carrying
        // "intro/whoosh" becomes "sfx:intro/whoosh", and an event without a string stays a bare
        // name.
        names.push_back(name + (event.stringValue.empty() ? "" : ":" + event.stringValue));
    }
    std::vector<std::string> names;
};

} // namespace

TEST_F(SampleSkeletons, PlayerHasEveryAnimationAndItsNamedBones)
{
    const skel::SkeletonData* dodov = store->skeletonData("dodov");
    ASSERT_TRUE(dodov);
    for (int i = 0; i < int(PlayerAnim::Count); ++i) {
        const skel::Animation* a = dodov->findAnimation(kPlayerAnimDefs[i].name);
        ASSERT_TRUE(a) << kPlayerAnimDefs[i].name;
        // A duration of zero would mean the name is there but has nothing to play.
        EXPECT_GT(a->duration, 0.0f) << kPlayerAnimDefs[i].name;
    }
    EXPECT_TRUE(dodov->findBone("Shoot_IK_Target"));
    EXPECT_TRUE(dodov->findBone("specialair_movement"));
    expectRegionsPresent(*dodov);

    // "shoot_fire" is the overlay of track 1: it leaves the legs to track 0.
    const skel::Animation* fire = dodov->findAnimation("shoot_fire");
    const int legBone = dodov->findBoneIndex("leg_front");
    EXPECT_FALSE(fire->keysProperty(skel::PropertyId::boneRotate(legBone)));
    // The counter-check: run does turn this leg, so the line above cannot pass merely because the
    // bone was not found.
    EXPECT_TRUE(dodov->findAnimation("run")->keysProperty(skel::PropertyId::boneRotate(legBone)));
}

TEST_F(SampleSkeletons, PlayerDrawsAtItsReadScale)
{
    SkeletonAnimation player(store->skeletonData("dodov"));
    player.play(playerAnim(PlayerAnim::Run));
    player.update(0.2f);
    player.draw(batch.get(), colourWhite);
    batch->flush();
    ASSERT_FALSE(device.draws.empty());
    // Both start at 0, the feet's level, so top can only go up the screen and bottom only down.
    // 720 * 0.25 = 180 units of height lies within the limits of 120 and 260.
    float top = 0.0f, bottom = 0.0f;
    for (const auto& d : device.draws) {
        for (const BatchVertex& v : d.vertices) {
            top = std::min(top, v.y);
            bottom = std::max(bottom, v.y);
        }
    }
    // About 720 file units tall at scale 0.25, feet near y 0, growing upward (negative y).
    EXPECT_LT(top, -120.0f);
    EXPECT_GT(top, -260.0f);
    EXPECT_LT(bottom, 40.0f);
}

TEST_F(SampleSkeletons, EnemyHasTheGenericAnimationsAndTheWarningBone)
{
    const skel::SkeletonData* grunt = store->skeletonData("grunt");
    ASSERT_TRUE(grunt);
    for (int i = 0; i < int(EnemyAnim::Count); ++i) {
        EXPECT_TRUE(grunt->findAnimation(kEnemyAnimDefs[i].name)) << kEnemyAnimDefs[i].name;
    }
    // These three are the grunt's own and stand outside the table of generic enemy animations, so
    // the loop does not cover them.
    for (const char* own : {"charge", "attack", "recovery"}) EXPECT_TRUE(grunt->findAnimation(own)) << own;
    EXPECT_TRUE(grunt->findBone("VFX_warning"));
    expectRegionsPresent(*grunt);
}

TEST_F(SampleSkeletons, CutsceneRaisesItsEventsInOrder)
{
    const skel::SkeletonData* intro = store->skeletonData("intro");
    ASSERT_TRUE(intro);
    expectRegionsPresent(*intro);
    EXPECT_FLOAT_EQ(intro->findBone("backdrop")->x, 960.0f); // scale 1.0: screen units
    SkeletonAnimation scene(intro);
    EventNames heard;
    scene.listener = &heard;
    ASSERT_TRUE(scene.setAnimation("animation", false, 0, 1.0f));
    // 600 steps are 10 s, long enough to reach "end". The animation does not loop, so no event
    // comes twice.
    for (int i = 0; i < 600; ++i) scene.update(1.0f / 60.0f);
    // Comparing the whole list catches a missing, an extra and a misplaced event alike.
    EXPECT_EQ(heard.names, (std::vector<std::string>{"music", "sfx:intro/whoosh", "screenshake:small", "wait",
                                                     "transition", "music", "sfx:intro/robot_alarm",
                                                     "screenshake:big", "end"}));
}
