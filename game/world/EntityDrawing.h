#pragma once
// How entities draw their skeletons: through the store's "sprite" program with
// the colour-grading image of the level's world on texture unit 1 (or the
// neutral one) and a mask colour that can tint the whole sprite. Entity::render
// uses it, and so do the effects that redraw an entity's sprite.

#include <cstdint>

#include "engine/core/Vec2.h"
#include "game/world/Entity.h"

class SkeletonAnimation;
class SpriteBatch;
namespace skel {
class Skeleton;
}

// The grading image of each world, by world index 0..3, and the neutral one.
inline constexpr const char* gradingTextureNames[4] = {"grading_w1", "grading_w2", "grading_w3", "grading_w4"};
inline constexpr const char* noGradingTextureName = "grading_none";
inline constexpr int         kGradingTextureUnit = 1;

// Draws the skeleton with its root at position (or at the bottom of a box of
// that height, unless originCentred), mirrored by the flip flags, rotated and
// scaled. A grading image the store lacks draws with the neutral one (logged once).
void drawSkeletonGraded(SpriteBatch& batch, const SkeletonAnimation& skeleton, Vec2 position, float height,
                        int32_t worldIndex, bool graded, bool originCentred, const DrawMode& drawMode,
                        int32_t flipFlags, float rotation, Vec2 scale);
// The same for a bare skeleton in its current pose (an afterimage's frozen copy).
void drawSkeletonGraded(SpriteBatch& batch, const skel::Skeleton& skeleton, Vec2 position, float height,
                        int32_t worldIndex, bool graded, bool originCentred, const DrawMode& drawMode,
                        int32_t flipFlags, float rotation, Vec2 scale);
