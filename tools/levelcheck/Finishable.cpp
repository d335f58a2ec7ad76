#include "tools/levelcheck/Finishable.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Files.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/level/LevelList.h"
#include "game/player/AbilityPickup.h"
#include "game/player/Player.h"
#include "game/world/EntityKind.h"
#include "game/world/TutorialAbility.h"
#include "game/world/Zone.h"
#include "tools/levelcheck/Reach.h"
#include "tools/levelcheck/ScrollCheck.h"
#include "tools/levelcheck/WaitGraph.h"

namespace levelcheck {

namespace {

// The enemy kinds whose shots a dash eats (ordinary enemy bullets, not
// flames); turrets shoot them too.
const std::set<std::string> kShooterKinds = {"blaster", "blaster_drone", "boss",      "pokey",
                                             "smasher", "tank",          "turrethead"};

std::string units(float v) { return std::to_string(int(std::lround(v))); }

// The abilities a player has on reaching the level in the campaign: those
// whose pickups lie in the levels before it (read from the data folder's
// levels once), and the level's own.
std::set<std::string> abilitiesFor(const LevelData& level)
{
    static std::map<std::string, std::set<std::string>> before; // level id -> abilities picked up before it
    if (before.empty()) {
        std::set<std::string> taken;
        for (const std::string& id : levelIdsInPlayOrder()) {
            before[id]             = taken;
            const std::string path = dataPath() + "/levels/" + id + ".xml";
            if (!fileExists(path)) continue;
            for (const PropertyMap& entity : readLevelFile(path).entities)
                if (entity.getString("type", "") == "ability_pickup") taken.insert(entity.getString("ability", ""));
        }
    }
    std::set<std::string> abilities;
    if (const auto it = before.find(level.name); it != before.end()) abilities = it->second;
    for (const PropertyMap& entity : level.entities)
        if (entity.getString("type", "") == "ability_pickup") abilities.insert(entity.getString("ability", ""));
    return abilities;
}

// Where a run begins: the first stage's spawn, or a retry's.
struct Origin {
    const StageZone* stage = nullptr;
    const Entity*    spawn = nullptr;
    std::string      retry; // the checkpoint's name for a retry, empty for the start
};

class Finisher {
public:
    Finisher(const LevelData& level, const GameWorld& world)
        : level_(level), world_(world), moves_(playerMoves(abilitiesFor(level))), grid_(world, moves_),
          graph_(level, world)
    {
    }

    std::vector<Finding> run()
    {
        for (const Finding& f : graph_.cycles()) findings_.push_back(f);
        for (const Finding& f : checkScrollZones(level_.name, world_)) findings_.push_back(f);
        for (Solid* solid : solidsOfKind(world_, kSolidStageZone)) {
            const auto* stage = static_cast<const StageZone*>(solid);
            if (isScrolling(*stage)) scroll_[stage] = scrollReach(world_, *stage);
        }
        const StageZone* first = stageNamed(level_.properties.getString("firstStage", ""));
        if (!first) return findings_;
        std::vector<Origin> origins{{first, world_.playerSpawnIn(first), ""}};
        for (const Entity* checkpoint : world_.entitiesOfKind(kKindCheckpoint)) {
            const StageZone* stage = world_.stageZoneAt(checkpoint);
            checkCheckpointFloor(*checkpoint, stage);
            const bool known = std::any_of(origins.begin(), origins.end(), [&](const Origin& o) { return o.stage == stage; });
            if (stage && !known && world_.playerSpawnIn(stage))
                origins.push_back({stage, world_.playerSpawnIn(stage), checkpoint->name});
        }
        for (const Origin& origin : origins) {
            Vec2 rest;
            if (origin.spawn && spawnLands(origin, rest)) walk(origin, rest);
        }
        checkCameraZones();
        checkCheckpointsReached();
        return findings_;
    }

private:
    StageZone* stageNamed(const std::string& name) const
    {
        Solid* solid = findSolid(world_, name);
        return solid && solid->typeId() == kSolidStageZone ? static_cast<StageZone*>(solid) : nullptr;
    }

    // A finding, once for its key (a need failing from the start is not said
    // again for the retries).
    void report(const std::string& key, const std::string& where, const std::string& message)
    {
        if (reported_.insert(key).second) findings_.push_back({level_.name, where, message});
    }

