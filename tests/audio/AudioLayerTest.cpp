// The audio layer on the silent device: bank reading and its faults, instance
// timing (start, natural end, fade-out, pause), variants, priorities, buses and
// stale handles.

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "tests/audio/AudioTestKit.h"

using namespace audio_test;
using testing_support::TempDir;

namespace {

// Drives the audio system through its handles with a clock that moves only when a case moves it,
// so each start, end and fade falls on a known update. Most cases share a fixture that writes
// three tones and a bank into a temporary folder and loads them; from there a description makes an
// instance, and updates carry the instance through its states. The other cases feed faulty banks
// and hand-built WAV bytes to the loader and the parser. Instances begin to count time at their
// first update, so the expected lengths run from that update, not from the start call.
constexpr double kToneSeconds = 0.5;
// Has to equal the fadeOut of test/loop in the bank below, since the fade case measures the bank's
// value against this one.
constexpr double kFadeSeconds = 0.25;

// A bank with a one-shot tone, a looping tone with a fade-out, and an event
// whose "index" parameter picks one of three samples of different lengths.
const char* kBankJson = R"({
  "format": "quelvaro-bank", "version": 1, "buses": ["SFX", "Music"],
  "events": [
    {"path": "test/tone", "bus": "SFX", "samples": ["tone.wav"]},
    {"path": "test/loop", "bus": "Music", "loop": true, "fadeOut": 0.25, "samples": ["tone.wav"]},
    {"path": "test/variants", "bus": "SFX", "parameters": ["index", "heat"], "variantParameter": "index",
     "samples": ["short.wav", "tone.wav", "long.wav"]}
  ]
})";

// The system is declared last and so destroyed first, while the clock its settings were made from
// and the folder with its samples still exist.
class AudioLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The samples have to be on disk before the bank is loaded: a bank that names a missing
        // sample is refused as a whole, and the assertion below would then end the case.
        dir.write("tone.wav", toneWav(kToneSeconds));
        dir.write("short.wav", toneWav(0.1));
        dir.write("long.wav", toneWav(1.0));
        system.initialize(silentSettings(clock, voices));
        ASSERT_EQ(system.loadBankFile(dir.write("test.bank", kBankJson)), AudioResult::Ok) << system.lastError();
    }

    // Returns an instance that has been started but not updated, so it is still Starting. The
    // checks are EXPECT because ASSERT returns without a value and does not compile in a function
    // that returns one. The instance is not released here, so its handle stays valid after it
    // stops.
    EventInstance startEvent(const std::string& path)
    {
        EventDescription d;
        EXPECT_EQ(system.getEvent(path, &d), AudioResult::Ok);
        EventInstance i;
        EXPECT_EQ(d.createInstance(&i), AudioResult::Ok);
        EXPECT_EQ(i.start(), AudioResult::Ok);
        return i;
    }

    // Advances the clock by `seconds` in fixed steps, updating after each.
    void run(double seconds)
    {
        // The small margin keeps rounding in the sum from adding a step: run(2 * kStep) makes two
        // updates, not three. A part of a step counts as a whole one, so for a length of N steps,
        // run(length - 1.5 * kStep) makes N - 1 updates.
        for (double t = 0.0; t < seconds - 1e-9; t += kStep) {
            clock.now += kStep;
            system.update();
        }
    }

    static PlaybackState stateOf(const EventInstance& i)
    {
        // Starts as Stopped so that the value is defined if the call fails. A stale handle fails
        // the check below, so this helper is only for instances that must still exist.
        PlaybackState s = PlaybackState::Stopped;
        EXPECT_EQ(i.getPlaybackState(&s), AudioResult::Ok);
        return s;
    }

    int         voices = 64;
    TempDir     dir;
    ManualClock clock;
    AudioSystem system;
};

