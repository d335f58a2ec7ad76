#pragma once
// What a skin puts into a slot. Region and mesh attachments carry geometry and the
// texture record the attachment loader gave them; the other kinds are read so that
// files using them load, and are kept without behaviour.

#include <cstdint>
#include <string>
#include <vector>

namespace skel {

class Bone;
class Skeleton;
class Slot;

// Kind numbers are part of the loader interface.
enum class AttachmentKind : int32_t {
    Region = 0,
    BoundingBox = 1,
    Mesh = 2,
    LinkedMesh = 3,
    Path = 4,
    Point = 5,
    Clipping = 6,
};

// The kind named by a file's "type" string; false for a name we do not know.
bool attachmentKindFromName(const std::string& name, AttachmentKind& out);

struct Rgba {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

// The part of a texture region an attachment maps onto.
struct RegionUv {
    float   uLeft = 0.0f, vTop = 0.0f, uRight = 1.0f, vBottom = 1.0f;
    int32_t rotate = 0;
    int32_t offsetX = 0, offsetY = 0;
    int32_t width = 0, height = 0;
    int32_t untrimmedWidth = 0, untrimmedHeight = 0;
};

class Attachment {
public:
    Attachment(AttachmentKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
    virtual ~Attachment() = default;

    AttachmentKind     kind() const { return kind_; }
    const std::string& name() const { return name_; }

    Rgba        color;
    std::string path;                 // region name the texture comes from
    void*       rendererData = nullptr; // the loader's texture record, not owned

private:
    AttachmentKind kind_;
    std::string    name_;
};

// A textured quad placed in its bone's space.
class RegionAttachment : public Attachment {
public:
    explicit RegionAttachment(std::string name) : Attachment(AttachmentKind::Region, std::move(name)) {}

    // Recomputes the four corner offsets from the placement fields.
    void updateOffset();
    void setUv(const RegionUv& uv);
    // Corners bottom-left, top-left, top-right, bottom-right as x, y pairs.
    void computeWorldVertices(const Bone& bone, float* out) const;

    float    x = 0.0f, y = 0.0f, rotation = 0.0f; // bone space, degrees
    float    scaleX = 1.0f, scaleY = 1.0f;
    float    width = 0.0f, height = 0.0f;
    RegionUv region;
    float    offset[8] = {};
    float    uvs[8] = {};
};

// A textured triangle list; vertices either in one bone's space or weighted over
// several bones.
class MeshAttachment : public Attachment {
public:
    MeshAttachment(AttachmentKind kind, std::string name) : Attachment(kind, std::move(name)) {}

    // Texture coordinates of the vertices inside the region.
    void updateUvs();
    int  worldVerticesLength() const { return int(regionUvs.size()); }
    // Fills worldVerticesLength() floats.
    void computeWorldVertices(const Skeleton& skeleton, const Slot& slot, float* out) const;

    // Unweighted: x, y per vertex. Weighted: per vertex a bone count n, then n
    // times (bone index, x, y, weight).
    std::vector<float>    vertices;
    bool                  weighted = false;
    std::vector<float>    regionUvs; // 0..1 across the region, u, v per vertex
    std::vector<float>    uvs;       // in the texture
    std::vector<uint16_t> triangles;
    int32_t               hullLength = 0;
    RegionUv              region;
    // Linked meshes: their parent's name and skin, resolved after the skins are read.
    std::string           parentName;
    std::string           parentSkin;
};

// Kinds the game does not draw; read and kept inert.
class InertAttachment : public Attachment {
public:
    InertAttachment(AttachmentKind kind, std::string name) : Attachment(kind, std::move(name)) {}
};

} // namespace skel
