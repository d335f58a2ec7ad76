/*
 * Defines the enemy and player animation tables, whose rows stand in enumerator order because the
 * header's accessors use an enum value directly as the array index. A row gives an animation name,
 * whether it loops and, for a few player rows, a list of further animation names. To add an
 * animation, put its row and its enumerator at the same position.
 */
#include "game/tables/AnimDefs.h"

#include <iterator>

namespace {
constexpr bool kLoops = true;
constexpr bool kOnce = false;
}

const AnimDef kEnemyAnimDefs[] = {
    {"fallthru", kOnce},
    {"idle", kLoops},
    {"jump", kOnce},
    {"death0", kOnce},
    {"death1", kOnce},
    {"land", kOnce},
    {"spawn", kOnce},
    {"stun_basic", kOnce},
    {"stun_float", kLoops},
    {"turn", kOnce},
    {"walking", kLoops},
    {"walking_back", kLoops},
};
// Checks the number of rows, not their order: two swapped rows still compile, and each enumerator
// would then fetch the other's definition.
static_assert(std::size(kEnemyAnimDefs) == size_t(EnemyAnim::Count), "one definition per EnemyAnim");

// The ground and air attack rows have to stay consecutive and ascending: playerGroundAttackAnim(2)
// adds 2 to Ground0 and so reads "ground2".
const AnimDef kPlayerAnimDefs[] = {
    {"ability_pickup", kOnce},
    {"special_air_down", kOnce},
    {"special_air_up", kOnce},
    {"air0", kOnce},
    {"air1", kOnce},
    {"air2", kOnce},
    {"crouch", kOnce},
    {"crouch_loop", kLoops, {"crouch"}},
    {"crouch_stand", kOnce},
    {"special_crush", kOnce},
    {"dodge", kOnce},
    {"dodge_back", kOnce},
    {"dodge_back_air", kOnce},
    {"dodge_air", kOnce},
    {"death", kOnce},
    {"death_air", kOnce},
    {"hitstun_air", kOnce},
    {"hitstun_launcher", kOnce},
    {"hitstun", kOnce},
    {"special_drill", kOnce},
    {"fall", kOnce, {"jump_double"}},
    {"jump_double", kOnce},
    {"idle", kLoops, {"land", "crouch_stand"}},
    {"jump", kOnce},
    {"bounce_back", kOnce},
    {"land", kOnce},
    {"ground_launch", kOnce},
    {"level_clear_start", kOnce},
    {"level_clear_loop", kOnce},
    {"area_intro", kOnce},
    {"area_intro_boss", kOnce},
    {"ground0", kOnce},
    {"ground1", kOnce},
    {"ground2", kOnce},
    {"ground3", kOnce},
    {"run", kLoops},
    {"shoot_fire", kOnce},
    {"shoot_standpose", kLoops},
    {"shoot_airpose", kLoops},
    {"shoot_runpose", kLoops},
    {"shoot_runpose_backward", kLoops},
    {"special_uppercut", kOnce},
    {"super", kOnce},
    {"super_air", kOnce},
    {"walk", kLoops},
};
static_assert(std::size(kPlayerAnimDefs) == size_t(PlayerAnim::Count), "one definition per PlayerAnim");