TEST_F(AudioLayerTest, OneShotIsStartingUntilTheUpdateThenPlaysForItsLength)
{
    EventInstance i = startEvent("event:/test/tone");
    EXPECT_EQ(stateOf(i), PlaybackState::Starting);
    clock.now += 5.0;  // time before the first update does not count
    system.update();
    EXPECT_EQ(stateOf(i), PlaybackState::Playing);
    // Brackets the end to within a step on each side. The update above is time zero; for a tone of
    // N steps this makes N - 1 more, which leaves one step to play, and the two steps after the
    // next check reach N + 1, past the end.
    run(kToneSeconds - 1.5 * kStep);
    EXPECT_EQ(stateOf(i), PlaybackState::Playing);
    run(2 * kStep);
    EXPECT_EQ(stateOf(i), PlaybackState::Stopped);
}

TEST_F(AudioLayerTest, StopWithFadeOutStopsAfterTheEventsFadeTimeImmediateAtOnce)
{
    EventInstance loop = startEvent("event:/test/loop");
    // Six times the tone's length, so a loop flag that was ignored would show as Stopped here.
    run(3.0);  // loops never end by themselves
    EXPECT_EQ(stateOf(loop), PlaybackState::Playing);
    loop.stop(StopMode::AllowFadeOut);
    EXPECT_EQ(stateOf(loop), PlaybackState::Stopping);
    // The same bracket around the fade, now counted from the stop call: one step short of the fade
    // time the instance must still be Stopping, one step beyond it Stopped.
    run(kFadeSeconds - 1.5 * kStep);
    EXPECT_EQ(stateOf(loop), PlaybackState::Stopping);
    run(2 * kStep);
    EXPECT_EQ(stateOf(loop), PlaybackState::Stopped);

    EventInstance other = startEvent("event:/test/loop");
    // One update takes the instance out of Starting, so the immediate stop acts on a playing
    // sound. No update follows the stop: the state has to change within the call itself.
    run(kStep);
    other.stop(StopMode::Immediate);
    EXPECT_EQ(stateOf(other), PlaybackState::Stopped);
}

TEST_F(AudioLayerTest, PausedInstancesKeepTheirPlace)
{
    EventInstance i = startEvent("event:/test/tone");
    run(0.2);
    i.setPaused(true);
    // Four times the tone's length. If paused time counted, the tone would have ended long before
    // the checks below.
    run(2.0);
    double cursor = 0.0;
    i.getTimelinePosition(&cursor);
    // One step less than was run, because the first of those updates only starts the instance and
    // leaves its cursor at 0. The state stays Playing during a pause, as pausing is kept apart
    // from the playback state.
    EXPECT_NEAR(cursor, 0.2 - kStep, 1e-6);
    EXPECT_EQ(stateOf(i), PlaybackState::Playing);
    i.setPaused(false);
    // About 0.3 s of the tone is left, so a full tone length is more than enough to reach the end.
    run(kToneSeconds);
    EXPECT_EQ(stateOf(i), PlaybackState::Stopped);
}

TEST_F(AudioLayerTest, TheVariantParameterChoosesTheSample)
{
    // Lengths 0.1, 0.5 and 1.0 s tell the samples apart; out of range clamps.
    struct Case { float index; double length; } cases[] = {{0, 0.1}, {1, 0.5}, {2, 1.0}, {7, 1.0}, {-3, 0.1}};
    // The sample is told by its length alone: index 1 must still play one step before 0.5 s and be
    // over one step after it. Index 7 must behave like index 2 and index -3 like index 0.
    for (const Case& c : cases) {
        EventDescription d;
        system.getEvent("event:/test/variants", &d);
        EventInstance i;
        d.createInstance(&i);
        // Set between creation and start, so the choice is known when the instance begins. This is
        // why the loop does not use startEvent, which starts at once.
        EXPECT_EQ(i.setParameter("index", c.index), AudioResult::Ok);
        i.start();
        system.update();
        run(c.length - 1.5 * kStep);
        EXPECT_EQ(stateOf(i), PlaybackState::Playing) << c.index;
        run(2 * kStep);
        EXPECT_EQ(stateOf(i), PlaybackState::Stopped) << c.index;
    }
    // An event accepts each parameter its bank entry declares, also one that does not choose the
    // sample, such as heat. An undeclared name is reported instead of being silently taken.
    EventInstance i = startEvent("event:/test/variants");
    EXPECT_EQ(i.setParameter("heat", 0.5f), AudioResult::Ok);
    EXPECT_EQ(i.setParameter("nonsense", 1.0f), AudioResult::ParameterNotFound);
}

