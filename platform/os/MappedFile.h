#pragma once
// A whole file mapped read-only into memory: its pages are read from the file
// as they are touched and shared with the page cache, so a large file costs
// neither a copy nor resident memory for the parts never read. The mapping
// lives as long as the last shared pointer to it.
//
// Watch for: the data must not be changed or cut short on disk while mapped
// (the game maps only its own read-only data files).

#include <cstddef>
#include <cstdint>
#include <memory>

namespace os {

class MappedFile {
public:
    // The whole of the open file descriptor (the caller keeps and closes it);
    // null when it is empty or cannot be mapped.
    static std::shared_ptr<const MappedFile> map(int fd);

    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    const uint8_t* data() const { return data_; }
    size_t         size() const { return size_; }

private:
    MappedFile(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    const uint8_t* data_;
    size_t         size_;
};

} // namespace os
