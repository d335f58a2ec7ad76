/*
 * Opens game data by name from a folder or a zip archive and hands it out as streams that read the
 * same way in both cases. openResourcePack picks the kind of pack, the pack's open makes a stream,
 * and release ends either one. Folder streams each own a FILE. Archive streams share one minizip
 * handle with their pack, and a null zip in it tells them the pack has been closed.
 */
#include "engine/core/ResourcePack.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace {

// minizip's case mode 2 compares member names without regard to ASCII case on
// every platform (mode 0 does so only on Windows).
constexpr int kCaseInsensitive = 2;
// unzReadCurrentFile takes an unsigned length; larger reads go in pieces.
constexpr size_t kMaxArchiveReadBytes = size_t(1) << 30;

} // namespace

void Resource::release()
{
    // close() runs here, while the object is still whole, so the call reaches the derived class;
    // from the base destructor it would reach the empty base version. The object is gone
    // afterwards, so it must have come from new.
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
    // Clearing file_ lets close run twice: release() calls it and then the destructor calls it
    // again.
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
}

int64_t FileResource::read(void* buffer, size_t elementSize, size_t elementCount)
{
    if (!file_) return 0;
    return static_cast<int64_t>(std::fread(buffer, elementSize, elementCount, file_));
}

std::shared_ptr<const os::MappedFile> FileResource::mapWhole()
{
    return file_ ? os::MappedFile::map(fileno(file_)) : nullptr;
}

int32_t FileResource::seek(int32_t offset, int origin)
{
    if (!file_) return -1;
    return std::fseek(file_, offset, origin);
}

// Measures by seeking to the end and back, so a read that follows continues where it was. A
// failure gives 0, the same as an empty file.
int64_t FileResource::size()
{
    if (!file_) return 0;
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

ArchiveResourcePack::ArchiveResourcePack(const std::string& archivePath)
    : handle_(std::make_shared<ArchiveHandle>())
{
    handle_->zip = unzOpen(archivePath.c_str());
    if (!handle_->zip) logError("Could not read archive: %s", archivePath.c_str());
}

ArchiveResourcePack::~ArchiveResourcePack() { close(); }

void ArchiveResourcePack::close()
{
    if (!handle_->zip) return;
    unzClose(handle_->zip);
    handle_->zip = nullptr;
}

Resource* ArchiveResourcePack::open(const std::string& name)
{
    if (!handle_->zip) return nullptr;
    // Member names never start with "/", while the game's names inside a pack
    // may ("/glsl/default.vsh"): match them relative to the archive's root.
    const size_t start = name.find_first_not_of('/');
    if (start == std::string::npos) return nullptr;
    // Locating makes the member current and unzOpenCurrentFile opens whatever is current, so the
    // order matters.
    if (unzLocateFile(handle_->zip, name.c_str() + start, kCaseInsensitive) != UNZ_OK) return nullptr;
    if (unzOpenCurrentFile(handle_->zip) != UNZ_OK) return nullptr;
    return new ArchiveResource(handle_);
}

void ArchiveResource::close()
{
    if (!handle_) return;
    // The pack may have closed the archive already; then zip is null and just the share in the
    // handle is dropped.
    if (handle_->zip) unzCloseCurrentFile(handle_->zip);
    handle_.reset();
}

int64_t ArchiveResource::read(void* buffer, size_t elementSize, size_t elementCount)
{
    if (!handle_ || !handle_->zip || elementSize == 0 || !buffer) return 0;
    // The product below would wrap around, so such a request fails before anything is read.
    if (elementCount > SIZE_MAX / elementSize) return -1;
    const size_t wanted = elementSize * elementCount;
    size_t       done = 0;
    while (done < wanted) {
        const size_t piece = std::min(wanted - done, kMaxArchiveReadBytes);
        const int    got = unzReadCurrentFile(handle_->zip, static_cast<char*>(buffer) + done, unsigned(piece));
        if (got < 0) return got;
        if (got == 0) break;
        done += size_t(got);
    }
    // Counts whole elements as fread does: 10 bytes read in elements of 4 give 2.
    return int64_t(done / elementSize);
}

int32_t ArchiveResource::seek(int32_t, int) { return -1; }

int64_t ArchiveResource::size()
{
    if (!handle_ || !handle_->zip) return 0;
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(handle_->zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return 0;
    return int64_t(info.uncompressed_size);
}

ResourcePack* openResourcePack(const std::string& baseFolder, const std::string& packName)
{
    const std::string folder = baseFolder + "/" + packName;
    // For base "data" and pack "menu" this tries the folder data/menu, then the file
    // data/menu.fnw.
    if (isDirectory(folder)) return new FileResourcePack(folder);
    const std::string archive = folder + "." + packArchiveExtension;
    if (fileExists(archive)) return new ArchiveResourcePack(archive);
    logError("Could not open resource pack: %s at path: %s", packName.c_str(), baseFolder.c_str());
    return nullptr;
}

std::string readResourceText(ResourcePack* pack, const std::string& fileName)
{
    if (!pack) return {};
    Resource* resource = pack->openFile(fileName);
    if (!resource) {
        logError("Could not open resource: %s", fileName.c_str());
        return {};
    }
    std::string text;
    const int64_t size = resource->size();
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        const int64_t got = resource->read(text.data(), 1, text.size());
        // Elements of 1 byte make the result a byte count, so it can be compared with size. A
        // short read or a negative error code drops the whole text instead of keeping a part.
        if (got != size) {
            logError("Could not read %s: %lld of %lld bytes", fileName.c_str(), static_cast<long long>(got),
                     static_cast<long long>(size));
            text.clear();
        }
    }
    resource->release();
    // Text ends at its first zero byte, as the parsers expect.
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    return text;
}

FileResource* openFileResource(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        logError("Could not open resource: %s", path.c_str());
        return nullptr;
    }
    return new FileResource(file);
}