TEST_F(AudioLayerTest, LeastImportantInstancesLoseTheirVoiceWhenVoicesRunOut)
{
    // Initialising again must drop the events loaded in SetUp, since a system that still held them
    // would refuse the same bank for its repeated paths. The bank file itself is still in the
    // folder.
    system.initialize(silentSettings(clock, 2));
    ASSERT_EQ(system.loadBankFile(dir.file("test.bank")), AudioResult::Ok);
    EventInstance music = startEvent("event:/test/loop");
    music.setPriority(0);
    EventInstance minor = startEvent("event:/test/loop");
    minor.setPriority(200);
    system.update();
    EventInstance common = startEvent("event:/test/loop");
    common.setPriority(5);
    // Three loops now compete for two voices with priorities 0, 5 and 200. A lower number is more
    // important, so the newcomer with 5 takes the voice of the loop with 200, although that one
    // started earlier.
    system.update();
    bool isVirtual = false;
    music.isVirtual(&isVirtual);
    EXPECT_FALSE(isVirtual);
    common.isVirtual(&isVirtual);
    EXPECT_FALSE(isVirtual);
    minor.isVirtual(&isVirtual);
    EXPECT_TRUE(isVirtual);
    EXPECT_EQ(stateOf(minor), PlaybackState::Playing);  // silent, but its time runs on
    EXPECT_EQ(system.soundingVoiceCount(), 2);

    common.stop(StopMode::Immediate);
    // With the loop of priority 5 gone, two instances are left for two voices, so this update must
    // give the silent one its voice back without a restart.
    system.update();
    minor.isVirtual(&isVirtual);
    EXPECT_FALSE(isVirtual);
}

TEST_F(AudioLayerTest, BusesComeFromTheBanksAndKeepTheirVolume)
{
    AudioBus sfx;
    ASSERT_EQ(system.getBus("bus:/SFX", &sfx), AudioResult::Ok);
    EXPECT_EQ(sfx.setVolume(0.25f), AudioResult::Ok);
    // A second handle fetched by the same path. It must read the volume set through the first one,
    // which shows that the value belongs to the bus and not to the handle.
    AudioBus again;
    system.getBus("bus:/SFX", &again);
    float v = 0.0f;
    again.getVolume(&v);
    EXPECT_FLOAT_EQ(v, 0.25f);
    EXPECT_EQ(system.getBus("bus:/Voices", &again), AudioResult::BusNotFound);
    // This handle was valid a moment ago. A failed lookup has to clear it, or the caller would go
    // on changing the SFX bus while believing it had another.
    EXPECT_FALSE(again.isValid());
    EXPECT_EQ(again.setVolume(1.0f), AudioResult::InvalidHandle);
}

TEST_F(AudioLayerTest, ReleasedInstancesAreFreedOnceStoppedAndTheirHandlesGoStale)
{
    EventInstance i = startEvent("event:/test/loop");
    run(kStep);
    // Release gives up the instance without stopping it. It is freed only when it is both released
    // and stopped, and the update after the stop does the freeing.
    i.release();
    run(kStep);
    EXPECT_TRUE(i.isValid());  // still playing
    i.stop(StopMode::Immediate);
    run(kStep);
    EXPECT_FALSE(i.isValid());
    EXPECT_EQ(i.setVolume(1.0f), AudioResult::InvalidHandle);
    // The handle is checked before the output pointer is used, so a stale handle gives
    // InvalidHandle even with a null pointer.
    EXPECT_EQ(i.getPlaybackState(nullptr), AudioResult::InvalidHandle);
    // The freed slot is reused without reviving the old handle.
    EventInstance j = startEvent("event:/test/tone");
    EXPECT_FALSE(i.isValid());
    EXPECT_TRUE(j.isValid());
    // Only the new tone is counted, so the released loop no longer takes up a place.
    EXPECT_EQ(system.instanceCount(), 1);
}

