// The sound and music service on the silent device with the generated sample
// banks: one start per path per step, sustained sounds and the held frame,
// music hand-over and fading, bus volumes from the settings, priorities,
// pausing, and what happens with missing events and banks.

#include <gtest/gtest.h>

#include <set>

#include "engine/app/ViewStack.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "game/save/SaveData.h"
#include "game/tables/SoundDefs.h"
#include "tests/audio/AudioTestKit.h"

using namespace audio_test;
using testing_support::TempDir;

namespace {

// Plays the game's sounds and music through the static Audio service on a silent device and checks
// both its list of ids and the instances behind them. Game calls ask for sounds during a step; the
// update that ends the step advances time, fades out what was no longer asked for and drops what
// has finished. The service's state is shared by the whole process, so each case that starts it
// must also shut it down and put back the hooks and volumes it changed. Sounds are limited by
// event path and step, and so many cases step between two calls.
constexpr double kMusicFadeSeconds = 1.0;   // as the generated banks say
constexpr double kLoopFadeSeconds = 0.15;

// Names as a music wish carries them, without the music/ prefix that their event paths have. The
// cutscene keys below stand in the middle of theirs, as in cutscene/5_outro/music.
const char* const kMusicTracks[] = {"Menu", "levelclear", "World01", "World02", "World03", "World04", "World01_Boss"};
const char* const kCutsceneKeys[] = {"1_intro", "2_postboss1", "3_postboss2", "4_postboss3", "5_outro"};

class AudioServiceTest : public ::testing::Test {
protected:
    void SetUp() override { start(64); }
    void TearDown() override
    {
        // Shutdown alone is not enough: the volume lookup and the bus volumes are static too, and
        // without these lines the values of one case would reach the next.
        Audio::shutdown();
        Audio::setVolumeLookup(nullptr);
        Audio::setBusVolumes(1.0f, 0.8f);
    }

    // Apart from SetUp so that a case can shut down and start again with fewer voices. A failed
    // assertion ends only this function, so the volume lookup is then not installed.
    void start(int voices)
    {
        Audio::init(silentSettings(clock, voices));
        for (const std::string& bank : generatedBanks()) ASSERT_TRUE(Audio::loadBank(bank)) << bank;
        Audio::setVolumeLookup(soundVolumeFor);
    }

    // The end of one fixed step: time passes, then the audio update.
    void step(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            // Time moves before the update, so a sound asked for just before a step begins at the
            // end of that step, with its cursor at 0.
            clock.now += kStep;
            Audio::update();
        }
    }
    // Long enough for something of that length to start, end and be forgotten.
    void stepFor(double seconds) { step(int(std::ceil(seconds / kStep)) + 2); }

    // Gives an empty handle when the id is not listed. A handle taken while it is listed can
    // outlive the entry, which is how cases watch an instance fade after the service has forgotten
    // its id.
    static EventInstance instanceOf(int64_t id)
    {
        const SoundInstance* r = Audio::findById(id);
        return r ? r->eventInstance : EventInstance();
    }
    static PlaybackState stateOf(const EventInstance& i)
    {
        // Failures are not reported here, so the preset value matters: a check for Playing or
        // Stopping does not pass by default on a lost instance.
        PlaybackState s = PlaybackState::Stopped;
        i.getPlaybackState(&s);
        return s;
    }
    static bool pausedOf(const EventInstance& i)
    {
        // A lost instance would read as not paused, so cases should make sure the id is still
        // listed before they trust a false.
        bool p = false;
        i.getPaused(&p);
        return p;
    }

    ManualClock clock;
};

TEST_F(AudioServiceTest, EveryEventTheGameAsksForIsInTheBanks)
{
    AudioSystem* sys = Audio::system();
    ASSERT_NE(sys, nullptr);
    auto found = [&](const std::string& path) {
        EventDescription d;
        return sys->getEvent("event:/" + path, &d) == AudioResult::Ok;
    };
    std::set<std::string> sharedPaths;
    for (const SoundDef* def : kSharedSounds) {
        ASSERT_NE(def, nullptr);  // the list is shorter than its declared size
        EXPECT_TRUE(found(def->eventPath)) << def->eventPath;
        sharedPaths.insert(def->eventPath);
    }
    // The set drops repeated paths, so this number also fails when two definitions share a path.
    // It has to be changed together with the list of shared sounds.
    EXPECT_EQ(sharedPaths.size(), 75u);
    // A volume row whose path is not in the banks would be a factor that no sound could use, for
    // example after an event was renamed.
    for (const SoundVolume& row : kSoundVolumes) EXPECT_TRUE(found(row.eventPath)) << row.eventPath;
    for (const char* track : kMusicTracks) EXPECT_TRUE(found(std::string("music/") + track)) << track;
    for (const char* key : kCutsceneKeys) EXPECT_TRUE(found(std::string("cutscene/") + key + "/music")) << key;
    EXPECT_TRUE(found("talkie/music"));
    for (int kind = 0; kind < Audio::uiSoundCount; ++kind) EXPECT_TRUE(found(Audio::uiSoundDef(kind).eventPath));
}

