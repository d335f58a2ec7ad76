#pragma once
// The scene both comparison programs draw: one atlas PNG of 64 sprite cells and
// N seeded sprites that drift, bounce off the window edges and spin. Both
// programs run the same update and time their frames the same way, so only the
// renderer differs.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace compare {

constexpr int    kWindowWidth = 1280;  // pixels
constexpr int    kWindowHeight = 720;  // pixels
constexpr int    kAtlasSide = 256;     // pixels
constexpr int    kCellSide = 32;       // pixels per sprite cell
constexpr int    kCellsPerRow = kAtlasSide / kCellSide;
constexpr int    kCellCount = kCellsPerRow * kCellsPerRow;
constexpr float  kTinyScale = 2.0f / kCellSide; // tiny sprites cover 2 x 2 pixels
constexpr double kStepSeconds = 1.0 / 60.0;     // scene time per frame, whatever the frame took

struct Sprite {
    float   x = 0.0f, y = 0.0f;   // centre, window pixels
    float   vx = 0.0f, vy = 0.0f; // pixels per second
    float   angle = 0.0f;         // radians, clockwise
    float   spin = 0.0f;          // radians per second
    float   scale = 1.0f;
    int     cell = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct Options {
    std::string atlasPath;
    std::string atlasOut; // when set: write the atlas PNG there and exit
    int         sprites = 1000;
    bool        tiny = false;
    int         warmupFrames = 60;
    int         frames = 600;
    bool        keepFreedMemory = false; // the allocator setting the game makes at start
    bool        plainArrays = false;     // ours only: no index list, every vertex as it stands
};

// Parses --atlas, --write-atlas, --sprites, --tiny, --warmup, --frames,
// --keep-freed-memory and --plain-arrays; false (after a usage line on stderr)
// when something is wrong.
bool parseOptions(int argc, char** argv, Options& out);

// The atlas: 64 cells, each a filled disc or box with an outline in its own
// colour, transparent around it.
std::vector<uint8_t> makeAtlasPixels();
bool                 writeAtlasPng(const std::string& path);
// RGBA8 pixels of a PNG; empty when it cannot be read.
std::vector<uint8_t> readPng(const std::string& path, int& width, int& height);

std::vector<Sprite> makeSprites(int count, bool tiny);
void                stepSprites(std::vector<Sprite>& sprites);
// The pixel rectangle of a cell in the atlas.
void                cellRect(int cell, int& x, int& y);

// Collects frame times: frames before the warm-up count are ignored.
class FrameClock {
public:
    explicit FrameClock(const Options& options) : options_(options) {}
    // Call once at the start of every frame; false once enough frames were timed.
    bool tick();
    // "renderer=<name> sprites=<n> tiny=<0|1> frames=<n> mean_ms=<x> median_ms=<x> p95_ms=<x>
    // main_thread=<x>": main_thread is the share of the timed frames' wall time
    // in which the main thread (the one that submits) ran, the driver's work
    // on it included and the rasteriser's threads not.
    std::string report(const std::string& renderer) const;

private:
    using Clock = std::chrono::steady_clock;
    const Options&      options_;
    int                 seen_ = 0;
    Clock::time_point   last_;
    Clock::time_point   timedFrom_;
    double              threadSecondsFrom_ = 0.0;
    double              threadSeconds_ = 0.0; // main thread CPU time over the timed frames
    std::vector<double> milliseconds_;
};

} // namespace compare
