/*
 * Plays events from loaded banks, sharing a limited number of output voices among the live
 * instances. Handles name an instance by slot and generation, and most of their setters only write
 * to it. update() then moves the clocks, frees released instances, ranks what plays and passes
 * voices, gain and pan to the output, so a new volume, pause, position or parameter is heard after
 * the next update(). initialize() comes first, then the banks, then lookups in them. Handles keep
 * a plain pointer to the system, which has to outlive their use.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include "platform/audio/OpenAlOutput.h"

namespace {

constexpr const char* kEventPrefix = "event:/";
constexpr const char* kBusPrefix = "bus:/";
constexpr int kMaxInstances = 4096;       // live instances; more means a leak upstream
constexpr int kMaxVoices = 255;           // OpenAL Soft's default source limit
constexpr float kMinPriority = 0.0f;      // most important
constexpr float kMaxPriority = 256.0f;    // least important
constexpr float kMaxVolume = 8.0f;        // linear; the output clamps there too
constexpr double kMaxUpdateGap = 1.0;     // seconds; a stalled update does not skip sounds

// The default clock is monotonic, so a change of the wall clock does not move playback.
double steadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The finite check comes first because std::clamp would pass a NaN through. Infinities become lo
// as well: an infinite volume gives 0, not 8.
float sanitise(float v, float lo, float hi)
{
    if (!std::isfinite(v)) return lo;
    return std::clamp(v, lo, hi);
}

} // namespace

AudioSystem::~AudioSystem() { release(); }

// Starts from nothing each time: banks, instances and bus volumes of an earlier run are dropped.
// When no device opens, the silent output takes over, so the call still succeeds. A non-null
// output_ is what the other methods take as "initialised".
AudioResult AudioSystem::initialize(const AudioSystemSettings& settings)
{
    release();
    clock_ = settings.clock;
    int voices = std::clamp(settings.voices, 1, kMaxVoices);
    if (settings.output == AudioSystemSettings::Output::Device) output_ = OpenAlOutput::open(voices);
    if (!output_) output_ = std::make_unique<SilentOutput>(voices);
    // Sized by what the output really offers, which may differ from the number asked for. Each
    // entry holds the slot of the instance that owns the voice, or -1.
    voiceOwner_.assign(size_t(output_->voiceCapacity()), -1);
    // The master bus always exists; banks add their own.
    buses_.push_back({kBusPrefix, 1.0f});
    // Set here so that the first update() does not count the time before initialisation.
    lastUpdate_ = now();
    return AudioResult::Ok;
}

// Instance slots are reset but kept, because their generations have to live on. Calling it twice,
// or before initialize(), does no harm.
void AudioSystem::release()
{
    output_.reset();
    banks_.clear();
    events_.clear();
    eventIndex_.clear();
    buses_.clear();
    // Bump every generation so that old handles stay invalid after a new init.
    for (Instance& inst : instances_) {
        uint32_t generation = inst.generation + 1;
        inst = Instance();
        inst.generation = generation;
    }
    freeSlots_.clear();
    // Pushed from high to low, so that taking from the back hands out slot 0 first.
    for (int i = int(instances_.size()) - 1; i >= 0; --i) freeSlots_.push_back(i);
    voiceOwner_.clear();
}

double AudioSystem::now() const { return clock_ ? clock_() : steadySeconds(); }

// Every check runs before the first change, so a refused bank leaves buses, events and output as
// they were and only sets lastError_. The file is opened once beforehand just to tell a missing
// file from a malformed one.
AudioResult AudioSystem::loadBankFile(const std::string& path)
{
    if (!output_) return AudioResult::NotInitialised;
    if (!std::ifstream(path).good()) {
        lastError_ = "cannot open file";
        return AudioResult::FileNotFound;
    }
    auto bank = std::make_unique<BankData>();
    std::string error;
    if (!readBankFile(path, *bank, error)) {
        lastError_ = error;
        return AudioResult::InvalidBank;
    }
    for (const BankEvent& e : bank->events) {
        if (eventIndex_.count(kEventPrefix + e.path)) {
            lastError_ = "event \"" + e.path + "\" is already loaded from another bank";
            return AudioResult::InvalidBank;
        }
    }
    std::vector<uint32_t> outputSamples;
    // Runs parallel to bank->samples, so one sample index serves both lists below.
    for (const SampleData& s : bank->samples) outputSamples.push_back(output_->addSample(s));
    for (const std::string& busName : bank->buses) {
        std::string busPath = kBusPrefix + busName;
        // Banks that declare the same bus share one entry, and a volume already set on it survives
        // loading another bank.
        bool known = std::any_of(buses_.begin(), buses_.end(), [&](const Bus& b) { return b.path == busPath; });
        if (!known) buses_.push_back({busPath, 1.0f});
    }
    for (const BankEvent& e : bank->events) {
        Event event;
        event.def = e;
        std::string busPath = kBusPrefix + e.bus;
        // The search finds a match because readBankFile refuses an event whose bus the bank does
        // not declare. The index stays good, as buses_ only grows until release().
        for (size_t b = 0; b < buses_.size(); ++b) {
            if (buses_[b].path == busPath) event.bus = int(b);
        }
        for (int s : e.samples) {
            // Lengths are copied into the event because the bank's frames are released at the end
            // of this method.
            event.sampleSeconds.push_back(bank->samples[size_t(s)].seconds());
            event.outputSamples.push_back(outputSamples[size_t(s)]);
        }
        eventIndex_[kEventPrefix + e.path] = int(events_.size());
        events_.push_back(std::move(event));
    }
    // The output made its own copy of every sample: the frames (decoded, or the
    // file's mapped pages) would only hold memory from here on.
    for (SampleData& sample : bank->samples) sample.release();
    banks_.push_back(std::move(bank));
    lastError_.clear();
    return AudioResult::Ok;
}

// The path is the full one, with "event:/". The handle is cleared first, so a failed lookup leaves
// an empty one; a null out only asks whether the event exists.
AudioResult AudioSystem::getEvent(const std::string& path, EventDescription* out)
{
    if (out) *out = EventDescription();
    if (!output_) return AudioResult::NotInitialised;
    auto it = eventIndex_.find(path);
    if (it == eventIndex_.end()) return AudioResult::EventNotFound;
    if (out) {
        out->system_ = this;
        out->event_ = it->second;
    }
    return AudioResult::Ok;
}

AudioResult AudioSystem::getBus(const std::string& path, AudioBus* out)
{
    if (out) *out = AudioBus();
    if (!output_) return AudioResult::NotInitialised;
    for (size_t b = 0; b < buses_.size(); ++b) {
        if (buses_[b].path == path) {
            if (out) {
                out->system_ = this;
                out->bus_ = int(b);
            }
            return AudioResult::Ok;
        }
    }
    return AudioResult::BusNotFound;
}

int AudioSystem::instanceCount() const
{
    return int(std::count_if(instances_.begin(), instances_.end(), [](const Instance& i) { return i.used; }));
}

// Counts owned voices, paused ones included. A voice let go to play out its last milliseconds no
// longer counts.
int AudioSystem::soundingVoiceCount() const
{
    return int(std::count_if(voiceOwner_.begin(), voiceOwner_.end(), [](int o) { return o >= 0; }));
}

// Each instance call on a handle comes through here. The slot may have been reused since the
// handle was made; the generation, raised whenever a slot is freed, tells the two apart.
AudioSystem::Instance* AudioSystem::instance(const EventInstance& handle)
{
    if (handle.system_ != this || !output_ || handle.slot_ < 0 || handle.slot_ >= int(instances_.size()))
        return nullptr;
    Instance& inst = instances_[size_t(handle.slot_)];
    return inst.used && inst.generation == handle.generation_ ? &inst : nullptr;
}

const AudioSystem::Instance* AudioSystem::instance(const EventInstance& handle) const
{
    return const_cast<AudioSystem*>(this)->instance(handle);
}

// With three samples a value of 1.7 picks sample 1 and 5.0 picks sample 2. An event with no
// variant parameter falls through to 0, since parameter names are never empty.
int AudioSystem::chooseVariant(const Instance& inst) const
{
    const Event& event = events_[size_t(inst.event)];
    int count = int(event.sampleSeconds.size());
    const std::vector<std::string>& names = event.def.parameters;
    for (size_t p = 0; p < names.size(); ++p) {
        if (names[p] == event.def.variantParameter) {
            float v = inst.parameters[p];
            // Values between whole numbers pick the lower one; out of range clamps.
            int index = std::isfinite(v) ? int(std::floor(std::clamp(v, 0.0f, float(count - 1)))) : 0;
            return index;
        }
    }
    return 0;
}

// Clearing voiceVariant makes the next voice this instance gets start its sample afresh. With
// silence false the output plays on, but the voice counts as free and may be handed out at once.
void AudioSystem::freeVoice(Instance& inst, bool silence)
{
    if (inst.voice < 0) return;
    if (silence) output_->stopVoice(inst.voice);
    voiceOwner_[size_t(inst.voice)] = -1;
    inst.voice = -1;
    inst.voiceVariant = -1;
}

void AudioSystem::toStopped(Instance& inst)
{
    inst.state = State::Stopped;
    freeVoice(inst);
}

// Moves one unpaused instance on by dt, possibly ending it. The fade is checked before the end of
// the sample, so a finished fade cuts the voice.
void AudioSystem::advance(Instance& inst, double dt)
{
    const Event& event = events_[size_t(inst.event)];
    double length = event.sampleSeconds[size_t(inst.variant)];
    inst.cursor += dt;
    if (inst.state == State::Stopping) {
        inst.fadeLeft -= dt;
        if (inst.fadeLeft <= 0.0) {
            toStopped(inst);
            return;
        }
    }
    if (event.def.loop) {
        // A loop 2.0 s long at 1.9 s, moved on by 0.3 s, lands at 0.2 s.
        if (length > 0.0) inst.cursor = std::fmod(inst.cursor, length);
    } else if (inst.cursor >= length) {
        // The output started the sample a mixing period after this clock did:
        // let it play its last milliseconds unless the voice is needed again.
        inst.state = State::Stopped;
        freeVoice(inst, false);
    }
}

// To be called regularly, as time passes only here. Instances are moved on first and voices dealt
// out last, so a voice freed by a sound that ended can go to another in the same call.
AudioResult AudioSystem::update()
{
    if (!output_) return AudioResult::NotInitialised;
    double t = now();
    // After a stall of 3 s each sound moves on by 1 s only; a clock that runs backwards counts as
    // no time.
    double dt = std::clamp(t - lastUpdate_, 0.0, kMaxUpdateGap);
    lastUpdate_ = t;

    for (size_t slot = 0; slot < instances_.size(); ++slot) {
        Instance& inst = instances_[slot];
        if (!inst.used) continue;
        switch (inst.state) {
        case State::Starting:
            // Mixing begins now; the clock counts from this update on.
            inst.state = State::Playing;
            inst.cursor = 0.0;
            break;
        case State::Playing:
        case State::Stopping:
            // Pausing holds the fade as well as the position, so a paused instance that is fading
            // out stays in Stopping until it is resumed.
            if (!inst.paused) advance(inst, dt);
            break;
        case State::Created:
        case State::Stopped: break;
        }
        if (inst.state == State::Playing || inst.state == State::Stopping) {
            // Chosen after advance(), so the time that has passed is measured against the sample
            // that was playing; assignVoices() then makes the switch.
            inst.variant = chooseVariant(inst);
        }
        // A released instance plays to its end first. One that was never started goes at the first
        // update.
        if (inst.released && (inst.state == State::Stopped || inst.state == State::Created)) {
            freeVoice(inst);
            // The raised generation turns every handle to this instance invalid before the slot is
            // offered again.
            uint32_t generation = inst.generation + 1;
            inst = Instance();
            inst.generation = generation;
            freeSlots_.push_back(int(slot));
        }
    }
    assignVoices();
    return AudioResult::Ok;
}

// Decides who sounds and brings each voice in line with its instance. Created, Starting and
// Stopped instances are not ranked and hold no voice.
void AudioSystem::assignVoices()
{
    // The most important instances sound; ties go to the one that started first,
    // so a new sound never cuts an old one of the same priority.
    ranking_.clear();
    for (size_t slot = 0; slot < instances_.size(); ++slot) {
        const Instance& inst = instances_[slot];
        if (inst.used && (inst.state == State::Playing || inst.state == State::Stopping))
            ranking_.push_back(int(slot));
    }
    std::sort(ranking_.begin(), ranking_.end(), [&](int a, int b) {
        const Instance& ia = instances_[size_t(a)];
        const Instance& ib = instances_[size_t(b)];
        if (ia.priority != ib.priority) return ia.priority < ib.priority;
        return ia.startOrder < ib.startOrder;
    });
    size_t capacity = voiceOwner_.size();
    // The crowded-out instances give up their voices before any are handed out, so the ones ranked
    // above them find a free voice. They keep their clocks running and can come back at the right
    // place.
    for (size_t r = capacity; r < ranking_.size(); ++r) freeVoice(instances_[size_t(ranking_[r])]);
    size_t nextFree = 0;
    for (size_t r = 0; r < ranking_.size() && r < capacity; ++r) {
        Instance& inst = instances_[size_t(ranking_[r])];
        const Event& event = events_[size_t(inst.event)];
        // An instance that already has a voice keeps it, so a change of rank does not restart its
        // sound.
        if (inst.voice < 0) {
            while (nextFree < capacity && voiceOwner_[nextFree] >= 0) ++nextFree;
            if (nextFree >= capacity) break;
            inst.voice = int(nextFree);
            voiceOwner_[nextFree] = ranking_[r];
        }
        if (inst.voiceVariant != inst.variant) {
            // A new voice, or the variant parameter moved: resume at the same
            // place in the (new) sample.
            double length = event.sampleSeconds[size_t(inst.variant)];
            // A looping instance at 2.5 s that moves to a sample of 2.0 s resumes at 0.5 s.
            double offset = length > 0.0 ? std::fmod(inst.cursor, length) : 0.0;
            output_->playVoice(inst.voice, event.outputSamples[size_t(inst.variant)], offset, event.def.loop);
            inst.voiceVariant = inst.variant;
            // A voice just started counts as running; for a paused instance the next step pauses
            // it right away.
            inst.voicePaused = false;
        }
        if (inst.voicePaused != inst.paused) {
            output_->pauseVoice(inst.voice, inst.paused);
            inst.voicePaused = inst.paused;
        }
        // A linear fade: with 0.5 s left of 2.0 s the factor is 0.25.
        float fade = inst.state == State::Stopping && inst.fadeTotal > 0.0
                         ? float(std::max(0.0, inst.fadeLeft / inst.fadeTotal))
                         : 1.0f;
        // Entry 0 is the master bus and scales everything. Instance volume 0.5 on a bus at 0.8
        // with the master at 0.5 gives a gain of 0.2 before the fade.
        float bus = event.bus >= 0 ? buses_[size_t(event.bus)].volume * buses_[0].volume : buses_[0].volume;
        output_->setVoiceGain(inst.voice, inst.volume * bus * fade);
        output_->setVoicePan(inst.voice, inst.x);
    }
}

// ---- EventDescription ----

bool EventDescription::isValid() const
{
    return system_ && system_->output_ && event_ >= 0 && event_ < int(system_->events_.size());
}

// A null out only tests the description and makes nothing. The new instance stays silent until
// start(). At the instance limit the answer is InvalidHandle too, and out stays empty.
AudioResult EventDescription::createInstance(EventInstance* out) const
{
    if (out) *out = EventInstance();
    if (!isValid()) return AudioResult::InvalidHandle;
    if (!out) return AudioResult::Ok;
    AudioSystem& sys = *system_;
    int slot;
    if (!sys.freeSlots_.empty()) {
        slot = sys.freeSlots_.back();
        sys.freeSlots_.pop_back();
    } else {
        if (int(sys.instances_.size()) >= kMaxInstances) return AudioResult::InvalidHandle;
        sys.instances_.emplace_back();
        slot = int(sys.instances_.size()) - 1;
    }
    // Taken only after the table may have grown, since growing can move the instances.
    AudioSystem::Instance& inst = sys.instances_[size_t(slot)];
    inst.used = true;
    inst.event = event_;
    // One value per declared parameter, in the same order. They begin at 0, so the variant
    // parameter picks the first sample until it is set.
    inst.parameters.assign(sys.events_[size_t(event_)].def.parameters.size(), 0.0f);
    out->system_ = system_;
    out->slot_ = slot;
    out->generation_ = inst.generation;
    return AudioResult::Ok;
}

AudioResult EventDescription::getPath(std::string* out) const
{
    if (!isValid()) return AudioResult::InvalidHandle;
    if (out) *out = kEventPrefix + system_->events_[size_t(event_)].def.path;
    return AudioResult::Ok;
}

AudioResult EventDescription::getLength(double* seconds) const
{
    if (!isValid()) return AudioResult::InvalidHandle;
    // Index 0 exists because the bank reader refuses an event without samples.
    if (seconds) *seconds = system_->events_[size_t(event_)].sampleSeconds[0];
    return AudioResult::Ok;
}

AudioResult EventDescription::isLooping(bool* out) const
{
    if (!isValid()) return AudioResult::InvalidHandle;
    if (out) *out = system_->events_[size_t(event_)].def.loop;
    return AudioResult::Ok;
}

// ---- EventInstance ----

bool EventInstance::isValid() const { return system_ && system_->instance(*this); }

// Silences a current run at once, but the new one gets its voice only in the next update(). Pause,
// volume and parameters carry over from before.
AudioResult EventInstance::start()
{
    AudioSystem::Instance* inst = system_ ? system_->instance(*this) : nullptr;
    if (!inst) return AudioResult::InvalidHandle;
    // Starting again restarts from the beginning.
    system_->freeVoice(*inst);
    inst->state = AudioSystem::State::Starting;
    inst->cursor = 0.0;
    inst->fadeLeft = inst->fadeTotal = 0.0;
    // A restart counts as the newest sound, so it ranks behind others of equal priority.
    inst->startOrder = ++system_->startCounter_;
    inst->variant = system_->chooseVariant(*inst);
    return AudioResult::Ok;
}

// Stopping what is not running is accepted and changes nothing.
AudioResult EventInstance::stop(StopMode mode)
{
    AudioSystem::Instance* inst = system_ ? system_->instance(*this) : nullptr;
    if (!inst) return AudioResult::InvalidHandle;
    using State = AudioSystem::State;
    switch (inst->state) {
    case State::Created:
    case State::Stopped: break;
    case State::Starting:
        // Nothing has sounded yet: there is nothing to fade.
        system_->toStopped(*inst);
        break;
    case State::Playing:
    case State::Stopping: {
        double fade = system_->events_[size_t(inst->event)].def.fadeOutSeconds;
        // A second fading stop falls through both branches, so the fade under way goes on instead
        // of starting over; Immediate cuts it short.
        if (mode == StopMode::Immediate || fade <= 0.0) {
            system_->toStopped(*inst);
        } else if (inst->state == State::Playing) {
            inst->state = State::Stopping;
            inst->fadeLeft = inst->fadeTotal = fade;
        }
        break;
    }
    }
    return AudioResult::Ok;
}

// Pausing does not free the voice: the instance keeps its rank and may still hold a voice that
// others want.
AudioResult EventInstance::setPaused(bool paused)
{
    AudioSystem::Instance* inst = system_ ? system_->instance(*this) : nullptr;
    if (!inst) return AudioResult::InvalidHandle;
    inst->paused = paused;
    return AudioResult::Ok;
}

AudioResult EventInstance::getPaused(bool* out) const
{
    const AudioSystem::Instance* inst = system_ ? system_->instance(*this) : nullptr;
    if (!inst) return AudioResult::InvalidHandle;
    if (out) *out = inst->paused;
    return AudioResult::Ok;
}

AudioResult EventInstance::setVolume(float volume)
{
    AudioSystem::Instance* inst = system_ ? system_->instance(*this) : nullptr;
    if (!inst) return AudioResult::InvalidHandle;
    inst->volume = sanitise(volume, 0.0f, kMaxVolume);
    return AudioResult::Ok;
}

AudioResult EventInstance::getVolume(float* out) const
{
    const AudioSystem::Instance* inst = system_ ? system_->instance(*this) : nullptr;
    if (!inst) return AudioResult::InvalidHandle;
    if (out) *out = inst->volume;
    return AudioResult::Ok;
}

// Names match exactly. Any finite value is stored as given; chooseVariant() does the clamping when
// it reads it.
AudioResult EventInstance::setParameter(const std::string& name, float value)
{
    AudioSystem::Instance* inst = system_ ? system_->instance(*this) : nullptr;
    if (!inst) return AudioResult::InvalidHandle;
    const std::vector<std::string>& names = system_->events_[size_t(inst->event)].def.parameters;
    for (size_t p = 0; p < names.size(); ++p) {
        if (names[p] == name) {
            inst->parameters[p] = std::isfinite(value) ? value : 0.0f;
            return AudioResult::Ok;
        }
    }
    return AudioResult::ParameterNotFound;
}

AudioResult EventInstance::getParameter(const std::string& name, float* out) const
{
    const AudioSystem::Instance* inst = system_ ? system_->instance(*this) : nullptr;
    if (!inst) return AudioResult::InvalidHandle;
    const std::vector<std::string>& names = system_->events_[size_t(inst->event)].def.parameters;
    for (size_t p = 0; p < names.size(); ++p) {
        if (names[p] == name) {
            if (out) *out = inst->parameters[p];
            return AudioResult::Ok;
        }
    }
    return AudioResult::ParameterNotFound;
}

AudioResult EventInstance::setPriority(float priority)
{
    AudioSystem::Instance* inst = system_ ? system_->instance(*this) : nullptr;
    if (!inst) return AudioResult::InvalidHandle;
    inst->priority = sanitise(priority, kMinPriority, kMaxPriority);
    return AudioResult::Ok;
}

AudioResult EventInstance::getPriority(float* out) const
{
    const AudioSystem::Instance* inst = system_ ? system_->instance(*this) : nullptr;
    if (!inst) return AudioResult::InvalidHandle;
    if (out) *out = inst->priority;
    return AudioResult::Ok;
}

// Values that are not finite become 0, the centre. Only x reaches the output, as the pan; y is
// stored for getPosition().
AudioResult EventInstance::setPosition(float x, float y)
{
    AudioSystem::Instance* inst = system_ ? system_->instance(*this) : nullptr;
    if (!inst) return AudioResult::InvalidHandle;
    inst->x = std::isfinite(x) ? x : 0.0f;
    inst->y = std::isfinite(y) ? y : 0.0f;
    return AudioResult::Ok;
}

AudioResult EventInstance::getPosition(float* x, float* y) const
{
    const AudioSystem::Instance* inst = system_ ? system_->instance(*this) : nullptr;
    if (!inst) return AudioResult::InvalidHandle;
    if (x) *x = inst->x;
    if (y) *y = inst->y;
    return AudioResult::Ok;
}

// An instance that was never started also reports Stopped.
AudioResult EventInstance::getPlaybackState(PlaybackState* out) const
{
    const AudioSystem::Instance* inst = system_ ? system_->instance(*this) : nullptr;
    if (!inst) return AudioResult::InvalidHandle;
    using State = AudioSystem::State;
    PlaybackState state = PlaybackState::Stopped;
    switch (inst->state) {
    case State::Created:
    case State::Stopped: state = PlaybackState::Stopped; break;
    case State::Starting: state = PlaybackState::Starting; break;
    case State::Playing: state = PlaybackState::Playing; break;
    case State::Stopping: state = PlaybackState::Stopping; break;
    }
    if (out) *out = state;
    return AudioResult::Ok;
}

// Moves only in update(), so calls between two updates give the same answer. A sound that has
// ended keeps its last position.
AudioResult EventInstance::getTimelinePosition(double* seconds) const
{
    const AudioSystem::Instance* inst = system_ ? system_->instance(*this) : nullptr;
    if (!inst) return AudioResult::InvalidHandle;
    if (seconds) *seconds = inst->cursor;
    return AudioResult::Ok;
}

// Reflects the last dealing of voices. An instance still in Starting has no voice yet but does not
// count as virtual.
AudioResult EventInstance::isVirtual(bool* out) const
{
    const AudioSystem::Instance* inst = system_ ? system_->instance(*this) : nullptr;
    if (!inst) return AudioResult::InvalidHandle;
    using State = AudioSystem::State;
    if (out) *out = (inst->state == State::Playing || inst->state == State::Stopping) && inst->voice < 0;
    return AudioResult::Ok;
}

// Only sets a mark; update() frees the slot once the instance is stopped or if it never started.
// Until then the handle keeps working, and a looping sound plays on until stop() is called.
AudioResult EventInstance::release()
{
    AudioSystem::Instance* inst = system_ ? system_->instance(*this) : nullptr;
    if (!inst) return AudioResult::InvalidHandle;
    inst->released = true;
    return AudioResult::Ok;
}

// ---- AudioBus ----

bool AudioBus::isValid() const
{
    return system_ && system_->output_ && bus_ >= 0 && bus_ < int(system_->buses_.size());
}

// Reaches every instance on the bus at the next update(); on the master bus that means all of
// them. The value lasts until release().
AudioResult AudioBus::setVolume(float volume)
{
    if (!isValid()) return AudioResult::InvalidHandle;
    system_->buses_[size_t(bus_)].volume = sanitise(volume, 0.0f, kMaxVolume);
    return AudioResult::Ok;
}

AudioResult AudioBus::getVolume(float* out) const
{
    if (!isValid()) return AudioResult::InvalidHandle;
    if (out) *out = system_->buses_[size_t(bus_)].volume;
    return AudioResult::Ok;
}

AudioResult AudioBus::getPath(std::string* out) const
{
    if (!isValid()) return AudioResult::InvalidHandle;
    if (out) *out = system_->buses_[size_t(bus_)].path;
    return AudioResult::Ok;
}