TEST_F(AudioServiceTest, EachEventPathStartsOncePerStep)
{
    for (const SoundDef* def : kSharedSounds) {
        int64_t first = Audio::play(*def, Vec2());
        EXPECT_NE(first, 0) << def->eventPath;
        // The limit goes by path alone: neither another position nor the sustained form gets a
        // second start within the step. The refused call returns 0, not the id of the sound
        // already playing.
        EXPECT_EQ(Audio::play(*def, Vec2(0.5f, 0.0f)), 0) << def->eventPath;
        EXPECT_EQ(Audio::sustain(*def, 77, Vec2()), 0) << def->eventPath;
        step();
        int64_t again = Audio::play(*def, Vec2());
        // Ids only grow, so a larger one proves a new instance even while the first is still
        // sounding.
        EXPECT_GT(again, first) << def->eventPath;
        step();
    }
}

TEST_F(AudioServiceTest, InstancesCarryThePriorityParametersAndVolumeFactor)
{
    struct Case { const SoundDef& def; float volume; float priority; } cases[] = {
        {sndPlayerShootEmpty, 3.0f, 5.0f}, {sndEnemyHit3, 0.7f, 5.0f}, {sndPlayerJump, 1.0f, 5.0f},
        {sndExplode[2], 0.9f, 20.0f},      {sndPowerupNormalPickup, 1.25f, 30.0f},
    };
    // All five cases run in one step, which works because their paths differ. A repeated path
    // would return 0 and give an empty handle.
    for (const Case& c : cases) {
        EventInstance i = instanceOf(Audio::play(c.def, Vec2(-0.5f, 0.25f)));
        float volume = 0, priority = 0, x = 0, y = 0;
        i.getVolume(&volume);
        i.getPriority(&priority);
        i.getPosition(&x, &y);
        EXPECT_FLOAT_EQ(volume, c.volume) << c.def.eventPath;
        EXPECT_FLOAT_EQ(priority, c.priority) << c.def.eventPath;
        EXPECT_FLOAT_EQ(x, -0.5f);
        EXPECT_FLOAT_EQ(y, 0.25f);
        for (const auto& [name, value] : c.def.parameters) {
            // Starts at a value that no case expects, so a call that writes nothing cannot pass
            // for a parameter of 0.
            float got = -1;
            EXPECT_EQ(i.getParameter(name, &got), AudioResult::Ok) << c.def.eventPath << " " << name;
            EXPECT_FLOAT_EQ(got, value);
        }
    }
    // A copy with a changed parameter plays with it; the constant keeps 0.
    SoundDef blip = sndLevelClearBlip;
    blip.parameters["intensity"] = 0.5f;
    float intensity = 0;
    instanceOf(Audio::play(blip, Vec2())).getParameter("intensity", &intensity);
    EXPECT_FLOAT_EQ(intensity, 0.5f);
    // The parameters are copied with the definition, so changing the copy must not alter the
    // constant that other callers share.
    EXPECT_FLOAT_EQ(sndLevelClearBlip.parameters.at("intensity"), 0.0f);
}

