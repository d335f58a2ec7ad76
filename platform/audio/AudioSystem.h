#pragma once
// The audio system: loads banks, finds events and buses by path, runs the event
// instances and hands their voices to an output. All calls come from one thread;
// the output (OpenAL Soft) mixes on a thread of its own.
//
// Timing belongs to the system, not to the output: an instance starts at the
// first update after start(), advances by the clock between updates, fades and
// ends by that clock. The silent output therefore behaves exactly like a real
// device, and tests can drive the clock by hand.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioHandles.h"
#include "platform/audio/AudioOutput.h"

struct AudioSystemSettings {
    enum class Output { Device, Silent };

    Output                  output = Output::Device;  // Device falls back to Silent
    int                     voices = 64;              // voices that sound at once
    std::function<double()> clock;                    // seconds; a steady clock when empty
};

class AudioSystem {
public:
    AudioSystem() = default;
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioResult initialize(const AudioSystemSettings& settings);
    // Advances every instance by the clock and hands the result to the output.
    AudioResult update();
    // Stops everything, closes the device and forgets the banks.
    void        release();

    // Reads a bank and its samples; on failure nothing of it is kept and
    // lastError() says what was wrong.
    AudioResult loadBankFile(const std::string& path);
    AudioResult getEvent(const std::string& path, EventDescription* out);
    AudioResult getBus(const std::string& path, AudioBus* out);

    bool               isInitialised() const { return output_ != nullptr; }
    bool               isSilent() const { return !output_ || output_->isSilent(); }
    const char*        outputName() const { return output_ ? output_->name() : "none"; }
    const std::string& lastError() const { return lastError_; }
    int                instanceCount() const;
    int                soundingVoiceCount() const;

private:
    friend class EventDescription;
    friend class EventInstance;
    friend class AudioBus;

    struct Event {
        BankEvent                def;
        int                      bus = -1;
        std::vector<double>      sampleSeconds; // lengths; the output holds the sound itself
        std::vector<uint32_t>    outputSamples;
    };
    struct Bus {
        std::string path;    // with "bus:/"
        float       volume = 1.0f;
    };
    enum class State { Created, Starting, Playing, Stopping, Stopped };
    struct Instance {
        bool               used = false;
        uint32_t           generation = 0;
        int                event = -1;
        State              state = State::Created;
        bool               paused = false;
        bool               released = false;
        float              volume = 1.0f;
        float              priority = 128.0f;
        float              x = 0.0f;
        float              y = 0.0f;
        std::vector<float> parameters;     // in the order the event declares them
        int                variant = 0;
        double             cursor = 0.0;   // seconds into the sample
        double             fadeLeft = 0.0; // seconds
        double             fadeTotal = 0.0;
        uint64_t           startOrder = 0;
        int                voice = -1;
        int                voiceVariant = -1;
        bool               voicePaused = false;
    };

    Instance*       instance(const EventInstance& handle);
    const Instance* instance(const EventInstance& handle) const;
    int             chooseVariant(const Instance& inst) const;
    void            advance(Instance& inst, double dt);
    void            toStopped(Instance& inst);
    void            freeVoice(Instance& inst, bool silence = true);
    void            assignVoices();
    double          now() const;

    std::unique_ptr<AudioOutput>         output_;
    std::function<double()>              clock_;
    double                               lastUpdate_ = 0.0;
    std::vector<std::unique_ptr<BankData>> banks_;
    std::vector<Event>                   events_;
    std::unordered_map<std::string, int> eventIndex_;
    std::vector<Bus>                     buses_;
    std::vector<Instance>                instances_;
    std::vector<int>                     freeSlots_;
    std::vector<int>                     voiceOwner_;    // instance slot per voice, -1 free
    std::vector<int>                     ranking_;       // scratch for assignVoices
    uint64_t                             startCounter_ = 0;
    std::string                          lastError_;
};
