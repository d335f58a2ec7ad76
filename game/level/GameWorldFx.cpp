// The world's effect spawns: entities, bullets, traps and the HUD ask the
// world for an effect by operation, and these fill its eight pools, through
// the emitter with a named definition (often a tweaked copy) or by building
// particles by hand. None changes game state. A definition, region, sequence
// or colour the data lacks makes no particle and is reported once.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/enemies/Enemy.h"
#include "game/fx/FxEmitter.h"
#include "game/fx/FxEntitySprite.h"
#include "game/fx/FxInfoTable.h"
#include "game/fx/FxPool.h"
#include "game/fx/FxSpark.h"
#include "game/fx/FxSprite2.h"
#include "game/fx/HitFxKind.h"
#include "game/fx/SpriteLookup.h"
#include "game/level/GameWorld.h"
#include "game/player/BulletDef.h"
#include "game/player/FxPlayerBullet.h"
#include "game/player/PlayerBullet.h"
#include "game/tables/SoundDefs.h"

namespace {

constexpr Vec2 kUp{0.0f, -1.0f};
constexpr Vec2 kDown{0.0f, 1.0f};
constexpr Vec2 kNoDirection{0.0f, 0.0f};
constexpr Vec2 kAboveCentre{0.0f, -8.0f}; // where glows sit on an entity

// By weight class: 0 light, 1 medium, 2 heavy, 3 boss.
constexpr float   kShotFlashScale[4] = {1.0f, 1.1f, 1.4f, 1.4f};
// Indexed by weightIndex(), which clamps, so these weight tables need exactly four entries.
constexpr int32_t kStunBounceCount[4] = {7, 9, 11, 11};
constexpr float   kStunBounceScale[4] = {1.0f, 1.15f, 1.3f, 1.3f};
constexpr int32_t kExplosionSize[4] = {0, 1, 2, 2};
constexpr float   kChargeLineScale[4] = {1.0f, 1.2f, 1.5f, 1.8f};
constexpr float   kDustTrailScale[4] = {1.2f, 1.6f, 2.0f, 2.0f};
constexpr float   kBossChargeRise = 60.0f; // units above the boss's position

// Explosions by size 0..2.
struct ExplosionSize {
    // Arms are chains of explosion sprites; armRadius is the reach in units and armDuration a
    // factor on the links' lives, not seconds.
    int32_t arms, spritesPerArm;
    float   armScale, armRadius, armDuration;
    int32_t puffs;
    float   puffDistance, puffScale, puffLife;
    // The number of sparks is sparksMin plus 0 to sparksExtra: 0 or 1 for size 0, 2 to 4 for size
    // 1, 4 to 6 for size 2.
    int32_t sparksMin, sparksExtra;
    // Both multiply into the central flash together with puffScale: before the random spread it
    // ends at 2.0 * 1.0 * 0.8 = 1.6 for size 0 and at 1.8 * 1.5 * 1.0 = 2.7 for size 2.
    float   coreScale, coreSize;
};
constexpr ExplosionSize kExplosionSizes[3] = {
    {1, 3, 0.6f, 100.0f, 1.0f, 1, 32.0f, 1.0f, 0.6f, 0, 1, 2.0f, 0.8f},
    {2, 4, 0.7f, 160.0f, 1.2f, 2, 40.0f, 1.2f, 0.6f, 2, 2, 2.0f, 0.8f},
    {3, 6, 0.8f, 200.0f, 1.8f, 3, 48.0f, 1.5f, 0.8f, 4, 2, 1.8f, 1.0f},
};
constexpr float kExplosionSparkSpeed = 64.0f;   // units per second
constexpr float kShardSpeed = 48.0f;            // units per second
constexpr float kWarningSpacing = 24.0f;        // units at scale 1
constexpr float kSpikeCell = 40.0f;             // units: one glint per tile
constexpr float kSpikeGlintHeight = 32.0f;
constexpr int32_t kSpikeFrames = 30;            // steps between glints
constexpr float kSparkleDistances[3] = {12.0f, 24.0f, 32.0f};
// Bullet kinds 0..4 (4 is the flame).
constexpr float kBulletHitScale[4] = {1.0f, 0.6f, 0.8f, 1.5f};
// The bullet tables have no entry for the flame: the functions that read them return for
// kFlameKind first. Without that, bulletIndex() would clamp a flame to kind 3.
constexpr float kBulletTrailScale[4] = {1.0f, 0.8f, 0.8f, 1.2f};
constexpr float kBulletTrailLife[4] = {0.6f, 0.8f, 0.8f, 1.2f};
constexpr float kBurstRadius[4] = {1.0f, 0.6f, 0.8f, 1.5f};
constexpr int32_t kBurstSecondRing[4] = {4, 2, 2, 4};
constexpr int32_t kFlameKind = 4;

int32_t weightIndex(const Enemy& enemy) { return std::clamp(enemy.params().weight, 0, 3); }
int32_t bulletIndex(const BulletDef& def) { return std::clamp(def.kind, 0, 3); }
// A random factor around 1: x = 0.2 gives 0.8 to 1.2. It multiplies sizes and lives so that
// repeated effects don't look alike.
float   plusMinus(float x) { return 1.0f + float(randomSign()) * random01() * x; }
// y grows downwards, so the feet are half the height added to the position.
Vec2    feetOf(const Entity& e) { return e.position + Vec2(0.0f, e.height / 2.0f); }

// The definition of a name, reported once when the table lacks it.
const FxInfo* definition(const char* name)
{
    const FxInfo* info = findFxInfo(name);
    static std::set<std::string> reported;
    // insert() reports whether the name is new, so a missing definition asked for on each step
    // logs a single line. The set is static and is not emptied, so the name stays silent until the
    // program ends.
    if (!info && reported.insert(name).second) logError("effects: no definition \"%s\"; nothing is emitted", name);
    return info;
}

// The cap of every spark, the upper half of "fx_circle"; null when it is missing.
const TextureRegion* sparkCircle() { return sprite::region("fx_circle"); }

// One ring of a shard burst: count sparks on a circle, each with a random length from lengths. Two
// rings with different layers and widths make up one burst.
struct Ring {
    int32_t     count;
    FxRange     lengths;
    float       width;
    FxLayer     layer;
    bool        delayed; // the second ring starts up to 0.2 s late
};

// Spreads n angles evenly over a full turn and shifts each by at most jitter / 2 of a step. With n
// = 4 and a jitter of 0.3 the step is 90 degrees and the shift at most 13.5, so neighbours keep
// their order.
std::vector<float> ringAngles(float start, int32_t n, float jitter)
{
    std::vector<float> angles;
    // The max avoids a division by zero for an empty ring; the loop then adds nothing.
    const float        step = kTwoPi / float(std::max(n, 1));
    for (int32_t i = 0; i < n; ++i)
        angles.push_back(start + float(i) * step + float(randomSign()) * random01() * jitter * 0.5f * step);
    return angles;
}

} // namespace

