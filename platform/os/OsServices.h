#pragma once
// The operating-system services the game needs, mapped onto Linux:
//  - the executable's path from /proc/self/exe;
//  - the per-user data folder standing in for the Documents folder:
//    $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share;
//  - whether a debugger is attached (TracerPid of /proc/self/status);
//  - a fatal-signal handler that writes one line to standard error;
//  - handlers that turn a request to end (logout, shutdown, Ctrl+C) into a
//    flag the application's loop reads, so it quits the way it does when its
//    window is closed;
//  - the allocator's setting that keeps freed memory for reuse.

#include <string>

namespace os {

// Full path of the running executable; empty when it cannot be read.
std::string executablePath();
// The per-user data folder, without a trailing separator; empty when neither
// $XDG_DATA_HOME nor $HOME gives an absolute path.
std::string userDataFolder();
// Creates the folder and any missing parents; true when it exists afterwards.
bool createFolders(const std::string& path);
bool debuggerAttached();
// Installs handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT that write
// one line naming the signal to standard error and end the process.
void installFatalSignalHandler();
// Installs handlers for SIGTERM (logout, shutdown), SIGINT (Ctrl+C) and SIGHUP
// (the terminal went away): the first of them only raises the flag below, so
// the game can write what it has not saved and exit normally; a second while
// that runs ends the process at once, as the signal would have. One the game
// was started to ignore (nohup) stays ignored; no other signal is touched.
void installQuitSignalHandlers();
// Whether one of those signals has come.
bool quitSignalled();
// Raises the C library's trim threshold so freed memory at the top of the heap
// stays with the process instead of going back to the kernel after every
// frame: the OpenGL driver frees and takes its per-frame buffers again each
// frame, and each return made the next frame fault the pages in anew. Setting
// it also fixes the size from which a block is mapped on its own at 128 KiB,
// so the same is raised: decoded images and the driver's textures come from
// the heap, where a freed one is taken again, instead of fresh mappings whose
// every page faults in (a page fault costs 10 to 30 us on a virtual machine).
void keepFreedMemoryForReuse();

} // namespace os
