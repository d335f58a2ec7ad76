/*
 * Turns key times and values into changes to a skeleton's bones and slots. Animation::apply walks
 * the timelines and picks a weight for each; the timeline then finds its key, eases the fraction
 * through its CurveTable and moves the live value part of the way to the keyed one. Because a
 * timeline starts from whatever value is already there, the order in which animations are applied
 * matters. Key times must ascend, and indexProperties must have run on an animation before it is
 * passed as owner, or it appears to key nothing.
 */
#include "platform/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/Skeleton.h"

namespace skel {

namespace {

// Rotation difference folded into [-180, 180) so blends take the short way round.
float wrapDegrees(float d)
{
    // fmod keeps the sign of its first argument, so a negative remainder is lifted by 360 before
    // the shift back: 270 gives 90 and then -90, while -190 gives -10, 350 and then 170.
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

} // namespace

// n keys have n - 1 segments; the max keeps the size at 0 for a table of no keys.
CurveTable::CurveTable(int keyCount) : types_(size_t(std::max(keyCount - 1, 0)), kLinear) {}

void CurveTable::setLinear(int segment) { types_[size_t(segment)] = kLinear; }

void CurveTable::setStepped(int segment) { types_[size_t(segment)] = kStepped; }

void CurveTable::setBezier(int segment, float cx1, float cy1, float cx2, float cy2)
{
    // Samples are allocated for all segments at the first bezier, so a segment's offset follows
    // from its index and a table without beziers stores none.
    if (samples_.empty()) samples_.assign(types_.size() * kBezierSamples * 2, 0.0f);
    types_[size_t(segment)] = kBezier;
    // The curve has x in 0..1 only when the control x values are; clamp them so
    // the samples stay ordered by x.
    cx1 = std::clamp(cx1, 0.0f, 1.0f);
    cx2 = std::clamp(cx2, 0.0f, 1.0f);
    float* out = &samples_[size_t(segment) * kBezierSamples * 2];
    for (int k = 1; k <= kBezierSamples; ++k) {
        const float t = float(k) / kBezierSamples;
        const float u = 1.0f - t;
        const float b1 = 3.0f * u * u * t;
        const float b2 = 3.0f * u * t * t;
        const float b3 = t * t * t;
        // The start point (0, 0) adds nothing to the sum and is not stored; the last sample is the
        // end point (1, 1). Only x is clamped, so y may overshoot 0..1.
        out[(k - 1) * 2] = b1 * cx1 + b2 * cx2 + b3;
        out[(k - 1) * 2 + 1] = b1 * cy1 + b2 * cy2 + b3;
    }
}

float CurveTable::percent(int segment, float p) const
{
    p = std::clamp(p, 0.0f, 1.0f);
    switch (types_[size_t(segment)]) {
    case kStepped:
        // Holds the earlier key's value for the whole segment; the jump comes when keyBefore moves
        // on to the next key.
        return 0.0f;
    case kBezier: {
        const float* s = &samples_[size_t(segment) * kBezierSamples * 2];
        float prevX = 0.0f, prevY = 0.0f;
        for (int k = 0; k < kBezierSamples; ++k) {
            const float x = s[k * 2];
            const float y = s[k * 2 + 1];
            if (x >= p) {
                const float span = x - prevX;
                // Straight line between the two samples around p; the span test avoids dividing by
                // zero when they share an x.
                return span > 0.0f ? prevY + (y - prevY) * (p - prevX) / span : y;
            }
            prevX = x;
            prevY = y;
        }
        return 1.0f;
    }
    default:
        return p;
    }
}

int Timeline::keyBefore(float time) const
{
    // upper_bound: the first key after time; the one before it is ours.
    const auto it = std::upper_bound(times.begin(), times.end(), time);
    // With several keys at one time the last of them wins: for times 0, 1, 1, 2 and time 1 the
    // result is 2.
    return int(it - times.begin()) - 1;
}

CurveTimeline::CurveTimeline(int keyCount, int valuesPerKey)
    : valuesPerKey(valuesPerKey), values(size_t(keyCount * valuesPerKey), 0.0f), curves(keyCount)
{
    times.assign(size_t(keyCount), 0.0f);
}

bool CurveTimeline::sample(float time, float* out) const
{
    const int key = keyBefore(time);
    if (key < 0) return false;
    const float* v0 = &values[size_t(key * valuesPerKey)];
    // The last key has no segment after it, so its values hold from there on.
    if (key + 1 >= int(times.size())) {
        for (int i = 0; i < valuesPerKey; ++i) out[i] = v0[i];
        return true;
    }
    const float t0 = times[size_t(key)];
    const float t1 = times[size_t(key + 1)];
    const float p = t1 > t0 ? (time - t0) / (t1 - t0) : 0.0f;
    const float eased = curves.percent(key, p);
    const float* v1 = v0 + valuesPerKey;
    for (int i = 0; i < valuesPerKey; ++i) out[i] = v0[i] + (v1[i] - v0[i]) * eased;
    return true;
}

void RotateTimeline::apply(Skeleton& skeleton, float time, float alpha) const
{
    float angle;
    if (!sample(time, &angle)) return;
    Bone& b = skeleton.bones[size_t(bone)];
    const float target = b.data.rotation + angle;
    // Keys are offsets from the setup rotation. From 350 toward 10 the difference -340 wraps to
    // +20, so alpha 0.5 gives 360; the stored angle itself is not folded back.
    b.rotation += wrapDegrees(target - b.rotation) * alpha;
}

void TranslateTimeline::apply(Skeleton& skeleton, float time, float alpha) const
{
    float v[2];
    if (!sample(time, v)) return;
    Bone& b = skeleton.bones[size_t(bone)];
    b.x += (b.data.x + v[0] - b.x) * alpha;
    b.y += (b.data.y + v[1] - b.y) * alpha;
}

void ScaleTimeline::apply(Skeleton& skeleton, float time, float alpha) const
{
    float v[2];
    if (!sample(time, v)) return;
    Bone& b = skeleton.bones[size_t(bone)];
    // Scale keys are factors of the setup scale, where translation keys are added to it: setup 2
    // and key 1.5 aim at 3.
    b.scaleX += (b.data.scaleX * v[0] - b.scaleX) * alpha;
    b.scaleY += (b.data.scaleY * v[1] - b.scaleY) * alpha;
}

void ColorTimeline::apply(Skeleton& skeleton, float time, float alpha) const
{
    float v[4];
    if (!sample(time, v)) return;
    Rgba& c = skeleton.slots[size_t(slot)].color;
    // Colour keys are absolute values; the slot's setup colour plays no part here.
    c.r += (v[0] - c.r) * alpha;
    c.g += (v[1] - c.g) * alpha;
    c.b += (v[2] - c.b) * alpha;
    c.a += (v[3] - c.a) * alpha;
}

void AttachmentTimeline::apply(Skeleton& skeleton, float time, float alpha) const
{
    // Names cannot be blended, so any weight above 0 switches the attachment outright.
    if (alpha <= 0.0f) return;
    const int key = keyBefore(time);
    if (key < 0) return;
    const std::string& name = names[size_t(key)];
    skeleton.slots[size_t(slot)].attachment = name.empty() ? nullptr : skeleton.attachment(slot, name);
}

void EventTimeline::collect(float from, float to, bool inclusiveStart, std::vector<Event>& out) const
{
    for (const Event& e : events) {
        // Relies on the events being sorted by time. Leaving out from and including to lets
        // adjoining windows report an event on their border once.
        if (e.time > to) break;
        if (e.time > from || (inclusiveStart && e.time == from)) out.push_back(e);
    }
}

void Animation::apply(Skeleton& skeleton, float time, float alpha, float fadeAlpha, const Animation* owner,
                      bool attachments) const
{
    const int boneCount = int(skeleton.bones.size());
    for (const auto& timeline : timelines) {
        if (timeline->isAttachment() && !attachments) continue;
        // Without an owner every timeline runs at fadeAlpha.
        const float a = (owner && owner->keysProperty(timeline->propertyId(boneCount))) ? alpha : fadeAlpha;
        if (a <= 0.0f) continue;
        timeline->apply(skeleton, time, a);
    }
}

void Animation::indexProperties(int boneCount, int slotCount)
{
    // Three ids per bone, then two per slot: 2 bones and 1 slot make 8 ids, the slot's colour
    // being 7. The bone count must match the one apply takes from the skeleton, or slot ids shift.
    keyed_.assign(size_t(boneCount * 3 + slotCount * 2), false);
    for (const auto& timeline : timelines) {
        const int id = timeline->propertyId(boneCount);
        if (id >= 0 && id < int(keyed_.size())) keyed_[size_t(id)] = true;
    }
}

} // namespace skel
