#pragma once
// Resource packs: a named group of data files below a base folder, either a plain
// folder or a zip archive of the same name with the extension "fnw". Callers open
// files by name and read them through one stream interface. Packs and streams are
// owned by whoever opened them and released with release() (close, then delete).

#include <cstdint>
#include <cstdio>
#include <string>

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

inline constexpr const char* packArchiveExtension = "fnw";

// The pack of that name below the base folder (the folder wins over the archive),
// or null with a log line.
ResourcePack* openResourcePack(const std::string& baseFolder, const std::string& packName);
// The whole named file of a pack as text; "" when it cannot be read whole.
std::string   readResourceText(ResourcePack* pack, const std::string& fileName);
// A loose file as a stream, or null.
FileResource* openFileResource(const std::string& path);
