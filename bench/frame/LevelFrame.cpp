// One level as the game shows it, for what its frame costs: the game's own
// application and views, the first view the game view of a level on a fresh
// run (as `levelview` starts it, running on without the window's focus), or
// the title screen without --level. The
// frame limiter is off and every frame runs exactly one 1/60 s step, with the
// random generator seeded, so two builds show the same pictures frame by frame
// and their frames can be compared side by side.
//
//   level_frame [--level ID] [--warmup N] [--frames N] [--seed N] [--shot PATH] [--count]
//               [--pause] [--no-freeze]
//
// After the warm-up frames it times the next ones (from the start of one
// frame's drawing to the start of the next: the step, the drawing and
// submission, and the present, where the software rasteriser fills the
// pixels), reads the resident memory at the end, and prints one line
// "program=level ..." with the figures. --shot writes the first timed frame as
// a binary PPM; --count counts draw calls and filled screens on the timed
// frames through the game's counting device (that costs time: do not take
// timings from a counting run). --pause opens the pause screen over the level
// 30 frames before the timed ones (the level stands still from there on), and
// --no-freeze draws the level under it every frame instead of once (as the
// game did before the stack kept frozen views as a picture).

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame/FrameProbe.h"
#include "engine/app/FrameTiming.h"
#include "engine/core/Random.h"
#include "engine/render/FrameStats.h"
#include "engine/render/SpriteBatch.h"
#include "game/GameServices.h"
#include "game/level/LevelData.h"
#include "game/level/RunState.h"
#include "game/morvikApp.h"
#include "engine/app/ViewStack.h"
#include "game/screens/GameView.h"
#include "game/screens/PauseView.h"
#include "platform/os/OsServices.h"

namespace {

using namespace frame_probe;

struct Options {
    std::string level; // empty: the title screen
    int         warmup = 120;
    int         frames = 600;
    unsigned    seed = 1;
    std::string shot;
    bool        count = false;
    bool        pause = false;
    bool        freeze = true;
};

bool parseOptions(int argc, char** argv, Options& out)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool        hasValue = i + 1 < argc;
        if (arg == "--level" && hasValue) out.level = argv[++i];
        else if (arg == "--warmup" && hasValue) out.warmup = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--frames" && hasValue) out.frames = std::max(2, std::atoi(argv[++i]));
        else if (arg == "--seed" && hasValue) out.seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--shot" && hasValue) out.shot = argv[++i];
        else if (arg == "--count") out.count = true;
        else if (arg == "--pause") out.pause = true;
        else if (arg == "--no-freeze") out.freeze = false;
        else {
            std::fprintf(stderr,
                         "usage: %s [--level ID] [--warmup N] [--frames N] [--seed N] [--shot PATH] [--count] "
                         "[--pause] [--no-freeze]\n",
                         argv[0]);
            return false;
        }
    }
    return true;
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(fraction * double(values.size() - 1) + 0.5));
    return values[index];
}

// The back buffer as a binary PPM, top row first.
bool writeShot(const std::string& path, int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    const size_t row = size_t(width) * 3;
    for (int y = height - 1; y >= 0; --y) std::fwrite(pixels.data() + size_t(y) * row, 1, row, file);
    return std::fclose(file) == 0;
}

class LevelServices : public GameServices {
public:
    explicit LevelServices(const Options& options) : options_(options) {}
    void     seedRandom() override { seedRandomWith(options_.seed); }
    AppView* createFirstView() override
    {
        if (options_.level.empty()) return GameServices::createFirstView();
        return new GameView(loadLevelData(levelFilePath(options_.level)), RunState());
    }

private:
    const Options& options_;
};

AppConfig benchConfig()
{
    AppConfig config = gameAppConfig();
    config.frameLimiter = false;
    return config;
}

class ProbedGame : public morvikApp {
public:
    explicit ProbedGame(const Options& options)
        : morvikApp(std::make_unique<LevelServices>(options), benchConfig()), options_(options)
    {
    }

