// GameWorld: what the level asks of the world (entities, solids, stages,
// clears), enemy spawning with reservations and crowding, the run counters,
// tutorial tips, the music wish and the HUD's per-step record.

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/enemies/BossEnemy.h"
#include "game/enemies/Enemy.h"
#include "game/level/Hud.h"
#include "game/player/PlayerHudState.h"
#include "game/world/TutorialAbility.h"
#include "game/player/ComboTracker.h"
#include "game/player/Player.h"
#include "game/player/PowerupDropper.h"
#include "game/save/SaveData.h"
#include "game/tables/SoundDefs.h"
#include "game/world/EntityKind.h"
#include "game/level/GameWorld.h"
#include "game/world/HitpointsComponent.h"
#include "game/level/WaveState.h"
#include "game/level/ObjectFactory.h"
#include "game/world/PropertyMap.h"
#include "game/world/Zone.h"

namespace {

constexpr float   kSpawnMargin          = 8.0f;  // kept free on each side of a spawned enemy in its zone
constexpr float   kReservationGrow      = 16.0f; // a fresh spawn keeps this much room around itself
// A spot is taken when the areas over it weigh no more than this. The limit rises by 1.5 after
// each refused try, so a spot covered by the player's area alone (weight 8) is refused at 1, 2.5,
// 4, 5.5 and 7 and accepted at 8.5.
constexpr float   kCrowdingTolerance    = 1.0f;
constexpr float   kCrowdingToleranceAdd = 1.5f;  // added after each crowded try
constexpr float   kPlayerCrowdWidth     = 200.0f;
constexpr float   kPlayerCrowdHeight    = 100.0f;
constexpr float   kPlayerCrowdWeight    = 8.0f;
constexpr int32_t kTipFadeSteps         = 30;
constexpr float   kExitArrowDelay       = 0.5f; // seconds after a clear
constexpr float   kExitArrowDelayArena  = 3.5f;
// At or below this fade the overlay's alpha would truncate to 0 anyway (0.001 * 255 = 0.255), so
// no flash is set.
constexpr float   kIntroFadeVisible     = 0.001f;

// Indexed by worldIndex_ in music(), so a further world needs its entry here.
const char* const kWorldTracks[4] = {"World01", "World02", "World03", "World04"};
constexpr const char* kBossTrack  = "World01_Boss";

// The level script passes ability ids directly to showTip and isTipDone as indexes into tips_, so
// the two counts must stay equal.
static_assert(kTipCount == kTutorialAbilityCount, "one tip record per tutorial ability");

constexpr Colour kOverlayFallback{0, 0, 0, 153}; // without an asset store (tests)
constexpr int32_t kFloorMask = 11;             // what the floor under a spawn point is made of

// 1 unit above the first solid under x between the rect's top and bottom,
// else the bottom edge at x.
Vec2 floorUnder(const GameWorld& world, const Rect& area, float x)
{
    const SolidHit hit = raycastSolids(world, Vec2(x, area.y), Vec2(x, area.bottom()), kFloorMask);
    // y grows downwards, so subtracting 1 lifts the point off the solid. The fallback on the
    // bottom edge gets no such lift.
    return hit.hit ? Vec2(x, hit.point.y - 1.0f) : Vec2(x, area.bottom());
}

// Guards the calls that change a tip and logs a bad index. The queries isTipDone, statFlagRecent
// and tip test the same range themselves and answer without logging.
bool validTip(int32_t i, const char* what)
{
    if (i >= 0 && i < kTipCount) return true;
    logError("Tutorial tip %d is out of range 0..%d (%s ignored)", i, kTipCount - 1, what);
    return false;
}

} // namespace

// ---- entities

std::vector<Entity*> GameWorld::entitiesWithComponent(int32_t type) const
{
    std::vector<Entity*> out;
    for (Entity* e : entities_.items())
        if (e->getComponent(type)) out.push_back(e);
    return out;
}

Entity* GameWorld::findEntityByName(const std::string& name) const
{
    // With duplicate names the first in list order wins. Only entities_ is searched, so an entity
    // in dormant_ or deactivated_ is not found.
    for (Entity* e : entities_.items())
        if (e->name == name) return e;
    return nullptr;
}

float GameWorld::groupThreat(int32_t groupId) const
{
    float sum = 0.0f;
    for (Entity* e : entitiesOfKind(kCategoryEnemy)) {
        auto* enemy = static_cast<Enemy*>(e);
        // Group 0 stands for all groups here. groupThreatInRange has no such wildcard: a range of
        // 0 to 0 there counts just the enemies whose groupId is 0.
        if (groupId == 0 || enemy->groupId == groupId) sum += enemy->remainingThreat();
    }
    return sum;
}

