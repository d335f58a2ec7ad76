// The game itself, started as main() starts it, with a probe in its frame:
// the time to its first presented frame (the title screen) and its resident
// memory after some frames of it. Nothing else differs from the game.

#include <cstdio>

#include "bench/startup/StartupProbe.h"
#include "engine/core/Files.h"
#include "game/morvikApp.h"
#include "platform/os/OsServices.h"

namespace {

class ProbedGame : public morvikApp {
public:
    explicit ProbedGame(startup::StartupProbe& probe) : probe_(probe) {}

protected:
    void render() override
    {
        // The frame before this one has been presented by now.
        if (rendered_++ > 0 && probe_.framePresented()) requestQuit();
        morvikApp::render();
    }

private:
    startup::StartupProbe& probe_;
    int                    rendered_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    startup::ProbeOptions options;
    if (!startup::parseProbeOptions(argc, argv, options)) return 2;
    os::keepFreedMemoryForReuse();
    startup::StartupProbe probe(options);
    findDataFolders();
    auto* game = new ProbedGame(probe);
    const int result = game->run();
    delete game;
    std::printf("%s\n", probe.report("game").c_str());
    return result;
}
