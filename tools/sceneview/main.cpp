// sceneview SCENE: one scripted moment of the enemy kinds with the player on a
// small level, in a fullscreen window, stepped at 60 Hz until the scene's
// freeze step; then the world stops (the window keeps drawing it) and the scene
// prints where its window test should look, then "frozen". The scenes:
//   enemies  the grunt's dash, the blaster's shot, the big grunt's health bar
//   ground   the tank's spikes, the flamethrower, the hbeam's laser, the
//            moonwalker's shield
//   air      the five flying kinds over fly zones, the tutorial drone's arrow
//   boss_volley  the sample boss level's arena: the boss's side volley in
//            flight, its bar at the bottom of the screen
//   boss_phase   the same arena after a guard break: the reinforcements
// Closes with the window. An unknown or missing scene name lists the scenes
// and exits with code 2.

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Random.h"
#include "tools/sceneview/ViewScene.h"
#include "tools/viewkit/ViewApp.h"

namespace {

const Colour kBackground{24, 26, 40, 255};

struct SceneChoice {
    const char* name;
    std::unique_ptr<ViewScene> (*make)();
};

const SceneChoice kScenes[] = {
    {"enemies", makeEnemiesScene},
    {"ground", makeGroundKindsScene},
    {"air", makeFliersScene},
    {"boss_volley", makeBossVolleyScene},
    {"boss_phase", makeBossPhaseScene},
};

class SceneViewApp : public ViewApp {
public:
    explicit SceneViewApp(std::unique_ptr<ViewScene> scene) : ViewApp(kBackground), scene_(std::move(scene)) {}

protected:
    void init() override
    {
        seedRandomWith(scene_->frame().seed);
        loadAssets();
        scene_->build();
    }

    void shutdown() override { scene_.reset(); }

    void update(float) override { scene_->step(); }

    void draw(SpriteBatch& b) override
    {
        scene_->draw(b);
        // Once, with the first picture of the frozen moment.
        if (scene_->frozen() && !reported_) {
            scene_->report();
            reported_ = true;
        }
    }

private:
    std::unique_ptr<ViewScene> scene_;
    bool                       reported_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    const SceneChoice* chosen = nullptr;
    for (const SceneChoice& s : kScenes) {
        if (argc == 2 && std::strcmp(argv[1], s.name) == 0) chosen = &s;
    }
    if (!chosen) {
        std::fprintf(stderr, "usage: sceneview SCENE, where SCENE is one of:");
        for (const SceneChoice& s : kScenes) std::fprintf(stderr, " %s", s.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    findViewData();
    SceneViewApp app(chosen->make());
    return app.run();
}
