#pragma once
// The level-clear result the screen tools show the tally with: wide values in
// every row (a five-digit base score, a time just under an hour, continues,
// no hits), every badge earned or lost, and the grade S.

#include "game/level/LevelResult.h"

LevelResult wideLevelResult();
