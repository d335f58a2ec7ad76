/*
 * Plays animations on numbered tracks, with queues, cross-fades and events, and poses a skeleton
 * from the result. update moves the tracks' time, starts queued entries when they are due, gathers
 * events in pending_ and delivers them last; apply then reads that state without changing it.
 * Entries leave a track through retire and stay intact until the next update, because pending
 * events hold raw pointers to them. Buffers and spare entries pass from a destroyed state to a new
 * one through a static list that has no lock, so states must not be created or destroyed on
 * several threads at once.
 */
#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/skeleton/Skeleton.h"

namespace skel {

namespace {
constexpr float kMixFromData = -1.0f;   // an entry's mix duration not chosen by its caller
constexpr int   kMaxLoopsPerUpdate = 64; // events of at most this many whole loops per update
}

bool AnimationStateData::setMix(const std::string& from, const std::string& to, float seconds)
{
    const Animation* a = skeletonData.findAnimation(from);
    const Animation* b = skeletonData.findAnimation(to);
    if (!a || !b) return false;
    setMix(a, b, seconds);
    return true;
}

void AnimationStateData::setMix(const Animation* from, const Animation* to, float seconds)
{
    // The pair is ordered: a time set for A to B says nothing about B to A. Setting a pair again
    // overwrites it.
    mixes_[{from, to}] = seconds;
}

float AnimationStateData::mix(const Animation* from, const Animation* to) const
{
    const auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix : it->second;
}

float TrackEntry::animationTime() const
{
    const float d = animation->duration;
    // A loop wraps, so with a duration of 2 a track time of 5 poses at 1, and exactly 2 poses at
    // 0. Without loop the last pose holds.
    if (loop && d > 0.0f) return std::fmod(trackTime, d);
    return std::min(trackTime, d);
}

// Compared by address, so there must be just one such object; it keys nothing, which makes a mix
// to it fade the old pose away.
bool TrackEntry::isEmptyAnimation() const { return animation == &AnimationState::emptyAnimation(); }

const Animation& AnimationState::emptyAnimation()
{
    static const Animation empty("");
    return empty;
}

AnimationState::Track& AnimationState::track(int index)
{
    // Growing may move the Track objects and invalidate references to them, but the entries are
    // held by pointer and keep their address.
    if (index >= int(tracks_.size())) tracks_.resize(size_t(index + 1));
    return tracks_[size_t(index)];
}

TrackEntry* AnimationState::current(int track) const
{
    if (track < 0 || track >= int(tracks_.size())) return nullptr;
    return tracks_[size_t(track)].current.get();
}

// The entry that the next addAnimation will follow.
TrackEntry* AnimationState::last(int track) const
{
    if (track < 0 || track >= int(tracks_.size())) return nullptr;
    const Track& t = tracks_[size_t(track)];
    return t.queue.empty() ? t.current.get() : t.queue.back().get();
}

std::vector<AnimationState::Room>& AnimationState::spareRooms()
{
    // Made once and never destroyed, so a state that outlives the program's
    // statics still has somewhere to go.
    static auto* rooms = new std::vector<Room>();
    return *rooms;
}

AnimationState::AnimationState(AnimationStateData& data_) : data(data_)
{
    constexpr size_t kSpareEntries = 4;  // a change, its mix and a queued follow-up, with room
    constexpr size_t kEventRoom = 16;
    constexpr size_t kTrackRoom = 2;     // the tracks game code plays on
    if (!spareRooms().empty()) {
        Room& room = spareRooms().back();
        // The buffers arrive empty but with their capacity, and spare_ arrives with its entries,
        // so the reserves below often have nothing to do.
        tracks_ = std::move(room.tracks);
        pending_ = std::move(room.pending);
        retired_ = std::move(room.retired);
        spare_ = std::move(room.spare);
        dispatchBatch_ = std::move(room.dispatchBatch);
        scratchEvents_ = std::move(room.scratchEvents);
        spareRooms().pop_back();
    }
    // Room made now, while the owner is made, so that its first animation and
    // its first events later allocate nothing.
    tracks_.reserve(kTrackRoom);
    scratchEvents_.reserve(kEventRoom);
    spare_.reserve(kEventRoom);
    retired_.reserve(kEventRoom);
    pending_.reserve(kEventRoom);
    dispatchBatch_.reserve(kEventRoom);
    while (spare_.size() < kSpareEntries) spare_.push_back(std::make_unique<TrackEntry>());
}

AnimationState::~AnimationState()
{
    // Every entry goes to the spare list while it has room (the next state
    // resets an entry before it plays it); the rest are deleted.
    auto keep = [this](std::unique_ptr<TrackEntry>& entry) {
        // Stopping at the capacity keeps push_back from reallocating here and bounds how many
        // entries one room can carry.
        if (entry && spare_.size() < spare_.capacity()) spare_.push_back(std::move(entry));
    };
    for (Track& t : tracks_) {
        keep(t.current);
        keep(t.from);
        for (auto& queued : t.queue) keep(queued);
    }
    for (auto& entry : retired_) keep(entry);
    tracks_.clear();
    pending_.clear();
    retired_.clear();
    dispatchBatch_.clear();
    scratchEvents_.clear();
    // The lists were cleared first, so no pointer or event of this state reaches the next owner;
    // only spare_ still has contents.
    spareRooms().push_back(
        {std::move(tracks_), std::move(pending_), std::move(retired_), std::move(spare_), std::move(dispatchBatch_),
         std::move(scratchEvents_)});
}

std::unique_ptr<TrackEntry> AnimationState::newEntry(int track, const Animation* animation, bool loop)
{
    std::unique_ptr<TrackEntry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<TrackEntry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry = TrackEntry();
    }
    entry->animation = animation;
    entry->trackIndex = track;
    // A recycled entry has the same address as before, but a new serial tells its uses apart.
    entry->serial = nextSerial_++;
    entry->loop = loop;
    // Marks the duration as open until makeCurrent, when the predecessor is known. A caller can
    // still set one on a queued entry.
    entry->mixDuration = kMixFromData;
    return entry;
}

