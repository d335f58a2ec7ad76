// The world's effect spawners for the player, its shots and the enemy shots.
// They only add particles to the world's pools; until the effects arrive they
// add nothing, so the game plays the same with or without them.

#include "game/player/BulletDef.h"
#include "game/world/GameWorld.h"
#include "game/world/HitImpact.h"

void GameWorld::spawnLandDust(const Entity&) {}
void GameWorld::spawnJumpDust(const Entity&, int32_t) {}
void GameWorld::spawnHoverJumpFx(const Entity&, Vec2, int32_t) {}
void GameWorld::spawnDashTrail(const Entity&, int32_t, int32_t) {}
void GameWorld::spawnJumppadBoostFx(const Entity&, int32_t) {}
void GameWorld::spawnDashpadBoostFx(const Entity&, int32_t) {}
void GameWorld::spawnSuperRayFx(const Entity&) {}
void GameWorld::spawnConfettiFx(const Entity&) {}
void GameWorld::spawnShootFlash(const Entity&, Vec2, Vec2, float) {}
void GameWorld::spawnPlayerBulletFx(Vec2, Vec2, float, float) {}
void GameWorld::spawnHitImpactFx(Vec2, Vec2, const HitImpact&, bool) {}
void GameWorld::spawnEnemyBulletHitFx(const Entity&, const BulletDef&) {}
void GameWorld::spawnEnemyBulletBurst(const Entity&, const BulletDef&) {}
void GameWorld::spawnEnemyBulletTrail(const Entity&, const BulletDef&, int32_t) {}
