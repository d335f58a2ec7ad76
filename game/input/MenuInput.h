#pragma once
// One step of menu input: a held direction (the active pad's d-pad first, then
// the arrow keys, then the keys bound to the directions), the edges of confirm,
// back and a third button, and the active pad's left stick.

#include "engine/core/Vec2.h"

inline constexpr float kMenuStickDeadZone = 0.4f; // radial dead zone of the menu stick

struct MenuInput {
    // Held now (levels); at most one is true.
    bool up = false, right = false, down = false, left = false;
    // Went down in this step (edges).
    bool confirm = false, back = false, third = false;
    Vec2 stick;
    // The keys were read anew for this step; false in the catch-up steps of a
    // slow frame, where a held direction may long have been let go: a held
    // direction repeats only on a fresh step.
    bool fresh = true;
    // No menu is driven by the mouse: these stay (0, 0) and false.
    Vec2 pointer;
    bool pointerClick = false, pointerAltClick = false;
};

MenuInput pollMenuInput();
