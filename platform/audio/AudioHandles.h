#pragma once
// Handles to the audio system's objects: event descriptions (what a bank says
// an event is), event instances (one playing copy of an event) and buses (a
// volume shared by many events). A handle is a small value; once its object is
// freed every call on it answers InvalidHandle instead of touching freed state.

#include <cstdint>
#include <string>

#include "platform/audio/AudioResult.h"

class AudioSystem;
class EventInstance;

// Never Stopped between start and the update that starts mixing it.
enum class PlaybackState { Playing, Stopped, Starting, Stopping };

enum class StopMode {
    AllowFadeOut, // fade out over the event's fade-out time, then stop
    Immediate,
};

class EventDescription {
public:
    EventDescription() = default;

    bool        isValid() const;
    AudioResult createInstance(EventInstance* out) const;
    AudioResult getPath(std::string* out) const;      // with "event:/"
    AudioResult getLength(double* seconds) const;     // of the first sample
    AudioResult isLooping(bool* out) const;

private:
    friend class AudioSystem;
    AudioSystem* system_ = nullptr;
    int          event_ = -1;
};

class EventInstance {
public:
    EventInstance() = default;

    bool        isValid() const;
    AudioResult start();
    AudioResult stop(StopMode mode);
    AudioResult setPaused(bool paused);
    AudioResult getPaused(bool* out) const;
    AudioResult setVolume(float volume);
    AudioResult getVolume(float* out) const;
    AudioResult setParameter(const std::string& name, float value);
    AudioResult getParameter(const std::string& name, float* out) const;
    // 0 is the most important, 256 the least; when more instances play than
    // there are voices, the least important ones play on without sound.
    AudioResult setPriority(float priority);
    AudioResult getPriority(float* out) const;
    // 2D position: x from -1 (left edge) to 1 (right edge) pans; y is kept.
    AudioResult setPosition(float x, float y);
    AudioResult getPosition(float* x, float* y) const;
    AudioResult getPlaybackState(PlaybackState* out) const;
    // Seconds into the current sample.
    AudioResult getTimelinePosition(double* seconds) const;
    // True while the instance plays without a voice (crowded out by priority).
    AudioResult isVirtual(bool* out) const;
    // Frees the instance once it has stopped (at once if it is stopped).
    AudioResult release();

    bool operator==(const EventInstance& o) const
    {
        return system_ == o.system_ && slot_ == o.slot_ && generation_ == o.generation_;
    }

private:
    friend class AudioSystem;
    friend class EventDescription;
    AudioSystem* system_ = nullptr;
    int          slot_ = -1;
    uint32_t     generation_ = 0;
};

class AudioBus {
public:
    AudioBus() = default;

    bool        isValid() const;
    AudioResult setVolume(float volume);
    AudioResult getVolume(float* out) const;
    AudioResult getPath(std::string* out) const;      // with "bus:/"

private:
    friend class AudioSystem;
    AudioSystem* system_ = nullptr;
    int          bus_ = -1;
};
