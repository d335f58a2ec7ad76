#pragma once
// Resource packs: a named group of data files below a base folder, either a plain
// folder or a zip archive of the same name with the extension "fnw". Callers open
// files by name and read them through one stream interface. Packs and streams are
// owned by whoever opened them and released with release() (close, then delete).

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/os/MappedFile.h"

// An open stream.
class Resource {
public:
    virtual ~Resource() = default;
    virtual void    close() {}
    virtual int64_t read(void* buffer, size_t elementSize, size_t elementCount)
    {
        (void)buffer; (void)elementSize; (void)elementCount;
        return 0;
    }
    virtual int32_t seek(int32_t offset, int origin)
    {
        (void)offset; (void)origin;
        return 0;
    }
    virtual int64_t size() { return 0; }
    // The whole resource mapped read-only, when it is a plain file; null for a
    // stream that cannot be mapped (an archive member), which is read instead.
    virtual std::shared_ptr<const os::MappedFile> mapWhole() { return nullptr; }

    void release();
};

// A stream over a C library FILE (owned).
class FileResource : public Resource {
public:
    explicit FileResource(FILE* file) : file_(file) {}
    ~FileResource() override;
    void    close() override;
    int64_t read(void* buffer, size_t elementSize, size_t elementCount) override;
    int32_t seek(int32_t offset, int origin) override;
    int64_t size() override;
    std::shared_ptr<const os::MappedFile> mapWhole() override;

private:
    FILE* file_;
};

class ResourcePack {
public:
    virtual ~ResourcePack() = default;
    virtual void      close() {}
    virtual Resource* open(const std::string& name)
    {
        (void)name;
        return nullptr;
    }

    Resource* openFile(const std::string& name) { return open(name); }
    void      release();
};

// A pack that is a folder.
class FileResourcePack : public ResourcePack {
public:
    explicit FileResourcePack(std::string folder) : folder_(std::move(folder)) {}
    Resource* open(const std::string& name) override;

private:
    std::string folder_;
};

// The archive of an ArchiveResourcePack, shared with the streams opened from it so
// that a stream outliving its pack reads nothing instead of a closed archive.
struct ArchiveHandle {
    void* zip = nullptr; // minizip's unzFile
};

// A pack that is a zip archive. Member names are matched without regard to the
// case of ASCII letters, "/" separating folders. All streams of one archive share
// its single current member: open, read whole, release, then the next.
class ArchiveResourcePack : public ResourcePack {
public:
    explicit ArchiveResourcePack(const std::string& archivePath);
    ~ArchiveResourcePack() override;
    void      close() override;
    Resource* open(const std::string& name) override;
    bool      isOpen() const { return handle_->zip != nullptr; }

private:
    std::shared_ptr<ArchiveHandle> handle_;
};

// A stream over the member opened last in its pack's archive.
class ArchiveResource : public Resource {
public:
    explicit ArchiveResource(std::shared_ptr<ArchiveHandle> handle) : handle_(std::move(handle)) {}
    void    close() override;
    int64_t read(void* buffer, size_t elementSize, size_t elementCount) override;
    // Archive members cannot seek: always -1.
    int32_t seek(int32_t offset, int origin) override;
    int64_t size() override;

private:
    std::shared_ptr<ArchiveHandle> handle_;
};

inline constexpr const char* packArchiveExtension = "fnw";

// The pack of that name below the base folder (the folder wins over the archive),
// or null with a log line.
ResourcePack* openResourcePack(const std::string& baseFolder, const std::string& packName);
// The whole named file of a pack as text, up to its first zero byte; "" when the
// file is missing or cannot be read whole.
std::string   readResourceText(ResourcePack* pack, const std::string& fileName);
// A loose file as a stream, or null with a log line.
FileResource* openFileResource(const std::string& path);