void AnimationState::retire(std::unique_ptr<TrackEntry> entry)
{
    // The entry is parked, not deleted: the listener, or a caller holding the returned pointer,
    // may still look at it before the next update.
    if (entry) retired_.push_back(std::move(entry));
}

// Puts entry on the track and decides what it fades from. At most one older entry is kept for
// fading: if B is still fading from A when C starts, A is dropped and C fades from B, unless B
// never advanced, in which case C fades from A.
void AnimationState::makeCurrent(Track& t, std::unique_ptr<TrackEntry> entry)
{
    std::unique_ptr<TrackEntry> old = std::move(t.current);
    std::unique_ptr<TrackEntry> from = std::move(t.from);
    // An entry that never played (set twice before an update) has shown nothing:
    // keep fading from what was on screen before it.
    if (old && !old->eventsStarted && from) {
        retire(std::move(old));
        old = std::move(from);
    }
    retire(std::move(from));
    if (entry->mixDuration == kMixFromData) {
        // With nothing on the track before, there is nothing to fade from, so the entry starts at
        // full weight.
        entry->mixDuration = old ? data.mix(old->animation, entry->animation) : 0.0f;
    }
    entry->mixTime = 0.0f;
    entry->mixingFrom = nullptr;
    if (old && entry->mixDuration > 0.0f) {
        // Cut before old becomes the source, since the entry it pointed to has been retired; fades
        // do not chain.
        old->mixingFrom = nullptr;
        entry->mixingFrom = old.get();
        t.from = std::move(old);
    } else {
        retire(std::move(old));
    }
    t.current = std::move(entry);
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop)
{
    return setAnimation(track, data.skeletonData.findAnimation(name), loop);
}

TrackEntry* AnimationState::setAnimation(int trackIndex, const Animation* animation, bool loop)
{
    // An unknown name arrives here as null and leaves the track as it was.
    if (!animation || trackIndex < 0) return nullptr;
    Track& t = track(trackIndex);
    // Playing at once cancels whatever was queued.
    while (!t.queue.empty()) {
        retire(std::move(t.queue.front()));
        t.queue.erase(t.queue.begin());
    }
    makeCurrent(t, newEntry(trackIndex, animation, loop));
    return t.current.get();
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay)
{
    return addAnimation(track, data.skeletonData.findAnimation(name), loop, delay);
}

TrackEntry* AnimationState::addAnimation(int trackIndex, const Animation* animation, bool loop, float delay)
{
    if (!animation || trackIndex < 0) return nullptr;
    Track& t = track(trackIndex);
    std::unique_ptr<TrackEntry> entry = newEntry(trackIndex, animation, loop);
    if (!t.current) {
        // On an idle track the delay counts down in updateTrack, and apply skips the entry until
        // it has run out.
        entry->delay = std::max(delay, 0.0f);
        makeCurrent(t, std::move(entry));
        return t.current.get();
    }
    const TrackEntry& prev = t.queue.empty() ? *t.current : *t.queue.back();
    if (delay <= 0.0f) {
        // Delays count in the previous entry's track time.
        const float d = prev.animation->duration;
        float end = d;
        if (&prev == t.current.get()) {
            if (prev.loop && d > 0.0f) {
                // End of the loop now playing: duration 2 and track time 5 give 6, so a delay of
                // -0.5 starts the next entry at 5.5. A previous entry that is itself still queued
                // counts as one pass.
                end = d * (std::floor(prev.trackTime / d) + 1.0f);
            } else {
                // If the animation has already finished, its end lies in the past, so the next
                // entry starts from the present time instead.
                end = std::max(d, prev.trackTime);
            }
        }
        delay = std::max(end + delay, 0.0f);
    }
    entry->delay = delay;
    t.queue.push_back(std::move(entry));
    return t.queue.back().get();
}