TEST_F(AudioLayerTest, UnknownEventsAreNotFound)
{
    EventDescription d;
    EXPECT_EQ(system.getEvent("event:/test/missing", &d), AudioResult::EventNotFound);
    // The bank writes paths without a prefix, but lookups need the event:/ form; the bare path is
    // not accepted as a shorthand.
    EXPECT_EQ(system.getEvent("test/tone", &d), AudioResult::EventNotFound);
    EXPECT_FALSE(d.isValid());
    EventInstance i;
    EXPECT_EQ(d.createInstance(&i), AudioResult::InvalidHandle);
    EXPECT_FALSE(i.isValid());
}

TEST_F(AudioLayerTest, NothingWorksAfterRelease)
{
    EventInstance i = startEvent("event:/test/tone");
    // Releasing the system invalidates the handles it gave out, even of instances that were never
    // released. Later lookups answer NotInitialised rather than EventNotFound, so a caller can
    // tell a system that is down from a wrong path.
    system.release();
    EXPECT_FALSE(i.isValid());
    EventDescription d;
    EXPECT_EQ(system.getEvent("event:/test/tone", &d), AudioResult::NotInitialised);
    EXPECT_EQ(system.update(), AudioResult::NotInitialised);
}

// A malformed bank is refused whole, says which field is wrong, and leaves
// nothing of itself behind.
TEST(AudioBankTest, MalformedBanksAreRefusedWhole)
{
    TempDir dir;
    dir.write("tone.wav", toneWav(0.1));
    // Begins like a WAV file but has neither a format nor a data chunk, so a bank that names it
    // must be refused.
    dir.write("bad.wav", "RIFF\x04\0\0\0WAVE");
    // Ends in a comma and a space, so that an events list can follow. The case without events cuts
    // these two characters off; otherwise it would fail as broken JSON and not for the missing
    // field.
    const std::string head = R"("format": "quelvaro-bank", "version": 1, "buses": ["SFX"], )";
    struct Case { const char* name; std::string json; const char* expect; } cases[] = {
        {"broken syntax", "{\"format\": ", "JSON"},
        {"wrong format", R"({"format": "other", "version": 1, "buses": [], "events": []})", "format"},
        {"wrong version", R"({"format": "quelvaro-bank", "version": 2, "buses": [], "events": []})", "version"},
        {"no events", "{" + head.substr(0, head.size() - 2) + "}", "events"},
        {"unknown bus", "{" + head + R"("events": [{"path": "a", "bus": "Music", "samples": ["tone.wav"]}]})", "bus"},
        {"bad fade", "{" + head + R"("events": [{"path": "a", "bus": "SFX", "fadeOut": -1, "samples": ["tone.wav"]}]})", "fadeOut"},
        {"loop as text", "{" + head + R"("events": [{"path": "a", "bus": "SFX", "loop": "yes", "samples": ["tone.wav"]}]})", "loop"},
        {"missing sample", "{" + head + R"("events": [{"path": "a", "bus": "SFX", "samples": ["gone.wav"]}]})", "gone.wav"},
        {"broken sample", "{" + head + R"("events": [{"path": "a", "bus": "SFX", "samples": ["bad.wav"]}]})", "bad.wav"},
        {"sample outside", "{" + head + R"("events": [{"path": "a", "bus": "SFX", "samples": ["../x.wav"]}]})", "samples"},
        {"no samples", "{" + head + R"("events": [{"path": "a", "bus": "SFX", "samples": []}]})", "samples"},
        {"variant not a parameter", "{" + head + R"("events": [{"path": "a", "bus": "SFX", "variantParameter": "index", "samples": ["tone.wav"]}]})", "variantParameter"},
        {"path twice", "{" + head + R"("events": [{"path": "a", "bus": "SFX", "samples": ["tone.wav"]}, {"path": "a", "bus": "SFX", "samples": ["tone.wav"]}]})", "twice"},
        {"good event after a bad one", "{" + head + R"("events": [{"path": "b", "bus": "SFX", "samples": ["tone.wav"]}, {"path": "a", "bus": 3, "samples": ["tone.wav"]}]})", "events[1]"},
    };
    ManualClock clock;
    // One system takes all the cases in turn, so anything a refused bank left behind would still
    // be there for the later ones. The good bank at the end uses the path "a" again, and a
    // leftover "a" would make it fail as a duplicate.
    AudioSystem system;
    system.initialize(silentSettings(clock));
    for (const Case& c : cases) {
        std::string path = dir.write("case.bank", c.json);
        EXPECT_EQ(system.loadBankFile(path), AudioResult::InvalidBank) << c.name;
        EXPECT_NE(system.lastError().find(c.expect), std::string::npos) << c.name << ": " << system.lastError();
        EventDescription d;
        EXPECT_EQ(system.getEvent("event:/a", &d), AudioResult::EventNotFound) << c.name;
        // In the last case "b" is well formed and stands before the faulty entry, so finding it
        // would mean that events are added before the whole bank has been checked.
        EXPECT_EQ(system.getEvent("event:/b", &d), AudioResult::EventNotFound) << c.name;
    }
    EXPECT_EQ(system.loadBankFile(dir.file("none.bank")), AudioResult::FileNotFound);
    // The same bank twice: the second load is refused, the first stays usable.
    std::string good = dir.write("good.bank", "{" + head + R"("events": [{"path": "a", "bus": "SFX", "samples": ["tone.wav"]}]})");
    EXPECT_EQ(system.loadBankFile(good), AudioResult::Ok);
    EXPECT_EQ(system.loadBankFile(good), AudioResult::InvalidBank);
    EventDescription d;
    EXPECT_EQ(system.getEvent("event:/a", &d), AudioResult::Ok);
}

