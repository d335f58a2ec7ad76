/*
 * Times the process up to its first presented frame and samples its memory once the requested
 * number of frames has been shown. The options fix the start time and the frame count,
 * framePresented then takes the measurements as frames go by, and report formats what was stored.
 * Called before framePresented has returned true, report still shows zero memory.
 */
#include "bench/startup/StartupProbe.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace startup {
namespace {

constexpr double kKiBPerMiB = 1024.0;

// A "VmRSS:  12345 kB" line of /proc/self/status, in MiB.
double statusMiB(const char* key)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        // The prefix test finds the key's line; atof skips the blanks and stops at the unit, so
        // 12345 kB gives about 12.06 MiB.
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + std::strlen(key)) / kKiBPerMiB;
    }
    return 0.0;
}

} // namespace

int64_t realtimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool parseProbeOptions(int argc, char** argv, ProbeOptions& out)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value fails this test and ends in the usage message. A
        // frame count of 0 or a non-number becomes 1.
        if (arg == "--since" && i + 1 < argc) out.launchedAtNs = std::atoll(argv[++i]);
        else if (arg == "--frames" && i + 1 < argc) out.frames = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--since <realtime ns>] [--frames <n>]\n", argv[0]);
            return false;
        }
    }
    return true;
}

StartupProbe::StartupProbe(const ProbeOptions& options)
    : options_(options), startNs_(options.launchedAtNs > 0 ? options.launchedAtNs : realtimeNs())
{
}

bool StartupProbe::framePresented()
{
    if (++frames_ == 1) {
        firstFrameMs_ = double(realtimeNs() - startNs_) / 1e6;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        cpuMs_ = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    }
    // With frames = 120, calls 1 to 119 stop here and call 120 reads the memory.
    if (frames_ < options_.frames) return false;
    rssMiB_ = statusMiB("VmRSS:");
    peakMiB_ = statusMiB("VmHWM:");
    return true;
}

std::string StartupProbe::report(const std::string& program) const
{
    std::ostringstream out;
    out << "program=" << program << " first_frame_ms=" << firstFrameMs_ << " cpu_ms=" << cpuMs_ << " rss_mib=" << rssMiB_
        << " peak_rss_mib=" << peakMiB_;
    return out.str();
}

} // namespace startup