TrackEntry* AnimationState::setEmptyAnimation(int trackIndex, float mixDuration)
{
    // An idle track has nothing to fade out.
    if (!current(trackIndex)) {
        clearTrack(trackIndex);
        return nullptr;
    }
    Track& t = track(trackIndex);
    while (!t.queue.empty()) {
        retire(std::move(t.queue.front()));
        t.queue.erase(t.queue.begin());
    }
    std::unique_ptr<TrackEntry> entry = newEntry(trackIndex, &emptyAnimation(), false);
    // Never negative, so it cannot be taken for kMixFromData. With 0 the old entry is dropped
    // without a fade.
    entry->mixDuration = std::max(mixDuration, 0.0f);
    makeCurrent(t, std::move(entry));
    return t.current.get();
}

void AnimationState::clearTrack(int trackIndex)
{
    if (trackIndex < 0 || trackIndex >= int(tracks_.size())) return;
    Track& t = tracks_[size_t(trackIndex)];
    // No fade and no event: the next apply simply starts from the setup pose without this track.
    retire(std::move(t.current));
    retire(std::move(t.from));
    while (!t.queue.empty()) {
        retire(std::move(t.queue.front()));
        t.queue.erase(t.queue.begin());
    }
}

void AnimationState::clearTracks()
{
    for (int i = 0; i < int(tracks_.size()); ++i) clearTrack(i);
}

// Moves one entry's time and queues the events it passed. Negative seconds count as 0, and a
// result that is not finite leaves the time unchanged.
void AnimationState::advance(TrackEntry& entry, float seconds)
{
    const float prev = entry.trackTime;
    float       now = prev + std::max(seconds, 0.0f) * entry.timeScale;
    if (!std::isfinite(now)) now = prev;
    entry.trackTime = now;
    // Only an entry's first advance includes its starting moment, so an event at time 0 fires
    // once, even when that first step is 0 seconds long.
    const bool inclusive = !entry.eventsStarted;
    entry.eventsStarted = true;

    const float d = entry.animation->duration;
    scratchEvents_.clear();
    const EventTimeline& events = entry.animation->eventTimeline;
    bool completed = false;
    if (!entry.loop || d <= 0.0f) {
        // Both ends are cut off at the duration, so once the animation holds its last pose the
        // window is empty.
        const float from = std::min(prev, d);
        const float to = std::min(now, d);
        if (to > from || inclusive) events.collect(from, to, inclusive, scratchEvents_);
        // True only in the step that crosses the end, so Complete comes once; a duration of 0 is
        // never crossed.
        completed = prev < d && now >= d;
    } else {
        const float loopPrev = std::floor(prev / d);
        const float loopNow = std::floor(now / d);
        if (loopPrev == loopNow) {
            events.collect(prev - loopPrev * d, now - loopNow * d, inclusive, scratchEvents_);
        } else {
            // The rest of this loop, any whole loops, then the start of the last one.
            events.collect(prev - loopPrev * d, d, inclusive, scratchEvents_);
            // With duration 2, going from 1.5 to 6.5 collects the events after 1.5 up to 2, then 2
            // whole loops, then 0 to 0.5. The cap is applied before the cast, so a huge step
            // neither overflows the int nor floods the listener.
            const int whole = int(std::min(loopNow - loopPrev - 1.0f, float(kMaxLoopsPerUpdate)));
            for (int i = 0; i < whole; ++i) events.collect(0.0f, d, true, scratchEvents_);
            events.collect(0.0f, now - loopNow * d, true, scratchEvents_);
            // One Complete per step, however many loops it covered.
            completed = true;
        }
    }
    // Only queued here; calling the listener now would let it change tracks while update is
    // walking them.
    for (Event& e : scratchEvents_) pending_.push_back({EventType::Event, &entry, std::move(e)});
    if (completed) pending_.push_back({EventType::Complete, &entry, Event()});
}