float GameWorld::groupThreatInRange(int32_t firstId, int32_t lastId) const
{
    float sum = 0.0f;
    for (Entity* e : entities_.items()) {
        if (!e->isOfKind(kCategoryEnemy)) continue;
        const auto* enemy = static_cast<const Enemy*>(e);
        // Both ends belong to the range; if firstId is greater than lastId, nothing matches and
        // the sum is 0.
        if (enemy->groupId >= firstId && enemy->groupId <= lastId) sum += enemy->remainingThreat();
    }
    return sum;
}

void GameWorld::removeAllBullets()
{
    for (Entity* bullet : entitiesOfKind(kKindBullet)) bullet->remove();
}

// Picks the leftmost player spawn whose whole box lies in the zone. On equal x the one found first
// stays, and the result is null without a zone or a fitting spawn.
Entity* GameWorld::playerSpawnIn(const Solid* zone) const
{
    if (!zone) return nullptr;
    Entity* best = nullptr;
    for (Entity* spawn : entitiesOfKind(kKindPlayerSpawn)) {
        if (!zone->rect().containsRect(spawn->collisionBox())) continue;
        if (!best || spawn->position.x < best->position.x) best = spawn;
    }
    return best;
}

// The whole box must fit inside one zone, so an entity straddling the border between two adjoining
// zones is in neither and gets null. Where zones overlap, the first in list order is returned.
StageZone* GameWorld::stageZoneAt(const Entity* entity) const
{
    if (!entity) return nullptr;
    const Rect box = entity->collisionBox();
    for (Solid* solid : solidsOfKind(*this, kSolidStageZone))
        if (solid->rect().containsRect(box)) return static_cast<StageZone*>(solid);
    return nullptr;
}

// The stage stays open while a script block still runs, because a runner held by a "wait" may yet
// add groups to its wave. Then the waves, the scrolling and the remaining enemies are checked in
// turn.
bool GameWorld::isStageClear(bool allGone) const
{
    if (!player()) return false;
    if (!scriptRunners_.empty()) return false;
    for (const auto& wave : waves_)
        if (!wave->isDone()) return false;
    if (isScrollingStage() && !isScrolledToEnd()) return false;
    for (Entity* e : entitiesOfKind(kCategoryEnemy)) {
        // With allGone set, an enemy that is still listed blocks the clear even if it is dead;
        // otherwise only living ones do.
        if (allGone) return false;
        if (static_cast<Enemy*>(e)->isAlive()) return false;
    }
    // Enemies that are parked in the other two lists count as well, but only those inside the
    // current stage, so enemies waiting in other stages do not hold this one open.
    if (currentStage_) {
        const Rect stage = currentStage_->rect();
        for (const EntityList* list : {&dormant_, &deactivated_})
            for (Entity* e : list->items())
                if (e->isOfKind(kCategoryEnemy) && stage.containsRect(e->collisionBox())) return false;
    }
    return true;
}

// ---- spawning

void GameWorld::spawnEnemySet(const std::string& setName, int32_t groupId)
{
    auto it = levelData_.enemySets.find(setName);
    if (it == levelData_.enemySets.end()) return;
    // The delays add up so that the set arrives one by one: random steps of 10 and 14 give start
    // delays of 0, 10 and 24. An entry that fails to spawn adds no delay.
    int32_t delay = 0;
    for (const PropertyMap& map : it->second) {
        const std::string kindName = map.getString("type", "");
        Entity*           made     = createEntity(entityKindFromName(kindName), *this, map);
        Enemy*            enemy    = spawnedEnemy(made, kindName);
        if (!enemy) continue;
        enemy->groupId = groupId;
        enemy->startSpawn(delay);
        entities_.add(enemy);
        delay += randomSpawnDelay();
    }
}

// Takes over the entity: it is either handed back as an Enemy or deleted, so callers must not use
// the original pointer after a null result. The kind check is what makes the static_cast valid.
Enemy* GameWorld::spawnedEnemy(Entity* made, const std::string& kindName) const
{
    if (made && made->isOfKind(kCategoryEnemy)) return static_cast<Enemy*>(made);
    logError("Level %s: cannot spawn \"%s\", it is no enemy kind", levelData_.name.c_str(), kindName.c_str());
    delete made;
    return nullptr;
}

