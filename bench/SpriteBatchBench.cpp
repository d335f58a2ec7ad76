// How many quads per second the sprite batch takes: transform, vertex build and
// flush through the recording seam (vertex copying off, so the device costs
// nothing and the figure is the batch's own). Items per second are quads.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"

namespace {

constexpr int   kVertexCapacity = 15000; // the game's batch
constexpr int   kAtlasSide = 256;        // pixels
constexpr int   kCellSide = 32;          // pixels per sprite cell
constexpr int   kCellsPerRow = kAtlasSide / kCellSide;
constexpr float kScreenWidth = 1920.0f;  // virtual units
constexpr float kScreenHeight = 1080.0f; // virtual units

struct Sprite {
    Vec2   position;
    float  angle = 0.0f; // radians
    float  scale = 1.0f;
    int    cell = 0;
    Colour tint;
};

// Same scene every run: a small xorshift, not the game's random generator.
std::vector<Sprite> makeSprites(int count)
{
    uint32_t state = 0x9E3779B9u;
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    auto unit = [&next]() { return float(next() & 0xFFFFFF) / float(0x1000000); };
    std::vector<Sprite> sprites(static_cast<size_t>(count));
    for (Sprite& s : sprites) {
        s.position = {unit() * kScreenWidth, unit() * kScreenHeight};
        s.angle = unit() * 6.2831855f;
        s.scale = 0.75f + unit() * 0.5f;
        s.cell = int(next() % uint32_t(kCellsPerRow * kCellsPerRow));
        s.tint = Colour(uint8_t(128 + next() % 128), uint8_t(128 + next() % 128), uint8_t(128 + next() % 128), 255);
    }
    return sprites;
}

struct Scene {
    RecordingRenderDevice      device;
    SpriteBatch*               batch = nullptr;
    std::vector<TextureRegion> cells;

    Scene()
    {
        device.keepVertices = false;
        setRenderDevice(&device);
        batch = new SpriteBatch(kVertexCapacity);
        const std::vector<uint8_t> pixels(static_cast<size_t>(kAtlasSide * kAtlasSide * 4), 0xFF);
        const TextureRegion atlas = createTexture(pixels.data(), kAtlasSide, kAtlasSide, true);
        for (int i = 0; i < kCellsPerRow * kCellsPerRow; ++i) {
            const Rect cell(float(i % kCellsPerRow * kCellSide), float(i / kCellsPerRow * kCellSide), kCellSide,
                            kCellSide);
            cells.push_back(TextureRegion::subRegion(atlas, cell));
        }
        batch->addSolidFill(cells.back(), SpriteBatch::kSolidFillInset);
    }
    ~Scene()
    {
        delete batch;
        setRenderDevice(nullptr);
    }
    // Draws go through the letterbox transform, as every view's do in the game.
    void begin()
    {
        batch->pushTransform();
        batch->transform({0.0f, 60.0f}, 0.0f, {1.0f, 1.0f});
    }
    void end()
    {
        batch->popTransform();
        batch->flushPending();
        device.clear();
    }
};

void BM_AxisAlignedQuads(benchmark::State& state)
{
    Scene scene;
    const std::vector<Sprite> sprites = makeSprites(int(state.range(0)));
    for (auto _ : state) {
        scene.begin();
        for (const Sprite& s : sprites) {
            scene.batch->drawRegionAt(scene.cells[size_t(s.cell)], s.position, s.tint);
        }
        scene.end();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AxisAlignedQuads)->Arg(1000)->Arg(20000);

void BM_RotatedQuads(benchmark::State& state)
{
    Scene scene;
    const std::vector<Sprite> sprites = makeSprites(int(state.range(0)));
    for (auto _ : state) {
        scene.begin();
        for (const Sprite& s : sprites) {
            scene.batch->drawRegionCentred(scene.cells[size_t(s.cell)], s.position, s.angle, {s.scale, s.scale},
                                           s.tint);
        }
        scene.end();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RotatedQuads)->Arg(1000)->Arg(20000);

// Sprites with a filled bar under each (a health bar): the fills sample the
// atlas's solid-fill patch and stay in the sprites' batch.
void BM_QuadsWithSolidFills(benchmark::State& state)
{
    Scene scene;
    const std::vector<Sprite> sprites = makeSprites(int(state.range(0)));
    for (auto _ : state) {
        scene.begin();
        for (const Sprite& s : sprites) {
            scene.batch->drawRegionAt(scene.cells[size_t(s.cell)], s.position, s.tint);
            scene.batch->fillRect({s.position.x, s.position.y + 34.0f, 32.0f, 4.0f}, colourRed);
        }
        scene.end();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0) * 2);
}
BENCHMARK(BM_QuadsWithSolidFills)->Arg(20000);

} // namespace