TEST_F(AudioServiceTest, SustainedSoundsFadeOutInTheFirstUpdateTheirOwnerDoesNotAsk)
{
    const uint64_t owner = 42;
    int64_t id = Audio::sustain(sndPowerupHealthLoop, owner, Vec2());
    ASSERT_NE(id, 0);
    EventInstance inst = instanceOf(id);
    // The first request counts for this step. From here on the owner asks before each update, and
    // each request has to return the same id while moving the sound, up to x = 2.9 at the last.
    step();
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(Audio::sustain(sndPowerupHealthLoop, owner, Vec2(0.1f * i, 0.0f)), id);
        step();
    }
    EXPECT_EQ(stateOf(inst), PlaybackState::Playing);
    step();  // the owner did not ask
    // The id leaves the list as soon as the fade begins, not when it ends, so a new request during
    // the fade cannot pick up the dying instance. Only the handle taken earlier still reaches it.
    EXPECT_EQ(Audio::findById(id), nullptr);
    EXPECT_EQ(stateOf(inst), PlaybackState::Stopping);
    stepFor(kLoopFadeSeconds);
    EXPECT_FALSE(inst.isValid());  // stopped and freed
    // Asking again starts a new instance.
    EXPECT_GT(Audio::sustain(sndPowerupHealthLoop, owner, Vec2()), id);
}

TEST_F(AudioServiceTest, AHeldFrameNeitherStopsNorRestartsSustainedSounds)
{
    int64_t id = Audio::sustain(sndPlayerHover, 7, Vec2());
    step();
    // Hit-pause or the pause view: the owner stands still and does not ask.
    for (int i = 0; i < 10; ++i) {
        // A hold covers only the next update, so it has to be repeated for each step that the
        // owner stands still.
        Audio::holdFrame();
        step();
    }
    ASSERT_NE(Audio::findById(id), nullptr);
    // Getting the old id back shows that the loop went on through the hold. This request also
    // keeps it alive for the next step, the first without a hold.
    EXPECT_EQ(Audio::sustain(sndPlayerHover, 7, Vec2()), id);
    step();
    EXPECT_EQ(stateOf(instanceOf(id)), PlaybackState::Playing);
    // The first unheld update without a refresh stops it.
    step();
    EXPECT_EQ(Audio::findById(id), nullptr);
}

TEST_F(AudioServiceTest, TwoRefreshesInOneStepMeetHalfwayAndASecondOwnerWaitsAStep)
{
    int64_t id = Audio::sustain(sndPlayerHover, 1, Vec2(0.0f, 0.0f));
    EXPECT_EQ(Audio::sustain(sndPlayerHover, 1, Vec2(1.0f, 0.0f)), id);
    float x = -1;
    instanceOf(id).getPosition(&x, nullptr);
    // The position is the mean of the two requests, 0 and 1, rather than the last one. The second
    // request refreshes the running sound, so the limit of one start per step does not block it.
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(Audio::sustain(sndPlayerHover, 2, Vec2()), 0);
    step();
    // Refreshing is not a start, so owner 1 does not use up the path's single start in this step
    // and owner 2 gets its own instance. Sustained sounds are therefore told apart by path and
    // owner together.
    EXPECT_EQ(Audio::sustain(sndPlayerHover, 1, Vec2()), id);
    EXPECT_NE(Audio::sustain(sndPlayerHover, 2, Vec2()), 0);
}

TEST_F(AudioServiceTest, MusicFollowsTheWishAndFadesOutWhenItChanges)
{
    MusicState menu;
    menu.track = "Menu";
    Audio::applyMusic(menu);
    int64_t menuId = Audio::currentMusicId();
    ASSERT_NE(menuId, 0);
    EventInstance menuInst = instanceOf(menuId);
    for (int i = 0; i < 60; ++i) {
        Audio::applyMusic(menu);
        // The same wish is repeated in each step, as a game loop would do. It must keep the
        // running track and not start it anew.
        EXPECT_EQ(Audio::currentMusicId(), menuId);
        step();
    }
    EXPECT_EQ(stateOf(menuInst), PlaybackState::Playing);

    MusicState world;
    world.track = "World02";
    world.index = 2;
    world.intensity = 0.25f;
    world.multiplier = 3.0f;
    world.volume = 0.5f;
    Audio::applyMusic(world);
    int64_t worldId = Audio::currentMusicId();
    // The new track starts within the call, while the old one begins to fade only at the next
    // update, so for a while both are sounding.
    EXPECT_NE(worldId, menuId);
    EXPECT_EQ(Audio::findById(worldId)->eventPath, "music/World02");
    step();
    EXPECT_EQ(stateOf(menuInst), PlaybackState::Stopping);
    EventInstance worldInst = instanceOf(worldId);
    float value = 0;
    worldInst.getParameter("progression", &value);
    // The wish's index arrives as the parameter called progression; intensity and multiplier keep
    // their names, and the volume goes to the instance itself.
    EXPECT_FLOAT_EQ(value, 2.0f);
    worldInst.getParameter("intensity", &value);
    EXPECT_FLOAT_EQ(value, 0.25f);
    worldInst.getParameter("multiplier", &value);
    EXPECT_FLOAT_EQ(value, 3.0f);
    worldInst.getVolume(&value);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // The fade time in steps is cut to a whole number, and two more steps carry it past the end.
    // The wish has to be repeated throughout, or the new track would fade as well.
    for (int i = 0; i < int(kMusicFadeSeconds / kStep) + 2; ++i) {
        Audio::applyMusic(world);
        step();
    }
    EXPECT_FALSE(menuInst.isValid());
    EXPECT_EQ(stateOf(worldInst), PlaybackState::Playing);

    // Silence: the music fades at this step's update; the id is kept.
    Audio::applyMusic(MusicState());
    step();
    EXPECT_EQ(Audio::currentMusicId(), worldId);
    EXPECT_EQ(stateOf(worldInst), PlaybackState::Stopping);
}