void AnimationState::updateTrack(Track& t, float dt)
{
    TrackEntry* cur = t.current.get();
    if (!cur) return;
    float remaining = dt;
    if (cur->delay > 0.0f) {
        // First entry of an empty track, added with a delay of its own.
        cur->delay -= remaining;
        if (cur->delay > 0.0f) return;
        // What is left of the step after the delay ran out goes to the entry.
        remaining = -cur->delay;
        cur->delay = 0.0f;
    }
    // Several queued entries may start within one update, each taking its share of the step.
    while (!t.queue.empty()) {
        cur = t.current.get();
        TrackEntry& next = *t.queue.front();
        const float needed = next.delay - cur->trackTime;
        float toSwitch = 0.0f;
        if (needed > 0.0f) {
            // Delays are in track time and the step is in seconds. With delay 2, track time 1.5
            // and time scale 2, the switch is 0.25 s away: a step of 0.4 gives the old entry 0.25
            // and the new one 0.15. A stopped entry never reaches the switch.
            toSwitch = cur->timeScale > 0.0f ? needed / cur->timeScale : std::numeric_limits<float>::infinity();
        }
        if (toSwitch > remaining) break;
        // Also runs for 0 seconds: the outgoing entry reports its events up to the switch and
        // counts as having played, which makeCurrent checks.
        advance(*cur, toSwitch);
        remaining -= toSwitch;
        std::unique_ptr<TrackEntry> entry = std::move(t.queue.front());
        t.queue.erase(t.queue.begin());
        entry->delay = 0.0f;
        makeCurrent(t, std::move(entry));
    }
    cur = t.current.get();
    advance(*cur, remaining);

    if (t.from) {
        cur->mixTime += dt;
        if (cur->mixTime >= cur->mixDuration) {
            // Cleared before the source is retired, so applyEntry cannot follow it into a recycled
            // entry.
            cur->mixingFrom = nullptr;
            retire(std::move(t.from));
        }
    }
    // Once the fade to nothing is done the track becomes idle, and the next addAnimation starts at
    // once instead of queueing.
    if (cur->isEmptyAnimation() && !t.from && t.queue.empty()) retire(std::move(t.current));
}

void AnimationState::update(float dt)
{
    // Entries retired before this update are no longer referenced (listeners
    // heard of them in the dispatch that followed): keep them for reuse.
    for (auto& entry : retired_) spare_.push_back(std::move(entry));
    retired_.clear();
    dt *= timeScale;
    if (!std::isfinite(dt)) dt = 0.0f; // a broken clock must not poison every entry's time
    for (Track& t : tracks_) updateTrack(t, dt);
    // After all tracks have moved, so a listener may set animations or open new tracks without
    // disturbing the loop above.
    dispatch();
}

void AnimationState::dispatch()
{
    // A listener that gets back here returns at once; the loop of the outer call delivers whatever
    // was added.
    if (dispatching_) return;
    dispatching_ = true;
    while (!pending_.empty()) {
        // Swapped with a kept buffer, so that both keep their capacity.
        dispatchBatch_.swap(pending_);
        if (listener) {
            for (Pending& p : dispatchBatch_) {
                // Events carry their data; other kinds pass null, so a listener must look at the
                // type first.
                listener(*this, p.type, p.entry, p.type == EventType::Event ? &p.event : nullptr);
            }
        }
        dispatchBatch_.clear();
    }
    dispatching_ = false;
}

void AnimationState::applyEntry(Skeleton& skeleton, const TrackEntry& e) const
{
    const float time = e.animationTime();
    if (e.mixingFrom && e.mixDuration > 0.0f) {
        const float m = std::min(1.0f, e.mixTime / e.mixDuration);
        const TrackEntry& f = *e.mixingFrom;
        // Properties both key fade from the old pose to the new; those only the
        // old one keys fade back to what lies below.
        f.animation->apply(skeleton, f.animationTime(), e.alpha, e.alpha * (1.0f - m), e.animation, false);
        e.animation->apply(skeleton, time, e.alpha * m, e.alpha * m, nullptr, true);
        return;
    }
    e.animation->apply(skeleton, time, e.alpha, e.alpha, nullptr, true);
}

void AnimationState::apply(Skeleton& skeleton) const
{
    // Timelines move values from where they stand, so without this reset each frame would build on
    // the last.
    skeleton.resetAnimatedToSetup();
    // Tracks apply in index order, so a higher track at full alpha replaces what lower ones set
    // for the same property.
    for (const Track& t : tracks_) {
        if (!t.current || t.current->delay > 0.0f) continue;
        applyEntry(skeleton, *t.current);
    }
}

} // namespace skel