TEST(WavFileTest, ReadsPcmAndRefusesTheRest)
{
    SampleData data;
    std::string error;
    std::string mono = toneWav(0.1, 22050);
    std::vector<uint8_t> bytes(mono.begin(), mono.end());
    ASSERT_TRUE(parseWav(bytes, data, error)) << error;
    EXPECT_EQ(data.rate, 22050);
    // 22050 frames a second for 0.1 s make 2205 frames.
    EXPECT_EQ(data.frames.size(), 2205u);

    // A data chunk that claims more than the file holds is cut, not overread.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 100);
    ASSERT_TRUE(parseWav(cut, data, error)) << error;
    // The 100 bytes cut off are 50 frames of two bytes each, which leaves 2155, although the
    // header still claims the full length.
    EXPECT_EQ(data.frames.size(), 2205u - 50u);

    std::vector<uint8_t> floatFormat = bytes;
    // Byte 20 is the format tag: 12 bytes of RIFF header and 8 of chunk header come before it.
    // Byte 22, changed further down, is the low byte of the channel count.
    floatFormat[20] = 3;  // IEEE float
    EXPECT_FALSE(parseWav(floatFormat, data, error));
    EXPECT_NE(error.find("PCM"), std::string::npos);

    std::vector<uint8_t> tooShort(bytes.begin(), bytes.begin() + 10);
    EXPECT_FALSE(parseWav(tooShort, data, error));
    std::vector<uint8_t> noChannels = bytes;
    noChannels[22] = 0;
    EXPECT_FALSE(parseWav(noChannels, data, error));
}

