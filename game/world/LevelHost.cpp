/*
 * Keeps one unowned host pointer, which setLevelHost replaces without deleting.
 */
#include "game/world/LevelHost.h"

namespace {

LevelHost* theHost = nullptr;

} // namespace

LevelHost* levelHost() { return theHost; }

void setLevelHost(LevelHost* host) { theHost = host; }
