#pragma once
// What both start-up programs report, measured the same way: the wall time
// from the moment the run script launched the process (--since, CLOCK_REALTIME
// in nanoseconds) to the end of the first presented frame, the CPU time the
// process (all its threads) spent until then, which a busy machine disturbs
// less, and the resident memory after a number of frames of the first screen
// (--frames).

#include <cstdint>
#include <string>

namespace startup {

struct ProbeOptions {
    int64_t launchedAtNs = 0; // CLOCK_REALTIME when the script started the process; 0: the probe's own start
    int     frames = 120;     // frames shown before memory is read and the program quits
};

bool    parseProbeOptions(int argc, char** argv, ProbeOptions& out);
int64_t realtimeNs();

// Counts frames; call after each presented frame. True once enough were shown.
class StartupProbe {
public:
    explicit StartupProbe(const ProbeOptions& options);
    bool framePresented();
    // "program=<name> first_frame_ms=<x> cpu_ms=<x> rss_mib=<x> peak_rss_mib=<x>"
    std::string report(const std::string& program) const;

private:
    ProbeOptions options_;
    int64_t      startNs_ = 0;
    double       firstFrameMs_ = 0.0;
    double       cpuMs_ = 0.0;
    double       rssMiB_ = 0.0;
    double       peakMiB_ = 0.0;
    int          frames_ = 0;
};

} // namespace startup