TEST_F(AudioServiceTest, MusicFlagsChooseTheEventPath)
{
    // With both flags set, the cutscene wins. A cutscene's track is put between cutscene/ and
    // /music, a talkie's is already the full path, and a plain one gets music/ in front. The index
    // of 3 goes to a parameter whose name depends on the same choice.
    struct Case { bool cutscene; bool talkie; const char* track; const char* path; const char* parameter; } cases[] = {
        {true, false, "2_postboss1", "cutscene/2_postboss1/music", "cutsceneindex"},
        {false, true, "talkie/music", "talkie/music", "talkieindex"},
        {true, true, "5_outro", "cutscene/5_outro/music", "cutsceneindex"},
        {false, false, "levelclear", "music/levelclear", "progression"},
    };
    for (const Case& c : cases) {
        MusicState m;
        m.track = c.track;
        m.cutscene = c.cutscene;
        m.talkie = c.talkie;
        m.index = 3;
        Audio::applyMusic(m);
        const SoundInstance* r = Audio::findById(Audio::currentMusicId());
        ASSERT_NE(r, nullptr) << c.track;
        EXPECT_EQ(r->eventPath, c.path);
        float value = 0;
        EXPECT_EQ(r->eventInstance.getParameter(c.parameter, &value), AudioResult::Ok) << c.path;
        EXPECT_FLOAT_EQ(value, 3.0f);
        float priority = -1;
        r->eventInstance.getPriority(&priority);
        // 0 is the most important value there is, which lets music keep its voice when sounds
        // compete for them.
        EXPECT_FLOAT_EQ(priority, 0.0f);
        step();
    }
}

TEST_F(AudioServiceTest, TheViewStackHandsTheTopViewsMusicOver)
{
    class MusicView : public AppView {
    public:
        MusicView() : AppView("v_music") {}
        void getMusic(MusicState& out) const override
        {
            out = MusicState();
            out.track = "Menu";
        }
    };
    ViewStack stack(new MusicView());
    // Nothing here calls applyMusic, so the music that is found can only come from the stack
    // asking its top view during this update.
    stack.update(float(kStep));
    const SoundInstance* r = Audio::findById(Audio::currentMusicId());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->eventPath, "music/Menu");
}

