// levelcheck --play: the autopilot plays each start of a level (see LevelPlay.h).

#include "tools/levelcheck/LevelPlay.h"

#include <cmath>
#include <set>

#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/world/Entity.h"
#include "game/world/EntityKind.h"
#include "game/world/Zone.h"
#include "tools/autopilot/Playthrough.h"

namespace levelcheck {

using autopilot::placeText;

namespace {

constexpr float kNearSpawn = 100.0f; // a try that ends this near its spawn never got away from it (units)

// Puts "; " between parts by testing whether the text is still empty, so an empty list gives an
// empty string and nothing trails the last part.
std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

// The level's stages along "nextStage" from the first, each once.
std::vector<const StageZone*> stageChain(const GameWorld& world, const std::string& first)
{
    std::vector<const StageZone*> chain;
    std::set<std::string>         seen;
    const Solid*                  solid = findSolid(world, first);
    // The kind is tested before the cast below, which does no check of its own. The insert fails
    // for a name already walked, so a chain that loops back ends: A to B to A gives A, B.
    while (solid && solid->typeId() == kSolidStageZone && seen.insert(solid->name).second) {
        const auto* stage = static_cast<const StageZone*>(solid);
        chain.push_back(stage);
        solid = stage->info.nextStage.empty() ? nullptr : findSolid(world, stage->info.nextStage);
    }
    return chain;
}

// Whether the player's last place lies below its stage: it fell out.
bool fellOut(const autopilot::Standstill& stop) { return stop.hasPlace && stop.place.y > stop.stageRect.bottom(); }

// What an author might change, from how the play ended and what held it.
std::string whatToChange(const autopilot::Standstill& stop, bool nearSpawn)
{
    using autopilot::TryEnd;
    // The order of these tests matters. Without a place neither the fall nor the distance from the
    // spawn means anything, so that case goes first, and a fall is told apart before the general
    // advice for a lost life.
    if (!stop.hasPlace) return "see that a \"player_spawn\" lies inside the stage";
    if (stop.how == TryEnd::Lost && fellOut(stop))
        return "see that the ground there holds a player (one placed inside a solid, as by a spawn in the ground, "
               "falls through it)";
    if (stop.how == TryEnd::Lost)
        return nearSpawn ? "the player never got away from its spawn: see that the spawn stands it on open ground, "
                           "clear of hazards"
                         : "see what hurts the player there, and whether a player can get past it";
    if (stop.how == TryEnd::OutOfSteps) return "see whether the stage chain leads on to a last stage";
    // Only the first hold picks the advice, though the finding lists them all. With no holds the
    // string is empty, matches none of the searches below and gets the general advice at the end.
    const std::string& first = stop.holds.empty() ? std::string() : stop.holds.front();
    // These searches depend on the wording of the autopilot's hold texts. If that wording changes,
    // nothing fails to build, but the advice falls back to the general line.
    if (first.find("player_enter") != std::string::npos)
        return "see that a player can get from there into the zone the script waits for";
    if (first.find("ability_pickup") != std::string::npos)
        return "see that a player can get from there to the ability pickup the script waits for";
    if (first.find("next stage") != std::string::npos)
        return "see that a player can get from there into the next stage";
    if (first.find("enemies left") != std::string::npos || first.find("enemy left") != std::string::npos)
        return "see that a player can reach the enemies left";
    return "see what keeps the stage's waits from passing";
}

} // namespace

// The first start is the default one, with empty names, and stands for the level's own start.
// After it comes at most one retry per later stage of the chain, in chain order. With stages A, B,
// C and checkpoints in A and C, the result is the default start and C.
std::vector<PlayStart> playStarts(const LevelData& level)
{
    std::vector<PlayStart> starts = {PlayStart()};
    const GameWorld        world(level, RunState(), false, nullptr);
    const std::string      first = level.properties.getString("firstStage", "");
    const std::vector<Entity*> checkpoints = world.entitiesOfKind(kKindCheckpoint);
    for (const StageZone* stage : stageChain(world, first)) {
        if (stage->name == first) continue;
        for (const Entity* checkpoint : checkpoints) {
            if (world.stageZoneAt(checkpoint) != stage) continue;
            starts.push_back({stage->name, checkpoint->name});
            // A second checkpoint in the same stage would add a start with the same stage name,
            // and the stage name is all that the play takes from it.
            break;
        }
    }
    return starts;
}

// Gives at most one finding per start, and none for a start that is won.
std::vector<Finding> playLevel(const LevelData& level, int32_t stageBudget)
{
    std::vector<Finding>  findings;
    std::set<std::string> said; // the same standstill reached from two starts is told once
    const GameWorld       layout(level, RunState(), false, nullptr);
    const int32_t         stages = int32_t(solidsOfKind(layout, kSolidStageZone).size());
    for (const PlayStart& start : playStarts(level)) {
        autopilot::PlayOptions options;
        options.stageBudget    = stageBudget;
        // The count takes in every stage zone of the level, on the chain or not, plus one spare
        // share: a budget of 1000 with 3 stages allows 4000 steps. The product is 32-bit, so the
        // budget must leave room for it.
        options.maxStepsPerTry = stageBudget * (stages + 1);
        std::string from       = "from the level's start";
        // Points into the layout world, not the world being played, and can be null, hence the
        // tests before each use.
        const Entity* spawn    = layout.playerSpawnIn(findSolid(layout, level.properties.getString("firstStage", "")));
        if (!start.stage.empty()) {
            // As the game builds a retry after a life lost past the checkpoint.
            options.start.stageName    = start.stage;
            options.start.firstAttempt = false;
            options.start.lives        = kStartingLives - 1;
            options.start.continues    = 1;
            spawn = layout.playerSpawnIn(findSolid(layout, start.stage));
            from  = "from the retry at checkpoint \"" + start.checkpoint + "\"";
            if (spawn) from += " (spawn \"" + spawn->name + "\" at " + placeText(spawn->position) + ")";
        }
        const autopilot::Playthrough run = autopilot::playLevel(level, options);
        if (run.won || run.stops.empty()) continue;
        // The last standstill speaks for the whole run; earlier ones only enter the count of lost
        // lives.
        const autopilot::Standstill& stop = run.stops.back();
        // The key leaves out the place, so two starts held in one stage by the same waits count as
        // one even if they stop at different spots. The finding kept names the earlier start.
        if (!said.insert(stop.stage + char(stop.how) + joined(stop.holds)).second) continue;
        // Measured from the spawn of this start, even when the player stopped in a later stage.
        // The limit itself is not near: an offset of 60 by 80 is exactly 100 units and gives
        // false.
        const bool nearSpawn = spawn && stop.hasPlace &&
                               std::hypot(stop.place.x - spawn->position.x, stop.place.y - spawn->position.y) < kNearSpawn;
        std::string message = from;
        switch (stop.how) {
        case autopilot::TryEnd::Lost: {
            int32_t here = 0;
            // Counts the stops in the final stage against all attempts, so 3 such stops in 5
            // attempts read "3 of 5 in this stage".
            for (const autopilot::Standstill& s : run.stops) here += s.stage == stop.stage ? 1 : 0;
            message += ", every life was lost (" + std::to_string(here) + " of " + std::to_string(run.attempts) +
                       " in this stage)" + (stop.hasPlace ? ", the last" : ": no player was ever placed");
            break;
        }
        case autopilot::TryEnd::Held:
            message += ", the autopilot was held in this stage for " + std::to_string(stop.stageSteps) + " steps";
            break;
        case autopilot::TryEnd::OutOfSteps:
            message += ", the autopilot ran out of " + std::to_string(options.maxStepsPerTry) + " steps";
            break;
        }
        // Completes the phrase begun in the switch, as in "the last at" a place, so the order of
        // these appends is the order of the sentence.
        if (stop.hasPlace) message += " at " + placeText(stop.place);
        if (fellOut(stop)) message += ", below the stage's bottom (" + std::to_string(int(stop.stageRect.bottom())) + ")";
        if (!stop.holds.empty()) message += ", waiting on " + joined(stop.holds);
        message += "; it " + stop.sight + ": " + whatToChange(stop, nearSpawn);
        findings.push_back({level.name, "stage " + stop.stage, message});
    }
    return findings;
}

} // namespace levelcheck
