// The comparison's own side: the scene drawn by the game's frame (FenwoldApp's
// loop, the SpriteBatch and the OpenGL device) with the default program from the
// data folder, the frame limiter off and swap interval 0.

#include <GLFW/glfw3.h>

#include <cstdio>
#include <memory>

#include "bench/compare/SpriteScene.h"
#include "engine/app/FenwoldApp.h"
#include "engine/core/Files.h"
#include "platform/os/OsServices.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteBatch.h"

using namespace compare;

namespace {

AppConfig benchConfig()
{
    AppConfig config;
    config.frameLimiter = false;
    config.vertexCapacity = 15000;
    return config;
}

// ready_ turns true as the last act of init(), so after a failed setup render() draws nothing and
// main() returns 1 instead of printing a report.
class CompareApp : public FenwoldApp {
public:
    explicit CompareApp(const Options& options) : FenwoldApp(benchConfig()), options_(options), clock_(options) {}
    bool        ready() const { return ready_; }
    std::string report() const { return clock_.report("fenwold"); }

protected:
    void createWindow() override { setVideoMode(kWindowWidth, kWindowHeight, false); }

    void init() override
    {
        // GLFW sets the interval on the context current on this thread, so this belongs here,
        // after createWindow(), and not before a window exists.
        glfwSwapInterval(0);
        // Only the OpenGL device has this switch; on another device the cast gives null and the
        // option has no effect.
        if (auto* gl = dynamic_cast<GlRenderDevice*>(&renderDevice()); gl && options_.plainArrays)
            gl->setQuadIndices(false);
        const std::string shaders = std::string(QV_SOURCE_DIR) + "/data/shaders/glsl/";
        auto* program = ShaderProgram::fromSources(readFileToString(shaders + "default.vsh"),
                                                   readFileToString(shaders + "default.fsh"), "default");
        batch().setDefaultShader(program);
        int width = 0, height = 0;
        const std::vector<uint8_t> pixels = readPng(options_.atlasPath, width, height);
        if (!program->isValid() || pixels.empty()) {
            std::fprintf(stderr, "cannot set up: program %d, atlas %s\n", int(program->isValid()),
                         options_.atlasPath.c_str());
            // The return keeps the cells and sprites from being built without a program or an
            // atlas, and leaves ready_ false.
            requestQuit();
            return;
        }
        // Nearest filtering, as SDL's renderer uses by default.
        const TextureRegion atlas = createTexture(pixels.data(), width, height, false);
        // Pushed in cell order, because render() uses a sprite's cell number as the index into
        // cells_.
        for (int cell = 0; cell < kCellCount; ++cell) {
            int x = 0, y = 0;
            cellRect(cell, x, y);
            cells_.push_back(TextureRegion::subRegion(atlas, Rect(float(x), float(y), kCellSide, kCellSide)));
        }
        sprites_ = makeSprites(options_.sprites, options_.tiny);
        ready_ = true;
    }

    // Empty on purpose of pacing: the sprites move in render(), one step per drawn frame as in the
    // SDL loop, however many updates the base class makes.
    void update(float) override {}

    void render() override
    {
        if (!ready_) return;
        // Asked before any moving or drawing, so the call that ends the run adds no sprites.
        if (!clock_.tick()) {
            requestQuit();
            return;
        }
        stepSprites(sprites_);
        SpriteBatch& b = batch();
        for (const Sprite& s : sprites_) {
            b.drawRegionCentred(cells_[size_t(s.cell)], {s.x, s.y}, s.angle, {s.scale, s.scale},
                                Colour(s.r, s.g, s.b, s.a));
        }
    }

private:
    // A reference, so the caller's Options must outlive the app; main() declares them before it.
    const Options&             options_;
    FrameClock                 clock_;
    std::vector<TextureRegion> cells_;
    std::vector<Sprite>        sprites_;
    bool                       ready_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;
    if (!options.atlasOut.empty()) return writeAtlasPng(options.atlasOut) ? 0 : 1;
    if (options.keepFreedMemory) os::keepFreedMemoryForReuse();
    auto app = std::make_unique<CompareApp>(options);
    app->run();
    // Checked after run(), since init() is reached from there and not from the constructor.
    if (!app->ready()) return 1;
    std::printf("%s\n", app->report().c_str());
    return 0;
}