TEST_F(AudioServiceTest, BusVolumesFollowTheSettings)
{
    SaveData save;
    save.setMusicVolume(10);
    save.setSoundVolume(0);
    // The sound gain comes first and the music gain second. The settings run from 0 to 10: sound
    // at 5 gives 0.5, while music at its full 10 gives only 0.8.
    Audio::setBusVolumes(save.soundGain(), save.musicGain());
    step();
    AudioBus sfx, music;
    ASSERT_EQ(Audio::system()->getBus("bus:/SFX", &sfx), AudioResult::Ok);
    ASSERT_EQ(Audio::system()->getBus("bus:/Music", &music), AudioResult::Ok);
    float v = -1;
    sfx.getVolume(&v);
    EXPECT_FLOAT_EQ(v, 0.0f);
    music.getVolume(&v);
    EXPECT_FLOAT_EQ(v, 0.8f);

    save.setSoundVolume(5);
    save.setMusicVolume(0);
    Audio::setBusVolumes(save.soundGain(), save.musicGain());
    step();
    sfx.getVolume(&v);
    EXPECT_FLOAT_EQ(v, 0.5f);
    music.getVolume(&v);
    EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST_F(AudioServiceTest, MusicKeepsItsVoiceWhenSoundsCrowdIn)
{
    // The fixture has already started the service with 64 voices, too many for anything to lose
    // one, so it is started again with 4.
    Audio::shutdown();
    start(4);
    MusicState m;
    m.track = "World01";
    Audio::applyMusic(m);
    int64_t musicId = Audio::currentMusicId();
    step();
    // Many sounds at once, most of them less important than traps.
    const SoundDef* crowd[] = {&sndPlayerHover, &sndPlayerShootCharge, &sndEnemyLaserbeamCharge,
                               &sndEnemyLaserbeamAttack, &sndPowerupHealthLoop};
    // Sustained sounds and the music have to be asked for in every step, or they would fade and
    // free their voices. Together they are six instances for four voices.
    for (int i = 0; i < 3; ++i) {
        for (const SoundDef* def : crowd) Audio::sustain(*def, 9, Vec2());
        Audio::applyMusic(m);
        step();
    }
    bool isVirtual = true;
    instanceOf(musicId).isVirtual(&isVirtual);
    EXPECT_FALSE(isVirtual);
    // Four voices: the music and the first three priority-5 loops sound; the
    // trap-priority loop (10) and the last of the equals play on without one.
    const SoundInstance* trapLoop = nullptr;
    // The requests above did not keep their ids, so the loop is looked up by its path, of which
    // only one instance is running.
    for (const SoundInstance& r : Audio::instances()) {
        if (r.eventPath == sndPowerupHealthLoop.eventPath) trapLoop = &r;
    }
    ASSERT_NE(trapLoop, nullptr);
    // The variable still holds false from the music check, so a call that fails without writing
    // makes the next line fail too.
    trapLoop->eventInstance.isVirtual(&isVirtual);
    EXPECT_TRUE(isVirtual);
    EXPECT_EQ(Audio::system()->soundingVoiceCount(), 4);
}

TEST_F(AudioServiceTest, PauseAndResumeAllButTheMusic)
{
    MusicState m;
    m.track = "World03";
    Audio::applyMusic(m);
    int64_t oneShot = Audio::play(sndPlayerDash, Vec2());
    int64_t loop = Audio::sustain(sndPlayerHover, 5, Vec2());
    step();
    Audio::pauseAllButMusic();
    // The pause view holds every step and keeps asking for the music.
    for (int i = 0; i < 120; ++i) {
        Audio::holdFrame();
        Audio::applyMusic(m);
        step();
    }
    EXPECT_FALSE(pausedOf(instanceOf(Audio::currentMusicId())));
    ASSERT_NE(Audio::findById(oneShot), nullptr);  // paused, not run out
    ASSERT_NE(Audio::findById(loop), nullptr);
    EXPECT_TRUE(pausedOf(instanceOf(oneShot)));
    EXPECT_TRUE(pausedOf(instanceOf(loop)));
    double cursor = 0;
    instanceOf(oneShot).getTimelinePosition(&cursor);
    // The only step before the pause was the one that started the sound, so its cursor must still
    // be near 0 after 120 paused steps.
    EXPECT_LT(cursor, 2 * kStep);

    Audio::resumeAllButMusic();
    // This step is not held, so the loop's owner has to ask again before the update. Resuming
    // alone would let the loop fade out.
    Audio::sustain(sndPlayerHover, 5, Vec2());
    Audio::applyMusic(m);
    step();
    EXPECT_FALSE(pausedOf(instanceOf(oneShot)));
    EXPECT_FALSE(pausedOf(instanceOf(loop)));

    // Leaving the level: everything but the music stops with fade-out.
    Audio::stopAllButMusic();
    // Read without a step in between: the fade begins within the call, and the entries are still
    // listed at this point.
    EXPECT_EQ(stateOf(instanceOf(loop)), PlaybackState::Stopping);
    EXPECT_EQ(stateOf(instanceOf(Audio::currentMusicId())), PlaybackState::Playing);
}

TEST_F(AudioServiceTest, FinishedOneShotsAreForgotten)
{
    int64_t id = Audio::play(sndPlayerJump, Vec2());
    double length = 0;
    EventDescription d;
    Audio::system()->getEvent("event:/player/jump", &d);
    // The length is taken from the bank, so the case still holds when the generated sample becomes
    // longer or shorter.
    d.getLength(&length);
    stepFor(length);
    EXPECT_EQ(Audio::findById(id), nullptr);
    EXPECT_TRUE(Audio::instances().empty());
    // The instance must be gone from the system as well as from the service's list; an entry that
    // was dropped without a release would still be counted here.
    EXPECT_EQ(Audio::system()->instanceCount(), 0);
}

TEST_F(AudioServiceTest, IdOperationsActOnlyOnListedInstances)
{
    int64_t id = Audio::play(sndPlayerLand, Vec2());
    // 0 is what a refused play returns, so callers will pass it on without checking. The other two
    // are ids that were never given out, and none of them may have any effect on the sound that is
    // playing.
    for (int64_t unknown : {int64_t(0), int64_t(-1), id + 100}) {
        Audio::setPosition(unknown, Vec2(1, 1));
        Audio::setVolume(unknown, 0.1f);
        Audio::stop(unknown);
    }
    EventInstance inst = instanceOf(id);
    Audio::setPosition(id, Vec2(0.75f, 0.0f));
    Audio::setVolume(id, 0.3f);
    float x = 0, volume = 0;
    inst.getPosition(&x, nullptr);
    inst.getVolume(&volume);
    EXPECT_FLOAT_EQ(x, 0.75f);
    EXPECT_FLOAT_EQ(volume, 0.3f);
    step();
    Audio::stop(id);
    // Stopping by id lets the fade-out run, so the instance is Stopping and not yet Stopped.
    EXPECT_EQ(stateOf(inst), PlaybackState::Stopping);
}

TEST_F(AudioServiceTest, UiSoundsPlayTheirKindAndNothingElse)
{
    for (int kind = 0; kind < Audio::uiSoundCount; ++kind) {
        Audio::playUiSound(kind);
        // No step is taken between the kinds, so each needs a path of its own to start at all, and
        // the newest entry is at the back of the list.
        ASSERT_EQ(Audio::instances().size(), size_t(kind + 1));
        EXPECT_EQ(Audio::instances().back().eventPath, Audio::uiSoundDef(kind).eventPath);
    }
    EXPECT_EQ(Audio::uiSoundDef(Audio::uiConfirm).eventPath, "menu/confirm");
    EXPECT_EQ(Audio::uiSoundDef(Audio::uiUnpause).eventPath, "menu/unpause");
    Audio::playUiSound(7);
    Audio::playUiSound(-1);
    EXPECT_EQ(Audio::instances().size(), size_t(Audio::uiSoundCount));
}

TEST_F(AudioServiceTest, MissingEventsPlayNothingAndAreLoggedOncePerPath)
{
    testing::internal::CaptureStderr();
    SoundDef missing("enemy/nonexistent", 5);
    EXPECT_EQ(Audio::play(missing, Vec2()), 0);
    // Without this step the second request could be turned down by the limit of one start per
    // step, and the case would not show that the log remembers the path.
    step();
    EXPECT_EQ(Audio::sustain(missing, 3, Vec2()), 0);
    EXPECT_EQ(Audio::play(SoundDef(), Vec2()), 0);  // the empty definition is no sound, not a fault
    MusicState m;
    m.track = "NoSuchTrack";
    Audio::applyMusic(m);
    EXPECT_EQ(Audio::currentMusicId(), 0);
    std::string err = testing::internal::GetCapturedStderr();
    size_t first = err.find("event:/enemy/nonexistent");
    ASSERT_NE(first, std::string::npos) << err;
    // Searching on from just behind the first hit proves that two failed requests left a single
    // message.
    EXPECT_EQ(err.find("event:/enemy/nonexistent", first + 1), std::string::npos) << err;
    EXPECT_NE(err.find("event:/music/NoSuchTrack"), std::string::npos) << err;
    EXPECT_TRUE(Audio::instances().empty());
}

TEST_F(AudioServiceTest, MissingOrMalformedBanksAreLoggedAndTheirEventsNotFound)
{
    TempDir dir;
    dir.write("tone.wav", toneWav(0.2));
    std::string broken = dir.write("Broken.bank", R"({"format": "quelvaro-bank", "version": 1, "buses": ["SFX"],
        "events": [{"path": "extra/ok", "bus": "SFX", "samples": ["tone.wav"]},
                   {"path": "extra/bad", "bus": "SFX", "samples": ["missing.wav"]}]})");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Audio::loadBank(dir.file("Absent.bank")));
    EXPECT_FALSE(Audio::loadBank(broken));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Absent.bank"), std::string::npos) << err;
    EXPECT_NE(err.find("missing.wav"), std::string::npos) << err;
    // This entry is well formed and its sample exists, but it came in a bank with a faulty
    // neighbour, so it must not be playable.
    EXPECT_EQ(Audio::play(SoundDef("extra/ok", 5), Vec2()), 0);
    // The banks that did load still play.
    EXPECT_NE(Audio::play(sndPlayerJump, Vec2()), 0);
}

