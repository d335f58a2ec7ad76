/*
 * Draws a stretched beam sprite and runs the beam entity that an owner drives through setState. An
 * update follows the owner, finds the length, rebuilds the attack boxes, plays the sound and scans
 * for hits; render then draws from the state, frame and length left behind. The visible flag links
 * the two sides: setState raises it and update uses it up, so the owner has to call again before
 * the next update.
 */
#include "game/player/Laserbeam.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Rect.h"
#include "engine/render/SpriteBatch.h"
#include "engine/audio/Audio.h"
#include "game/fx/SpriteLookup.h"
#include "game/tables/SoundDefs.h"
#include "game/world/IWorld.h"
#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"

namespace {

constexpr float kBeamWidthFactor = 1.25f; // drawn width per unit of thickness
constexpr float kBeamPulse = 0.15f;       // share of the width the attack pulses by
constexpr float kBeamPulseRate = 1.5f;    // pulses per second

const TextureRegion* beamSprite(int32_t state, bool playerSide)
{
    switch (LaserbeamState(state)) {
        case LaserbeamState::Alert:
        case LaserbeamState::Fade:
            return sprite::region(playerSide ? "laserbeam_player_alert" : "laserbeam_enemy_alert");
        case LaserbeamState::Attack:
            return sprite::region(playerSide ? "laserbeam_player_attack" : "laserbeam_enemy_attack");
        default: return nullptr;
    }
}

} // namespace

void drawLaserbeam(SpriteBatch& batch, Vec2 origin, float length, Vec2 direction, float thickness, int32_t state,
                   bool playerSide, float grow, float fade, float time)
{
    // The sine makes the beam shoot out fast and settle: at grow 0.1 the share is 0.5 and
    // sin(pi/4) gives about 71% of the length.
    const float drawnLength = length * std::sin(kHalfPi * inverseLerp(grow, 0.0f, 0.2f));
    float       width = thickness * kBeamWidthFactor * std::sin(kHalfPi * inverseLerp(grow, 0.0f, 0.8f)) * (1.0f - fade);
    // A fading beam's alpha goes below 0; it is simply not visible then.
    const float alpha = clamp(grow - std::min(fade * 1.5f, 1.0f), 0.0f, 1.0f);
    // The pulse swings the width between 85% and 115%.
    if (LaserbeamState(state) == LaserbeamState::Attack)
        width *= 1.0f + kBeamPulse * std::sin(kTwoPi * kBeamPulseRate * time);

    const TextureRegion* region = beamSprite(state, playerSide);
    // Off has no sprite. Leaving before pushTransform keeps push and pop in pairs.
    if (!region) return;
    batch.pushTransform();
    batch.transform(origin, direction.angle(), vec2One);
    // The rectangle starts at x = 0 and is centred on y, so the rotation turns it about the beam's
    // origin.
    batch.drawThreeSlice(*region, Rect(0.0f, -width / 2.0f, drawnLength, width),
                         Colour(255, 255, 255, uint8_t(255.0f * alpha)));
    batch.popTransform();
}

// ---------------------------------------------------------------- the beam entity

namespace {

constexpr EntityKind kBeamTargets = kCategoryPlayer;
constexpr int32_t    kBeamHitPriority = 1;
constexpr int32_t    kBeamSolidMask = 9;       // ordinary solids and trap blocks
constexpr float      kBoxSpacing = 0.8f;       // box step, in thicknesses
constexpr float      kTrapBeamVolume = 0.6f;
constexpr float      kAttackFadeStart = 3.0f;  // seconds of firing before the hum fades
constexpr float      kAttackFadeLength = 3.0f; // seconds it takes to fade to half
constexpr int32_t    kBeamRenderLayer = 32768;

} // namespace

Laserbeam::Laserbeam(IWorld* world, Entity& ownerEntity, float thickness, int32_t alertFrames, int32_t fadeFrames,
                     bool stopsAtSolids)
    : Entity(world, ownerEntity.position, thickness, thickness),
      owner(EntityRef::to(&ownerEntity)),
      thickness(thickness),
      alertFrames(alertFrames),
      fadeFrames(fadeFrames),
      stopsAtSolids(stopsAtSolids)
{
    auto boxes = std::make_unique<HitboxComponent>(this, this, kBeamTargets, 0, kBeamHitPriority);
    // Start without boxes; update adds them only while attacking.
    boxes->boxes.clear();
    addComponent(std::move(boxes));
}

