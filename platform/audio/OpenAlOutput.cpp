#include "platform/audio/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <cmath>

namespace {
// Volume factors above 1 make a sound louder than its sample; OpenAL clamps
// a source at 1 unless told otherwise.
constexpr float kMaxSourceGain = 8.0f; // linear
} // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::open(int voices)
{
    // Without a sound card OpenAL Soft 1.19 fails here rather than falling back
    // to its null backend; the caller then uses the silent output.
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    // The game sends nothing to effect slots: no auxiliary sends spares the
    // mixer their per-voice buffers.
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    ALCcontext*  context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlOutput> out(new OpenAlOutput());
    out->device_ = device;
    out->context_ = context;
    alDistanceModel(AL_NONE);
    alGetError();
    for (int i = 0; i < voices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcef(source, AL_MAX_GAIN, kMaxSourceGain);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, -1.0f);
        out->sources_.push_back(source);
    }
    if (out->sources_.empty()) return nullptr;
    return out;
}

OpenAlOutput::~OpenAlOutput()
{
    if (!sources_.empty()) {
        alSourceStopv(ALsizei(sources_.size()), sources_.data());
        alDeleteSources(ALsizei(sources_.size()), sources_.data());
    }
    if (!buffers_.empty()) alDeleteBuffers(ALsizei(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(context_);
    if (device_) alcCloseDevice(device_);
}

uint32_t OpenAlOutput::addSample(const SampleData& sample)
{
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, AL_FORMAT_MONO16, sample.data(), ALsizei(sample.count() * sizeof(int16_t)), sample.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.push_back(buffer);
    return buffer;
}

void OpenAlOutput::playVoice(int voice, uint32_t sample, double offsetSeconds, bool loop)
{
    if (!valid(voice)) return;
    ALuint source = sources_[size_t(voice)];
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(sample));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_SEC_OFFSET, float(offsetSeconds));
    alSourcePlay(source);
}

void OpenAlOutput::stopVoice(int voice)
{
    if (!valid(voice)) return;
    alSourceStop(sources_[size_t(voice)]);
    alSourcei(sources_[size_t(voice)], AL_BUFFER, 0);
}

void OpenAlOutput::pauseVoice(int voice, bool paused)
{
    if (!valid(voice)) return;
    ALuint source = sources_[size_t(voice)];
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(source);
    if (!paused && state == AL_PAUSED) alSourcePlay(source);
}

void OpenAlOutput::setVoiceGain(int voice, float gain)
{
    if (!valid(voice)) return;
    alSourcef(sources_[size_t(voice)], AL_GAIN, std::max(0.0f, gain));
}

void OpenAlOutput::setVoicePan(int voice, float pan)
{
    if (!valid(voice)) return;
    // A point on the unit circle in front of the listener: -1 hard left, 1 hard right.
    float x = std::clamp(pan, -1.0f, 1.0f);
    float z = -std::sqrt(std::max(0.0f, 1.0f - x * x));
    alSource3f(sources_[size_t(voice)], AL_POSITION, x, 0.0f, z);
}