TEST(AudioAssetStoreTest, TheStoreLoadsEveryBankOfTheFolder)
{
    ManualClock clock;
    Audio::init(silentSettings(clock));
    AssetStore store;
    // Takes a folder instead of a list of files. The three requests below, for a menu sound, a
    // player sound and a music track, show that what it found there was loaded.
    store.loadAudioBanks(generatedBankFolder());
    EXPECT_NE(Audio::play(sndMenuConfirm, Vec2()), 0);
    EXPECT_NE(Audio::play(sndPlayerJump, Vec2()), 0);
    MusicState m;
    m.track = "Menu";
    Audio::applyMusic(m);
    EXPECT_NE(Audio::currentMusicId(), 0);
    // No fixture cleans up after this case, so it shuts down itself. The checks above are EXPECT,
    // so a failure among them still reaches this line.
    Audio::shutdown();
}

TEST(AudioServiceNoInitTest, EveryCallIsSafeWithoutASystem)
{
    // Makes sure that no service is left from an earlier case, and also shows that a shutdown with
    // nothing running does no harm.
    Audio::shutdown();
    EXPECT_EQ(Audio::play(sndPlayerJump, Vec2()), 0);
    EXPECT_EQ(Audio::sustain(sndPlayerHover, 1, Vec2()), 0);
    MusicState m;
    m.track = "Menu";
    Audio::applyMusic(m);
    Audio::holdFrame();
    Audio::pauseAllButMusic();
    Audio::resumeAllButMusic();
    Audio::stopAllButMusic();
    Audio::playUiSound(0);
    Audio::update();
    EXPECT_FALSE(Audio::loadBank(generatedBanks()[0]));
    EXPECT_EQ(Audio::system(), nullptr);
    EXPECT_EQ(Audio::positionFromView(Vec2(10, 5), Vec2(0, 0), 0.0f), Vec2());
    // Half the view's width is the unit on both axes: (150 - 100) / 50 = 1 and (50 - 0) / 50 = 1.
    // The line above has a width of 0, which must give the centre instead of a division by zero.
    EXPECT_EQ(Audio::positionFromView(Vec2(150, 50), Vec2(100, 0), 100.0f), Vec2(1.0f, 1.0f));
}