int32_t Laserbeam::renderLayers() const { return kBeamRenderLayer; }

void Laserbeam::setState(LaserbeamState newState, Vec2 newOffset, Vec2 newDirection)
{
    // Taken on repeated calls too, so an owner can sweep the beam without restarting its frame
    // count.
    offset = newOffset;
    direction = newDirection;
    visible = true;
    if (newState != state) {
        state = newState;
        frame = 0;
    }
}

void Laserbeam::update(float dt)
{
    const Entity* ownerEntity = owner.set ? owner.get() : nullptr;
    if (!ownerEntity) {
        remove();
        return;
    }
    position = ownerEntity->position + offset;
    HitboxComponent* boxes = hitbox();
    // Boxes are rebuilt from nothing, or old ones would go on hurting after the attack ends or the
    // beam gets shorter.
    if (boxes) boxes->boxes.clear();

    if (!visible) {
        // Falling back to Off makes the next setState with another state count as a change, so
        // that state starts at frame 0.
        state = LaserbeamState::Off;
        frame = 0;
    } else if (state != LaserbeamState::Off) {
        length = kLaserbeamMaxLength;
        if (stopsAtSolids && world) {
            const SolidHit hit = raycastSolids(*world, position, position + direction * kLaserbeamMaxLength,
                                                      kBeamSolidMask);
            if (hit.hit) length = hit.distance;
        }
        if (state == LaserbeamState::Attack && boxes) {
            int32_t index = 0;
            // The first box begins at the origin and neighbours overlap by a fifth. With thickness
            // 100 and length 250 the centres are 50, 130 and 210. The thickness must be above 0
            // for the loop to end.
            for (float d = thickness * 0.5f; d < length; d += thickness * kBoxSpacing)
                boxes->boxes.push_back({kBoxAttack, Rect::centredSquare(direction * d, thickness), index++});
        }
    }
    // Counted before drawing, so the first render after a state change sees frame 1.
    ++frame;
    visible = false;
    playSounds();
    if (boxes) boxes->scanHits();
    // A hit may have removed the beam, which must then not be updated further.
    if (isRemoved()) return;
    Entity::update(dt);
}

void Laserbeam::playSounds()
{
    const float baseVolume = stopsAtSolids ? kTrapBeamVolume : 1.0f;
    const Vec2  where = stopsAtSolids && world ? Audio::positionFromWorld(world, position) : Vec2();
    int64_t     instance = 0;
    float       volume = baseVolume;
    if (state == LaserbeamState::Alert) {
        instance = Audio::sustain(sndEnemyLaserbeamCharge, uint64_t(id()), where);
    } else if (state == LaserbeamState::Attack) {
        const float firing = float(frame) / kFramesPerSecond;
        // Full volume for 3 seconds, then down to half at 6: after 4.5 seconds the clamp gives 0.5
        // and the factor is 0.75, or 0.45 in total for a trap beam.
        volume *= lerp(1.0f, 0.5f, clamp((firing - kAttackFadeStart) / kAttackFadeLength, 0.0f, 1.0f));
        instance = Audio::sustain(sndEnemyLaserbeamAttack, uint64_t(id()), where);
    }
    // Off and Fade start no sound and leave instance at 0, so there is no volume to set.
    if (instance != 0) Audio::setVolume(instance, volume);
}

void Laserbeam::onHit(Entity& target, const std::vector<HitBox>&)
{
    if (HitpointsComponent* hp = target.hitpoints()) hp->applyDamage(this, DamageInfo(), kLaserbeamDamage);
}

void Laserbeam::render(SpriteBatch& batch)
{
    float grow = 1.0f;
    float fade = 0.0f;
    switch (state) {
        case LaserbeamState::Off: return;
        case LaserbeamState::Alert: grow = inverseLerp(float(frame), 0.0f, float(alertFrames)); break;
        case LaserbeamState::Attack: break;
        case LaserbeamState::Fade:
            // Once faded the beam draws nothing, even if the owner still asks for Fade. The test
            // also keeps a fadeFrames of 0 out of the division.
            if (frame >= fadeFrames) return;
            fade = inverseLerp(float(frame), 0.0f, float(fadeFrames));
            break;
    }
    drawLaserbeam(batch, position, length, direction, thickness, int32_t(state), false, grow, fade,
                  float(frame) / kFramesPerSecond);
    Entity::render(batch);
}