// ---------------------------------------------------------------- by definition

namespace {

// The enum's value is the pool's index, so the order of FxLayer must match the order of the
// world's pools.
FxPool& layerOf(GameWorld& world, FxLayer layer) { return world.fxPool(int32_t(layer)); }

// Callers that pass an entity to follow give position as an offset from it, such as kAboveCentre;
// those that pass null give the point itself. Mixing the two up would put the effect far from its
// place.
void emit(GameWorld& world, FxLayer layer, Vec2 position, const Entity* follow, Vec2 direction, const char* name)
{
    if (const FxInfo* info = definition(name)) spawnFx(layerOf(world, layer), position, nullptr, follow, direction, *info);
}

// A scaled copy of a definition (bigger or smaller effects).
bool scaledCopy(const char* name, float scale, FxInfo& out)
{
    const FxInfo* info = definition(name);
    if (!info) return false;
    // The table's own record must stay as it is, so the copy is what gets scaled. The assignment
    // also replaces whatever a reused record held, so scales don't build up from call to call. On
    // a missing name out is left untouched.
    out = *info;
    out.scaleBy(scale);
    return true;
}

// The scaled copies of the shots' flashes and the warning lines, made many
// times a step with a crowd: copying into this record again reuses the room
// of its names, where a fresh copy allocates one for each.
FxInfo& scaledScratch()
{
    // One record shared by its users: the next scaledCopy into it overwrites the last effect's
    // values, so fill it right before use and don't hold the reference across calls.
    static FxInfo scratch;
    return scratch;
}

// Shared by the floor and the wall bounce, which differ in place, direction and ellipse. A missing
// definition gives a default FxInfo, and the callers hand that on.
FxInfo stunBounceFxInfo(const Enemy& enemy)
{
    FxInfo info;
    const int32_t w = weightIndex(enemy);
    if (!scaledCopy("FxInfo_enemy_stun_floorBounce", kStunBounceScale[w], info)) return FxInfo();
    // Equal ends of the range fix the count: a heavy enemy gives 11 particles at scale 1.3, a
    // light one 7 at scale 1.
    info.count = {kStunBounceCount[w], kStunBounceCount[w]};
    return info;
}

} // namespace

void GameWorld::spawnPokeyKillFx(Vec2 point) { emit(*this, FxLayer::Back, point, nullptr, kNoDirection, "FxInfo_enemy_pokey_kill"); }

void GameWorld::spawnBulletFiredFx(const Entity& shooter, float scale, Vec2)
{
    // The flash spreads around the shooter whatever the shot's direction.
    FxInfo& info = scaledScratch();
    if (scaledCopy("FxInfo_enemyBullet_fired", scale, info))
        spawnFx(layerOf(*this, FxLayer::Back), shooter.position, nullptr, nullptr, kNoDirection, info);
}

void GameWorld::spawnEnemyShotFx(const Enemy& enemy, Vec2 direction)
{
    // The shot's direction is passed along but doesn't shape the flash; the weight does, from 1.0
    // for a light enemy to 1.4 for a heavy one or a boss.
    spawnBulletFiredFx(enemy, kShotFlashScale[weightIndex(enemy)], direction);
}

void GameWorld::spawnEnemySpawnFx(const Entity& entity, int32_t frame)
{
    if (frame % 5 != 0) return;
    // Every fourth burst is a major one: frames 0, 20 and 40 are major, frames 5, 10 and 15 minor.
    // The frame has to advance by single steps, or bursts are skipped.
    const bool major = (frame / 5) % 4 == 0;
    // The grown box is lifted by the entity's height, so with kDown as the direction the particles
    // start above the entity and head towards it.
    const Rect area = entity.collisionBox().inflatedXY(16.0f, 32.0f).translated(0.0f, -entity.height);
    const FxInfo* info = definition(major ? "FxInfo_enemy_spawn_major" : "FxInfo_enemy_spawn_minor");
    if (info) spawnFx(layerOf(*this, major ? FxLayer::Back : FxLayer::Fx), entity.position, &area, nullptr, kDown, *info);
}