    std::string lineWhere(size_t line) const { return "script line " + std::to_string(level_.script[line].sourceLine); }

    static std::string fromWhere(const Origin& origin)
    {
        return origin.retry.empty() ? std::string()
                                    : " after a retry from checkpoint \"" + origin.retry + "\" (at spawn \"" +
                                          origin.spawn->name + "\")";
    }

    // The stage as the player is held in it while it is fought: its rect
    // with the headroom above, or the scroll's furthest view.
    Rect fightBounds(const StageZone& stage) const
    {
        Rect b(stage.rect().x, stage.rect().y - kBoundsHeadroom, stage.rect().w, stage.rect().h + kBoundsHeadroom);
        if (const auto it = scroll_.find(&stage); it != scroll_.end()) b.w = it->second.playerRight() - b.x;
        return b;
    }

    // The stage once clear: the exit opens past its right edge unless the
    // next stage overlaps.
    Rect leaveBounds(const StageZone& stage, const StageZone& next) const
    {
        Rect b(stage.rect().x, stage.rect().y - kBoundsHeadroom, stage.rect().w, stage.rect().h + kBoundsHeadroom);
        if (!GameWorld::stagesOverlap(stage.rect(), next.rect())) b.w = GameWorld::stageWithExit(stage.rect()).w;
        return b;
    }

    // The one blocking solid without which the flood from feet would meet
    // `reaches`; null when none alone does. Floors the player stands on are
    // not asked (without one the player would only fall below it).
    template <typename Reaches>
    const Solid* blame(const std::vector<Vec2>& feet, const Rect& bounds, const Rect& stage, const Reached& reached,
                       Reaches reaches) const
    {
        for (const Solid* solid : grid_.blockers()) {
            if (!solid->rect().intersects(stage) || grid_.standsOn(reached, solid)) continue;
            const ReachGrid without(world_, moves_, solid);
            if (reaches(without, without.flood(feet, bounds))) return solid;
        }
        return nullptr;
    }

    // Why a place is out of reach, as the end of a finding.
    std::string cause(const StageZone& stage, const Rect& place, const Reached& reached, const Solid* blocker) const
    {
        if (blocker)
            return "solid \"" + blocker->name + "\" stands in the way (without it the player gets there); make a way "
                   "past it or move it";
        const Rect bounds = fightBounds(stage);
        if (const auto it = scroll_.find(&stage); it != scroll_.end() && it->second.holder &&
                                                  place.x >= bounds.right() - kPlayerWidth)
            return "the no-scroll zone \"" + it->second.holder->name + "\" holds the scroll, which keeps the player "
                   "left of " + units(bounds.right()) + "; mend that zone";
        if (!place.intersects(bounds))
            return "it lies outside the stage, where the player is kept until the stage is clear; move it into the stage";
        switch (grid_.sideOf(reached, place)) {
        case ReachGrid::Side::Below:
            return "it lies below the ground the player stands on there: the player's box would have to go into it; "
                   "raise it onto the floor";
        case ReachGrid::Side::Above: {
            const bool pads = !solidsOfKind(world_, kSolidJumppad).empty() || !solidsOfKind(world_, kSolidDashpad).empty();
            return "it lies above every jump from where the player can stand (the feet rise at most " +
                   units(moves_.rise) + " units" +
                   (pads ? ", " + units(moves_.rise + moves_.padRise) + " from a pad" : std::string()) +
                   "); lower it or give the player a way up";
        }
        case ReachGrid::Side::Apart: break;
        }
        return "no way leads there from where the player can stand; open one or move it";
    }

    // ---- spawns and checkpoints

