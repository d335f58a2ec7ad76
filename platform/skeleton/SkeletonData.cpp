/*
 * Finds the parts of a loaded skeleton by name and works out which bones and slots its animations
 * touch. The lookups scan from the front and return the first match, or -1 or null for an unknown
 * name. The pointers they return lead into storage the skeleton owns. The animated flags are
 * derived from the timelines, so they have to be rebuilt after the animations change.
 */
#include "platform/skeleton/SkeletonData.h"

namespace skel {

void Skin::addAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment)
{
    attachments_[{slotIndex, name}] = std::move(attachment);
}

Attachment* Skin::attachment(int slotIndex, const std::string& name) const
{
    // The view avoids building a string for the search; the map's transparent comparison accepts
    // it beside the stored keys.
    const auto it = attachments_.find(std::pair<int, std::string_view>(slotIndex, name));
    return it == attachments_.end() ? nullptr : it->second.get();
}

const BoneData* SkeletonData::findBone(const std::string& name) const
{
    const int i = findBoneIndex(name);
    return i < 0 ? nullptr : &bones[size_t(i)];
}

int SkeletonData::findBoneIndex(const std::string& name) const
{
    for (const BoneData& b : bones) {
        if (b.name == name) return b.index;
    }
    return -1;
}

int SkeletonData::findSlotIndex(const std::string& name) const
{
    for (const SlotData& s : slots) {
        if (s.name == name) return s.index;
    }
    return -1;
}

Skin* SkeletonData::findSkin(const std::string& name) const
{
    for (const auto& s : skins) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

const EventData* SkeletonData::findEvent(const std::string& name) const
{
    for (const EventData& e : events) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

Animation* SkeletonData::findAnimation(const std::string& name) const
{
    for (const auto& a : animations) {
        if (a->name() == name) return a.get();
    }
    return nullptr;
}

void SkeletonData::markAnimatedProperties()
{
    const int boneCount = int(bones.size());
    boneAnimated.assign(bones.size(), false);
    slotColorAnimated.assign(slots.size(), false);
    slotAttachmentAnimated.assign(slots.size(), false);
    for (const auto& animation : animations) {
        for (const auto& timeline : animation->timelines) {
            const int id = timeline->propertyId(boneCount);
            // Ids run three to a bone, then two to a slot, attachment before colour. With 10
            // bones, id 7 marks bone 2, and id 35 gives slotId 5, the colour of slot 2.
            if (id < boneCount * 3) {
                boneAnimated[size_t(id / 3)] = true;
            } else {
                const int slotId = id - boneCount * 3;
                auto& flags = (slotId % 2 == 0) ? slotAttachmentAnimated : slotColorAnimated;
                flags[size_t(slotId / 2)] = true;
            }
        }
    }
}

} // namespace skel
