#pragma once
// Animations and their timelines. A timeline keys one property of one bone or
// slot over time (rotation, translation, scale, attachment, colour) or lists the
// events of the animation. Values between keys follow the key's curve: linear,
// stepped, or a cubic bezier from (0, 0) to (1, 1) given by two control points.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace skel {

class Skeleton;
struct EventData;

// Curves of the segments between consecutive keys of a timeline.
class CurveTable {
public:
    static constexpr int kBezierSamples = 12; // points stored per bezier segment

    explicit CurveTable(int keyCount = 0);
    void  setLinear(int segment);
    void  setStepped(int segment);
    // Control points (cx1, cy1) and (cx2, cy2) of a curve from (0, 0) to (1, 1).
    void  setBezier(int segment, float cx1, float cy1, float cx2, float cy2);
    // The eased fraction for a linear fraction p (0..1) of the segment.
    float percent(int segment, float p) const;

private:
    enum : uint8_t { kLinear = 0, kStepped = 1, kBezier = 2 };
    std::vector<uint8_t> types_;
    std::vector<float>   samples_; // kBezierSamples (x, y) pairs per segment
};

// Ids of the properties a timeline can key, for mixing decisions.
struct PropertyId {
    static int boneRotate(int bone) { return bone * 3; }
    static int boneTranslate(int bone) { return bone * 3 + 1; }
    static int boneScale(int bone) { return bone * 3 + 2; }
    static int slotAttachment(int boneCount, int slot) { return boneCount * 3 + slot * 2; }
    static int slotColor(int boneCount, int slot) { return boneCount * 3 + slot * 2 + 1; }
};

// One fired event: its kind and the values of this key.
struct Event {
    const EventData* data = nullptr;
    float            time = 0.0f;
    int              intValue = 0;
    float            floatValue = 0.0f;
    std::string      stringValue;
};

class Timeline {
public:
    virtual ~Timeline() = default;
    // Moves the property from its current value toward the keyed value at time by
    // the fraction alpha (1 replaces it).
    virtual void apply(Skeleton& skeleton, float time, float alpha) const = 0;
    virtual int  propertyId(int boneCount) const = 0;
    virtual bool isAttachment() const { return false; }
    float        duration() const { return times.empty() ? 0.0f : times.back(); }
    // Index of the last key at or before time; -1 before the first key.
    int          keyBefore(float time) const;

    std::vector<float> times;
};

// Keys with one to four float values and curves between them.
class CurveTimeline : public Timeline {
public:
    CurveTimeline(int keyCount, int valuesPerKey);
    // Values at time, interpolated; false before the first key.
    bool sample(float time, float* out) const;

    int                valuesPerKey;
    std::vector<float> values;
    CurveTable         curves;
};

class RotateTimeline : public CurveTimeline {
public:
    RotateTimeline(int keyCount, int bone) : CurveTimeline(keyCount, 1), bone(bone) {}
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    int  propertyId(int) const override { return PropertyId::boneRotate(bone); }
    int  bone;
};

class TranslateTimeline : public CurveTimeline {
public:
    TranslateTimeline(int keyCount, int bone) : CurveTimeline(keyCount, 2), bone(bone) {}
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    int  propertyId(int) const override { return PropertyId::boneTranslate(bone); }
    int  bone;
};

class ScaleTimeline : public CurveTimeline {
public:
    ScaleTimeline(int keyCount, int bone) : CurveTimeline(keyCount, 2), bone(bone) {}
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    int  propertyId(int) const override { return PropertyId::boneScale(bone); }
    int  bone;
};

class ColorTimeline : public CurveTimeline {
public:
    ColorTimeline(int keyCount, int slot) : CurveTimeline(keyCount, 4), slot(slot) {}
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    int  propertyId(int boneCount) const override { return PropertyId::slotColor(boneCount, slot); }
    int  slot;
};

// Switches a slot's attachment; not blended, it switches at full weight only.
class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(int slot) : slot(slot) {}
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    int  propertyId(int boneCount) const override { return PropertyId::slotAttachment(boneCount, slot); }
    bool isAttachment() const override { return true; }
    int                      slot;
    std::vector<std::string> names; // empty: no attachment
};

// The events of an animation, sorted by time.
class EventTimeline {
public:
    // Appends the events with from < time <= to (from <= time when inclusiveStart).
    void collect(float from, float to, bool inclusiveStart, std::vector<Event>& out) const;

    std::vector<Event> events;
};

class Animation {
public:
    explicit Animation(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Poses the skeleton at time. Properties the owner animation also keys move by
    // alpha; the rest by fadeAlpha (see AnimationState). Attachment timelines run
    // only when attachments is set.
    void apply(Skeleton& skeleton, float time, float alpha, float fadeAlpha, const Animation* owner,
               bool attachments) const;
    bool keysProperty(int id) const { return id >= 0 && id < int(keyed_.size()) && keyed_[size_t(id)]; }
    // Fills the keyed-property list; call after the timelines are complete.
    void indexProperties(int boneCount, int slotCount);

    float                                  duration = 0.0f; // seconds
    std::vector<std::unique_ptr<Timeline>> timelines;
    EventTimeline                          eventTimeline;

private:
    std::string       name_;
    std::vector<bool> keyed_;
};

} // namespace skel
