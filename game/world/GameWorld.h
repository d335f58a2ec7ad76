#pragma once
// The running level: it owns the entity lists (active, dormant, deactivated),
// the solids and zones, the camera and its screen shake, and answers the
// questions entities ask about the rest of the level (the player, entities of a
// kind, solids by name or kind, the nearest solid along a ray, this step's input).
//
// This is the world's core: it can be built empty, filled by hand and stepped
// through its lists, which is how tests and tools use it. Loading a level, the
// level states and stages, the camera driver and the level script build on it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "game/input/GameInput.h"
#include "game/world/Camera.h"
#include "game/world/EntityKind.h"
#include "game/world/EntityList.h"
#include "game/world/HitImpact.h"
#include "game/world/RunState.h"
#include "game/world/ScreenShake.h"
#include "game/world/Solid.h"

class Entity;

// Level states.
inline constexpr int32_t kStateInit = 0;
inline constexpr int32_t kStateLevelIntro = 1;
inline constexpr int32_t kStateActive = 2;
inline constexpr int32_t kStateGameOver = 3;
inline constexpr int32_t kStateGameWin = 4;

inline constexpr int32_t kWorldCount = 4; // world indices 0..3

// Where sampleInput reads a step of game input; pollGameInput unless set.
using GameInputSource = std::function<GameInput()>;

class GameWorld {
public:
    GameWorld();
    // Entities first (they may still refer to solids), then the solids.
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Lists and solids.
    EntityList& entities() { return entities_; }
    EntityList& dormant() { return dormant_; }
    EntityList& deactivated() { return deactivated_; }
    const EntityList& entities() const { return entities_; }
    const std::vector<std::unique_ptr<Solid>>& solids() const { return solids_; }
    // Appends a solid (the world owns it) and returns it.
    Solid*      addSolid(std::unique_ptr<Solid> solid);

    Camera&            camera() { return camera_; }
    const Camera&      camera() const { return camera_; }
    ScreenShake&       shake() { return shake_; }
    const ScreenShake& shake() const { return shake_; }

    // The playable part of the current stage, and the whole stage zone.
    Rect    stageRect() const { return stageRect_; }
    void    setStageRect(const Rect& r) { stageRect_ = r; }
    Rect    stageFullRect() const { return stageFullRect_; }
    void    setStageFullRect(const Rect& r) { stageFullRect_ = r; }
    // 0..3: selects skins, grading images, palettes and music.
    int32_t worldIndex() const { return worldIndex_; }
    void    setWorldIndex(int32_t index);

    // Level state (Init until the state machine runs).
    int32_t state() const { return state_; }
    void    setState(int32_t state) { state_ = state; }
    bool    isActive() const { return state_ == kStateActive; }
    bool    isGameOver() const { return state_ == kStateGameOver; }

    // Full world steps since construction; seconds = frameCount / 60.
    int32_t frameCount() const { return frameCount_; }
    void    setFrameCount(int32_t frames) { frameCount_ = frames; }
    float   seconds() const;

    // The player: a weak handle, set when the player is added to a list.
    void             setPlayer(Entity* player);
    const EntityRef& playerHandle() const { return playerHandle_; }

    RunState&       runState() { return runState_; }
    const RunState& runState() const { return runState_; }

    // Queries.
    std::vector<Entity*> entitiesOfKind(EntityKind mask) const;
    // This step's game input while the world takes input (the Active state),
    // else an all-zero record.
    GameInput            sampleInput() const;
    bool                 isInputEnabled() const;
    // Tests and tools script the input here; an empty source restores pollGameInput.
    void                 setInputSource(GameInputSource source) { inputSource_ = std::move(source); }

    // Hit-pause: pending values only grow.
    void            requestHitPause(HitPauseRequest request);
    HitPauseRequest pendingHitPause() const { return {pauseFrames_, delayFrames_}; }

private:
    // Declared before the lists: entities are deleted first by the destructor anyway.
    std::vector<std::unique_ptr<Solid>> solids_;
    EntityList                          entities_;
    EntityList                          dormant_;
    EntityList                          deactivated_;
    ScreenShake                         shake_;
    Camera                              camera_;
    Rect                                stageRect_;
    Rect                                stageFullRect_;
    int32_t                             worldIndex_ = 0;
    int32_t                             state_ = kStateInit;
    int32_t                             frameCount_ = 0;
    EntityRef                           playerHandle_;
    RunState                            runState_;
    GameInputSource                     inputSource_;
    int32_t                             pauseFrames_ = 0;
    int32_t                             delayFrames_ = 0;
};

// The player entity, or null once it is gone.
Entity*             getPlayer(const GameWorld& world);
// The first solid whose name equals exactly; null when none.
Solid*              findSolid(const GameWorld& world, const std::string& name);
// The solids of a kind, in world order.
std::vector<Solid*> solidsOfKind(const GameWorld& world, SolidKind kind);
// The nearest crossing of the segment with the solids whose layer meets the
// mask (the earlier solid on a tie); hit false and a zero point when none.
SolidHit            raycastSolids(const GameWorld& world, Vec2 from, Vec2 to, int32_t mask);