void GameWorld::spawnEnemy(uint64_t kind, Vec2 point, int32_t groupId, int32_t delayFrames)
{
    PropertyMap map;
    map.setInt("x", truncatedCoordinate(point.x));
    map.setInt("y", truncatedCoordinate(point.y));
    Enemy* enemy = spawnedEnemy(createEntity(kind, *this, map), entityKindName(kind));
    if (!enemy) return;
    enemy->groupId = groupId;
    enemy->startSpawn(delayFrames);
    // The reservation makes crowdingAreas() weigh this spot for later calls of spawnPosition,
    // starting at the enemy's full threat with a life of 1.
    spawnReservations_.push_back(
        {Rect::centredOn(point, enemy->width, enemy->height).inflated(kReservationGrow), enemy->threat(), 1.0f});
    entities_.add(enemy);
}

// The entity is only made and returned. Unlike spawnEnemy, this does not add it to entities_,
// which is left to the caller.
Entity* GameWorld::createObject(EntityKind kind, Vec2 position, Vec2 direction)
{
    PropertyMap map = defaultObjectProperties(kind, position, "");
    map.setDirection("dir", direction);
    return createEntity(kind, *this, map);
}

std::vector<CrowdingArea> GameWorld::crowdingAreas() const
{
    std::vector<CrowdingArea> areas;
    if (const Player* player = this->player())
        areas.push_back({Rect::centredOn(player->position, kPlayerCrowdWidth, kPlayerCrowdHeight), kPlayerCrowdWeight});
    for (Entity* e : entitiesOfKind(kCategoryEnemy))
        areas.push_back({e->collisionBox().inflatedXY(e->width, e->height / 2.0f), 2.0f * static_cast<Enemy*>(e)->threat()});
    // A reservation weighs threat times life and adds to the enemy's own area. Where both cover a
    // point, an enemy of threat 2 counts 4 + 2 = 6 while life is 1.
    for (const SpawnReservation& r : spawnReservations_) areas.push_back({r.area, r.threat * r.life});
    return areas;
}

// Draws random points in the named zones until one is uncrowded enough, and returns the centre for
// the enemy. The result is empty only when none of the named zones exists; zones that are merely
// too narrow lead to a fixed fallback point.
std::optional<Vec2> GameWorld::spawnPosition(const std::string& kindName, const std::vector<std::string>& zoneNames)
{
    const EnemyParams params = loadEnemyParams(entityKindFromName(kindName));
    const float       w      = float(params.width);
    const float       h      = float(params.height);

    std::vector<Solid*> named;
    for (const std::string& name : zoneNames)
        if (Solid* zone = findSolid(*this, name)) named.push_back(zone);
    if (named.empty()) {
        logError("Level %s: none of the spawn zones for \"%s\" exists, nothing spawns", levelData_.name.c_str(),
                 kindName.c_str());
        return std::nullopt;
    }
    std::vector<Solid*> candidates;
    std::vector<float>  weights;
    for (Solid* zone : named) {
        // A narrower zone would make the random span for x negative. An enemy 40 wide needs a zone
        // of at least 40 + 16 = 56.
        if (zone->rect().w < w + 2.0f * kSpawnMargin) continue;
        candidates.push_back(zone);
        // Weighting by width favours wide zones, so that spawns do not pile up in a narrow one.
        weights.push_back(zone->rect().w);
    }
    if (candidates.empty()) {
        // The list is not empty here because of the early return above, so the iterator can be
        // dereferenced. On equal widths the first named zone wins.
        const Solid* widest = *std::max_element(named.begin(), named.end(),
                                                [](Solid* a, Solid* b) { return a->rect().w < b->rect().w; });
        logError("Level %s: no spawn zone wide enough for \"%s\", it spawns at the centre of \"%s\"",
                 levelData_.name.c_str(), kindName.c_str(), widest->name.c_str());
        // This fallback looks at neither crowding nor params.flying: a flying kind is placed on
        // the floor too.
        const Vec2 floor = floorUnder(*this, widest->rect(), widest->rect().centre().x);
        return Vec2(floor.x, floor.y - h / 2.0f - 1.0f);
    }

    // Gathered once before the loop, since nothing is spawned between the tries.
    const std::vector<CrowdingArea> areas     = crowdingAreas();
    float                           tolerance = kCrowdingTolerance;
    for (;;) {
        const Rect  z     = candidates[size_t(weightedRandomIndex(weights))]->rect();
        // Keeps the body and its margin inside the zone. For a zone from 100 to 300 and an enemy
        // 40 wide, x runs from 100 + 20 + 8 = 128 up to 128 + (200 - 56) = 272.
        const float x     = z.x + w / 2.0f + kSpawnMargin + random01() * (z.w - (w + 2.0f * kSpawnMargin));
        const Vec2  floor = floorUnder(*this, z, x);
        const float y     = params.flying ? z.y + h / 2.0f + kSpawnMargin + random01() * (floor.y - z.y - (h + 2.0f * kSpawnMargin))
                                          : floor.y;
        // Turns the floor point into the enemy's centre. For a walking enemy 40 high over a solid
        // at y 500, the floor point is 499 and the centre 499 - 20 - 1 = 478.
        const Vec2  point(x, y - h / 2.0f - 1.0f);
        float       crowd = 0.0f;
        for (const CrowdingArea& a : areas)
            if (a.area.containsPoint(point)) crowd += a.weight;
        if (crowd <= tolerance) return point;
        // The growing limit is what ends the loop: the areas stay fixed, so after enough tries it
        // passes their total weight and the next point is accepted.
        tolerance += kCrowdingToleranceAdd;
    }
}

