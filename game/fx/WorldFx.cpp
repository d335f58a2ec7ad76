// The player shot's end effect: its last streak and the hit flash. It only
// adds particles; until its particle arrives it adds nothing, so the game
// plays the same with or without it.

#include "game/world/GameWorld.h"

void GameWorld::spawnPlayerBulletFx(Vec2, Vec2, float, float) {}