void GameWorld::spawnStunFloorBounceFx(const Enemy& enemy)
{
    const FxInfo info = stunBounceFxInfo(enemy);
    spawnFx(layerOf(*this, FxLayer::Fx), feetOf(enemy), nullptr, nullptr, kUp, info);
}

void GameWorld::spawnStunWallBounceFx(const Enemy& enemy, int32_t side)
{
    FxInfo info = stunBounceFxInfo(enemy);
    // The definition is laid out for a floor; swapping the ellipse's axes turns the spread upright
    // to lie along a wall.
    std::swap(info.ellipse.x, info.ellipse.y);
    // side is the sign of the direction away from the wall: with 1 the burst sits on the enemy's
    // left edge and flies right, with -1 on the right edge and flies left.
    const Vec2 at = enemy.position + Vec2(-float(side) * enemy.width / 2.0f, 0.0f);
    spawnFx(layerOf(*this, FxLayer::Fx), at, nullptr, nullptr, Vec2(float(side), 0.0f), info);
}

// Draws a row of marks from just outside the enemy to the end of line, which is a vector from the
// enemy's position and not a world point.
void GameWorld::spawnWarningLine(const Enemy& enemy, Vec2 line, float scale, int32_t frames)
{
    FxInfo& info = scaledScratch();
    if (!scaledCopy("FxInfo_enemy_warning", scale, info)) return;
    const float spacing = kWarningSpacing * scale;
    // The spacing is a divisor below, so a scale of zero or less draws nothing.
    if (spacing <= 0.0f) return;
    // Read after scaling, since the delays below have to fit the life the marks really get.
    const float life = info.life.min;
    const Vec2  u = line.normalized();
    const Vec2  from = enemy.position + u * enemy.longerSide();
    const Vec2  to = enemy.position + line;
    const int   n = int(std::lround((to - from).length() / spacing));
    for (int i = 0; i < n; ++i) {
        // The marks appear one after another; the last ends when the frames have passed.
        const float delay = n > 1 ? (float(frames) / kFramesPerSecond - life) * float(i) / float(n - 1) : 0.0f;
        info.delay = {delay, delay};
        spawnFx(layerOf(*this, FxLayer::Back), from + u * (float(i) * spacing), nullptr, nullptr, u, info);
    }
}

void GameWorld::spawnExplosionForWeight(Vec2 point, int32_t weight)
{
    // Light enemies get size 0, medium ones size 1, heavy ones and bosses size 2; a weight out of
    // range takes the nearest. The direction is random because no hit direction is known here.
    spawnExplosion(point, randomDirection(), kExplosionSize[std::clamp(weight, 0, 3)]);
}

void GameWorld::spawnSuperbeamReadyFx(Vec2 screenPoint)
{
    emit(*this, FxLayer::Hud, screenPoint, nullptr, kNoDirection, "FxInfo_hudSuperbeamReady");
}

void GameWorld::spawnDashPortalFx(const Rect& a, const Rect& b)
{
    const float y0 = random01(); // one height for both ends
    // Each end is picked at random across its own rectangle's width but at the same relative
    // height, so portals of equal height and level get a horizontal crossing.
    const Vec2  p(a.x + random01() * a.w, a.y + y0 * a.h);
    const Vec2  q(b.x + random01() * b.w, b.y + y0 * b.h);
    const FxInfo* info = definition("FxInfo_dashportal");
    if (!info) return;
    FxInfo      crossing = *info;
    const float distance = (q - p).length();
    // Travel is fixed to the distance between the two points, so what starts in the first portal
    // ends in the second, however far apart they are.
    crossing.travel = {distance, distance};
    spawnFx(layerOf(*this, FxLayer::Back), p, nullptr, nullptr, (q - p).normalized(), crossing);
}

void GameWorld::spawnBoostFx(const Entity& player, const std::string& colourList, int32_t frame)
{
    if (frame % 2 != 0) return;
    const FxInfo* info = definition("FxInfo_player_boost");
    if (!info) return;
    FxInfo boost = *info;
    // The dash pad and the jump pad share all of this and differ in the name of their colour list,
    // which replaces the one in the copy.
    boost.colour = colourList;
    // One spawn in three goes in front: frames 0, 6 and 12 use Over, while frames 2, 4, 8 and 10
    // use Back, so the trail seems to wrap around the player.
    spawnFx(layerOf(*this, frame % 6 == 0 ? FxLayer::Over : FxLayer::Back), player.position, nullptr, nullptr,
            player.lastVelocity, boost);
}

void GameWorld::spawnDashpadBoostFx(const Entity& player, int32_t frame)
{
    spawnBoostFx(player, "fx_player_boost_dashpad", frame);
}

void GameWorld::spawnJumppadBoostFx(const Entity& player, int32_t frame)
{
    spawnBoostFx(player, "fx_player_boost_jumppad", frame);
}

