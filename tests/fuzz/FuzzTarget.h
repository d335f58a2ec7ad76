#pragma once
// Fuzz targets for the game's parsers. Each target takes any bytes and must
// neither crash nor trip a sanitizer; what it returns is always 0.
//
// One source serves two builds:
// - with clang and QV_LIBFUZZER (scripts/build fuzz), each target is its own
//   libFuzzer program, fuzz_<name>, run by tests/fuzz/run.sh;
// - in the test build the targets register by name, and a test replays every
//   file of tests/fuzz/seeds/<name>/ through its target, so the seeds (and any
//   crash input saved there) stay fixed in CI at no real cost.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzing {

using Entry = int (*)(const uint8_t* data, size_t size);

struct Target {
    const char* name;
    Entry       entry;
};

bool                       registerTarget(const char* name, Entry entry);
const std::vector<Target>& targets();

// A scratch folder of this process (made on first use, removed at exit), for
// parsers that read files: the path of name inside it after writing the bytes.
std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size);
std::string scratchFolder();

} // namespace fuzzing

#ifdef QV_LIBFUZZER
#define QV_FUZZ_TARGET(name, function)                                                                                \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return function(data, size); }
#else
#define QV_FUZZ_TARGET(name, function)                                                                                \
    [[maybe_unused]] static const bool registered_##function = fuzzing::registerTarget(name, function);
#endif