    // Where the player set down at the spawn comes to stand; false when it
    // falls out of the stage. A spawn sunk into a solid, which lets the
    // player fall through, is said either way.
    bool spawnLands(const Origin& origin, Vec2& rest)
    {
        const Entity&     spawn = *origin.spawn;
        const Vec2        feet(spawn.position.x, spawn.position.y + kPlayerHeight / 2.0f);
        const Rect        bounds = fightBounds(*origin.stage);
        const std::string lost   = origin.retry.empty()
                                       ? std::string("the level cannot be played")
                                       : "every retry from checkpoint \"" + origin.retry + "\" in stage \"" +
                                           origin.stage->name + "\" is lost";
        const Solid* floor = grid_.landing(feet, bounds, rest);
        // The first stage's spawn over no floor is said by the checker's spawn check.
        const bool said = origin.retry.empty() &&
                          !raycastSolids(world_, spawn.position, {spawn.position.x, origin.stage->rect().bottom()},
                                         kDefaultSolidMask).hit;
        float depth = 0.0f;
        if (const Solid* solid = grid_.sunkInto(feet, depth); solid && !said) {
            // A floor sunk into (its top less than two boxes above the feet) takes the spawn on it.
            const bool onIt = solid->rect().y > feet.y - 2.0f * kPlayerHeight;
            report("spawn " + spawn.name, "entity " + spawn.name,
                   "the player's box at this spawn lies " + units(depth) + " units inside solid \"" + solid->name +
                       "\", which does not hold it: the player falls through it " +
                       (floor ? "onto \"" + floor->name + "\"" : "and out of the stage: " + lost) + "; " +
                       (onIt ? "set the spawn on it (y " + units(solid->rect().y - kPlayerHeight / 2.0f) + ")"
                             : std::string("move the spawn out of it, over a floor")));
        } else if (!floor && !said) {
            report("spawn " + spawn.name, "entity " + spawn.name,
                   "the spawn stands above no floor in stage \"" + origin.stage->name + "\": the player falls out and " +
                       lost + "; set it over the floor");
        }
        return floor != nullptr;
    }

    // A checkpoint falls at the level start onto what lies below it; with
    // nothing there it falls out of its stage and is never reached.
    void checkCheckpointFloor(const Entity& checkpoint, const StageZone* stage)
    {
        if (!stage) return; // said by the checker's checkpoint check
        const Rect     box = checkpoint.collisionBox();
        const float    x   = box.centre().x;
        const SolidHit hit = raycastSolids(world_, {x, box.y}, {x, stage->rect().bottom()}, kDefaultSolidMask);
        if (!hit.hit)
            report("checkpoint floor " + checkpoint.name, "entity " + checkpoint.name,
                   "the checkpoint stands above no floor: it falls out of stage \"" + stage->name +
                       "\" at the level start and is never reached; set it on the floor");
    }

    void checkCheckpointsReached()
    {
        for (const Entity* checkpoint : world_.entitiesOfKind(kKindCheckpoint)) {
            const StageZone* stage = world_.stageZoneAt(checkpoint);
            const auto       it    = fought_.find(stage);
            if (!stage || it == fought_.end() || reported_.count("checkpoint floor " + checkpoint->name)) continue;
            const Rect box = checkpoint->collisionBox();
            const Rect column(box.x, stage->rect().y - kBoundsHeadroom, box.w, box.bottom() - stage->rect().y + kBoundsHeadroom);
            if (!grid_.touches(it->second, column))
                report("checkpoint " + checkpoint->name, "entity " + checkpoint->name,
                       "no player reaches the checkpoint in stage \"" + stage->name + "\": it never marks progress; " +
                           cause(*stage, column, it->second, nullptr));
        }
    }

    // ---- the stages in turn

    // One flood a stage, with its exit open when it has a way on: what the
    // waits need must lie where the player is held while fighting (a way
    // round through the exit is left in: the reach only grows by it).
    void walk(const Origin& origin, Vec2 start)
    {
        std::vector<Vec2>          feet{start};
        std::set<const StageZone*> seen;
        for (const StageZone* stage = origin.stage; stage && seen.insert(stage).second;) {
            const StageZone* next    = stage->info.nextStage.empty() ? nullptr : stageNamed(stage->info.nextStage);
            const auto       scroll  = scroll_.find(stage);
            const bool       clears  = scroll == scroll_.end() || !scroll->second.holder;
            // A missing next stage, a loop or one out of the geometry's reach is said by the stage-chain check.
            const bool       goesOn  = next && !seen.count(next) && clears && entryFits(*stage, *next);
            const Rect       bounds  = fightBounds(*stage);
            const Rect       area    = goesOn ? leaveBounds(*stage, *next) : bounds;
            const Reached    all     = grid_.flood(feet, area);
            const Reached    reached = grid_.within(all, bounds);
            if (origin.retry.empty()) fought_[stage] = reached;
            checkWaits(*stage, reached, feet, bounds, origin);
            if (!goesOn) return;
            const bool              overlap = GameWorld::stagesOverlap(stage->rect(), next->rect());
            const float             minX    = overlap ? next->rect().x : -1e9f;
            const std::vector<Vec2> entries = grid_.entries(all, next->rect(), minX);
            if (entries.empty()) {
                const Solid* blocker = blame(feet, area, stage->rect(), all, [&](const ReachGrid& g, const Reached& r) {
                    return !g.entries(r, next->rect(), minX).empty();
                });
                report("enter " + stage->name, "solid " + stage->name,
                       "no player gets into the next stage \"" + next->name + "\"" + fromWhere(origin) +
                           ": the player's whole box must come inside it" + (overlap ? " past its left edge" : "") +
                           ", and no place the player reaches from this stage, its exit open, is in it: " +
                           cause(*stage, next->rect(), all, blocker));
                return;
            }
            feet  = entries;
            stage = next;
            // A retry's run joins the start's from the next stage on.
            if (!origin.retry.empty()) return;
        }
    }