void GameWorld::spawnHitSparks(Vec2 point)
{
    const FxInfo* info = definition("FxInfo_hitSpark");
    if (!info) return;
    const int32_t n = randomInt(12, 17);
    const float   a0 = randomAngle();
    // Each spark is a spawn of its own with its own direction: 12 of them stand 30 degrees apart.
    // The random first angle keeps two hits from showing the same star.
    for (int32_t i = 0; i < n; ++i)
        spawnFx(layerOf(*this, FxLayer::Over2), point, nullptr, nullptr,
                Vec2::unitFromAngle(a0 + float(i) * kTwoPi / float(n)), *info);
}

void GameWorld::spawnJumpDust(const Entity& player, int32_t frame)
{
    // Three puffs a jump, on frames 0, 4 and 8, so frame has to count from the start of the jump.
    if (frame >= 12 || frame % 4 != 0) return;
    emit(*this, FxLayer::Fx, feetOf(player), nullptr, kUp, "FxInfo_player_jump");
}

void GameWorld::spawnHoverJumpFx(const Entity& player, Vec2 direction, int32_t frame)
{
    // The halo appears once, on the first frame, and takes the jump's direction, while the dust
    // goes up as in a plain jump.
    if (frame == 0) emit(*this, FxLayer::Fx, feetOf(player), nullptr, direction, "FxInfo_player_hoverJump_halo");
    spawnJumpDust(player, frame);
}

void GameWorld::spawnPlayerKillFx(const Entity& player)
{
    emit(*this, FxLayer::Over2, player.position, nullptr, kUp, "FxInfo_player_kill_skull");
    emit(*this, FxLayer::Over, player.position, nullptr, kUp, "FxInfo_player_kill_ring");
    emit(*this, FxLayer::Over, player.position, nullptr, kUp, "FxInfo_player_kill_sparkles");
}

void GameWorld::spawnLandDust(const Entity& player)
{
    emit(*this, FxLayer::Back, feetOf(player) + Vec2(0.0f, 12.0f), nullptr, kUp, "FxInfo_player_land");
}

void GameWorld::spawnShootFlash(const Entity& player, Vec2 offset, Vec2 direction)
{
    // offset is relative to the player, because the flash follows the player while it lasts.
    emit(*this, FxLayer::Back, offset, &player, direction, "FxInfo_player_shoot");
}

void GameWorld::spawnConfettiFx(const Entity& entity)
{
    // The rays reuse the glow of the health pickup with another colour list. They follow the
    // entity, while the confetti stays where it was thrown. If the glow is missing the confetti
    // still comes.
    if (const FxInfo* glow = definition("FxInfo_healthUp_glow")) {
        FxInfo rays = *glow;
        rays.colour = "fx_levelclear_rays";
        spawnFx(layerOf(*this, FxLayer::FreezeFrameBack), kAboveCentre, nullptr, &entity, kNoDirection, rays);
    }
    emit(*this, FxLayer::FreezeFrameBack, entity.position, nullptr, kNoDirection, "FxInfo_levelClear_confetti");
}

void GameWorld::spawnCheckpointFx(const Entity& entity) { spawnConfettiFx(entity); }

void GameWorld::spawnSuperRayFx(const Entity& player)
{
    FxInfo rays;
    if (!scaledCopy("FxInfo_healthUp_glow", 0.8f, rays)) return;
    rays.colour = "hud_super_ray";
    spawnFx(layerOf(*this, FxLayer::FreezeFrameBack), kAboveCentre, nullptr, &player, kNoDirection, rays);
}

void GameWorld::spawnHealthMaxFx(const Entity& player, const Entity& pickup)
{
    // The glow is tied to the player and takes an offset; the sparkles below are not, so they need
    // the full world position.
    emit(*this, FxLayer::FreezeFrameBack, kAboveCentre, &player, kNoDirection, "FxInfo_healthUp_glow");
    emit(*this, FxLayer::FreezeFrameBack, player.position + kAboveCentre, nullptr, kNoDirection,
         "FxInfo_healthUp_sparkles");
    // The icon flies to the player in 0.4 s and pops.
    const TextureRegion* icon = sprite::region("powerup_health_max");
    if (!icon) return;
    auto flying = FxSprite2::fromFrame(*icon, 0.0f, 0.5f);
    // A track takes a start and a change, not an end, hence the difference. It fills 0.8 of a life
    // of 0.5 s, which makes the 0.4 s. The goal is the player's position at this moment, so the
    // icon doesn't chase a player who moves on.
    flying->setVec2Track(FxTrackName::Position, pickup.position, player.position - pickup.position + kAboveCentre,
                         FxTrack::linear(0.0f, 0.8f));
    flying->setVec2Track(FxTrackName::Scale, {0.0f, 0.0f}, {2.0f, 2.0f}, FxTrack::eased(easePop, 0.0f, 1.0f));
    layerOf(*this, FxLayer::FreezeFrameOver).add(std::move(flying));
}

void GameWorld::spawnSpikesFx(const Rect& rect, int32_t frame)
{
    if (frame % kSpikeFrames != 0) return;
    const FxInfo* info = definition("FxInfo_spikes");
    if (!info) return;
    // Rounded to the nearest tile: spikes 130 units wide give 3.25, so 3 cells.
    const int n = int(std::lround(rect.w / kSpikeCell));
    for (int i = 0; i < n; ++i) {
        // The cell is a strip on top of the spikes, from 32 units above the rectangle's upper edge
        // down to that edge, so the glints show at the tips.
        const Rect cell(rect.x + kSpikeCell * float(i), rect.y - kSpikeGlintHeight, kSpikeCell, kSpikeGlintHeight);
        spawnFx(layerOf(*this, FxLayer::Behind), {0.0f, 0.0f}, &cell, nullptr, kUp, *info);
    }
}

