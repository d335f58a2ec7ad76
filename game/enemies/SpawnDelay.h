#pragma once
// The delay a new enemy waits in its spawn effect before it acts.

#include <cstdint>

// Steps between two enemies of one batch: 9 to 17.
int32_t randomSpawnDelay();
