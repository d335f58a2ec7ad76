#include "platform/os/OsServices.h"

#include <malloc.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace os {

std::string executablePath()
{
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

std::string userDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg).lexically_normal().string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (std::filesystem::path(home) / ".local" / "share").lexically_normal().string();
    return {};
}

bool createFolders(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

bool debuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) return std::atoi(line.c_str() + 10) != 0;
    }
    return false;
}

namespace {

void onFatalSignal(int sig)
{
    // Only async-signal-safe calls here.
    const char* name = "signal";
    switch (sig) {
    case SIGSEGV: name = "SIGSEGV"; break;
    case SIGBUS: name = "SIGBUS"; break;
    case SIGFPE: name = "SIGFPE"; break;
    case SIGILL: name = "SIGILL"; break;
    case SIGABRT: name = "SIGABRT"; break;
    default: break;
    }
    const char prefix[] = "Quelvaro: fatal ";
    const char suffix[] = ", exiting\n";
    ssize_t ignored = write(STDERR_FILENO, prefix, sizeof(prefix) - 1);
    ignored = write(STDERR_FILENO, name, std::strlen(name));
    ignored = write(STDERR_FILENO, suffix, sizeof(suffix) - 1);
    (void)ignored;
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

} // namespace

void installFatalSignalHandler()
{
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, onFatalSignal);
}

namespace {

volatile std::sig_atomic_t gQuitSignalled = 0;

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Runs with all three blocked (the action's mask), so two different requests
// cannot both find the flag down and both merely raise it.
void onQuitSignal(int sig)
{
    if (gQuitSignalled) {
        // Asked twice: the player does not want to wait for the save. The
        // signal is blocked until this returns; then it ends the process as it
        // would have without us, with the status that names it.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    gQuitSignalled = 1;
}

} // namespace

void installQuitSignalHandlers()
{
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : kQuitSignals) sigaddset(&action.sa_mask, sig);
    action.sa_flags = SA_RESTART; // a read or write under way goes on
    for (int sig : kQuitSignals) {
        // A signal the game was started to ignore (nohup, a background job of
        // a script) stays ignored: whoever started it asked for that.
        struct sigaction current {};
        if (sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaction(sig, &action, nullptr);
    }
}

bool quitSignalled() { return gQuitSignalled != 0; }

} // namespace os

namespace os {

namespace {
constexpr int kTrimThresholdBytes = 64 << 20; // freed memory the heap keeps before it returns any
constexpr int kMmapThresholdBytes = 32 << 20; // blocks from this size are mapped on their own (the most allowed)
} // namespace

void keepFreedMemoryForReuse()
{
    mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
    mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
}

} // namespace os