    // The geometry alone lets the box into the next stage (else the
    // stage-chain check has said so).
    static bool entryFits(const StageZone& stage, const StageZone& next)
    {
        if (GameWorld::stagesOverlap(stage.rect(), next.rect())) return true;
        const Rect reach = GameWorld::stageWithExit(stage.rect());
        const Rect to    = next.rect();
        return std::min(reach.right(), to.right()) - std::max(reach.x, to.x) >= kPlayerWidth &&
               std::min(reach.bottom(), to.bottom()) - std::max(reach.y, to.y) >= kPlayerHeight;
    }

    // What the waits of the stage's blocks need, in the stage as reached.
    void checkWaits(const StageZone& stage, const Reached& reached, const std::vector<Vec2>& feet, const Rect& bounds,
                    const Origin& origin)
    {
        for (const ScriptBlock* block : graph_.blocksIn(stage.name)) {
            for (size_t j = block->header + 1; j <= block->last; ++j) {
                const ScriptLine& line = level_.script[j];
                if (line.text(0) != "wait") continue;
                const std::string condition = line.text(1);
                if (condition == "player_enter") checkEnter(stage, reached, feet, bounds, origin, j);
                else if (condition == "ability_pickup") checkPickup(stage, reached, feet, bounds, origin, j);
                else if (condition == "tutorial") checkTip(stage, reached, j);
            }
        }
    }

    void checkEnter(const StageZone& stage, const Reached& reached, const std::vector<Vec2>& feet, const Rect& bounds,
                    const Origin& origin, size_t j)
    {
        const ScriptLine&        line = level_.script[j];
        std::vector<std::string> names;
        if (line.isList(2))
            for (int32_t k = 0; k < line.listAt(2).size(); ++k) names.push_back(line.listAt(2).text(k));
        else names.push_back(line.text(2));
        std::vector<const Solid*> zones;
        for (const std::string& name : names) {
            const Solid* zone = findSolid(world_, name);
            if (!zone) return; // said by the checker's wait check
            if (grid_.touches(reached, zone->rect())) return;
            zones.push_back(zone);
        }
        const Solid* blocker = blame(feet, bounds, stage.rect(), reached, [&](const ReachGrid& g, const Reached& r) {
            return g.touches(r, zones.front()->rect());
        });
        report("wait " + std::to_string(j), lineWhere(j),
               "\"wait player_enter " + (names.size() == 1 ? names.front() : "[ ... ]") + "\": no player reaches \"" +
                   zones.front()->name + "\" in stage \"" + stage.name + "\"" + fromWhere(origin) +
                   ", so the block holds for good and the stage never clears: " +
                   cause(stage, zones.front()->rect(), reached, blocker));
    }

