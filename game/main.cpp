// Program entry: finds the root and data folders, runs the game, and turns an
// escaping exception into exit code -1 (a fatal signal gets one line on stderr;
// a request to end, such as a logout, quits as closing the window does).

#include <cstdio>
#include <exception>

#include "engine/core/Files.h"
#include "game/morvikApp.h"
#include "platform/os/OsServices.h"

int runGame()
{
    os::keepFreedMemoryForReuse();
    findDataFolders();
    std::printf("Project Root Path = %s\n", rootPath().c_str());
    std::printf("Project Data Path = %s\n", dataPath().c_str());
    std::fflush(stdout);
    auto* app = new morvikApp();
    const int result = app->run();
    delete app;
    return result;
}

int main(int, char**)
{
    // Logging out, shutting down or Ctrl+C quit the way closing the window does.
    os::installQuitSignalHandlers();
    if (os::debuggerAttached()) return runGame();
    os::installFatalSignalHandler();
    try {
        return runGame();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Quelvaro: unhandled exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Quelvaro: unhandled exception\n");
    }
    return -1;
}
