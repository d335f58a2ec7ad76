#pragma once
// Output through OpenAL Soft, which mixes on its own thread. Each voice is one
// OpenAL source; each sample one buffer. Sources are listener-relative with no
// distance attenuation, so a voice's position only pans it.

#include <memory>
#include <vector>

#include "platform/audio/AudioOutput.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

class OpenAlOutput : public AudioOutput {
public:
    // Opens the default device with up to `voices` sources; null when no device
    // opens or no source can be made.
    static std::unique_ptr<OpenAlOutput> open(int voices);
    ~OpenAlOutput() override;

    const char* name() const override { return "OpenAL"; }
    bool        isSilent() const override { return false; }
    int         voiceCapacity() const override { return int(sources_.size()); }
    uint32_t    addSample(const SampleData& sample) override;
    void        playVoice(int voice, uint32_t sample, double offsetSeconds, bool loop) override;
    void        stopVoice(int voice) override;
    void        pauseVoice(int voice, bool paused) override;
    void        setVoiceGain(int voice, float gain) override;
    void        setVoicePan(int voice, float pan) override;

private:
    OpenAlOutput() = default;
    bool valid(int voice) const { return voice >= 0 && voice < int(sources_.size()); }

    ALCdevice_struct*     device_ = nullptr;
    ALCcontext_struct*    context_ = nullptr;
    std::vector<uint32_t> sources_;
    std::vector<uint32_t> buffers_;
};
