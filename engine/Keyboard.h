#pragma once
// Keyboard and mouse state per fixed step (minimal until the input devices land).

class FenwoldApp;

void attachInput(FenwoldApp* app);
void detachInput();
void advanceInputStep();
