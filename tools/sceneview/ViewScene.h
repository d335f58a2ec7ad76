#pragma once
// One scripted moment of tools/sceneview: a small level with a floor across the
// stage, a player who stands still and a cast of enemies held in a long wait
// until the script gives each its part at a set step. At the freeze step the
// world stops (the window goes on drawing it) and the scene prints, in
// virtual-screen units, where its window test should look. A scene's own class
// adds its level, its cast, its script and its lines; this base builds, steps
// and draws the world the same way for every scene.
//
// A scene may instead play a sample level (makeLevelWorld): then the level's
// own world runs whole (its state machine, scripts, camera and HUD), drawn as
// the game view draws it, with its player standing still and unhurt.

#include <cstdint>
#include <memory>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

class Enemy;
class Entity;
class GameWorld;
class Player;
class SpriteBatch;

struct SceneFrame {
    uint32_t seed;       // the random seed, set before the assets load
    Rect     stage;      // world units; the floor spans its width
    Vec2     viewCentre; // world units
    float    zoom;       // screen units per world unit
    float    playerX;    // world units; the player stands on the floor there
    int      freezeStep; // steps of 1/60 s (a scene may freeze earlier)
};

class ViewScene {
public:
    static constexpr float kFloorY = 400.0f; // world units, the floor's top
    static constexpr int   kLongWait = 100000; // steps: longer than any script

    explicit ViewScene(const SceneFrame& frame);
    virtual ~ViewScene();

    const SceneFrame& frame() const { return frame_; }
    // The floor, the scene's own level, the camera, the player, then the cast
    // (or the sample level's world, then the cast).
    void build();
    // One step of 1/60 s: the script's part for it, then the world. Nothing
    // once frozen.
    void step();
    bool frozen() const { return step_ >= frame_.freezeStep; }
    // The world under its camera, then the enemies' HUD overlays.
    void draw(SpriteBatch& b);
    // The scene's lines, then "frozen".
    void report();

protected:
    virtual void buildLevel() {}
    // A sample level's world to play instead of the floor, or none.
    virtual std::unique_ptr<GameWorld> makeLevelWorld();
    virtual void buildCast() = 0;
    virtual void onStep(int step) = 0;
    virtual void printPlaces() = 0;

    GameWorld& world() { return *world_; }
    Player&    player();
    int        stepCount() const { return step_; }
    // Freezes the scene steps steps from now.
    void       freezeIn(int steps) { frame_.freezeStep = step_ + steps; }
    void       addSolid(const Rect& box);
    // Adds a made enemy as the world activates a placed one, then holds it in
    // a long idle until its part of the script.
    Enemy*     addWaiting(Entity* made);
    Vec2       toScreen(Vec2 worldAt) const;
    // "<name> <x> <y> <w> <h>" for a world box, "<name> <x> <y>" for a point.
    void       printBox(const char* name, const Rect& worldBox) const;
    void       printPoint(const char* name, Vec2 worldAt) const;

private:
    SceneFrame                 frame_;
    std::unique_ptr<GameWorld> world_;
    Player*                    player_ = nullptr;
    bool                       levelWorld_ = false;
    int                        step_ = 0;
};

// The scenes, one file each.
std::unique_ptr<ViewScene> makeEnemiesScene();
std::unique_ptr<ViewScene> makeGroundKindsScene();
std::unique_ptr<ViewScene> makeFliersScene();
std::unique_ptr<ViewScene> makeBossVolleyScene();
std::unique_ptr<ViewScene> makeBossPhaseScene();
