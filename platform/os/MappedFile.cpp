/*
 * Turns a descriptor into a shared read-only mapping, with the object built only once mmap
 * succeeds, so the destructor has one to unmap.
 */
#include "platform/os/MappedFile.h"

#include <sys/mman.h>
#include <sys/stat.h>

namespace os {

std::shared_ptr<const MappedFile> MappedFile::map(int fd)
{
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) return nullptr;
    const size_t size = size_t(status.st_size);
    void* address = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (address == MAP_FAILED) return nullptr;
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<const MappedFile>(new MappedFile(static_cast<const uint8_t*>(address), size));
}

MappedFile::~MappedFile() { munmap(const_cast<uint8_t*>(data_), size_); }

} // namespace os
