#pragma once
// The shared, read-only description of a skeleton as one file gives it: bones,
// slots, skins with their attachments, event kinds and animations. Many
// Skeletons pose the same data; the data must outlive all of them.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/Attachment.h"

namespace skel {

struct BoneData {
    int         index = 0;
    std::string name;
    int         parent = -1; // index, -1 for a root
    float       length = 0.0f;
    float       x = 0.0f, y = 0.0f;   // parent space, y up
    float       rotation = 0.0f;      // degrees, counter-clockwise with y up
    float       scaleX = 1.0f, scaleY = 1.0f;
};

struct SlotData {
    int         index = 0;
    std::string name;
    int         bone = 0;
    Rgba        color;
    std::string attachmentName; // setup attachment; empty for none
};

// Orders (slot, name) keys, and finds one by a name it does not copy.
struct AttachmentKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const
    {
        return a.first != b.first ? a.first < b.first : std::string_view(a.second) < std::string_view(b.second);
    }
};
using AttachmentMap = std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>, AttachmentKeyLess>;

// Attachments by slot and name. Owns them.
class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void               addAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment);
    Attachment*        attachment(int slotIndex, const std::string& name) const;
    // Every (slot, name, attachment) in key order.
    const AttachmentMap& entries() const { return attachments_; }

private:
    std::string   name_;
    AttachmentMap attachments_;
};

struct EventData {
    std::string name;
    int         intValue = 0;
    float       floatValue = 0.0f;
    std::string stringValue;
};

class SkeletonData {
public:
    const BoneData*  findBone(const std::string& name) const;
    int              findBoneIndex(const std::string& name) const;
    int              findSlotIndex(const std::string& name) const;
    Skin*            findSkin(const std::string& name) const;
    const EventData* findEvent(const std::string& name) const;
    Animation*       findAnimation(const std::string& name) const;

    // Properties that some animation keys: these are posed from setup on every
    // apply, so a finished or replaced animation leaves nothing behind.
    void markAnimatedProperties();

    std::string                             name;
    std::vector<BoneData>                   bones;   // parents before children
    std::vector<SlotData>                   slots;   // setup draw order
    std::vector<std::unique_ptr<Skin>>      skins;
    Skin*                                   defaultSkin = nullptr;
    std::vector<EventData>                  events;
    std::vector<std::unique_ptr<Animation>> animations;
    std::vector<bool>                       boneAnimated;
    std::vector<bool>                       slotColorAnimated;
    std::vector<bool>                       slotAttachmentAnimated;
};

} // namespace skel
