// Choosing a level, as a player does it from the title screen: the game's own
// application with its frame limiter on (the loading view's length is counted
// in its 1/60 s frames), the title shown for the warm-up frames, then the
// level's run begun as the level select begins it (`beginLevelRun`: the level
// file read, the loading view pushed). Timed from the start of that frame to
// the end of the game view's first frame (drawn and finished by the driver),
// against the loading view's designed length of 20 frames.
//
//   level_choice [--level ID] [--warmup N] [--seed N] [--each-frame]
//
// Prints one line "program=choice ..." with the time to the first game frame,
// the longest frame on the way (the one that loads the atlases), the game
// view's first frame (its update, where the world is built, and its drawing),
// and the resident memory once it is drawn; --each-frame first prints a line
// "frames_ms=" with the length of every frame on the way.

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame/FrameProbe.h"
#include "engine/app/ViewStack.h"
#include "engine/core/Random.h"
#include "game/GameServices.h"
#include "game/morvikApp.h"
#include "game/screens/LevelStart.h"

namespace {

using namespace frame_probe;

constexpr double kDesignedLoadingMs = 20.0 * 1000.0 / 60.0; // the loading view's 20 frames
constexpr int    kGiveUpFrames = 600;                       // a level that never shows ends the run

struct Options {
    std::string level = "4_4";
    int         warmup = 120;
    unsigned    seed = 1;
    bool        eachFrame = false;
};

bool parseOptions(int argc, char** argv, Options& out)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool        hasValue = i + 1 < argc;
        if (arg == "--level" && hasValue) out.level = argv[++i];
        else if (arg == "--warmup" && hasValue) out.warmup = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--seed" && hasValue) out.seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--each-frame") out.eachFrame = true;
        else {
            std::fprintf(stderr, "usage: %s [--level ID] [--warmup N] [--seed N] [--each-frame]\n", argv[0]);
            return false;
        }
    }
    return true;
}

class SeededServices : public GameServices {
public:
    explicit SeededServices(unsigned seed) : seed_(seed) {}
    void seedRandom() override { seedRandomWith(seed_); }

private:
    unsigned seed_;
};

class ChoosingGame : public morvikApp {
public:
    explicit ChoosingGame(const Options& options)
        : morvikApp(std::make_unique<SeededServices>(options.seed)), options_(options)
    {
    }

    bool report() const
    {
        if (!shown_) {
            std::printf("program=choice level=%s shown=0\n", options_.level.c_str());
            return false;
        }
        if (options_.eachFrame) {
            std::printf("frames_ms=");
            for (size_t i = 1; i < starts_.size(); ++i) std::printf("%s%.1f", i > 1 ? "," : "", milliseconds(starts_[i] - starts_[i - 1]));
            std::printf("\n");
        }
        double longest = 0.0;
        for (size_t i = 1; i < starts_.size(); ++i) longest = std::max(longest, milliseconds(starts_[i] - starts_[i - 1]));
        const double total = milliseconds(shown_at_ - chosen_);
        std::printf("program=choice level=%s shown=1 frames=%zu choose_ms=%.1f designed_ms=%.1f ratio=%.3f "
                    "load_frame_ms=%.1f game_frame_ms=%.1f game_update_ms=%.1f game_draw_ms=%.1f rss_mib=%.1f\n",
                    options_.level.c_str(), starts_.size(), total, kDesignedLoadingMs, total / kDesignedLoadingMs,
                    longest, milliseconds(shown_at_ - starts_.back()), gameUpdateMs_, gameDrawMs_, rss_);
        return true;
    }

protected:
    void update(float stepSeconds) override
    {
        const Clock::time_point start = Clock::now();
        if (began_ && !frameStarted_) starts_.push_back(start);
        frameStarted_ = true;
        if (frame_ == options_.warmup && !began_) {
            starts_.push_back(start);
            began_ = true;
            chosen_ = start;
            if (!beginLevelRun(options_.level)) {
                requestQuit();
                return;
            }
        }
        morvikApp::update(stepSeconds);
        frameUpdateMs_ += milliseconds(Clock::now() - start);
    }

    void render() override
    {
        const Clock::time_point start = Clock::now();
        if (began_ && !frameStarted_) starts_.push_back(start);
        frameStarted_ = false;
        morvikApp::render();
        batch().flushPending();
        if (began_ && !shown_ && viewStack() && viewStack()->top() && viewStack()->top()->id() == "v_game") {
            // The frame ends when the driver has drawn it: the software
            // rasteriser fills at the swap otherwise.
            glFinish();
            shown_ = true;
            shown_at_ = Clock::now();
            gameUpdateMs_ = frameUpdateMs_; // the loading view's switch: the game view built its world
            gameDrawMs_ = milliseconds(shown_at_ - start);
            rss_ = residentMiB();
            requestQuit();
        }
        if (began_ && int(starts_.size()) > kGiveUpFrames) requestQuit();
        frameUpdateMs_ = 0.0;
        ++frame_;
    }

private:
    const Options&                 options_;
    int                            frame_ = 0;
    bool                           began_ = false;
    bool                           frameStarted_ = false; // this frame's start is recorded
    bool                           shown_ = false;
    Clock::time_point              chosen_{};
    Clock::time_point              shown_at_{};
    double                         rss_ = 0.0;
    double                         frameUpdateMs_ = 0.0; // this frame's updates so far
    double                         gameUpdateMs_ = 0.0;
    double                         gameDrawMs_ = 0.0;
    std::vector<Clock::time_point> starts_; // of each frame since the choice (its first update)
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;
    prepareGame();
    auto* game = new ChoosingGame(options);
    const int result = game->run();
    const bool shown = game->report();
    delete game;
    return shown ? result : 1;
}
