/*
 * Turns attachment placement data into vertex positions and texture coordinates. Region quads work
 * in two stages: updateOffset bakes placement into four bone-space corners, then
 * computeWorldVertices carries those through the bone's current world transform. Placement changes
 * therefore show only after another updateOffset, while bone movement needs just the second stage.
 * Meshes transform their stored vertices directly, through one bone or a weighted blend, and
 * updateUvs must run again after region or regionUvs changes.
 */
#include "platform/skeleton/Attachment.h"

#include <cmath>

#include "platform/skeleton/Skeleton.h"

namespace skel {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
}

bool attachmentKindFromName(const std::string& name, AttachmentKind& out)
{
    // Matching is exact and case-sensitive; on a miss, out keeps whatever the caller had in it.
    static const struct {
        const char*    name;
        AttachmentKind kind;
    } kKinds[] = {
        {"region", AttachmentKind::Region},       {"boundingbox", AttachmentKind::BoundingBox},
        {"mesh", AttachmentKind::Mesh},           {"linkedmesh", AttachmentKind::LinkedMesh},
        {"path", AttachmentKind::Path},           {"point", AttachmentKind::Point},
        {"clipping", AttachmentKind::Clipping},
    };
    for (const auto& k : kKinds) {
        if (name == k.name) {
            out = k.kind;
            return true;
        }
    }
    return false;
}

void RegionAttachment::updateOffset()
{
    // Scale is applied before rotation, about the quad's centre. With width 10, height 4, x 5, y
    // 0, unit scale and rotation 90, the bottom-left corner (-5, -2) turns to (2, -5) and lands at
    // (7, -5).
    const float halfW = width * 0.5f * scaleX;
    const float halfH = height * 0.5f * scaleY;
    const float cosR = std::cos(rotation * kDegreesToRadians);
    const float sinR = std::sin(rotation * kDegreesToRadians);
    // Bottom-left, top-left, top-right, bottom-right in bone space (y up).
    const float corners[8] = {-halfW, -halfH, -halfW, halfH, halfW, halfH, halfW, -halfH};
    for (int i = 0; i < 4; ++i) {
        const float cx = corners[i * 2];
        const float cy = corners[i * 2 + 1];
        offset[i * 2] = x + cx * cosR - cy * sinR;
        offset[i * 2 + 1] = y + cx * sinR + cy * cosR;
    }
}

void RegionAttachment::setUv(const RegionUv& uv)
{
    region = uv;
    // The image's top edge is the quad's top (+y in bone space).
    const float u[8] = {uv.uLeft, uv.vBottom, uv.uLeft, uv.vTop, uv.uRight, uv.vTop, uv.uRight, uv.vBottom};
    for (int i = 0; i < 8; ++i) uvs[i] = u[i];
}

void RegionAttachment::computeWorldVertices(const Bone& bone, float* out) const
{
    for (int i = 0; i < 4; ++i) {
        const float ox = offset[i * 2];
        const float oy = offset[i * 2 + 1];
        out[i * 2] = bone.a * ox + bone.b * oy + bone.worldX;
        out[i * 2 + 1] = bone.c * ox + bone.d * oy + bone.worldY;
    }
}

void MeshAttachment::updateUvs()
{
    uvs.resize(regionUvs.size());
    const float du = region.uRight - region.uLeft;
    const float dv = region.vBottom - region.vTop;
    // Maps 0..1 linearly into the region: uLeft 0.2 and uRight 0.6 put a u of 0.5 at 0.4. Testing
    // i + 1 keeps an unpaired last value from being read as a pair.
    for (size_t i = 0; i + 1 < regionUvs.size(); i += 2) {
        uvs[i] = region.uLeft + regionUvs[i] * du;
        uvs[i + 1] = region.vTop + regionUvs[i + 1] * dv;
    }
}

void MeshAttachment::computeWorldVertices(const Skeleton& skeleton, const Slot& slot, float* out) const
{
    const int count = worldVerticesLength() / 2;
    if (!weighted) {
        const Bone& bone = skeleton.bones[size_t(slot.bone)];
        // The count comes from regionUvs, so the second test keeps reads inside vertices if that
        // list is shorter.
        for (int i = 0; i < count && size_t(i * 2 + 1) < vertices.size(); ++i) {
            const float vx = vertices[size_t(i * 2)];
            const float vy = vertices[size_t(i * 2 + 1)];
            out[i * 2] = bone.a * vx + bone.b * vy + bone.worldX;
            out[i * 2 + 1] = bone.c * vx + bone.d * vy + bone.worldY;
        }
        return;
    }
    // The reader checked every bone index and count, so the walk stays inside.
    size_t v = 0;
    for (int i = 0; i < count; ++i) {
        float wx = 0.0f, wy = 0.0f;
        // The count is stored as a float in the stream; a vertex with two bones takes 1 + 2 * 4 =
        // 9 floats.
        const int n = int(vertices[v++]);
        for (int k = 0; k < n; ++k) {
            const Bone& bone = skeleton.bones[size_t(vertices[v])];
            const float bx = vertices[v + 1];
            const float by = vertices[v + 2];
            const float weight = vertices[v + 3];
            v += 4;
            // Each bone places its own local copy of the vertex. World x of 10 at weight 0.75 and
            // 20 at 0.25 blend to 12.5; weights are not normalised here, so they should sum to 1.
            wx += (bone.a * bx + bone.b * by + bone.worldX) * weight;
            wy += (bone.c * bx + bone.d * by + bone.worldY) * weight;
        }
        out[i * 2] = wx;
        out[i * 2 + 1] = wy;
    }
}

} // namespace skel