    void report() const
    {
        std::vector<double> intervals, cpu;
        for (size_t i = 1; i < starts_.size(); ++i) intervals.push_back(milliseconds(starts_[i] - starts_[i - 1]));
        for (size_t i = 1; i < cpuStarts_.size(); ++i) cpu.push_back(cpuStarts_[i] - cpuStarts_[i - 1]);
        const double n = double(std::max<size_t>(1, intervals.size()));
        double       update = 0.0, draw = 0.0;
        for (size_t i = 0; i + 1 < starts_.size(); ++i) {
            update += updateMs_[i];
            draw += drawMs_[i];
        }
        double mean = 0.0;
        for (double v : intervals) mean += v;
        mean /= n;
        std::printf("program=level level=%s frames=%zu frame_median_ms=%.3f frame_p99_ms=%.3f frame_mean_ms=%.3f "
                    "update_ms=%.3f draw_ms=%.3f present_ms=%.3f cpu_median_ms=%.3f rss_mib=%.1f",
                    options_.level.empty() ? "title" : options_.level.c_str(), intervals.size(),
                    percentile(intervals, 0.5), percentile(intervals, 0.99), mean, update / n, draw / n,
                    mean - (update + draw) / n, percentile(cpu, 0.5), rss_);
        if (options_.count) {
            const double frames = double(std::max(1, countedFrames_));
            std::printf(" draw_calls=%.2f vertices=%.0f blended_screens=%.3f opaque_screens=%.3f",
                        double(counted_.drawCalls) / frames, double(counted_.vertices) / frames,
                        counted_.blendedScreens / frames, counted_.opaqueScreens / frames);
        }
        std::printf("\n");
    }

protected:
    void init() override
    {
        if (options_.count) {
            counter_ = std::make_unique<CountingRenderDevice>(renderDevice());
            setRenderDevice(counter_.get());
        }
        morvikApp::init();
    }

    // One world step per frame, whatever time has passed: the same frames in
    // every run and build.
    void update(float) override
    {
        if (stepped_) return;
        stepped_ = true;
        const Clock::time_point start = Clock::now();
        morvikApp::update(float(kViewStepSeconds));
        stepMs_ = milliseconds(Clock::now() - start);
    }

    void render() override
    {
        const Clock::time_point start = Clock::now();
        const bool              timed = frame_ >= options_.warmup;
        if (timed) {
            starts_.push_back(start);
            cpuStarts_.push_back(processCpuMs());
        }
        if (counter_) {
            const FrameStats counted = counter_->takeFrame();
            if (timed && frame_ > options_.warmup) {
                counted_.drawCalls += counted.drawCalls;
                counted_.vertices += counted.vertices;
                counted_.blendedScreens += counted.blendedScreens;
                counted_.opaqueScreens += counted.opaqueScreens;
                ++countedFrames_;
            }
        }
        if (timed && int(starts_.size()) > options_.frames) {
            rss_ = residentMiB();
            requestQuit();
            return;
        }
        if (frame_ == std::max(0, options_.warmup - kPauseLead) && options_.pause) openPause();
        morvikApp::render();
        batch().flushPending();
        if (timed) {
            updateMs_.push_back(stepMs_);
            drawMs_.push_back(milliseconds(Clock::now() - start));
        }
        if (frame_ == options_.warmup && !options_.shot.empty()) {
            int width = 0, height = 0;
            windowSize(width, height);
            if (!writeShot(options_.shot, width, height))
                std::fprintf(stderr, "could not write %s\n", options_.shot.c_str());
        }
        stepped_ = false;
        ++frame_;
    }

private:
    static constexpr int kPauseLead = 30; // frames of the pause screen before the timed ones

    void openPause()
    {
        ViewStack* stack = viewStack();
        if (stack) stack->setFreezing(options_.freeze);
        auto* game = dynamic_cast<GameView*>(stack ? stack->top() : nullptr);
        if (game) stack->push(new PauseView(game->world()));
        else std::fprintf(stderr, "--pause: the level's view is not on top\n");
    }

    const Options&                        options_;
    std::unique_ptr<CountingRenderDevice> counter_;
    FrameStats                            counted_;
    int                                   countedFrames_ = 0;
    bool                                  stepped_ = false;
    int                                   frame_ = 0;
    double                                stepMs_ = 0.0;
    double                                rss_ = 0.0;
    std::vector<Clock::time_point>        starts_;
    std::vector<double>                   cpuStarts_; // the process's CPU time at each frame's start, ms
    std::vector<double>                   updateMs_;
    std::vector<double>                   drawMs_;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;
    prepareGame();
    auto* game = new ProbedGame(options);
    const int result = game->run();
    game->report();
    delete game;
    return result;
}