// A world point is placed by the world's camera: the visible width spans -1 to
// 1 around the view's centre, y on the same scale; no camera reads as (0, 0).
TEST(AudioService, WorldPointsArePlacedByTheWorldsCamera)
{
    int         stand = 0; // the world is only handed to the source, which here reads nothing of it
    // The pointer does not lead to a real world object. It may be passed on and compared with
    // null, but a camera source used here must not read through it.
    const auto* world = reinterpret_cast<const IWorld*>(&stand);
    EXPECT_EQ(Audio::positionFromWorld(world, Vec2(500, 40)), Vec2()) << "no camera source yet";
    Audio::setCameraViewSource([](const IWorld*) { return CameraView{Vec2(960, 540), 1920.0f}; });
    EXPECT_EQ(Audio::positionFromWorld(world, Vec2(1920, 540)), Vec2(1.0f, 0.0f));
    // Half of the 1920 visible units is 960, so x is (480 - 960) / 960 = -0.5 and y is (1020 -
    // 540) / 960 = 0.5. The width scales y too, so the view's height plays no part.
    EXPECT_EQ(Audio::positionFromWorld(world, Vec2(480, 1020)), Vec2(-0.5f, 0.5f));
    EXPECT_EQ(Audio::positionFromWorld(nullptr, Vec2(1920, 540)), Vec2()) << "no world";
    Audio::setCameraViewSource([](const IWorld*) { return CameraView{Vec2(960, 540), 0.0f}; });
    EXPECT_EQ(Audio::positionFromWorld(world, Vec2(1920, 540)), Vec2()) << "a view 0 wide";
    // The source is static and would stay set for later cases. The first check above also depends
    // on none being set when this case begins.
    Audio::setCameraViewSource(nullptr);
}

} // namespace
