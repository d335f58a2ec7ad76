#pragma once
// One posed instance of skeleton data: bones with local values and world
// transforms, slots with their current attachment and colour, and a skin.
//
// Local bone values keep the file's sense (y up, counter-clockwise degrees).
// In y-down mode (setYDown) the root bones are mirrored in y, so world
// coordinates grow downward like the screen while the local values stay as
// they were authored.
//
// A dropped skeleton leaves its emptied bone, slot and draw-order lists for the
// next one made (one thread, like the rest of the runtime): rigs that come and
// go all through a fight then allocate nothing. Only room is handed on; every
// new skeleton builds its bones and slots afresh from its data.

#include <string>
#include <vector>

#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/SkeletonData.h"

namespace skel {

// Process-wide switch read by every world-transform update.
void setYDown(bool yDown);
bool yDown();

class Bone {
public:
    Bone(const BoneData& data, int parent) : data(data), parent(parent) { setToSetupPose(); }
    void setToSetupPose();

    const BoneData& data;
    int             parent; // index, -1 for a root
    float           x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
    // World transform: (lx, ly) in bone space maps to (a·lx + b·ly + worldX, c·lx + d·ly + worldY).
    float           a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, worldX = 0.0f, worldY = 0.0f;
};

class Slot {
public:
    Slot(const SlotData& data, int bone) : data(data), bone(bone) {}

    const SlotData& data;
    int             bone;
    Rgba            color;
    Attachment*     attachment = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);
    ~Skeleton();
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    void        updateWorldTransform();
    void        setToSetupPose();
    void        setBonesToSetupPose();
    void        setSlotsToSetupPose();
    // Puts the properties some animation keys back to setup (see SkeletonData).
    void        resetAnimatedToSetup();
    void        update(float dt) { time += dt; }

    Bone*       findBone(const std::string& name);
    Slot*       findSlot(const std::string& name);
    // Null name or empty skin name removes the skin; false when no skin has the name.
    bool        setSkin(const std::string& name);
    void        setSkin(Skin* skin);
    // The attachment of the slot and name: the skin's, else the default skin's.
    Attachment* attachment(int slotIndex, const std::string& name) const;
    // An empty name clears the slot. False when the slot or attachment is missing.
    bool        setAttachment(const std::string& slotName, const std::string& attachmentName);

    const SkeletonData& data;
    std::vector<Bone>   bones;
    std::vector<Slot>   slots;
    std::vector<Slot*>  drawOrder;
    Skin*               skin = nullptr;
    Rgba                color;
    float               x = 0.0f, y = 0.0f;
    bool                flipX = false, flipY = false;
    float               time = 0.0f;
};

} // namespace skel
