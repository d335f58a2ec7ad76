/*
 * Turns an attack or damage-source name into its hit class by a linear search through a small
 * fixed table.
 */
#include "game/player/HitClass.h"

namespace {

struct HitClassRow {
    const char* name;
    int32_t     hitClass;
};

// Looked up in this order; the first match wins.
constexpr HitClassRow kHitClasses[] = {
    {"shoot", kHitClassShoot},
    {"punch0", 1},
    {"punch1", 1},
    {"punch2", 1},
    {"airpunch0", 1},
    {"airpunch1", 1},
    {"launcher", 3},
    {"punch3", 2},
    {"airpunch2", 2},
    {"trap", 2},
    {"drill", 4},
    {"dash", 4},
    {"spin", 4},
    {"crush", 5},
    {"super", kHitClassSuper},
};

} // namespace

int32_t attackHitClass(const std::string& source)
{
    for (const HitClassRow& row : kHitClasses)
        if (source == row.name) return row.hitClass;
    // Names must match exactly, including case; a new attack missing from the table silently
    // counts as a plain punch.
    return kHitClassDefault;
}
