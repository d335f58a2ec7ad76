#pragma once
// Gamepads tracked through GLFW's gamepad API (minimal until the input devices land).

void initGamepads();
void pollGamepads();
void clearGamepads();