// ---- run bookkeeping

void GameWorld::onPlayerHurt()
{
    powerupDropper_->applyWorldHealthFactor();
    // This counter lives in runState_ and so is part of the checkpoint copy made by snapshotStage;
    // comboFlags_ is not.
    runState_.hitsTaken += 1;
    comboFlags_.hurt = true;
}

// The tracker is only read, not reset. Calling this twice for the same combo adds its score twice.
int64_t GameWorld::bankComboScore(const ComboTracker& tracker)
{
    const int64_t score = tracker.scoreWithMultiplier();
    runState_.score += score;
    return score;
}

void GameWorld::addPlayerBonus(const StyleBonusDef& bonus)
{
    if (Player* p = player()) p->addStyleBonus(bonus);
}

ComboTracker* GameWorld::playerComboTracker() const
{
    Player* p = player();
    return p ? &p->comboTracker() : nullptr;
}

void GameWorld::snapshotStage()
{
    // Copies the whole run state, including the script flags that showTutorialInfo sets. The
    // banner shows only when the stage name differs from the last snapshot, so a repeated snapshot
    // in one stage renews the state silently.
    checkpointState_ = runState_;
    const std::string name = currentStage_ ? currentStage_->name : std::string();
    if (name != checkpointStageName_) {
        checkpointStageName_ = name;
        hud_->showCheckpointBanner();
    }
}

// Starts a tip's cycle: shown here, perhaps done through setStatFlag, hidden by hideTips, then
// reset by tickTips after the fade, after which it can be shown again. A call for a tip that is
// still shown or fading changes nothing.
void GameWorld::showTip(int32_t i)
{
    if (!validTip(i, "show")) return;
    TipRecord& tip = tips_[size_t(i)];
    if (!currentSaveData().showTips() || tip.shown) return;
    tip       = TipRecord();
    tip.shown = true;
    Audio::play(sndHudTutorialActivate, vec2Zero);
}

void GameWorld::setStatFlag(int32_t i)
{
    if (!validTip(i, "stat flag")) return;
    TipRecord& tip = tips_[size_t(i)];
    // Only counts while the tip is up, so doing the deed before the tip appears does not mark it
    // done.
    if (tip.shown && !tip.done) tip.done = true;
}

bool GameWorld::isTipDone(int32_t i) const
{
    if (i < 0 || i >= kTipCount) return false;
    // The reset after the fade clears both flags, so a finished tip reads as not done from then
    // on. A script's "wait tutorial" has to be reached before that.
    return tips_[size_t(i)].shown && tips_[size_t(i)].done;
}

bool GameWorld::statFlagRecent(int32_t i) const
{
    if (i < 0 || i >= kTipCount) return false;
    const TipRecord& tip = tips_[size_t(i)];
    return tip.shown && (!tip.hidden || tip.hiddenSteps < kTipFadeSteps);
}

void GameWorld::hideTips()
{
    for (TipRecord& tip : tips_)
        if (tip.shown && !tip.hidden) tip.hidden = true;
}

void GameWorld::tickTips()
{
    for (TipRecord& tip : tips_) {
        if (!tip.shown) continue;
        tip.shownSteps += 1;
        // The short circuit keeps hiddenSteps still until the tip is hidden. On the 30th step
        // after that the whole record is cleared, including done.
        if (tip.hidden && ++tip.hiddenSteps >= kTipFadeSteps) tip = TipRecord();
    }
}

