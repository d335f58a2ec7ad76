/*
 * Builds a posed instance from shared skeleton data and derives world transforms from local bone
 * values. Callers change local values first, by setup reset or by animation, then run
 * updateWorldTransform; the reset methods leave world values stale. Attachment lookups go through
 * the current skin before the default one, for setup poses and explicit changes alike. The y
 * direction and the pool of emptied lists are shared by all skeletons, without locking.
 */
#include "platform/skeleton/Skeleton.h"

#include <cmath>

namespace skel {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
bool gYDown = false;

// The emptied lists of dropped skeletons. Made once and never destroyed, so a
// skeleton that outlives the program's statics still has somewhere to go.
struct SkeletonRoom {
    std::vector<Bone>  bones;
    std::vector<Slot>  slots;
    std::vector<Slot*> drawOrder;
};
std::vector<SkeletonRoom>& spareRooms()
{
    static auto* rooms = new std::vector<SkeletonRoom>();
    return *rooms;
}
} // namespace

void setYDown(bool yDown) { gYDown = yDown; }
bool yDown() { return gYDown; }

void Bone::setToSetupPose()
{
    x = data.x;
    y = data.y;
    rotation = data.rotation;
    scaleX = data.scaleX;
    scaleY = data.scaleY;
}

Skeleton::Skeleton(const SkeletonData& data) : data(data)
{
    // The lists arrive empty but with their capacity, so the reserves below allocate only when
    // this data needs more room than the earlier skeleton had.
    if (!spareRooms().empty()) {
        SkeletonRoom& room = spareRooms().back();
        bones = std::move(room.bones);
        slots = std::move(room.slots);
        drawOrder = std::move(room.drawOrder);
        spareRooms().pop_back();
    }
    bones.reserve(data.bones.size());
    for (const BoneData& b : data.bones) bones.emplace_back(b, b.parent);
    slots.reserve(data.slots.size());
    for (const SlotData& s : data.slots) slots.emplace_back(s, s.bone);
    // Draw order holds pointers into slots, so they are taken only once slots is full. Growing
    // slots later could move its elements and leave these pointers dangling.
    drawOrder.reserve(slots.size());
    for (Slot& s : slots) drawOrder.push_back(&s);
    setSlotsToSetupPose();
    updateWorldTransform();
}

Skeleton::~Skeleton()
{
    // Bones and slots hold references into their skeleton data, so they are destroyed here and
    // only capacity goes to the pool.
    bones.clear();
    slots.clear();
    drawOrder.clear();
    spareRooms().push_back({std::move(bones), std::move(slots), std::move(drawOrder)});
}

void Skeleton::updateWorldTransform()
{
    // Bones are stored parents first, so one pass in order is enough.
    for (Bone& bone : bones) {
        const float r = bone.rotation * kDegreesToRadians;
        const float cosR = std::cos(r);
        const float sinR = std::sin(r);
        const float la = cosR * bone.scaleX;
        const float lb = -sinR * bone.scaleY;
        const float lc = sinR * bone.scaleX;
        const float ld = cosR * bone.scaleY;
        // Roots take the skeleton's position and mirroring; children inherit both through their
        // parent's matrix, so neither is applied again below.
        if (bone.parent < 0) {
            const float fx = flipX ? -1.0f : 1.0f;
            // The two mirrorings cancel: flipY in y-down mode gives +1. With y-down alone, a root
            // at y 30 in a skeleton at y 100 gets worldY 70.
            const float fy = (flipY != gYDown) ? -1.0f : 1.0f;
            bone.a = la * fx;
            bone.b = lb * fx;
            bone.c = lc * fy;
            bone.d = ld * fy;
            bone.worldX = bone.x * fx + x;
            bone.worldY = bone.y * fy + y;
            continue;
        }
        // The parent's world values were already refreshed in this pass. Parent matrix times local
        // matrix gives the child's axes, and the parent's full transform places its origin.
        const Bone& p = bones[size_t(bone.parent)];
        bone.a = p.a * la + p.b * lc;
        bone.b = p.a * lb + p.b * ld;
        bone.c = p.c * la + p.d * lc;
        bone.d = p.c * lb + p.d * ld;
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
    }
}

void Skeleton::setToSetupPose()
{
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose()
{
    for (Bone& b : bones) b.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose()
{
    // Rebuilding the list also undoes any reordering, restoring the data's slot order.
    drawOrder.clear();
    for (Slot& s : slots) {
        drawOrder.push_back(&s);
        s.color = s.data.color;
        s.attachment = s.data.attachmentName.empty() ? nullptr : attachment(s.data.index, s.data.attachmentName);
    }
}

void Skeleton::resetAnimatedToSetup()
{
    for (size_t i = 0; i < bones.size() && i < data.boneAnimated.size(); ++i) {
        if (data.boneAnimated[i]) bones[i].setToSetupPose();
    }
    for (size_t i = 0; i < slots.size() && i < data.slotColorAnimated.size(); ++i) {
        Slot& s = slots[i];
        if (data.slotColorAnimated[i]) s.color = s.data.color;
        // Uses the bound of slotColorAnimated, so both flag lists must have the same length. Slots
        // without a flag keep colours and attachments set by hand.
        if (data.slotAttachmentAnimated[i]) {
            s.attachment = s.data.attachmentName.empty() ? nullptr : attachment(s.data.index, s.data.attachmentName);
        }
    }
}

Bone* Skeleton::findBone(const std::string& name)
{
    for (Bone& b : bones) {
        if (b.data.name == name) return &b;
    }
    return nullptr;
}

Slot* Skeleton::findSlot(const std::string& name)
{
    for (Slot& s : slots) {
        if (s.data.name == name) return &s;
    }
    return nullptr;
}

bool Skeleton::setSkin(const std::string& name)
{
    if (name.empty()) {
        // nullptr selects the Skin pointer overload, since a pointer conversion ranks above
        // constructing a string.
        setSkin(nullptr);
        return true;
    }
    Skin* found = data.findSkin(name);
    if (!found) return false;
    setSkin(found);
    return true;
}

void Skeleton::setSkin(Skin* newSkin)
{
    if (newSkin == skin) return;
    // With a skin already on, slots keep their attachment names; without one they
    // take the new skin's version of their setup attachment.
    for (Slot& s : slots) {
        std::string name;
        if (skin && s.attachment) {
            // This is the attachment's own name, so a replacement is found only if the new skin
            // files it under that name for the slot.
            name = s.attachment->name();
        } else if (!skin) {
            name = s.data.attachmentName;
        }
        // Removing a skin changes no slot: each keeps its attachment until something sets it
        // again. A name the new skin lacks likewise leaves the slot as it is.
        if (name.empty() || !newSkin) continue;
        if (Attachment* a = newSkin->attachment(s.data.index, name)) s.attachment = a;
    }
    // Assigned last because the loop above tests the old skin to choose between current and setup
    // names.
    skin = newSkin;
}

Attachment* Skeleton::attachment(int slotIndex, const std::string& name) const
{
    if (skin) {
        if (Attachment* a = skin->attachment(slotIndex, name)) return a;
    }
    return data.defaultSkin ? data.defaultSkin->attachment(slotIndex, name) : nullptr;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName)
{
    Slot* slot = findSlot(slotName);
    if (!slot) return false;
    if (attachmentName.empty()) {
        slot->attachment = nullptr;
        return true;
    }
    // Resolved before the slot is touched, so a failed lookup leaves the old attachment showing.
    Attachment* a = attachment(slot->data.index, attachmentName);
    if (!a) return false;
    slot->attachment = a;
    return true;
}

} // namespace skel
