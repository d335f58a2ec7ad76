#pragma once
// One attack of the player: its kind, animation and sound, its length in
// frames, the hit and pull boxes that are active on which frames, and the frame
// windows in which it floats, may be cancelled and accepts the next input.
//
// The frame data comes from the attack table ("/player.dat", AttackTable.h);
// what differs by kind (animation, sound, hit-pause, costs) is set by the
// kind's builder. The player builds a fresh definition whenever it chooses an
// attack, copies it into currentAttack and mirrors it to its facing. A
// definition with 0 frames never starts.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimDef.h"
#include "engine/audio/SoundDef.h"
#include "engine/core/Vec2.h"
#include "game/player/ComboHit.h"
#include "game/world/HitImpact.h"
#include "game/world/HitboxComponent.h"

enum class AttackKind : int32_t {
    Punch,
    AirPunch,
    Launcher,
    Drill,
    AerialDash,
    Spin,
    Crush,
    Super,
};

// Frames first .. first + count - 1 of an attack; a count of 0 is never open.
struct FrameWindow {
    int32_t first = 0;
    int32_t count = 0;
};

inline bool inFrameWindow(const FrameWindow& window, int32_t frame)
{
    return window.count > 0 && frame >= window.first && frame < window.first + window.count;
}

// What a hit box of an attack does to what it touches.
struct HitboxShape {
    bool      valid = false;  // built from a table row
    int32_t   hitIndex = -1;  // boxes under one index hit each entity once
    int32_t   damage = 0;     // hit points
    HitImpact impact;
    ComboHit  combo;
};

inline constexpr int32_t kAttackEventHit = 0;
inline constexpr int32_t kAttackEventPull = 1;

// A hit box or a pull box of an attack and the frames it is active.
struct AttackEvent {
    int32_t     type = kAttackEventHit;
    FrameWindow window;
    HitBox      box;            // flags attack; rect relative to the player, facing right until mirrored; index = place in events
    bool        enabled = true;
    HitboxShape  hit;            // hit boxes only
    bool        pullX = false;  // pull boxes: drag horizontally
    bool        pullY = false;  //             and vertically
    Vec2        pullPoint;      // pull boxes: target point relative to the player
};

struct AttackDef {
    int32_t         kind = int32_t(AttackKind::Punch); // an AttackKind
    int32_t         index = 0;                         // place in a punch chain
    std::string     name;                              // table name ("punch2", "drill", "super")
    AnimDef         animation;
    SoundDef        sound;                             // empty: the attack is silent
    HitPauseRequest firstHitPause;                     // asked by the attack's first landed hit
    HitPauseRequest laterHitPause;                     // asked by the first entity hit under a later hit index
    int32_t         facing = 1;
    bool            slowedByEnemies = true;            // enemies in the way slow the player down
    int32_t         specialCost = 0;                   // special meter needed and paid
    int32_t         superCost = 0;                     // super meter needed and paid
    int32_t         frames = 0;                        // 0: the attack never starts
    std::map<std::string, FrameWindow> customEvents;   // "translate", "slam" ... for the attack's movement
    std::vector<AttackEvent> events;                   // hit and pull boxes in table order
    FrameWindow     floating;                          // no gravity
    FrameWindow     moveCancel;                        // moving on the ground ends it; rails may be ridden
    FrameWindow     jumpCancel;
    FrameWindow     dashCancel;
    FrameWindow     shootCancel;
    FrameWindow     nextAttackInput;                   // the attack button may be buffered
    FrameWindow     nextAttackAction;                  // a buffered attack may start
    FrameWindow     nextSpecialInput;
    FrameWindow     nextSpecialAction;
    FrameWindow     nextSuperInput;
    FrameWindow     nextSuperAction;
    FrameWindow     freezeGame;                        // everything but the player stands still
    Vec2            direction;                         // aerial dash: unit direction
    float           distance = 0.0f;                   // aerial dash: units
    std::vector<std::string> customEventNames;         // customEvents' names in table order (repeats kept)

    // customEvents[name] = the window (a repeated name keeps the last window
    // but is listed again).
    void        addCustomEvent(const std::string& name, int32_t first, int32_t count);
    // The named custom window; a name the table did not give is added empty,
    // so asking twice finds the same closed window.
    FrameWindow customEvent(const std::string& name);
    // Boxes, impact signs and pushes, and pull points turned to the facing
    // (nothing changes for facing +1).
    void        mirrorForFacing();
    // Boxes, pushes and pull points re-placed along d (the aerial dash).
    void        alignToDirection(Vec2 d);
};
