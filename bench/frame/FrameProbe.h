#pragma once
// What the window benchmarks of this folder share: the clock, the resident
// memory, and the set-up before the game's application is made (the game's
// allocator setting, the data folders, a game that runs on without the
// window's focus, which would pause a level).

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "engine/core/Files.h"
#include "game/input/ActivePad.h"
#include "platform/os/OsServices.h"

namespace frame_probe {

using Clock = std::chrono::steady_clock;

inline double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline double residentMiB()
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0.0;
}

// The CPU time of all the process's threads (the software rasteriser's too),
// ms: a frame's work, which a loaded machine stretches less than its span.
inline double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// As the game's main does before it makes the application.
inline void prepareGame()
{
    os::keepFreedMemoryForReuse();
    findDataFolders();
    setWindowFocusHook([] { return true; });
}

} // namespace frame_probe
