#pragma once
// The regions, sequences and palette colours the effects draw with, looked up
// in the game's asset store. A region or a sequence that the data lacks is
// reported once per name and gives null, and the effect that asked for it
// makes no particle, so a missing sprite never reaches the pools.

#include <string>

#include "engine/assets/SpriteFrames.h"
#include "engine/core/Colour.h"

// Null when there is no store or no atlas holds the name.
const TextureRegion* fxRegion(const std::string& name);
// Null when there is no store or the sequence has no frame (base + "0" missing).
const SpriteFrames*  fxSequence(const std::string& base);
// The palette's colour (index 0 for a single colour); white without a store.
Colour               fxColour(const std::string& name, int index = 0);
// One colour of the palette list at random; white without a store.
Colour               fxRandomColour(const std::string& list);
// Logs a content problem of an effect once per text.
void                 fxReportOnce(const std::string& what);
