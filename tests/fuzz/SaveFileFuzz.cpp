// The save file: any text reads into save data, and what the game then writes
// reads back to the same file (nothing the reader accepted is lost on saving).

#include <cstdlib>
#include <string>

#include "game/save/SaveData.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

int fuzzSaveFile(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SaveData first = SaveData::fromText(text);
    const std::string written = first.toText();
    if (written.empty()) return 0; // larger than a save file can be: not written at all
    SaveTextReport report;
    const SaveData second = SaveData::fromText(written, &report);
    if (report.status != SaveTextStatus::ok || report.repairs != 0 || second.toText() != written) std::abort();
    return 0;
}

} // namespace

QV_FUZZ_TARGET("save_file", fuzzSaveFile)
