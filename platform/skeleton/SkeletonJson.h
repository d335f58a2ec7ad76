#pragma once
// Reads skeleton data from the JSON text of a skeleton file (the subset is
// described in docs/skeleton-format.md). Distances are multiplied by scale as
// they are read. Sections and fields we do not know are skipped; a file that is
// not JSON, or whose bones, slots or skins refer to names it does not define,
// fails with a message naming the element.

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/AttachmentLoader.h"
#include "platform/skeleton/SkeletonData.h"

namespace skel {

class SkeletonJson {
public:
    explicit SkeletonJson(AttachmentLoader& loader) : loader_(loader) {}

    // Null on failure, with the reason in error().
    std::unique_ptr<SkeletonData> readSkeletonData(const std::string& json, const std::string& name);
    std::unique_ptr<SkeletonData> readSkeletonDataFile(const std::string& path);
    const std::string&            error() const { return error_; }
    // Parts left out of the last file read (unknown kinds, names not found).
    const std::vector<std::string>& warnings() const { return warnings_; }

    float scale = 1.0f;

private:
    AttachmentLoader& loader_;
    std::string       error_;
    std::vector<std::string> warnings_;
};

} // namespace skel
