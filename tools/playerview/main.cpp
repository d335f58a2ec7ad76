// playerview: the player on its fixture level (tests/player/FixtureLevel.h) in
// the game's own window and services (the save in the home folder, the sample
// data, audio), played on the keyboard through the game's bindings (arrows,
// Space to jump, Z to punch, X for specials, C to shoot, Left Shift to dash,
// Left Control for the super). A fixed view shows the floor, the platform and
// the ceiling block. Beyond the ceiling block, on the floor, waits the super's
// ability pickup; once the save holds the super it is gone and a placed
// super_max lies in its place. Taking the pickup opens the ability view over
// the level, as in the game.
//
// Every 10 steps prints, for the window test: "player <x> <y> <w> <h>" (the
// player's box on the virtual screen), "shots <n>" (player shots in flight),
// "attack <name>" (the last attack started), "meters <special> <super>",
// "beam <reach> <x> <y>" (while the super's beam is drawn: the world x its
// boxes reach, and the player's centre on the virtual screen)
// and "view <id>" (the view on top). Closes with the window.

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/app/AppView.h"
#include "engine/app/ViewStack.h"
#include "engine/core/Constants.h"
#include "tools/viewkit/ViewApp.h"
#include "engine/render/SpriteBatch.h"
#include "game/GameServices.h"
#include "game/morvikApp.h"
#include "game/player/AbilityPickup.h"
#include "game/player/AttackDef.h"
#include "game/player/Bullet.h"
#include "game/player/Player.h"
#include "tests/player/FixtureLevel.h"

namespace {

constexpr float kStepSeconds = 1.0f / 60.0f;
constexpr float kZoom = 2.4f;              // screen units per world unit: the view is 800 x 450
constexpr Vec2  kViewCentre{400.0f, -150.0f};
constexpr Vec2  kSuperPickupAt{520.0f, -60.0f};
constexpr int   kReportSteps = 10;
const Colour    kBackground{24, 26, 40, 255};

class FixtureView : public AppView {
public:
    FixtureView() : AppView("v_playerview")
    {
        world_ = std::make_unique<GameWorld>();
        fixture_level::build(*world_);
        world_->camera() = Camera(&world_->shake(), {0.0f, 0.0f, kVirtualWidth, kVirtualHeight}, Rect());
        world_->camera().reset(kViewCentre, {}, kZoom);
        player_ = new Player(world_.get(), fixture_level::kSpawn);
        world_->entities().add(player_);
        world_->setPlayer(player_);
        auto* pickup = new AbilityPickup(world_.get(), kSuperPickupAt, "super");
        world_->entities().add(pickup);
        pickup->onLevelStart();
    }

    void update(float dt) override
    {
        world_->entities().update(kStepSeconds);
        world_->setFrameCount(world_->frameCount() + 1);
        if (world_->frameCount() % kReportSteps == 0) report();
        AppView::update(dt);
    }

    void render(SpriteBatch& b) override
    {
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
        AppView::render(b);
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
        std::printf("player %g %g %g %g\nshots %d\nattack %s\nmeters %d %d\n", a.x, a.y, box.w * kZoom,
                    box.h * kZoom, shots, player_->lastAttackName.c_str(), player_->specialMeter,
                    player_->superMeter);
        if (player_->isSuperActive()) {
            // While the beam is drawn: how far its boxes reach, and where it
            // starts on the screen.
            float reach = player_->position.x;
            bool  drawn = false;
            for (const AttackEvent& e : player_->currentAttack.events) {
                if (e.type == kAttackEventHit) reach = std::max(reach, player_->position.x + e.box.rect.right());
                drawn = drawn || inFrameWindow(e.window, player_->stateFrame);
            }
            const Vec2 from = cam.worldToScreen(player_->position);
            if (drawn) std::printf("beam %g %g %g\n", reach, from.x, from.y);
        }
        std::fflush(stdout);
    }

    std::unique_ptr<GameWorld> world_;
    Player*                    player_ = nullptr;
};

// The game's services with the fixture level as the first view.
class PlayerViewServices : public GameServices {
public:
    AppView* createFirstView() override { return new FixtureView(); }
};

// Reports the view on top every 10 steps.
class PlayerViewApp : public morvikApp {
public:
    PlayerViewApp() : morvikApp(std::make_unique<PlayerViewServices>()) {}

protected:
    void update(float stepSeconds) override
    {
        morvikApp::update(stepSeconds);
        if (++steps_ % kReportSteps == 0 && viewStack()) {
            std::printf("view %s\n", viewStack()->top()->id().c_str());
            std::fflush(stdout);
        }
    }

private:
    int steps_ = 0;
};

} // namespace

int main()
{
    findViewData();
    PlayerViewApp app;
    return app.run();
}
