#pragma once
// Where the audio layer's voices sound. The system decides what plays, when and
// how loud; an output only turns that into sound. SilentOutput is the output
// of a machine with no sound device: it accepts everything and plays nothing,
// so the system's timing and bookkeeping run exactly as with a real device.

#include <cstdint>

#include "platform/audio/WavFile.h"

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual const char* name() const = 0;
    virtual bool        isSilent() const = 0;
    // How many voices can sound at once.
    virtual int         voiceCapacity() const = 0;

    // Makes a sample playable; 0 when it could not.
    virtual uint32_t addSample(const SampleData& sample) = 0;
    // Starts a voice on a sample at an offset into it (seconds).
    virtual void     playVoice(int voice, uint32_t sample, double offsetSeconds, bool loop) = 0;
    virtual void     stopVoice(int voice) = 0;
    virtual void     pauseVoice(int voice, bool paused) = 0;
    virtual void     setVoiceGain(int voice, float gain) = 0;
    // Pan from -1 (left) to 1 (right).
    virtual void     setVoicePan(int voice, float pan) = 0;
};

class SilentOutput : public AudioOutput {
public:
    explicit SilentOutput(int voices) : voices_(voices) {}

    const char* name() const override { return "silent"; }
    bool        isSilent() const override { return true; }
    int         voiceCapacity() const override { return voices_; }
    uint32_t    addSample(const SampleData&) override { return ++samples_; }
    void        playVoice(int, uint32_t, double, bool) override {}
    void        stopVoice(int) override {}
    void        pauseVoice(int, bool) override {}
    void        setVoiceGain(int, float) override {}
    void        setVoicePan(int, float) override {}

private:
    int      voices_;
    uint32_t samples_ = 0;
};
