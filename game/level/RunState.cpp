// The player's half of the run state: the super meter it carries from one
// attempt to the next.

#include "game/level/RunState.h"

#include <algorithm>

#include "game/player/Player.h"

void Player::storeSuperMeter(RunState& run) const { run.superMeter = superMeter; }

// A carried-over value outside the meter's range is held inside it.
void Player::restoreSuperMeter(const RunState& run) { superMeter = std::clamp(run.superMeter, 0, kSuperMeterMax); }
