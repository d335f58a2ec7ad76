/*
 * Keeps one list of running sound instances and, once per step, retires those that have ended or
 * that nobody asked for again. A play looks the event up in the audio layer, starts an instance
 * and lists it under a new id. Sustained sounds and the music go through startOrRefresh, which
 * stamps the record with the current audioFrame; update then stops the records whose stamp is
 * older. Callers must therefore sustain before update within a step. Everything but the camera
 * source lives in one AudioState, and without a system nothing is started.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <memory>
#include <set>

#include "engine/core/Log.h"

namespace {

constexpr const char* kEventPrefix = "event:/";
constexpr const char* kSfxBus = "bus:/SFX";
constexpr const char* kMusicBus = "bus:/Music";
constexpr int kSoftwareVoices = 64;        // voices that sound at once
constexpr int32_t kMusicPriority = 0;      // the music never loses its voice
constexpr float kDefaultSoundGain = 1.0f;  // the settings' defaults
constexpr float kDefaultMusicGain = 0.8f;

struct AudioState {
    std::unique_ptr<AudioSystem> system;
    std::vector<SoundInstance>   list;
    int64_t                      idCounter = 0;
    // Counts the updates that were not held; records are stamped with it to tell fresh from stale.
    int64_t                      audioFrame = 0;
    int32_t                      holdCount = 0;
    // Event paths begun since the last update, whoever owns them.
    std::vector<std::string>     startedThisUpdate;
    int64_t                      currentMusicId = 0;
    float                        soundGain = kDefaultSoundGain;
    float                        musicGain = kDefaultMusicGain;
    Audio::VolumeLookup          volumeLookup = nullptr;
    std::set<std::string>        reportedPaths;   // failed look-ups already logged
};

// Built on first use, so a call made during static initialisation elsewhere still finds a
// constructed state.
AudioState& state()
{
    static AudioState s;
    return s;
}

SoundInstance* findRecord(int64_t id)
{
    if (id == 0) return nullptr;
    for (SoundInstance& r : state().list) {
        if (r.id == id) return &r;
    }
    return nullptr;
}

// The instance of a listed id whose playback state can be read; null otherwise.
SoundInstance* readableRecord(int64_t id)
{
    SoundInstance* r = findRecord(id);
    PlaybackState ps;
    // The state read is not used: a successful read shows that the layer still knows the handle.
    // Callers thus skip a record whose instance has gone but which update has not yet removed.
    if (!r || r->eventInstance.getPlaybackState(&ps) != AudioResult::Ok) return nullptr;
    return r;
}

// Path and owner together form the key, so two owners can each keep their own instance of one
// event.
SoundInstance* findInstance(const std::string& path, uint64_t ownerKey)
{
    for (SoundInstance& r : state().list) {
        if (r.eventPath == path && r.ownerKey == ownerKey) return &r;
    }
    return nullptr;
}

void applyParameters(EventInstance& inst, const SoundDef& def)
{
    for (const auto& [name, value] : def.parameters) inst.setParameter(name, value);
}

void set3DPosition(EventInstance& inst, Vec2 position) { inst.setPosition(position.x, position.y); }

// A sustained sound that cannot play fails again every step; the set lets only its first failure
// reach the log. The key is the path alone, so a later, different reason for the same path is not
// logged.
void reportOnce(const std::string& path, const char* why)
{
    AudioState& s = state();
    if (s.reportedPaths.insert(path).second)
        logError("Audio: cannot play \"%s%s\": %s", kEventPrefix, path.c_str(), why);
}

int64_t playEvent(const SoundDef& def, uint64_t ownerKey, Vec2 position, bool stopWhenStale)
{
    AudioState& s = state();
    if (!s.system || def.eventPath.empty()) return 0;
    // The check ignores the owner. If A and B first sustain one path in the same step, A starts
    // and B gets 0; B has no record, so its call in the next step starts its own instance, because
    // A's refresh does not enter the path here.
    if (std::find(s.startedThisUpdate.begin(), s.startedThisUpdate.end(), def.eventPath) !=
        s.startedThisUpdate.end())
        return 0;
    // Any failed look-up ends the play, not only "not found": a half-made
    // instance would otherwise be started and leak.
    EventDescription description;
    AudioResult found = s.system->getEvent(kEventPrefix + def.eventPath, &description);
    if (found != AudioResult::Ok) {
        reportOnce(def.eventPath, audioResultName(found));
        return 0;
    }
    EventInstance inst;
    AudioResult created = description.createInstance(&inst);
    if (created != AudioResult::Ok || !inst.isValid()) {
        reportOnce(def.eventPath, audioResultName(created));
        return 0;
    }
    // Parameters, position, volume and priority are set before start, so the sound begins with
    // them.
    applyParameters(inst, def);
    set3DPosition(inst, position);
    inst.setVolume(Audio::volumeFor(def.eventPath));
    inst.setPriority(float(def.channelPriority));
    inst.start();
    s.startedThisUpdate.push_back(def.eventPath);
    SoundInstance record;
    record.id = ++s.idCounter;
    record.eventPath = def.eventPath;
    record.ownerKey = ownerKey;
    record.eventInstance = inst;
    record.stopWhenStale = stopWhenStale;
    // Without the current stamp, the update of this same step would take a new sustained sound for
    // stale.
    record.frameStamp = s.audioFrame;
    s.list.push_back(std::move(record));
    // The record has been moved from, so the id is read from the counter.
    return s.idCounter;
}

// Returns the id of the listed instance, or starts one that goes stale when not refreshed. The id
// stays the same for as long as the record is listed.
int64_t startOrRefresh(const SoundDef& def, uint64_t ownerKey, Vec2 position)
{
    AudioState& s = state();
    if (!s.system) return 0;
    SoundInstance* r = findInstance(def.eventPath, ownerKey);
    if (!r) return playEvent(def, ownerKey, position, true);
    applyParameters(r->eventInstance, def);
    Vec2 target = position;
    if (r->frameStamp == s.audioFrame) {
        // A second refresh in the same audio frame (two callers for one owner):
        // meet halfway rather than let the last caller win.
        Vec2 current;
        if (r->eventInstance.getPosition(&current.x, &current.y) != AudioResult::Ok) current = Vec2();
        // The start counts as the first placement of its frame. Calls at x 0, 1 and 1 in one frame
        // give 0, 0.5 and 0.75, so later callers weigh more than in a true mean.
        target = Vec2((current.x + position.x) * 0.5f, (current.y + position.y) * 0.5f);
    } else {
        r->frameStamp = s.audioFrame;
    }
    set3DPosition(r->eventInstance, target);
    return r->id;
}

// Needs a system, which update has checked. A bus that cannot be found is passed over without a
// log entry.
void setBusVolume(const char* path, float volume)
{
    AudioBus bus;
    if (state().system->getBus(path, &bus) == AudioResult::Ok) bus.setVolume(volume);
}

} // namespace

void Audio::init() { init(AudioSystemSettings()); }

void Audio::init(const AudioSystemSettings& settings)
{
    // A second init starts afresh: the old system and its records go first.
    shutdown();
    AudioState& s = state();
    AudioSystemSettings chosen = settings;
    if (chosen.voices <= 0) chosen.voices = kSoftwareVoices;
    s.system = std::make_unique<AudioSystem>();
    s.system->initialize(chosen);
    logMessage("Audio: output %s\n", s.system->outputName());
}

bool Audio::loadBank(const std::string& path)
{
    AudioState& s = state();
    if (!s.system) return false;
    AudioResult result = s.system->loadBankFile(path);
    if (result != AudioResult::Ok) {
        logError("Audio: bank \"%s\" skipped: %s", path.c_str(), s.system->lastError().c_str());
        return false;
    }
    return true;
}

// The order matters: stale records are judged against the frame in which this step's calls stamped
// them, and only then does the frame advance.
void Audio::update()
{
    AudioState& s = state();
    if (!s.system) return;
    bool held = s.holdCount > 0;
    for (size_t i = 0; i < s.list.size();) {
        SoundInstance& r = s.list[i];
        bool stale = r.stopWhenStale && !held && r.frameStamp != s.audioFrame;
        bool remove = stale;
        if (stale) {
            r.eventInstance.stop(StopMode::AllowFadeOut);
            r.eventInstance.release();
        } else {
            PlaybackState ps;
            AudioResult read = r.eventInstance.getPlaybackState(&ps);
            if (read == AudioResult::Ok && ps == PlaybackState::Stopped) {
                r.eventInstance.release();
                remove = true;
            }
            // An instance the layer no longer knows would otherwise stay listed for good.
            if (read == AudioResult::InvalidHandle) remove = true;
        }
        // Erasing moves the next record into slot i, so i advances only when nothing was removed.
        if (remove) {
            s.list.erase(s.list.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    // Applied on every update, so gains stored at any time, even before init, reach the buses.
    setBusVolume(kSfxBus, s.soundGain);
    setBusVolume(kMusicBus, s.musicGain);
    s.system->update();
    // Say a sound is stamped 7. The update in frame 7 keeps it and moves on to 8. A held update
    // spares it unrefreshed and stays at 8; the update after that stops it unless it has been
    // stamped 8 by then.
    if (s.holdCount > 0) {
        --s.holdCount;
    } else {
        ++s.audioFrame;
    }
    s.startedThisUpdate.clear();
}

// idCounter keeps counting across a restart, so an id from before can never match a new record.
// The gains and the volume lookup stay too.
void Audio::shutdown()
{
    AudioState& s = state();
    if (s.system) s.system->release();
    s.system.reset();
    s.list.clear();
    s.startedThisUpdate.clear();
    s.holdCount = 0;
    s.currentMusicId = 0;
    s.reportedPaths.clear();
}

// Never goes stale: the record stays until its playback ends or stop ends it.
int64_t Audio::play(const SoundDef& def, Vec2 position) { return playEvent(def, 0, position, false); }

int64_t Audio::sustain(const SoundDef& def, uint64_t ownerKey, Vec2 position)
{
    return startOrRefresh(def, ownerKey, position);
}

void Audio::setPosition(int64_t id, Vec2 position)
{
    if (SoundInstance* r = readableRecord(id)) set3DPosition(r->eventInstance, position);
}

void Audio::setVolume(int64_t id, float volume)
{
    if (SoundInstance* r = readableRecord(id)) r->eventInstance.setVolume(volume);
}

// The record stays listed until update sees it stopped; until then a sustain refreshes it instead
// of starting another.
void Audio::stop(int64_t id)
{
    if (SoundInstance* r = readableRecord(id)) r->eventInstance.stop(StopMode::AllowFadeOut);
}

void Audio::holdFrame()
{
    // Several holds in one step still hold one update: the count is a flag that
    // the next update clears.
    state().holdCount = 1;
}

const SoundDef& Audio::uiSoundDef(int kind)
{
    static const SoundDef kNone;
    return kind >= 0 && kind < uiSoundCount ? kUiSoundDefs[kind] : kNone;
}

void Audio::playUiSound(int kind)
{
    if (kind < 0 || kind >= uiSoundCount) return;
    play(uiSoundDef(kind), Vec2());
}

// Stamps are untouched, so paused sustained sounds still go stale unless they are sustained or the
// frame is held. With no music the id is 0, which no record has, and everything pauses.
void Audio::pauseAllButMusic()
{
    AudioState& s = state();
    for (SoundInstance& r : s.list) {
        if (r.id != s.currentMusicId) r.eventInstance.setPaused(true);
    }
}

void Audio::resumeAllButMusic()
{
    AudioState& s = state();
    for (SoundInstance& r : s.list) {
        if (r.id != s.currentMusicId) r.eventInstance.setPaused(false);
    }
}

void Audio::stopAllButMusic()
{
    AudioState& s = state();
    for (SoundInstance& r : s.list) {
        if (r.id != s.currentMusicId) r.eventInstance.stop(StopMode::AllowFadeOut);
    }
}

// With centre (960, 540) and width 1920, the point (1440, 540) gives (480, 0) / 960 = (0.5, 0).
Vec2 Audio::positionFromView(Vec2 point, Vec2 viewCentre, float viewWidth)
{
    return (point - viewCentre) / (viewWidth * 0.5f);
}

namespace {
Audio::CameraViewSource theCameraViewSource = nullptr;
}

void Audio::setCameraViewSource(CameraViewSource source) { theCameraViewSource = source; }

Vec2 Audio::positionFromWorld(const IWorld* world, Vec2 point)
{
    const CameraView view = world && theCameraViewSource ? theCameraViewSource(world) : CameraView{};
    return positionFromView(point, view.centre, view.width);
}

// The path identifies the music. The same path each step refreshes one instance with new
// parameters; a different one starts beside the old, which is no longer refreshed and fades out at
// the next update.
void Audio::applyMusic(const MusicState& music)
{
    AudioState& s = state();
    // Silence needs no stop call: the music is simply not refreshed.
    if (!s.system || music.track.empty()) return;
    SoundDef def;
    def.channelPriority = kMusicPriority;
    if (music.cutscene) {
        def.eventPath = "cutscene/" + music.track + "/music";
        def.parameters["cutsceneindex"] = float(music.index);
    } else if (music.talkie) {
        def.eventPath = music.track;
        def.parameters["talkieindex"] = float(music.index);
    } else {
        def.eventPath = "music/" + music.track;
        def.parameters["progression"] = float(music.index);
        def.parameters["intensity"] = music.intensity;
        def.parameters["multiplier"] = music.multiplier;
    }
    s.currentMusicId = startOrRefresh(def, 0, Vec2());
    // Set every step, replacing the volume that playEvent took from the lookup.
    if (SoundInstance* r = readableRecord(s.currentMusicId)) r->eventInstance.setVolume(music.volume);
}

void Audio::setBusVolumes(float soundGain, float musicGain)
{
    state().soundGain = soundGain;
    state().musicGain = musicGain;
}

void Audio::setVolumeLookup(VolumeLookup lookup) { state().volumeLookup = lookup; }

// Read when an event starts; a new lookup does not change sounds already playing.
float Audio::volumeFor(const std::string& eventPath)
{
    VolumeLookup lookup = state().volumeLookup;
    return lookup ? lookup(eventPath) : 1.0f;
}

const std::vector<SoundInstance>& Audio::instances() { return state().list; }
// The pointer holds only until the list changes: a play may reallocate it and update may erase
// from it.
const SoundInstance* Audio::findById(int64_t id) { return findRecord(id); }
int64_t Audio::currentMusicId() { return state().currentMusicId; }
int64_t Audio::audioFrame() { return state().audioFrame; }
AudioSystem* Audio::system() { return state().system.get(); }
