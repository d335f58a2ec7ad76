#pragma once
// The emitter: turns one effect definition into sprite particles in a pool.
// This is where the fields of an FxInfo get their meaning (see FxInfo.h).

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "game/fx/FxInfo.h"

class Entity;
class FxPool;

// Emits the definition's particles at position (world units) into the pool.
// rect is read by InRect definitions only (which ignore position) and may be
// null for the others. With a follow entity every particle moves with it and
// position is relative to it. Only the angle of direction is used (0 for the
// zero vector). A definition whose sprite or sequence the data lacks, or an InRect
// one without a rectangle, emits nothing (reported once per name).
void spawnFx(FxPool& pool, Vec2 position, const Rect* rect, const Entity* follow, Vec2 direction,
             const FxInfo& info);
