// The player's input buffer, aim and lock-on reticle: each step the pressed
// keys become at most one pending action (InputBuffer.h), the aim follows the
// stick or the locked target, and a turning four-corner reticle glides to the
// target while the camera leans towards it.

#include <cmath>

#include "engine/assets/AssetNames.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "game/enemies/Enemy.h"
#include "game/fx/SpriteLookup.h"
#include "game/player/Player.h"
#include "game/world/IWorld.h"
#include "game/world/TargetableComponent.h"

namespace {

constexpr float kReticleFadeIn = 8.0f;        // lockFade per second while a target shows
constexpr float kReticleFadeOut = 4.0f;       // ... while none does
constexpr float kReticleGlide = 0.0015f;      // damping of the reticle onto a new target
constexpr float kReticleTrailDamp = 0.006f;   // damping of the trailing point
constexpr float kReticleSizeDamp = 0.001f;
constexpr float kReticleVisible = 0.001f;
constexpr float kReticleOuterMargin = 32.0f;  // units around the target size
constexpr float kReticleInnerMargin = 16.0f;
constexpr float kReticleStretchReach = 64.0f; // units of trail at which the corners stretch fully
constexpr int32_t kTargetHpBarFrames = 30;    // steps a targeted enemy's health bar stays up at least

} // namespace

void drawReticleCorner(SpriteBatch& batch, Vec2 p, float outer, Vec2 q, float inner, float angle,
                       const TextureRegion* region, Colour colour)
{
    if (!region) return;
    const Vec2  spoke = Vec2::unitFromAngle(angle);
    const Vec2  a = p + spoke * (outer / 2.0f);
    const Vec2  b = q + spoke * (inner / 2.0f);
    const Vec2  d = (p - q).normalized();
    const float stretch = std::min((q - p).length() / kReticleStretchReach, 1.0f);
    const float e = std::fabs(Vec2::signedAngleTo(d, spoke)) / kPi * stretch;
    batch.drawRegionCentred(*region, a + (b - a) * e, angle, vec2One, colour);
}

void Player::sampleInputBuffer(const GameInput& input, float dt)
{
    // 1. The locked target of the last step, if it is still a target.
    Entity*    locked = aim.lockTarget.set ? aim.lockTarget.get() : nullptr;
    if (!isShotTargetValid(locked)) locked = nullptr;
    const Vec2 toLocked = locked ? locked->position - position : Vec2();
    // 2.-3. Aim and lock candidate.
    updateAim(aim, input, locked ? &toLocked : nullptr, dt);
    updateLockTarget(aim, findShotTarget(aim.active, aim.dir, facingSign), locked != nullptr, dt);
    // 4. Expiry.
    expireBuffer(buffer, dt);
    // 5.-6. A new press replaces whatever waits.
    const BufferGates    gates{canBufferAttack(), canBufferSpecial(), canBufferSuper()};
    const BufferedAction action = pressedAction(input, gates);
    if (action == BufferedAction::None) return;
    const Entity* target = aim.lockTarget.set ? aim.lockTarget.get() : nullptr;
    const Vec2    toTarget = target ? target->position - position : Vec2();
    fillBuffer(buffer, action, input, facingSign, aim, target ? &toTarget : nullptr);
}

void Player::updateLockOn(float dt)
{
    if (combo.isRunning()) combo.advanceAges(dt);
    const bool visible = lockFade > kReticleVisible;

    Entity* target = nullptr;
    if (state == PlayerState::Shoot) target = shootTarget.set ? shootTarget.get() : nullptr;
    else if (!buffer.holds(BufferedAction::None)) target = buffer.target.set ? buffer.target.get() : nullptr;
    else target = aim.lockTarget.set ? aim.lockTarget.get() : nullptr;
    if (!target) {
        lockFade = std::max(lockFade - kReticleFadeOut * dt, 0.0f);
        return;
    }

    const bool same = target->id() == lockedId;
    lockedId = target->id();
    lockFade = std::min(lockFade + kReticleFadeIn * dt, 1.0f);
    const auto* targetable = static_cast<const TargetableComponent*>(target->getComponent(kComponentTargetable));
    const float size = targetable ? targetable->size2 : target->shorterSide();
    if (!visible) {
        reticlePos = reticleTrail = target->position;
        reticleSize = size;
    } else {
        reticlePos = same ? target->position : Vec2::damp(reticlePos, target->position, kReticleGlide, dt);
        reticleTrail = Vec2::damp(reticleTrail, target->position, kReticleTrailDamp, dt);
        reticleSize = damp(reticleSize, size, kReticleSizeDamp, dt);
    }
    // A targeted enemy keeps its health bar up.
    if (auto* enemy = dynamic_cast<Enemy*>(target)) enemy->showHpBar(kTargetHpBarFrames);
}

void Player::drawHudOverlay(SpriteBatch& batch)
{
    if (lockFade <= kReticleVisible || !world) return;
    Colour colour = sprite::colour(assetName(AssetName::hud_reticle));
    colour.a = uint8_t(float(colour.a) * lockFade);
    const TextureRegion* corner = sprite::region("hud_target");
    const TextureRegion* lockon = sprite::region("hud_lockon");

    const Camera& camera = world->camera();
    const Vec2    p = camera.worldToScreen(reticlePos);
    const Vec2    q = camera.worldToScreen(reticleTrail);
    const float   zoom = camera.effectiveZoom() * ((1.0f - lockFade) * 0.5f + 1.0f);
    const float   outer = (reticleSize + kReticleOuterMargin) * zoom;
    const float   inner = (reticleSize + kReticleInnerMargin) * zoom;
    const float   a0 = world->seconds() * kPi; // half a turn per second
    for (int i = 0; i < 4; ++i) drawReticleCorner(batch, p, outer, q, inner, a0 + float(i) * kHalfPi, corner, colour);
    if (state == PlayerState::Shoot)
        for (int i = 0; i < 4; ++i)
            drawReticleCorner(batch, p, outer, p, outer, a0 + kPi / 4.0f + float(i) * kHalfPi, lockon, colour);
}
