#pragma once
// Plays animations on numbered tracks and poses a skeleton with them. Each track
// has a current entry, possibly an entry it is cross-fading from, and a queue of
// entries that follow. Higher tracks apply over lower ones, so an overlay on
// track 1 moves only the properties it keys and the rest show track 0.
//
// Rules worth knowing:
// - setAnimation replaces the current entry at once and empties the queue; the
//   mix duration of the pair (AnimationStateData) cross-fades the two.
// - addAnimation queues after the last entry. A delay of 0 or less means "when
//   the previous entry ends its current loop" (or its run, when it does not loop).
// - A non-looping entry that has run out holds its last frame while current.
// - Events are gathered during update and handed to the listener at its end,
//   each key exactly once per pass over it, loop wraps included. Only current
//   entries raise events; an entry being faded out is silent.
// - Entries removed from a track stay valid until the next update.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/SkeletonData.h"

namespace skel {

class AnimationState;
class Skeleton;

// Mix durations between pairs of animations of one skeleton data.
class AnimationStateData {
public:
    explicit AnimationStateData(const SkeletonData& data) : skeletonData(data) {}

    // False (and nothing set) when either name is not an animation of the data.
    bool  setMix(const std::string& from, const std::string& to, float seconds);
    void  setMix(const Animation* from, const Animation* to, float seconds);
    float mix(const Animation* from, const Animation* to) const;

    const SkeletonData& skeletonData;
    float               defaultMix = 0.0f;

private:
    std::map<std::pair<const Animation*, const Animation*>, float> mixes_;
};

// Listener event types; the numbers are part of the listener interface.
enum class EventType : int32_t { Start = 0, Interrupt = 1, End = 2, Complete = 3, Dispose = 4, Event = 5 };

class TrackEntry {
public:
    // The animation time the entry poses at: wrapped when looping, else held at
    // the end.
    float animationTime() const;
    bool  isEmptyAnimation() const;

    const Animation* animation = nullptr;
    int              trackIndex = 0;
    uint32_t         serial = 0;       // unique per state, never reused
    bool             loop = false;
    float            delay = 0.0f;     // queued: starts when the previous entry's trackTime reaches it
    float            trackTime = 0.0f; // seconds played, scaled by timeScale
    float            timeScale = 1.0f;
    float            alpha = 1.0f;
    float            mixTime = 0.0f;
    float            mixDuration = 0.0f;
    TrackEntry*      mixingFrom = nullptr;
    bool             eventsStarted = false; // keys at time 0 fire on the first pass only
};

using StateListener = void (*)(AnimationState& state, EventType type, TrackEntry* entry, const Event* event);

class AnimationState {
public:
    // Starts with a few spare entries and room for the events of a change, so
    // that the first animation changes of a running game allocate nothing.
    // A state made after another was dropped takes that one's emptied lists and
    // spare entries (reset before use), so states that come and go allocate
    // nothing either; nothing of the dropped state's play is handed on.
    explicit AnimationState(AnimationStateData& data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void        update(float dt);
    // Poses the skeleton; has no other effect, so it may pose several skeletons.
    void        apply(Skeleton& skeleton) const;

    // Null (and the track unchanged) when the data has no animation of the name.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* setAnimation(int track, const Animation* animation, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* addAnimation(int track, const Animation* animation, bool loop, float delay);
    // Fades the track out to the tracks below it over mixDuration; the track
    // empties once the fade is done.
    TrackEntry* setEmptyAnimation(int track, float mixDuration);
    void        clearTrack(int track);
    void        clearTracks();

    TrackEntry* current(int track) const;
    // The last entry of the track: the last queued one, else the current one.
    TrackEntry* last(int track) const;
    int         trackCount() const { return int(tracks_.size()); }

    static const Animation& emptyAnimation();

    AnimationStateData& data;
    float               timeScale = 1.0f;
    StateListener       listener = nullptr;
    void*               userData = nullptr;

private:
    struct Track {
        std::unique_ptr<TrackEntry>             current;
        std::unique_ptr<TrackEntry>             from;
        std::vector<std::unique_ptr<TrackEntry>> queue; // short: popped from the front by erase
    };
    struct Pending {
        EventType   type;
        TrackEntry* entry;
        Event       event;
    };

    // The emptied lists of a dropped state.
    struct Room {
        std::vector<Track>                       tracks;
        std::vector<Pending>                     pending;
        std::vector<std::unique_ptr<TrackEntry>> retired;
        std::vector<std::unique_ptr<TrackEntry>> spare;
        std::vector<Pending>                     dispatchBatch;
        std::vector<Event>                       scratchEvents;
    };
    static std::vector<Room>& spareRooms();

    Track&                      track(int index);
    std::unique_ptr<TrackEntry> newEntry(int track, const Animation* animation, bool loop);
    void                        makeCurrent(Track& t, std::unique_ptr<TrackEntry> entry);
    void                        retire(std::unique_ptr<TrackEntry> entry);
    void                        advance(TrackEntry& entry, float seconds);
    void                        updateTrack(Track& t, float dt);
    void                        applyEntry(Skeleton& skeleton, const TrackEntry& entry) const;
    void                        dispatch();

    std::vector<Track>                       tracks_;
    std::vector<Pending>                     pending_;
    std::vector<std::unique_ptr<TrackEntry>> retired_;
    // Entries retired before the last update, kept for reuse: an animation
    // change then costs no allocation once the state has warmed up.
    std::vector<std::unique_ptr<TrackEntry>> spare_;
    std::vector<Pending>                     dispatchBatch_;
    std::vector<Event>                       scratchEvents_;
    uint32_t                                 nextSerial_ = 1;
    bool                                     dispatching_ = false;
};

} // namespace skel