// ---------------------------------------------------------------- by hand

namespace {

// A chain of explosion sprites shooting out from `from` towards `to` within
// the first tenth of their lives; later links are smaller and live longer.
void spawnExplosionRing(FxPool& pool, Vec2 from, Vec2 to, int32_t count, float scale, float delay,
                        float durationFactor)
{
    const SpriteFrames* frames = sprite::sequence("fx_explosion1_");
    if (!frames) return;
    for (int32_t i = 0; i < count; ++i) {
        // g stays below 1: with three links it is 0, 1/3 and 2/3. Their lives before
        // durationFactor are then 0.6, 0.87 and 1.13 s.
        const float g = float(i) / float(count);
        auto link = std::make_unique<FxSprite2>(*frames, delay, (0.6f + 0.8f * g) * durationFactor);
        // The sine packs the links closer together towards the far end: for g of 0, 1/3 and 2/3
        // they stop at 0, 0.5 and 0.87 of the way. The first one stays at from.
        link->setVec2Track(FxTrackName::Position, from, (to - from) * std::sin(g * kHalfPi),
                           FxTrack::eased(easeOutSine, 0.0f, 0.1f));
        link->setFloat(FxTrackName::Angle, randomAngle());
        // Sizes fall towards half of scale without reaching it: with three links they are 1, 0.83
        // and 0.67 of it.
        const float s = scale - 0.5f * scale * g;
        // Start and change are equal, so a link doubles its size within the first 0.3 of its life.
        link->setVec2Track(FxTrackName::Scale, Vec2::splat(s), Vec2::splat(s), FxTrack::linear(0.0f, 0.3f));
        pool.add(std::move(link));
    }
}

// Two rings of sparks around centre, each spark one random colour of the list.
void spawnShardBurst(GameWorld& world, Vec2 centre, float radius, const std::string& list, const Ring& a,
                     const Ring& b)
{
    const TextureRegion* circle = sparkCircle();
    if (!circle) return;
    const TextureRegion cap = sparkCapRegion(*circle);
    for (const Ring* ring : {&a, &b}) {
        // Each ring draws its own first angle, so the sparks of the second don't line up with
        // those of the first.
        for (float angle : ringAngles(randomAngle(), ring->count, 0.3f)) {
            const Vec2   root = centre + Vec2::unitFromAngle(angle) * (radius * (1.0f + random01() * 0.15f));
            const float  delay = ring->delayed ? randomRange(0.0f, 0.2f) : 0.0f;
            auto         spark = std::make_unique<FxSpark>(cap, root, angle, randomRange(ring->lengths.min, ring->lengths.max),
                                                   ring->width, delay, randomRange(0.4f, 0.6f));
            const Colour colour = sprite::randomColour(list);
            spark->setTracks(FxTrack::eased(easeOutSine, 0.0f, 0.3f), FxTrack::linear(0.6f, 1.0f));
            spark->setSpeed(kShardSpeed);
            // The same colour goes in twice, so a shard keeps one colour; explosion sparks draw
            // the two separately.
            spark->setColours(colour, colour);
            layerOf(world, ring->layer).add(std::move(spark));
        }
    }
}

} // namespace

