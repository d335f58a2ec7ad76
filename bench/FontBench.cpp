// Text costs through the font kit and the sprite batch (null render device, so
// only the CPU side is measured): glyphs laid out per second when every glyph is
// in the atlas, for Latin and CJK text; a cold page of CJK text, every glyph
// rasterised into an emptied atlas; and word wrap of a paragraph. Faces come from
// the sample "/font" pack the build makes.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ResourcePack.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "engine/text/WordWrap.h"

namespace {

constexpr float kBodySize = 32.0f;      // pixels: menu and dialogue text
constexpr int   kCjkPageGlyphs = 400;   // about one screen of dialogue and menus
constexpr float kWrapWidth = 900.0f;    // pixels: a dialogue box

const std::string kLatinLine = "Chain hits into combos for a style score, then clear every level! S+ to D.";
const std::string kCjkLine = "ロボットの敵をパンチ、ダッシュ、ショットで倒し、コンボをつなげてスタイルスコアを稼ごう。";

struct FontBench {
    FontBench()
    {
        batch = std::make_unique<SpriteBatch>(15000);
        FileResourcePack pack(std::string(QV_SOURCE_DIR) + "/data/font");
        latin.load(&pack, "GlacialIndifference-Regular.ttf", "Glacial Indifference Regular", batch.get(),
                   kFontStashKey);
        japanese.load(&pack, "mplus-1p-medium.ttf", "M+ 1p medium", batch.get(), kFontStashKey);
        setFontInSlot(1, &latin);
        setFontInSlot(2, &japanese);
    }
    ~FontBench() { shutdownFontStashes(); }

    std::unique_ptr<SpriteBatch> batch;
    Font                         latin, japanese;
};

int glyphCount(const std::string& text)
{
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// One page of distinct ideographs, as text.
std::string cjkPage()
{
    std::string page;
    for (uint32_t cp = 0x4E00; cp < 0x4E00 + kCjkPageGlyphs; ++cp) {
        page += char(0xE0 | (cp >> 12));
        page += char(0x80 | ((cp >> 6) & 0x3F));
        page += char(0x80 | (cp & 0x3F));
    }
    return page;
}

void drawCached(benchmark::State& state, int slot, const std::string& line)
{
    FontBench bench;
    if (!fontInSlot(slot)->isLoaded()) {
        state.SkipWithError("sample font pack missing: build the sample_data step");
        return;
    }
    drawText(bench.batch.get(), line, Vec2(0, 0), slot, kBodySize, 0, colourWhite); // warm the atlas
    for (auto _ : state) {
        benchmark::DoNotOptimize(drawText(bench.batch.get(), line, Vec2(10, 10), slot, kBodySize, 0, colourWhite));
        bench.batch->flushPending();
    }
    state.SetItemsProcessed(state.iterations() * glyphCount(line));
}

void BM_TextCachedLatin(benchmark::State& state) { drawCached(state, 1, kLatinLine); }
BENCHMARK(BM_TextCachedLatin);

void BM_TextCachedCjk(benchmark::State& state) { drawCached(state, 2, kCjkLine); }
BENCHMARK(BM_TextCachedCjk);

void BM_TextColdCjkPage(benchmark::State& state)
{
    FontBench bench;
    if (!bench.japanese.isLoaded()) {
        state.SkipWithError("sample font pack missing: build the sample_data step");
        return;
    }
    const std::string page = cjkPage();
    for (auto _ : state) {
        state.PauseTiming();
        fontkit::resetAtlas(bench.japanese.stash, kFontAtlasStartSize, kFontAtlasStartSize);
        state.ResumeTiming();
        drawText(bench.batch.get(), page, Vec2(10, 10), 2, kBodySize, 0, colourWhite);
        bench.batch->flushPending();
    }
    state.SetItemsProcessed(state.iterations() * kCjkPageGlyphs);
}
BENCHMARK(BM_TextColdCjkPage)->Unit(benchmark::kMillisecond);

void BM_WrapParagraph(benchmark::State& state)
{
    FontBench bench;
    std::string paragraph;
    for (int i = 0; i < 4; ++i) paragraph += kLatinLine + " ";
    int lines = 0;
    for (auto _ : state) lines = int(wrapText(paragraph, 1, kBodySize, kWrapWidth).size());
    state.counters["lines"] = lines;
    state.SetItemsProcessed(state.iterations() * glyphCount(paragraph));
}
BENCHMARK(BM_WrapParagraph)->Unit(benchmark::kMicrosecond);

} // namespace
