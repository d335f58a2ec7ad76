// Asset store costs over the sample data folder: the start-up load (loadAll)
// without a GL context and with Mesa's software OpenGL in a hidden window, with
// the process's resident memory after it; and what the seven shared texture
// pages cost in resident memory once an atlas has gone into each (each page is
// made the size of the atlas it holds). The GL cases need an X
// display (run under Xvfb); without one they are skipped with a message.

#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/app/FenwoldApp.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderDevice.h"

namespace {

constexpr double kBytesPerMiB = 1024.0 * 1024.0;

// One atlas per page, in page order.
const char* const kOneAtlasPerPage[kTexturePageCount] = {
    "brush1", "background1", "sceneprop1", "talkie", "cutscene_postboss1", "cutscene_postboss2", "cutscene_postboss3",
};

double residentMiB()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0.0;
    char   line[256];
    double kib = 0.0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) kib = std::atof(line + 6);
    }
    std::fclose(status);
    return kib * 1024.0 / kBytesPerMiB;
}

// The device wants an application for the window size; this one is never run.
class IdleApp : public FenwoldApp {
public:
    IdleApp() : FenwoldApp(AppConfig()) {}

protected:
    void init() override {}
    void update(float) override {}
    void render() override {}
    void createWindow() override {}
};

// A hidden window with a current context and the GL device installed.
class HiddenGl {
public:
    bool open()
    {
        if (!std::getenv("DISPLAY") || glfwInit() != GLFW_TRUE) return false;
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window_ = glfwCreateWindow(64, 64, "asset bench", nullptr, nullptr);
        if (!window_) return false;
        glfwMakeContextCurrent(window_);
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK) return false;
        device_ = std::make_unique<GlRenderDevice>(app_);
        setRenderDevice(device_.get());
        return true;
    }
    ~HiddenGl()
    {
        setRenderDevice(nullptr);
        device_.reset();
        if (window_) glfwDestroyWindow(window_);
    }

private:
    IdleApp                         app_;
    GLFWwindow*                     window_ = nullptr;
    std::unique_ptr<GlRenderDevice> device_;
};

// range(0): 0 no GL context (null device), 1 Mesa in a hidden window.
void BM_LoadAll(benchmark::State& state)
{
    HiddenGl gl;
    if (state.range(0) == 1 && !gl.open()) {
        state.SkipWithError("no X display for an OpenGL context");
        return;
    }
    setDataFolders(QV_SOURCE_DIR);
    const double before = residentMiB();
    for (auto _ : state) {
        auto store = std::make_unique<AssetStore>();
        store->loadAll();
        benchmark::DoNotOptimize(store->regions().size());
        if (state.range(0) == 1) glFinish();
        state.PauseTiming();
        state.counters["rss_after_MiB"] = residentMiB();
        store.reset();
        state.ResumeTiming();
    }
    state.counters["rss_before_MiB"] = before;
}
BENCHMARK(BM_LoadAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Resident memory that the pages add: one atlas loaded into each page.
void BM_TexturePagesResident(benchmark::State& state)
{
    HiddenGl gl;
    if (!gl.open()) {
        state.SkipWithError("no X display for an OpenGL context");
        return;
    }
    setDataFolders(QV_SOURCE_DIR);
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<AssetStore>();
        store->loadAll();
        glFinish();
        const double before = residentMiB();
        state.ResumeTiming();
        for (const char* atlas : kOneAtlasPerPage) store->loadAtlas(store->atlasIndex(atlas));
        glFinish();
        state.PauseTiming();
        state.counters["pages_resident_MiB"] = residentMiB() - before;
        state.counters["rss_after_MiB"] = residentMiB();
        store.reset(); // the page textures stay, as in the game: measure once
        state.ResumeTiming();
    }
    double pageMiB = 0.0;
    for (const TexturePageSize& size : kTexturePageSizes) pageMiB += double(size.width) * size.height * 4 / kBytesPerMiB;
    state.counters["pages_written_MiB"] = pageMiB;
}
BENCHMARK(BM_TexturePagesResident)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
