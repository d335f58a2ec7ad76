#pragma once
// One attack of the player: what kind it is, how long it lasts, and the frame
// windows in which it floats, may be cancelled and accepts the next input. The
// player's state tests read the windows; the attack table fills them.
// For now no attack is built from the table: every definition stays empty (no
// frames, every window closed), so no attack starts and the windows the player
// asks about are all shut.

#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"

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

struct AttackDef {
    int32_t     kind = int32_t(AttackKind::Punch); // an AttackKind
    int32_t     index = 0;                         // place in a punch chain
    std::string name;                              // table name ("punch2", "drill", "super")
    int32_t     facing = 1;
    bool        slowedByEnemies = true;            // enemies in the way slow the player down
    int32_t     frames = 0;                        // 0: the attack never starts
    FrameWindow floating;                          // no gravity
    FrameWindow moveCancel;                        // moving on the ground ends it; rails may be ridden
    FrameWindow jumpCancel;
    FrameWindow dashCancel;
    FrameWindow shootCancel;
    FrameWindow nextAttackInput;                   // the attack button may be buffered
    FrameWindow nextAttackAction;                  // a buffered attack may start
    FrameWindow nextSpecialInput;
    FrameWindow nextSpecialAction;
    FrameWindow nextSuperInput;
    FrameWindow nextSuperAction;
    FrameWindow freezeGame;                        // everything but the player stands still
    Vec2        direction;                         // aerial dash: unit direction
    float       distance = 0.0f;                   // aerial dash: units
};
