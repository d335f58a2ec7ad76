/*
 * Runs the marker as a one-way state machine: its first update arms it, and a later one that finds
 * the player in the trigger column snapshots the run and gives the animation, sound, effect and
 * health drop. The level start can jump straight to the reached state, and update then leaves only
 * the base class's work to do. Nothing here leads back from reached, so the drop comes at most
 * once.
 */
#include "game/objects/Checkpoint.h"

#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "game/objects/TrapArt.h"
#include "game/player/PowerupDropper.h"
#include "game/tables/SoundDefs.h"
#include "game/world/ActivationComponent.h"
#include "game/world/IWorld.h"
#include "game/world/Zone.h"

namespace {

constexpr float kWidth        = 120.0f;
constexpr float kHeight       = 160.0f;
constexpr float kColumnAbove  = 80.0f; // world units over the stage's top

const AnimDef kAnimIdle("idle", true);
const AnimDef kAnimChecked("checked", true);
const AnimDef kAnimActivate("activate", false);

} // namespace

Checkpoint::Checkpoint(IWorld* world, Vec2 position) : Entity(world, position, kWidth, kHeight)
{
    addComponent(std::make_unique<ActivationComponent>(this, 3, 2, nullptr));
    graded = false;
    if (setTrapSkeleton(*this, "checkpoint", true)) skeleton->play(kAnimIdle);
}

Checkpoint* Checkpoint::create(IWorld* world, Vec2 position) { return new Checkpoint(world, position); }

Rect Checkpoint::triggerColumn() const
{
    const Rect  box = collisionBox();
    // With y growing downwards, a box from 500 to 660 in a stage whose top is 100 gives a column
    // from 20 to 660, 640 high.
    const float top = world ? world->stageRect().y - kColumnAbove : box.y;
    return Rect(box.x, top, box.w, box.bottom() - top);
}

void Checkpoint::onLevelStart()
{
    snapToGround();
    if (!world) return;
    // Looked up after the snap, so the resting place decides the stage. The null test keeps a
    // marker outside all stages from matching a null current stage.
    const StageZone* stage = world->stageZoneAt(this);
    if (stage && stage == world->currentStage()) {
        world->snapshotStage();
        state = kReached;
        if (skeleton) skeleton->play(kAnimChecked);
    }
}

void Checkpoint::update(float dt)
{
    if (state == kNew) {
        state = kArmed;
    } else if (state == kArmed && world) {
        const Entity* player = getPlayer(*world);
        if (player && player->collisionBox().intersects(triggerColumn())) {
            world->snapshotStage();
            state = kReached;
            if (skeleton) skeleton->play(kAnimActivate);
            playSound(sndCheckpointActivate);
            world->spawnCheckpointFx(*this);
            world->powerupDropper().dropCheckpointHealth(*this);
        }
    }
    Entity::update(dt);
}