// The frames as the file holds them: 16-bit mono as it is (also at an odd
// address and with a dangling half frame), stereo mixed down, 8-bit centred
// and scaled; from bytes in memory and from a file, where 16-bit mono is read
// in place.
TEST(WavFileTest, DecodesEachPcmLayoutToMonoFrames)
{
    // Builds a WAV file with the plain 44-byte header, all numbers little-endian. The 36 in the
    // RIFF size is that header without its first 8 bytes. The data size is the body's true length,
    // even when that is not a whole number of frames.
    auto wav = [](int channels, int bits, const std::vector<uint8_t>& body) {
        std::vector<uint8_t> out;
        auto text = [&](const char* t) { out.insert(out.end(), t, t + 4); };
        auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i))); };
        auto u16 = [&](uint16_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); };
        const int block = channels * bits / 8;
        text("RIFF"); u32(uint32_t(36 + body.size())); text("WAVE");
        text("fmt "); u32(16); u16(1); u16(uint16_t(channels)); u32(8000); u32(uint32_t(8000 * block));
        u16(uint16_t(block)); u16(uint16_t(bits));
        text("data"); u32(uint32_t(body.size()));
        out.insert(out.end(), body.begin(), body.end());
        return out;
    };
    // Low byte first: e8 03 is 1000 and 30 f8 is -2000, followed by the largest and the smallest
    // 16-bit value. The last byte is half a frame and must be dropped.
    const std::vector<uint8_t> mono16 = {0xe8, 0x03, 0x30, 0xf8, 0xff, 0x7f, 0x00, 0x80, 0x11};
    // Stereo frames are the mean of both sides: 100 and 300 give 200. 8-bit samples are unsigned
    // around 128 and scaled by 256, so 255 becomes 127 * 256 = 32512 and 0 becomes -32768. In
    // 8-bit stereo, 128 and 192 are 0 and 16384, with the mean 8192.
    struct Case {
        const char*          name;
        std::vector<uint8_t> file;
        std::vector<int16_t> frames;
        bool                 inPlace; // read from a file without a copy
    } cases[] = {
        {"16-bit mono", wav(1, 16, mono16), {1000, -2000, 32767, -32768}, true},
        {"16-bit stereo", wav(2, 16, {100, 0, 44, 1, 0x9c, 0xff, 0xd4, 0xfe}), {200, -200}, false},
        {"8-bit mono", wav(1, 8, {128, 255, 0}), {0, 32512, -32768}, false},
        {"8-bit stereo", wav(2, 8, {128, 192, 0, 0}), {8192, -32768}, false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        for (size_t offset : {0, 1}) {
            // The same bytes one byte further on: the reader must not need aligned data.
            std::vector<uint8_t> shifted(offset, 0);
            shifted.insert(shifted.end(), c.file.begin(), c.file.end());
            SampleData  data;
            std::string error;
            ASSERT_TRUE(parseWav(shifted.data() + offset, c.file.size(), data, error)) << c.name << ": " << error;
            EXPECT_EQ(data.frames, c.frames) << c.name << " at offset " << offset;
        }
        SampleData  read;
        std::string error;
        ASSERT_TRUE(readWavFile(dir.write("case.wav", std::string(c.file.begin(), c.file.end())), read, error))
            << c.name << ": " << error;
        // Read through data() and count(), which give the frames whether they were decoded into
        // memory or left in the mapped file.
        EXPECT_EQ(std::vector<int16_t>(read.data(), read.data() + read.count()), c.frames) << c.name << " from a file";
        EXPECT_EQ(read.mapped != nullptr, c.inPlace) << c.name;
        EXPECT_EQ(read.rate, 8000);
        // Release must drop the mapping as well as the frames. It also comes before the next case
        // writes case.wav again, so no mapping is held on a file that is being replaced.
        read.release();
        EXPECT_EQ(read.count(), 0u);
        EXPECT_EQ(read.mapped, nullptr);
    }
}

} // namespace
