// Every name the story scenes build at run time is in the sample data: the
// portraits of each actor and mood, the voices of each speaking pair, the
// districts behind the talkies, and for each cutscene its skeleton, the regions
// its attachments use and the sounds its "sfx" events name.

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "game/screens/CutsceneView.h"
#include "game/story/TalkieScripts.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/SkeletonData.h"
#include "tests/screens/ScreensFixture.h"

using namespace screens_test;

namespace {

// Rebuilds asset and event names from the talkie scripts and from the skeleton data of five
// cutscenes, then looks each one up. Pictures go to the asset store; sounds go through hasSound(),
// which prefixes "event:/" and accepts only an Ok answer, and is false when there is no audio
// system. The expected totals and sets are exact, so new moods or event kinds in the data need a
// change here too.
bool hasSound(const std::string& path)
{
    EventDescription description;
    return Audio::system() && Audio::system()->getEvent("event:/" + path, &description) == AudioResult::Ok;
}

class StoryAssets : public ScreensTest {};

TEST_F(StoryAssets, EveryTalkiePortraitVoiceAndDistrictIsThere)
{
    std::set<std::string> portraits, voices;
    for (const TalkieScript& script : kTalkieScripts) {
        EXPECT_TRUE(theAssetStore->hasRegion(script.backgroundRegion)) << script.backgroundRegion;
        for (const TalkieLine& line : script.lines) {
            for (const TalkieActor& actor : line.actors)
                if (!actor.name.empty()) portraits.insert("talkie_actor_" + actor.name + "_" + actor.mood);
            // The speaker field is an index into the line's actors, so every voice pair is also a
            // portrait pair. A line whose speaking slot has no name adds no voice.
            const TalkieActor& speaker = line.actors[line.speaker];
            if (!speaker.name.empty()) voices.insert("talkie/" + speaker.name + "/" + speaker.mood);
        }
    }
    // These count distinct pairs of name and mood, however many lines repeat them. 19 portraits
    // against 18 voices means one pair is shown but does not speak.
    EXPECT_EQ(portraits.size(), 19u);
    EXPECT_EQ(voices.size(), 18u);
    for (const std::string& name : portraits) EXPECT_TRUE(theAssetStore->hasRegion(name)) << name;
    for (const std::string& path : voices) EXPECT_TRUE(hasSound(path)) << path;
    for (const char* name : {"talkie_dialogue", "cutscene_border"}) EXPECT_TRUE(theAssetStore->hasRegion(name)) << name;
    for (const char* path : {"talkie/advance", "talkie/screenshake", "talkie/music"}) EXPECT_TRUE(hasSound(path)) << path;
}

TEST_F(StoryAssets, EveryCutsceneFindsItsRegionsAndSounds)
{
    std::set<std::string> shakes, kinds;
    std::set<int>         sections;
    for (const char* name : {"intro", "postboss1", "postboss2", "postboss3", "outro"}) {
        SCOPED_TRACE(name);
        const skel::SkeletonData* data = theAssetStore->skeletonData(name);
        // An ASSERT leaves the whole test, so one absent skeleton also stops the cutscenes after
        // it from being checked.
        ASSERT_NE(data, nullptr);
        const skel::Animation* animation = data->findAnimation(kCutsceneAnimation);
        ASSERT_NE(animation, nullptr);
        for (const auto& skin : data->skins) {
            for (const auto& [key, attachment] : skin->entries()) {
                const skel::AttachmentKind kind = attachment->kind();
                if (kind != skel::AttachmentKind::Region && kind != skel::AttachmentKind::Mesh) continue;
                EXPECT_TRUE(theAssetStore->hasRegion(attachment->path)) << attachment->path;
                // Searching backwards from position 0 can match only at the start, which makes
                // this a prefix test: for "intro" the path has to begin with "cutscene_intro_".
                EXPECT_EQ(attachment->path.rfind(std::string("cutscene_") + name + "_", 0), 0u)
                    << attachment->path << " is in the cutscene's own atlas";
            }
        }
        const auto& events = animation->eventTimeline.events;
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().data->name, "end");
        for (const skel::Event& event : events) {
            const std::string& kind = event.data->name;
            kinds.insert(kind);
            if (kind == "sfx") {
                EXPECT_TRUE(hasSound("cutscene/" + event.stringValue)) << event.stringValue;
            }
            if (kind == "screenshake") shakes.insert(event.stringValue);
            if (kind == "music") sections.insert(event.intValue);
        }
    }
    // The sets gather events from all five cutscenes, so a single one need not have every kind.
    // Equality works both ways: an unknown kind fails just as a lost one does.
    EXPECT_EQ(kinds, (std::set<std::string>{"wait", "end", "music", "sfx", "screenshake", "transition"}));
    EXPECT_EQ(shakes, (std::set<std::string>{"normal", "small", "big", "bump", "rumble"}));
    EXPECT_EQ(sections, (std::set<int>{0, 1, 2}));
}

} // namespace
