#pragma once
// Easing curves that only the effects use, beside the shared ones of
// engine/core/Easing.h. Each maps the local progress u of a track (0..1) to a
// weight; plain functions so an FxTrack can hold them as pointers.

#include "engine/core/Easing.h"

float easeLinear(float u);   // u
float easeOutCubic(float u); // 1 - (1 - u)^3
float easeSwell(float u);    // rises over the first 0.2, holds 0.2, falls over the rest
float easePop(float u);      // 0.5 at the start, about 1.06 near u = 0.3, 0 at u = 1
float easeWobble(float u);   // sin(4 pi u): two full swings
