/*
 * Defines the gamepad calls with empty bodies; they keep no state.
 */
#include "engine/Gamepads.h"

void initGamepads() {}
void pollGamepads() {}
void clearGamepads() {}
