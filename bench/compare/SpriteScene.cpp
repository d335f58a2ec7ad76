/*
 * Builds a repeatable animated sprite scene, its atlas image and the timing around it, all from
 * fixed seeds and a fixed step. The parsed options come first: they set how many sprites are made
 * and how many frames the clock skips and then times. The atlas can be painted in memory, written
 * as a PNG and read back as RGBA bytes. After that, each frame moves the sprites one step and
 * ticks the clock, whose tick also decides when the run ends. The report is meant for after that,
 * since it reads what the ticks have gathered.
 */
#include "bench/compare/SpriteScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <numeric>

// Private copies of the stb image coders: static, so they can never clash with
// another definition linked into the same program.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

namespace compare {

namespace {

constexpr uint32_t kSceneSeed = 20261216u;
constexpr float    kMaxSpeed = 120.0f; // pixels per second
constexpr float    kMaxSpin = 2.0f;    // radians per second
constexpr float    kTwoPi = 6.2831855f;

// xorshift32: the same sequence in both programs.
class Sequence {
public:
    // A zero state would stay zero through every shift and xor, so seed 0 becomes 1.
    explicit Sequence(uint32_t seed) : state_(seed ? seed : 1u) {}
    uint32_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // The low 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    float unit() { return float(next() & 0xFFFFFF) / float(0x1000000); }
    float range(float low, float high) { return low + (high - low) * unit(); }

private:
    uint32_t state_;
};

bool readInt(const char* text, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Trailing text such as "12x" fails, and a number too large for long is clamped by strtol and
    // then fails the range test. On failure out keeps its old value.
    if (!end || *end != '\0' || value < 0 || value > 10000000) return false;
    out = int(value);
    return true;
}

} // namespace

bool parseOptions(int argc, char** argv, Options& out)
{
    bool ok = true;
    for (int i = 1; i < argc && ok; ++i) {
        const char* arg = argv[i];
        if (!std::strcmp(arg, "--tiny")) {
            out.tiny = true;
            continue;
        }
        if (!std::strcmp(arg, "--keep-freed-memory")) {
            out.keepFreedMemory = true;
            continue;
        }
        if (!std::strcmp(arg, "--plain-arrays")) {
            out.plainArrays = true;
            continue;
        }
        // Flags without a value have already continued, so whatever remains takes the next
        // argument with it. An option at the very end gets null and fails.
        const char* value = i + 1 < argc ? argv[++i] : nullptr;
        if (!value) ok = false;
        else if (!std::strcmp(arg, "--atlas")) out.atlasPath = value;
        else if (!std::strcmp(arg, "--write-atlas")) out.atlasOut = value;
        else if (!std::strcmp(arg, "--sprites")) ok = readInt(value, out.sprites);
        else if (!std::strcmp(arg, "--warmup")) ok = readInt(value, out.warmupFrames);
        else if (!std::strcmp(arg, "--frames")) ok = readInt(value, out.frames) && out.frames > 0;
        else ok = false;
    }
    if (out.atlasPath.empty() && out.atlasOut.empty()) ok = false;
    if (!ok) {
        std::fprintf(stderr,
                     "usage: %s --atlas atlas.png [--sprites N] [--tiny] [--warmup N] [--frames N]\n"
                     "       [--keep-freed-memory] [--plain-arrays]\n"
                     "       %s --write-atlas atlas.png\n",
                     argv[0], argv[0]);
    }
    return ok;
}

std::vector<uint8_t> makeAtlasPixels()
{
    // The zero fill is what makes skipped pixels transparent.
    std::vector<uint8_t> pixels(size_t(kAtlasSide * kAtlasSide * 4), 0);
    // A different seed keeps the atlas colours independent of the sprite sequence.
    Sequence colours(kSceneSeed ^ 0xA71A5u);
    for (int cell = 0; cell < kCellCount; ++cell) {
        int cx = 0, cy = 0;
        cellRect(cell, cx, cy);
        const uint8_t r = uint8_t(64 + colours.next() % 192);
        const uint8_t g = uint8_t(64 + colours.next() % 192);
        const uint8_t b = uint8_t(64 + colours.next() % 192);
        const bool disc = cell % 2 == 0;
        const float half = kCellSide / 2.0f;
        for (int y = 0; y < kCellSide; ++y) {
            for (int x = 0; x < kCellSide; ++x) {
                const float dx = x + 0.5f - half, dy = y + 0.5f - half;
                // Distance from the cell centre, measured at pixel centres: round for discs, the
                // larger axis for boxes. In a 32-pixel box, column 0 lies 15.5 away and is
                // skipped, columns 1 to 3 (14.5 to 12.5) are outline, and column 4 (11.5) is fill.
                const float edge = disc ? std::sqrt(dx * dx + dy * dy) : std::max(std::fabs(dx), std::fabs(dy));
                if (edge > half - 1.0f) continue; // a transparent border keeps neighbours apart
                uint8_t* p = &pixels[(size_t(cy + y) * kAtlasSide + size_t(cx + x)) * 4];
                const bool outline = edge > half - 4.0f;
                p[0] = outline ? 255 : r;
                p[1] = outline ? 255 : g;
                p[2] = outline ? 255 : b;
                p[3] = outline ? 255 : 200;
            }
        }
    }
    return pixels;
}

bool writeAtlasPng(const std::string& path)
{
    const std::vector<uint8_t> pixels = makeAtlasPixels();
    return stbi_write_png(path.c_str(), kAtlasSide, kAtlasSide, 4, pixels.data(), kAtlasSide * 4) != 0;
}

std::vector<uint8_t> readPng(const std::string& path, int& width, int& height)
{
    int channels = 0;
    // The final 4 forces RGBA whatever the file holds; channels only receives the file's own
    // count. Check for an empty result before using width and height.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) return {};
    std::vector<uint8_t> pixels(data, data + size_t(width) * size_t(height) * 4);
    stbi_image_free(data);
    return pixels;
}

void cellRect(int cell, int& x, int& y)
{
    // Cells run left to right, then down: with 8 per row, cell 10 starts at x 64, y 32.
    x = (cell % kCellsPerRow) * kCellSide;
    y = (cell / kCellsPerRow) * kCellSide;
}

std::vector<Sprite> makeSprites(int count, bool tiny)
{
    Sequence seq(kSceneSeed);
    std::vector<Sprite> sprites(static_cast<size_t>(count));
    // The order of the draws is part of the scene, so moving or adding one changes every later
    // value. A larger count keeps the earlier sprites unchanged.
    for (Sprite& s : sprites) {
        s.x = seq.range(0.0f, kWindowWidth);
        s.y = seq.range(0.0f, kWindowHeight);
        s.vx = seq.range(-kMaxSpeed, kMaxSpeed);
        s.vy = seq.range(-kMaxSpeed, kMaxSpeed);
        s.angle = seq.range(0.0f, kTwoPi);
        s.spin = seq.range(-kMaxSpin, kMaxSpin);
        // Tiny mode draws no number here, so cells, colours and all later sprites differ from a
        // normal run.
        s.scale = tiny ? kTinyScale : seq.range(0.75f, 1.25f);
        s.cell = int(seq.next() % uint32_t(kCellCount));
        s.r = uint8_t(160 + seq.next() % 96);
        s.g = uint8_t(160 + seq.next() % 96);
        s.b = uint8_t(160 + seq.next() % 96);
        s.a = 255;
    }
    return sprites;
}

void stepSprites(std::vector<Sprite>& sprites)
{
    const float dt = float(kStepSeconds);
    for (Sprite& s : sprites) {
        s.x += s.vx * dt;
        s.y += s.vy * dt;
        // The test follows the move, so a sprite can sit up to 2 pixels outside (120 / 60) until
        // the next equal step brings it back.
        if (s.x < 0.0f || s.x > kWindowWidth) s.vx = -s.vx;
        if (s.y < 0.0f || s.y > kWindowHeight) s.vy = -s.vy;
        s.angle += s.spin * dt;
        // One turn is enough, because a step changes the angle by at most 2 / 60 radian.
        if (s.angle > kTwoPi) s.angle -= kTwoPi;
        if (s.angle < 0.0f) s.angle += kTwoPi;
    }
}

bool FrameClock::tick()
{
    const Clock::time_point now = Clock::now();
    timespec thread{};
    // This reads the calling thread's CPU time, so every tick must come from the same thread.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &thread);
    const double threadNow = double(thread.tv_sec) + double(thread.tv_nsec) * 1e-9;
    // With a warm-up of 60, the 61st call starts the timing and the 62nd records the first
    // interval.
    if (seen_ == options_.warmupFrames) {
        timedFrom_ = now;
        threadSecondsFrom_ = threadNow;
    }
    if (seen_ > options_.warmupFrames) {
        milliseconds_.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
        // A running total since timing began, overwritten rather than added to.
        threadSeconds_ = threadNow - threadSecondsFrom_;
    }
    last_ = now;
    ++seen_;
    return int(milliseconds_.size()) < options_.frames;
}

std::string FrameClock::report(const std::string& renderer) const
{
    std::vector<double> sorted = milliseconds_;
    std::sort(sorted.begin(), sorted.end());
    const double mean = sorted.empty() ? 0.0 : std::accumulate(sorted.begin(), sorted.end(), 0.0) / sorted.size();
    // For an even count this is the upper middle value: index 300 of 600.
    const double median = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
    const double p95 = sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    // Wall time and CPU time share the same two end ticks, so 4 CPU seconds over 10 give 0.400.
    const double wall = std::chrono::duration<double>(last_ - timedFrom_).count();
    char         line[320];
    std::snprintf(line, sizeof line,
                  "renderer=%s sprites=%d tiny=%d frames=%zu mean_ms=%.3f median_ms=%.3f p95_ms=%.3f main_thread=%.3f",
                  renderer.c_str(), options_.sprites, options_.tiny ? 1 : 0, sorted.size(), mean, median, p95,
                  wall > 0.0 ? threadSeconds_ / wall : 0.0);
    return line;
}

} // namespace compare
