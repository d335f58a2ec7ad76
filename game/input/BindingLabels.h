#pragma once
// Labels of the controls menus (the localised action names and the pad button
// names) and the search for the key the player presses while rebinding.

#include <cstdint>
#include <string>

#include "game/save/Bindings.h"

std::string keyActionLabel(const std::string& action);
std::string padActionLabel(const std::string& action);
std::string padButtonName(PadInput input);
// The lowest bindable key pressed in this step, or -1. Escape and Enter stay
// reserved for back and confirm; the Super keys and unidentified keys never bind.
int32_t     firstPressedBindableKey();