const TipRecord& GameWorld::tip(int32_t i) const
{
    // Static so that the reference returned for a bad index stays valid after the call.
    static const TipRecord kNone;
    return (i >= 0 && i < kTipCount) ? tips_[size_t(i)] : kNone;
}

// ---- music and HUD

MusicState GameWorld::music() const
{
    const Player* player = this->player();
    if (!player) return MusicState();
    MusicState music;
    music.track      = isBossStage() ? kBossTrack : kWorldTracks[worldIndex_];
    music.index      = currentStage_ ? currentStage_->info.musicProgression : 0;
    music.multiplier = player->comboMusicIntensity();
    switch (state()) {
    case kStateInit:
    case kStateLevelIntro: music.intensity = 0.25f; return music;
    case kStateGameOver:
    case kStateGameWin: return MusicState();
    case kStateActive: break;
    }
    const bool last = currentStage_ && currentStage_->info.isLastStage();
    // Once the last stage is cleared or being left, the default state replaces the track before an
    // intensity is worked out.
    if (last && (clearHandled_ || stagePhase_ == kPhaseLeaving)) return MusicState();
    music.intensity = musicIntensity();
    return music;
}

float GameWorld::musicIntensity() const
{
    const bool arena = currentStage_ && currentStage_->info.stageType == kStageArena;
    // Leaving an arena drops the music back to 0.5 like an ordinary stage. Testing arena first
    // also guarantees that currentStage_ is set for the code inside.
    if (arena && stagePhase_ != kPhaseLeaving) {
        if (isBossStage()) {
            // The first boss in the world sets the climb of its phases.
            for (Entity* e : entitiesOfKind(kKindBoss))
                if (const auto* boss = dynamic_cast<const BossEnemy*>(e)) return boss->musicProgression();
            // Reached while no boss is among the entities, for example before it has been added.
            return 0.0f;
        }
        return currentStage_->info.isLastStage() ? 1.0f : 0.75f;
    }
    return 0.5f;
}

void GameWorld::fillHudState(PlayerHudState& hud) const
{
    // The record is reused from step to step, so the flash must be cleared here or it would
    // outlast the fade.
    hud.flash = false;
    hud.score = runState_.score;
    // Without a player its other fields keep the values of the last fill.
    if (const Player* player = this->player()) player->fillHudStatus(hud);
    else hud.hitPoints = 0;

    const bool arena  = currentStage_ && currentStage_->info.stageType == kStageArena;
    // The arrow also needs a following stage zone, so it does not show when there is none. In an
    // arena cleared at 10 s it appears from 13.5 s, elsewhere from 10.5 s.
    hud.showGoArrow = isActive() && stagePhase_ == kPhaseLeaving && nextStageZone() &&
                      clock_ - stageClearTime_ >= (arena ? kExitArrowDelayArena : kExitArrowDelay);

    const float a = introFade();
    if (a > kIntroFadeVisible) {
        hud.flash       = true;
        hud.flashColour = theAssetStore ? theAssetStore->palette().colour("screen_overlay_dark") : kOverlayFallback;
        // Replaces the alpha of the chosen colour, including the fallback's 153, so the fade alone
        // decides the strength: 0.5 gives 127. The fade must stay within 0 to 1 to fit the byte.
        hud.flashColour.a = uint8_t(a * 255.0f);
    }
}

RunFacts GameWorld::runFacts() const
{
    RunFacts facts;
    facts.levelId      = levelData_.name;
    facts.hasPlayer    = getPlayer(*this) != nullptr;
    if (const Player* p = player()) facts.hitChain = p->comboTracker().hitCount;
    facts.bulletsEaten = runState_.bulletsEaten;
    facts.jumps        = runState_.jumps;
    facts.attacks      = runState_.attacks;
    // One entry per recorded stage, in the order of stageFlags.
    for (const ComboFlags& flags : runState_.stageFlags) facts.perfectStages.push_back(isStatFlagClear(flags));
    return facts;
}

bool GameWorld::isInputEnabled() const
{
    if (!isActive()) return false;
    // During the intro phase only a boss stage withholds input; in other stages the player can
    // already act.
    return stagePhase_ != kPhaseIntro || !isBossStage();
}

GameInput GameWorld::sampleInput() const
{
    // Returns blank input without asking the source, so a custom inputSource_ is not called in
    // steps where input is disabled.
    if (!isInputEnabled()) return GameInput();
    return inputSource_ ? inputSource_() : pollGameInput();
}
