/*
 * Defines the input calls with empty bodies; the app pointer is ignored.
 */
#include "engine/Keyboard.h"

void attachInput(FenwoldApp*) {}
void detachInput() {}
void advanceInputStep() {}
