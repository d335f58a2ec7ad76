// The attack table as the store loads it ("/player.dat"), used in play: the
// player runs through every attack it names (the punch chain, the launcher,
// the air punches, drill, spin, crush, the aerial dash and the super beam,
// with full meters) against the arena's enemies, over and over, drawn every
// tenth step. Nothing is cached: each attack reads the table when it starts.

#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/player/Player.h"
#include "game/screens/GameView.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr int kRounds = 1; // times through the list of moves

enum Button { kNone = 0, kJump = 1, kAttack = 2, kSpecial = 4, kSuper = 8, kShoot = 16, kDash = 32 };

// One move of the round: the buttons go down on its first step and stay down
// for hold steps; the direction is held the whole move.
struct Move {
    int     steps;
    int     hold;
    int32_t moveX, moveY;
    int     buttons;
};

constexpr Move kRound[] = {
    {12, 2, 0, 0, kAttack},  {12, 2, 0, 0, kAttack},  {12, 2, 0, 0, kAttack}, {40, 2, 0, 0, kAttack}, // punches
    {50, 2, 0, -1, kAttack},                                                                          // launcher
    {8, 8, 1, 0, kJump},     {10, 2, 1, 0, kAttack},  {10, 2, 1, 0, kAttack}, {50, 2, 1, 0, kAttack}, // air punches
    {60, 2, 1, 0, kSpecial},                                                                          // drill
    {30, 0, 0, 0, kNone},    {70, 2, -1, -1, kSpecial},                                              // spin
    {30, 0, 0, 0, kNone},    {70, 2, 1, 1, kSpecial},                                                // crush
    {30, 0, 0, 0, kNone},    {8, 8, 0, 0, kJump},      {20, 2, 1, -1, kSpecial},
    {50, 2, -1, 0, kSpecial},                                                                         // aerial dashes
    {150, 2, 1, 0, kSuper},                                                                           // super beam
    {40, 30, -1, 0, kShoot}, {30, 2, 1, 0, kDash},                                                    // shot and dash
};

ButtonState buttonAt(int step, const Move& move, int button)
{
    if (!(move.buttons & button)) return buttonUp;
    if (step == 0) return buttonPressed;
    if (step < move.hold) return buttonHeld;
    return step == move.hold ? buttonReleased : buttonUp;
}

int roundSteps()
{
    int steps = 0;
    for (const Move& move : kRound) steps += move.steps;
    return steps;
}

GameInput inputAt(int step, GameWorld& world)
{
    step %= roundSteps();
    if (step == 0) {
        // Every round starts with full meters, so the special attacks and the super beam can go.
        if (Player* player = world.player()) player->addMeters(kSpecialMeterMax, kSuperMeterMax, false);
    }
    for (const Move& move : kRound) {
        if (step >= move.steps) {
            step -= move.steps;
            continue;
        }
        GameInput in;
        in.moveX = move.moveX;
        in.moveY = move.moveY;
        in.hasDirection = move.moveX != 0 || move.moveY != 0;
        in.direction = in.hasDirection ? Vec2(float(move.moveX), float(move.moveY)).normalized() : Vec2();
        in.jump = buttonAt(step, move, kJump);
        in.attack = buttonAt(step, move, kAttack);
        in.special = buttonAt(step, move, kSpecial);
        in.superbeam = buttonAt(step, move, kSuper);
        in.shoot = buttonAt(step, move, kShoot);
        in.dash = buttonAt(step, move, kDash);
        return in;
    }
    return GameInput();
}

int fuzzAttackTable(const uint8_t* data, size_t size)
{
    const fuzzing::DataFileInPlace table("player.dat", data, size);
    fuzzing::FuzzGame              game(fuzzing::seedOf(data, size));
    GameView* const                view = game.enterLevel(fuzzing::arenaLevel());
    if (!view) return 0;
    GameWorld& world = *view->world();
    int        step = 0;
    world.setInputSource([&step, &world] { return inputAt(step++, world); });
    // (A lost level's restart makes a world of its own, which plays on without input.)
    game.step(kRounds * roundSteps());
    return 0;
}

} // namespace

QV_FUZZ_TARGET("attack_table", fuzzAttackTable)
