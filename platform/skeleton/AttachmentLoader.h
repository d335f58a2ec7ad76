#pragma once
// Makes the attachments of a skeleton file as the reader meets them, so the
// program decides where their textures come from. A loader that returns no
// attachment and records an error makes the whole file fail to read.

#include <memory>
#include <string>

#include "platform/skeleton/Attachment.h"

namespace skel {

class Skin;

class AttachmentLoader {
public:
    virtual ~AttachmentLoader() = default;
    virtual std::unique_ptr<Attachment> createAttachment(Skin& skin, AttachmentKind kind, const std::string& name,
                                                         const std::string& path) = 0;

    void setError(const std::string& message, const std::string& detail)
    {
        error = message + detail;
    }
    void setUnknownKindError(AttachmentKind kind)
    {
        setError("Unknown attachment type: ", std::to_string(int(kind)));
    }

    std::string error; // empty when nothing failed
};

// Makes every kind with no texture: for tests and tools that only pose.
class PlainAttachmentLoader : public AttachmentLoader {
public:
    std::unique_ptr<Attachment> createAttachment(Skin& skin, AttachmentKind kind, const std::string& name,
                                                 const std::string& path) override;
};

} // namespace skel