// Builds an explosion from four independent parts: arms in the Back layer, then smoke puffs,
// sparks and a central flash in Fx. Each part looks up its own art, so a missing picture drops
// that part alone. The clamped size picks the row of kExplosionSizes and the sound.
void GameWorld::spawnExplosion(Vec2 point, Vec2 direction, int32_t size)
{
    const int32_t        k = std::clamp(size, 0, 2);
    const ExplosionSize& e = kExplosionSizes[k];
    const float          heading = direction.angle();

    // Arms: one along the direction, the others a third of a turn away either way.
    const float sigma = float(randomSign());
    // The first arm strays less from the heading than the other two, so the direction of the blow
    // stays readable.
    const float arms[3] = {heading + randomCentred(0.4712389f),
                           heading + sigma * kTwoPi / 3.0f + randomCentred(1.2566371f),
                           heading + sigma * 2.0f * kTwoPi / 3.0f + randomCentred(1.2566371f)};
    for (int32_t j = 0; j < e.arms; ++j) {
        const float f1 = random01() * 0.2f;
        // Adding f1 keeps the arm at least 0.75 of armRadius long wherever it starts. For size 1,
        // with a radius of 160, it starts 0 to 32 units out and ends 120 to 192 units out.
        const float f2 = randomRange(0.75f, 1.0f) + f1;
        const Vec2  unit = Vec2::unitFromAngle(arms[j]);
        // The delay grows with j: the first arm starts at once, the second within 0.2 s and the
        // third within 0.4 s.
        spawnExplosionRing(layerOf(*this, FxLayer::Back), point + unit * (e.armRadius * f1),
                           point + unit * (e.armRadius * f2), e.spritesPerArm, e.armScale * plusMinus(0.15f),
                           random01() * 0.2f * float(j), e.armDuration * plusMinus(0.2f));
    }

    FxPool& fx = layerOf(*this, FxLayer::Fx);
    if (const SpriteFrames* smoke = sprite::sequence("fx_explosion2_")) {
        for (int32_t i = 0; i < e.puffs; ++i) {
            auto puff = std::make_unique<FxSprite2>(*smoke, random01() * 0.1f, e.puffLife * plusMinus(0.2f));
            // Puffs land up to twice puffDistance away, 64 units for size 0. The distance itself
            // is drawn evenly, so they gather near the centre.
            puff->setVec2(FxTrackName::Position,
                          point + Vec2::unitFromAngle(randomAngle()) * (random01() * 2.0f * e.puffDistance));
            puff->setFloat(FxTrackName::Angle, randomAngle());
            const float s = e.puffScale * plusMinus(0.25f);
            // Grows from 0.4 to the full s in the first 0.4 of the puff's life.
            puff->setVec2Track(FxTrackName::Scale, Vec2::splat(0.4f * s), Vec2::splat(0.6f * s),
                               FxTrack::linear(0.0f, 0.4f));
            fx.add(std::move(puff));
        }
    }

    if (const TextureRegion* circle = sparkCircle()) {
        const TextureRegion cap = sparkCapRegion(*circle);
        const int32_t       sparks = randomIndex(e.sparksExtra + 1) + e.sparksMin;
        for (int32_t i = 0; i < sparks; ++i) {
            const float a = randomAngle();
            // The root lies along the same angle the spark gets, so sparks point straight away
            // from the explosion, one to two puffDistance from the centre.
            const Vec2  root = point + Vec2::unitFromAngle(a) * (randomRange(1.0f, 2.0f) * e.puffDistance);
            const float width = 8.0f + 2.0f * float(randomIndex(3));
            auto spark = std::make_unique<FxSpark>(cap, root, a, randomRange(1.0f, 2.0f) * e.puffDistance, width,
                                                   random01() * 0.4f * e.puffLife, randomRange(0.4f, 0.8f));
            spark->setTracks(FxTrack::eased(easeOutSine, 0.0f, 0.3f), FxTrack::linear(0.6f, 1.0f));
            spark->setSpeed(kExplosionSparkSpeed);
            spark->setColours(sprite::randomColour("fx_explode_spark"), sprite::randomColour("fx_explode_spark"));
            fx.add(std::move(spark));
        }
    }

    if (const SpriteFrames* flash = sprite::sequence("fx_explosion3_")) {
        auto core = std::make_unique<FxSprite2>(*flash, 0.0f, 0.25f);
        core->setVec2(FxTrackName::Position, point);
        core->setFloat(FxTrackName::Angle, randomAngle());
        // The frames run fast, then slow.
        core->setFloatTrack(FxTrackName::Animate, 0.0f, 1.0f, FxTrack::eased(easeOutSine, 0.0f, 1.0f));
        const float big = e.coreScale * e.puffScale * plusMinus(0.2f);
        const float o = e.coreSize * plusMinus(0.2f);
        // Starts at 0.8 of its final size and grows over its whole life; for size 0 that is 1.28
        // to 1.6 before the random spread.
        core->setVec2Track(FxTrackName::Scale, Vec2::splat(0.8f * o * big), Vec2::splat(0.2f * o * big),
                           FxTrack::linear(0.0f, 1.0f));
        fx.add(std::move(core));
    }

    // Outside the checks for art, so the sound plays even when no sprite could be made.
    Audio::play(sndExplode[k], Audio::positionFromWorld(this, point));
}

void GameWorld::spawnHitImpactFx(Vec2 point, Vec2 direction, int32_t hitFxKind, bool ring)
{
    // Filled just by the two cases that need a scaled definition; if the copy fails they skip that
    // spawn and nothing uses the empty record.
    FxInfo copy;
    switch (HitFxKind(hitFxKind)) {
        case HitFxKind::DirSmall:
            emit(*this, FxLayer::Fx, point, nullptr, direction, "FxInfo_player_hitImpact_main_small");
            break;
        case HitFxKind::DirNormal:
            emit(*this, FxLayer::Back, point, nullptr, direction, "FxInfo_player_hitImpact_base");
            emit(*this, FxLayer::Fx, point, nullptr, direction, "FxInfo_player_hitImpact_main_normal");
            break;
        case HitFxKind::DirBig:
            if (scaledCopy("FxInfo_player_hitImpact_base", 1.15f, copy))
                spawnFx(layerOf(*this, FxLayer::Back), point, nullptr, nullptr, direction, copy);
            emit(*this, FxLayer::Fx, point, nullptr, direction, "FxInfo_player_hitImpact_main_big");
            break;
        case HitFxKind::SplashNormal:
            emit(*this, FxLayer::Fx, point, nullptr, direction, "FxInfo_player_hitImpact_splash");
            break;
        case HitFxKind::SplashBig:
            if (scaledCopy("FxInfo_player_hitImpact_splash", 1.2f, copy))
                spawnFx(layerOf(*this, FxLayer::Fx), point, nullptr, nullptr, direction, copy);
            break;
        case HitFxKind::Omni: {
            const float a = direction.angle();
            // Three normal impacts a third of a turn apart, the first along the hit, so the effect
            // reaches all round but still keeps to the direction.
            for (float turn : {0.0f, kTwoPi / 3.0f, 2.0f * kTwoPi / 3.0f})
                emit(*this, FxLayer::Fx, point, nullptr, Vec2::unitFromAngle(a + turn),
                     "FxInfo_player_hitImpact_main_normal");
            break;
        }
        default: break; // none
    }
    // Independent of the kind, so a kind that draws nothing can still show the ring.
    if (ring) layerOf(*this, FxLayer::Over2).spawnBulletHit(point, 0.6f, sprite::randomColour("fx_player_hitImpact_ring"));
}

