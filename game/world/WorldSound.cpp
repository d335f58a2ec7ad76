/*
 * Turns a world point into a sound position from the camera's current view.
 */
#include "game/world/WorldSound.h"

#include "engine/audio/Audio.h"
#include "game/world/GameWorld.h"

Vec2 Audio::positionFromWorld(const GameWorld& world, Vec2 point)
{
    const Camera& camera = world.camera();
    return positionFromView(point, camera.viewCentre(), camera.viewRect().w);
}