    // The stage's ability pickup (the one inside the stage) must be taken. In
    // a scrolling stage the wait asks only of a pickup inside the scroll
    // window when it is reached, which the checker leaves alone.
    void checkPickup(const StageZone& stage, const Reached& reached, const std::vector<Vec2>& feet, const Rect& bounds,
                     const Origin& origin, size_t j)
    {
        if (isScrolling(stage)) return;
        for (const Entity* pickup : world_.entitiesOfKind(kKindAbilityPickup)) {
            if (!stage.rect().containsRect(pickup->collisionBox())) continue;
            const Rect touch = Rect::centredSquare(pickup->position, AbilityPickup::kTouchSquare);
            if (grid_.touches(reached, touch)) continue;
            const Solid* blocker = blame(feet, bounds, stage.rect(), reached,
                                         [&](const ReachGrid& g, const Reached& r) { return g.touches(r, touch); });
            report("pickup " + pickup->name, "entity " + pickup->name,
                   "no player reaches the ability pickup in stage \"" + stage.name + "\"" + fromWhere(origin) +
                       ", which \"wait ability_pickup\" (" + lineWhere(j) +
                       ") waits for: the stage holds for good; " + cause(stage, touch, reached, blocker));
        }
    }

    // A tip's action needs its stage to hold what it is done on.
    void checkTip(const StageZone& stage, const Reached& reached, size_t j)
    {
        const std::string tip  = level_.script[j].text(2);
        const int32_t     id   = isAbilityName(tip) ? abilityIdFromName(tip) : -1;
        std::string       lacks;
        if (id == kTutorialFallThru && !grid_.dropsThrough(reached, stage.rect()))
            lacks = "a one-way platform that the player reaches with room to drop below it";
        else if (id == kTutorialDashEnemies && !stageHas(stage, [](const std::string&) { return true; }, false))
            lacks = "an enemy to dash through (no add line of its blocks brings one and none stands in it)";
        else if (id == kTutorialDashBulletEater &&
                 !stageHas(stage, [](const std::string& kind) { return kShooterKinds.count(kind) > 0; }, true))
            lacks = "an enemy shot to eat with a dash (no shooting enemy comes and no turret stands in it)";
        if (lacks.empty()) return;
        report("tip " + std::to_string(j), lineWhere(j),
               "\"wait tutorial " + tip + "\": stage \"" + stage.name + "\" lacks " + lacks +
                   ", so the tip is never done and the stage holds for good while tips are on; give the stage what "
                   "the tip needs, or wait on something else");
    }

    // An enemy of a kind the test takes comes into the stage: added by one
    // of its blocks, or standing in it (turrets count when `turrets`).
    template <typename KindTest>
    bool stageHas(const StageZone& stage, KindTest takes, bool turrets) const
    {
        for (const ScriptBlock* block : graph_.blocksIn(stage.name))
            for (const std::string& kind : block->kinds)
                if ((entityKindFromName(kind) & kCategoryEnemy) != 0 && takes(kind)) return true;
        for (Entity* e : world_.entitiesOfKind(kCategoryObject | kCategoryEnemy)) {
            if (!stage.rect().intersects(e->collisionBox())) continue;
            if (e->isOfKind(kCategoryEnemy) && takes(entityKindName(e->typeId()))) return true;
            if (turrets && (e->isOfKind(kKindTurret) || e->isOfKind(kKindHomingTurret))) return true;
        }
        return false;
    }

    // ---- the camera zones

    void checkCameraZones()
    {
        for (Solid* zone : solidsOfKind(world_, kSolidCameraZone)) {
            bool inStage = false, reached = false;
            const Rect inner = zone->rect().inflated(-2.0f);
            for (const auto& [stage, cells] : fought_) {
                if (!stage->rect().containsRect(inner) && !GameWorld::stageWithExit(stage->rect()).containsRect(inner))
                    continue;
                inStage = true;
                reached = reached || grid_.touches(cells, zone->rect());
            }
            if (inStage && !reached)
                report("camera " + zone->name, "solid " + zone->name,
                       "no player reaches the camera zone, which acts only while the player's box is in it: it never "
                       "acts; move it where the player goes");
        }
    }

    const LevelData&                          level_;
    const GameWorld&                          world_;
    Moves                                     moves_;
    ReachGrid                                 grid_;
    WaitGraph                                 graph_;
    std::map<const StageZone*, ScrollReach>   scroll_;
    std::map<const StageZone*, Reached>       fought_; // each stage's reach from the start
    std::set<std::string>                     reported_;
    std::vector<Finding>                      findings_;
};

} // namespace

std::vector<Finding> checkFinishable(const LevelData& level, const GameWorld& world) { return Finisher(level, world).run(); }

} // namespace levelcheck