void GameWorld::spawnChargeLines(const Enemy& enemy, int32_t frame, int32_t totalFrames)
{
    // A charge of one frame or none is fully charged at once (no 0 / 0).
    const float c = totalFrames > 1 ? inverseLerp(float(frame) / float(totalFrames - 1), 0.0f, 0.7f) : 1.0f;
    if (frame % 3 != 0) return;
    const TextureRegion* line = sprite::region("fx_chargeLine");
    if (!line) return;
    const int32_t w = weightIndex(enemy);
    const bool    boss = w == 3;
    const Vec2    centre = boss ? enemy.position + Vec2(0.0f, -kBossChargeRise) : enemy.position;
    const Colour  colour = Colour::lerp(sprite::colour("fx_enemyCharge0"), sprite::colour("fx_enemyCharge1"), c);
    for (int i = 0; i < 2; ++i) {
        const float a = randomAngle();
        const Vec2  u = Vec2::unitFromAngle(a);
        // From 1.5 to 3 times the shorter side: an enemy 40 units across draws streaks from 60 to
        // 120 units away.
        const float reach = enemy.shorterSide() * 1.5f * (1.0f + random01());
        auto        streak = FxSprite2::fromFrame(*line, 0.0f, lerp(0.4f, 0.1f, c));
        // The anchor is the middle of the right end. Together with the half turn in the angle
        // below, that end leads towards the centre and the rest trails outwards.
        streak->origin = {1.0f, 0.5f};
        // The change is -0.8 of reach, so a streak stops at a fifth of its distance and doesn't
        // cross the centre.
        streak->setVec2Track(FxTrackName::Position, centre + u * reach, u * (-0.8f * reach),
                             FxTrack::eased(easeOutSine, 0.0f, 1.0f));
        streak->setFloat(FxTrackName::Angle, a + kPi); // pointing at the centre
        streak->setFloatTrack(FxTrackName::Alpha, 0.0f, 1.0f, FxTrack::eased(easeReverse, 0.4f, 1.0f));
        streak->setVec2(FxTrackName::Scale, Vec2::splat(kChargeLineScale[w] * plusMinus(0.4f)));
        streak->setColour(FxTrackName::Colour, colour);
        layerOf(*this, boss ? FxLayer::Over : FxLayer::Fx).add(std::move(streak));
    }
}

void GameWorld::spawnDustTrail(const Enemy& enemy, const HitImpact& impact, int32_t frame)
{
    if (!isKnockbackImpact(impact) || frame % 4 != 0) return;
    const SpriteFrames* frames = sprite::sequence("fx_dustTrail_");
    if (!frames) return;
    const float b = kDustTrailScale[weightIndex(enemy)];
    auto        dust = std::make_unique<FxSprite2>(*frames, 0.0f, 0.8f);
    // The dust slides along the push, 20 times its length, and gets there in half its life, 0.4 s.
    // The start is the enemy's position now, so a row of puffs stays behind a thrown enemy.
    dust->setVec2Track(FxTrackName::Position, enemy.position, impact.push * 20.0f,
                       FxTrack::eased(easeOutSine, 0.0f, 0.5f));
    dust->setFloat(FxTrackName::Angle, randomAngle());
    dust->setVec2Track(FxTrackName::Scale, Vec2::splat(b), Vec2::splat(0.25f * b), FxTrack::linear(0.0f, 0.3f));
    layerOf(*this, FxLayer::Back).add(std::move(dust));
}

// A flame leaves a small flame sprite that drifts 32 units along its last motion; other kinds get
// the common hit effect, sized by kind.
void GameWorld::spawnEnemyBulletHitFx(const Entity& bullet, const BulletDef& def)
{
    if (def.kind == kFlameKind) {
        const SpriteFrames* frames = sprite::sequence("fx_flame_");
        if (!frames) return;
        auto flame = std::make_unique<FxSprite2>(*frames, 0.0f, 0.2f);
        flame->setVec2Track(FxTrackName::Position, bullet.position, bullet.lastVelocity.normalized() * 32.0f,
                            FxTrack());
        flame->setFloat(FxTrackName::Angle, randomAngle());
        layerOf(*this, FxLayer::Back).add(std::move(flame));
        return;
    }
    layerOf(*this, FxLayer::Fx).spawnBulletHit(bullet.position, kBulletHitScale[bulletIndex(def)],
                                                sprite::colour("fx_enemyBullet_hit"));
}

