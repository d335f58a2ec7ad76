// Resource packs: a zip archive opened as a pack, every member named in its
// directory read whole.

#include <string>

#include "engine/core/ResourcePack.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

const char* const kMembers[] = {"a.txt", "data/b.xml", "C.PNG", "missing"};

int fuzzPack(const uint8_t* data, size_t size)
{
    ArchiveResourcePack pack(fuzzing::writeScratchFile("pack.fnw", data, size));
    if (!pack.isOpen()) return 0;
    for (const char* name : kMembers) readResourceText(&pack, name);
    if (Resource* resource = pack.open("a.txt")) {
        char buffer[64];
        while (resource->read(buffer, 1, sizeof buffer) > 0) {
        }
        resource->release();
    }
    return 0;
}

} // namespace

QV_FUZZ_TARGET("pack", fuzzPack)
