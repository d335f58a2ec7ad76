/*
 * Opens named files from a folder and reads them through C streams. openResourcePack yields a
 * pack, its files come back as heap objects, and release closes and deletes either one.
 * readResourceText runs that whole path for one file.
 */
#include "engine/ResourcePack.h"

#include "engine/Files.h"
#include "engine/Log.h"

void Resource::release()
{
    // The virtual close runs while the object is still whole. It must have come from new, and the
    // caller's pointer is dead afterwards.
    close();
    delete this;
}

void ResourcePack::release()
{
    close();
    delete this;
}

FileResource::~FileResource() { close(); }

void FileResource::close()
{
    // Clearing the handle makes a second close harmless: release closes first, then the destructor
    // closes again.
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
}

int64_t FileResource::read(void* buffer, size_t elementSize, size_t elementCount)
{
    if (!file_) return 0;
    return static_cast<int64_t>(std::fread(buffer, elementSize, elementCount, file_));
}

int32_t FileResource::seek(int32_t offset, int origin)
{
    if (!file_) return -1;
    return std::fseek(file_, offset, origin);
}

int64_t FileResource::size()
{
    if (!file_) return 0;
    // The length is found by seeking to the end, so the old position is restored for the next
    // read.
    const long position = std::ftell(file_);
    if (std::fseek(file_, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(file_);
    if (end == -1) return 0;
    if (std::fseek(file_, position, SEEK_SET) != 0) return 0;
    return end;
}

Resource* FileResourcePack::open(const std::string& name)
{
    FILE* file = std::fopen((folder_ + "/" + name).c_str(), "rb");
    return file ? new FileResource(file) : nullptr;
}

ResourcePack* openResourcePack(const std::string& baseFolder, const std::string& packName)
{
    const std::string folder = baseFolder + "/" + packName;
    if (isDirectory(folder)) return new FileResourcePack(folder);
    logError("Could not open resource pack: %s at path: %s", packName.c_str(), baseFolder.c_str());
    return nullptr;
}

std::string readResourceText(ResourcePack* pack, const std::string& fileName)
{
    if (!pack) return {};
    Resource* resource = pack->openFile(fileName);
    if (!resource) return {};
    std::string text;
    const int64_t size = resource->size();
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        // With an element size of 1 the result counts bytes, so a short read shows and yields
        // empty text.
        if (resource->read(text.data(), 1, text.size()) != size) text.clear();
    }
    resource->release();
    return text;
}

FileResource* openFileResource(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    return file ? new FileResource(file) : nullptr;
}
