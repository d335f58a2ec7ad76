/*
 * Picks the concrete attachment class for a kind without consulting the skin or path, leaving
 * geometry and texture fields at their defaults.
 */
#include "platform/skeleton/AttachmentLoader.h"

namespace skel {

std::unique_ptr<Attachment> PlainAttachmentLoader::createAttachment(Skin&, AttachmentKind kind,
                                                                    const std::string& name, const std::string&)
{
    switch (kind) {
    case AttachmentKind::Region:
        return std::make_unique<RegionAttachment>(name);
    case AttachmentKind::Mesh:
    case AttachmentKind::LinkedMesh:
        return std::make_unique<MeshAttachment>(kind, name);
    case AttachmentKind::BoundingBox:
    case AttachmentKind::Path:
    case AttachmentKind::Point:
    case AttachmentKind::Clipping:
        return std::make_unique<InertAttachment>(kind, name);
    }
    // Reached only for values outside the enumerators: a cast 9 records "Unknown attachment type:
    // 9".
    setUnknownKindError(kind);
    return nullptr;
}

} // namespace skel
