// playerview: the player on its fixture level (tests/player/FixtureLevel.h) in
// a fullscreen window, played on the keyboard through the game's bindings
// (arrows, Space to jump, C to shoot, Left Shift to dash). A fixed view shows
// the floor, the platform and the ceiling block. Prints "player <x> <y> <w> <h>" (the player's box on the
// virtual screen) and "shots <n>" (player shots in flight) every 10 steps for
// the window test. Closes with the window.

#include <cstdio>
#include <memory>

#include "engine/app/FenwoldApp.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Constants.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteBatch.h"
#include "game/player/Bullet.h"
#include "game/player/Player.h"
#include "tests/player/FixtureLevel.h"

namespace {

constexpr float kStepSeconds = 1.0f / 60.0f;
constexpr float kZoom = 2.4f;              // screen units per world unit: the view is 800 x 450
constexpr Vec2  kViewCentre{400.0f, -150.0f};
constexpr int   kReportSteps = 10;
const Colour    kBackground{24, 26, 40, 255};

class PlayerViewApp : public FenwoldApp {
public:
    PlayerViewApp() : FenwoldApp(AppConfig()) {}

protected:
    void createWindow() override { setVideoMode(0, 0, true); }

    void init() override
    {
        seedRandomWith(1);
        theAssetStore = new AssetStore();
        theAssetStore->loadAll();
        theAssetStore->handOverDefaultShader(batch());
        world_ = std::make_unique<GameWorld>();
        fixture_level::build(*world_);
        world_->camera() = Camera(&world_->shake(), {0.0f, 0.0f, kVirtualWidth, kVirtualHeight}, Rect());
        world_->camera().reset(kViewCentre, {}, kZoom);
        player_ = new Player(world_.get(), fixture_level::kSpawn);
        world_->entities().add(player_);
        world_->setPlayer(player_);
    }

    void shutdown() override { world_.reset(); }

    void update(float) override
    {
        world_->entities().update(kStepSeconds);
        world_->setFrameCount(world_->frameCount() + 1);
        if (world_->frameCount() % kReportSteps == 0) report();
    }

    void render() override
    {
        beginVirtualScreen();
        SpriteBatch& b = batch();
        b.fillRect({0.0f, 0.0f, kVirtualWidth, kVirtualHeight}, kBackground);
        b.pushTransform();
        world_->camera().applyToBatch(b);
        for (int32_t pass = 0; pass < 6; ++pass)
            for (const auto& solid : world_->solids()) solid->render(b, pass);
        // Entities by their render passes, lowest bit first.
        for (int32_t bit = 0; bit < 31; ++bit) {
            for (Entity* e : world_->entities().items()) {
                if (e->renderLayers() & (1 << bit)) e->render(b);
                e->renderInLayer(b, 1 << bit);
            }
        }
        b.popTransform();
        for (Entity* e : world_->entities().items()) e->drawHudOverlay(b);
        drawLetterbox();
    }

private:
    void report()
    {
        if (world_->entities().find(player_->id()) == nullptr) return;
        const Camera& cam = world_->camera();
        const Rect    box = player_->collisionBox();
        const Vec2    a = cam.worldToScreen(box.topLeft());
        int           shots = 0;
        for (Entity* e : world_->entities().items())
            if (e->isOfKind(kKindBullet) && static_cast<Bullet*>(e)->isPlayerOwned()) ++shots;
        std::printf("player %g %g %g %g\nshots %d\n", a.x, a.y, box.w * kZoom, box.h * kZoom, shots);
        std::fflush(stdout);
    }

    std::unique_ptr<GameWorld> world_;
    Player*                    player_ = nullptr;
};

} // namespace

int main()
{
    findDataFolders();
    if (!fileExists(dataPath() + "/enemy.dat")) setDataFolders(QV_SOURCE_DIR);
    PlayerViewApp app;
    return app.run();
}
