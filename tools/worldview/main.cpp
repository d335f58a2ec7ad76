// worldview: a hand-built world in each world's look. The screen is cut into four
// panels, one GameWorld each with world index 0..3: a floor coloured from that
// world's palette, a one-way platform, the stand-in player standing on the left
// and a grunt standing on the right half in its world's skin, both drawn with
// the world's grading. Each panel's world steps at 60 Hz through its active list.
// Prints "panel <i> <x> <y> <w> <h>", "player <i> <x> <y> <w> <h>" and
// "floor <i> <x> <y> <w> <h>" (virtual-screen units) once, for the window test.
// Closes with the window.

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Constants.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteBatch.h"
#include "game/enemies/Enemy.h"
#include "game/level/GameWorld.h"
#include "game/player/Player.h"
#include "game/tables/AnimDefs.h"
#include "game/world/Solid.h"
#include "tools/viewkit/ViewApp.h"

namespace {

constexpr float kStepSeconds = 1.0f / 60.0f;
constexpr float kPanelWidth = 960.0f;  // virtual units
constexpr float kPanelHeight = 540.0f;
constexpr float kZoom = 2.0f;          // screen units per world unit: the view is 480 x 270
const Rect      kStage{-240.0f, -135.0f, 480.0f, 215.0f};
const Rect      kFloor{-240.0f, 80.0f, 480.0f, 55.0f};
const Rect      kPlatform{-40.0f, 0.0f, 80.0f, 10.0f};
const Vec2      kPlayerAt{-130.0f, 40.0f};
const Vec2      kGruntAt{100.0f, 40.0f};
const Colour    kPanelBackground{28, 30, 40, 255};
const Colour    kPanelEdge{0, 0, 0, 255};

struct Panel {
    std::unique_ptr<GameWorld> world;
    Rect                       screen;
    Player*                    player = nullptr;
};

class WorldViewApp : public ViewApp {
public:
    WorldViewApp() : ViewApp(kPanelEdge) {}

protected:
    void init() override
    {
        seedRandomWith(1);
        loadAssets();
        for (int i = 0; i < 4; ++i) panels_.push_back(makePanel(i));
    }

    void shutdown() override { panels_.clear(); }

    void update(float) override
    {
        for (Panel& p : panels_) p.world->entities().update(kStepSeconds);
    }

    void draw(SpriteBatch& b) override
    {
        for (size_t i = 0; i < panels_.size(); ++i) drawPanel(b, panels_[i], int(i));
        if (!printed_) std::fflush(stdout);
        printed_ = true;
    }

private:
    static Panel makePanel(int index)
    {
        Panel p;
        p.world = std::make_unique<GameWorld>();
        GameWorld& w = *p.world;
        w.setWorldIndex(index);
        w.setStageRect(kStage);
        w.setStageFullRect(kStage);
        // The floor takes its colour from the world palette's "solid" list.
        w.addSolid(std::make_unique<SolidBasic>(&w, kFloor, false, false, false, index, false, false, false, false,
                                                false, false, ""));
        w.addSolid(std::make_unique<SolidBasic>(&w, kPlatform, true, false, false, -1, false, false, false, false,
                                                false, false, ""));
        // No camera bounds: the view stays centred on (0, 0).
        w.camera() = Camera(&w.shake(), {0.0f, 0.0f, kPanelWidth, kPanelHeight}, Rect());
        w.camera().reset({0.0f, 0.0f}, {}, kZoom);
        w.setState(kStateActive);
        w.setInputSource([] { return GameInput(); }); // the player stands still
        p.player = new Player(&w, kPlayerAt);
        w.entities().add(p.player);
        w.setPlayer(p.player);
        auto* grunt = static_cast<Enemy*>(createGruntEnemy(&w, kGruntAt));
        grunt->applyWorldSkin(); // the rig's world skins; a grunt in play keeps its default look
        grunt->enterPlay();
        // It stands idle on its half of the panel rather than going for the player.
        grunt->pushNew<EnemyActionIdle>(1 << 30, kEnemyIdle, enemyAnim(EnemyAnim::Idle));
        w.entities().add(grunt);
        p.screen = {float(index % 2) * kPanelWidth, float(index / 2) * kPanelHeight, kPanelWidth, kPanelHeight};
        return p;
    }

    void drawPanel(SpriteBatch& b, Panel& p, int index)
    {
        b.fillRect(p.screen.inflated(-2.0f), kPanelBackground);
        b.pushTransform();
        b.translate(p.screen.topLeft());
        p.world->camera().applyToBatch(b);
        for (int32_t pass = 0; pass < 3; ++pass) {
            for (const auto& solid : p.world->solids()) solid->render(b, pass);
        }
        // Entities by their render passes, lowest bit first.
        for (int32_t bit = 0; bit < 31; ++bit) {
            for (Entity* e : p.world->entities().items()) {
                if (e->renderLayers() & (1 << bit)) e->render(b);
            }
        }
        b.popTransform();
        if (!printed_) {
            const Camera& cam = p.world->camera();
            const Rect    box = p.player->collisionBox();
            const Vec2    a = p.screen.topLeft() + cam.worldToScreen(box.topLeft());
            const Vec2    f = p.screen.topLeft() + cam.worldToScreen(kFloor.topLeft());
            std::printf("panel %d %g %g %g %g\n", index, p.screen.x, p.screen.y, p.screen.w, p.screen.h);
            std::printf("player %d %g %g %g %g\n", index, a.x, a.y, box.w * kZoom, box.h * kZoom);
            std::printf("floor %d %g %g %g %g\n", index, f.x, f.y, kFloor.w * kZoom, kFloor.h * kZoom);
        }
    }

    std::vector<Panel> panels_;
    bool               printed_ = false;
};

} // namespace

int main()
{
    findViewData();
    WorldViewApp app;
    return app.run();
}