void GameWorld::spawnEnemyBulletTrail(const Entity& bullet, const BulletDef& def, int32_t frame)
{
    if (def.kind == kFlameKind || frame % 4 != 0) return;
    const SpriteFrames* frames = sprite::sequence("fx_enemybullet_trail");
    if (!frames) return;
    const int32_t k = bulletIndex(def);
    for (int i = 0; i < 2; ++i) {
        auto bit = FxSprite2::fromFrame(*frames->randomFrame(), random01() * 0.2f, kBulletTrailLife[k]);
        // Bits start within 0.6 of the bullet's width from its centre: up to 12 units for a bullet
        // 20 wide.
        bit->setVec2(FxTrackName::Position, bullet.position + randomDirection() * (bullet.width * 0.6f * random01()));
        // Swells and shrinks back to nothing.
        bit->setVec2Track(FxTrackName::Scale, {0.0f, 0.0f}, Vec2::splat(kBulletTrailScale[k] * plusMinus(0.2f)),
                          FxTrack::eased(easeSwell, 0.0f, 1.0f));
        bit->setColour(FxTrackName::Colour, sprite::randomColour("fx_enemyBullet_trail"));
        layerOf(*this, FxLayer::Back).add(std::move(bit));
    }
}

// Plays the plain hit effect and adds two rings of shards, so a caller needs one of the two calls,
// not both. A flame gets no shards.
void GameWorld::spawnEnemyBulletBurst(const Entity& bullet, const BulletDef& def)
{
    spawnEnemyBulletHitFx(bullet, def);
    if (def.kind == kFlameKind) return;
    const int32_t k = bulletIndex(def);
    // The kind sets the radius and the second ring: kind 1 uses 48 * 0.6 = 28.8 units and two
    // short shards besides the three long ones.
    spawnShardBurst(*this, bullet.position, 48.0f * kBurstRadius[k], "fx_enemyBullet_trail",
                    {3, {32.0f, 48.0f}, 8.0f, FxLayer::FreezeFrameBack, false},
                    {kBurstSecondRing[k], {12.0f, 32.0f}, 4.0f, FxLayer::FreezeFrameBack, true});
}

void GameWorld::spawnDashTrail(const Entity& player, int32_t frame)
{
    // Ghosts thin out as the dash goes on: each frame up to 9, then 10, 12 and so on to 18, then
    // 21, 24 and 27. The test for a negative frame has to come first, since frame -10 would make
    // the divisor zero.
    if (frame < 0 || frame % (frame / 10 + 1) != 0 || !player.skeleton) return;
    // A ghost lives 0.1 s and stays where the player was, as its position has no track. The white
    // mask leaves the two trail colours to tint it.
    auto ghost = std::make_unique<FxEntitySprite>(player, DrawMode::masked(colourWhite), 0.0f, 0.1f);
    ghost->setVec2(FxTrackName::Position, player.position);
    ghost->setColours(sprite::colour("fx_playerDash_trail", 0), sprite::colour("fx_playerDash_trail", 1));
    layerOf(*this, FxLayer::Back).add(std::move(ghost));
}

void GameWorld::spawnSparkleTrail(const Entity& player, int32_t frame)
{
    if (frame % 2 != 0) return;
    const SpriteFrames* frames = sprite::sequence("fx_dodovSparkles_");
    if (!frames) return;
    const Rect  box = player.collisionBox();
    // Sparkles start anywhere within 0.7 of the longer side: up to 42 units for a box of 40 by 60.
    const float reach = std::max(box.w, box.h) * 0.7f;
    auto sparkle = FxSprite2::fromFrame(*frames->randomFrame(), random01() * 0.1f, 0.6f);
    // It drifts back against the motion.
    const float back = kSparkleDistances[randomIndex(3)] * plusMinus(0.2f);
    sparkle->setVec2Track(FxTrackName::Position, player.position + randomDirection() * (reach * random01()),
                          player.lastVelocity.normalized() * -back, FxTrack());
    sparkle->setVec2Track(FxTrackName::Scale, {0.0f, 0.0f}, Vec2::splat(plusMinus(0.2f)),
                          FxTrack::eased(easeSwell, 0.0f, 1.0f));
    sparkle->setColour(FxTrackName::Colour, sprite::randomColour("fx_playerSpecial_trail"));
    layerOf(*this, FxLayer::Back).add(std::move(sparkle));
}

void GameWorld::spawnSpecialTrail(const Entity& player, const Entity& enemy)
{
    // Centred halfway between the two, so the burst marks the contact whatever their sizes. The
    // long shards go in front at once, while the short ones come behind, up to 0.2 s later.
    spawnShardBurst(*this, (player.position + enemy.position) * 0.5f, 48.0f, "fx_playerSpecial_trail",
                    {3, {24.0f, 32.0f}, 8.0f, FxLayer::FreezeFrameOver, false},
                    {5, {12.0f, 18.0f}, 4.0f, FxLayer::FreezeFrameBack, true});
}

void GameWorld::spawnPlayerBulletFx(Vec2 point, Vec2 direction, float length, float heat)
{
    auto image = std::make_unique<FxPlayerBullet>(length, heat);
    image->setVec2(FxTrackName::Position, point);
    image->setFloat(FxTrackName::Angle, direction.angle());
    // The change of -1 takes the alpha from 1 to 0; it starts after 0.2 of the life, so the shot
    // is seen at full strength first.
    image->setFloatTrack(FxTrackName::Alpha, 1.0f, -1.0f, FxTrack::linear(0.2f, 1.0f));
    layerOf(*this, FxLayer::Over).add(std::move(image));
    // The same heat picks the colour of the hit and the look of the bullet image, so the two
    // match.
    layerOf(*this, FxLayer::Over2).spawnBulletHit(point, 0.6f, playerBulletHitColour(heat));
}
