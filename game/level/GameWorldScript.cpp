// GameWorld: the level script's interpreter and the waves' step.
//
// The script is cut into blocks ("script NAME" ... "end"). A running block is
// a ScriptRunner: each step it carries out its lines one after another until
// a "wait" holds it or the block ends. Of the exclusive runners (the stage's
// own blocks) only the first in start order runs in a step, so a stage's
// "_init" block finishes before its main block starts. Runners started during
// a pass ("run") are reached in the same pass. Every runner owns the wave its
// "add" lines fill; the waves then spawn on their own (WaveState).
//
// Watch for: a block that "run"s itself starts runners without end in one
// step; the number of starts per pass is capped and the rest are refused.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/level/GameWorld.h"
#include "game/level/WaveState.h"
#include "game/player/AbilityPickup.h"
#include "game/save/SaveData.h"
#include "game/world/LevelHost.h"
#include "game/world/TutorialAbility.h"

namespace {

constexpr int32_t kMaxStartsPerPass = 64; // runners one pass of the script may start
constexpr float   kStepsPerSecond   = 60.0f;
constexpr int32_t kTimeWithSteps    = 4; // items of "wait time s f"

} // namespace

// ---- runners

void GameWorld::startScript(const std::string& name, const std::string& prefix, bool exclusive)
{
    const int32_t index = findScriptBlock(name);
    if (index < 0) {
        // Starting at line 0 would replay the first block (and a "run" of
        // the name inside it would start runners without end).
        logError("Level %s: no script block \"%s\" to start", levelData_.name.c_str(), name.c_str());
        return;
    }
    if (startsThisPass_ >= kMaxStartsPerPass) {
        if (startsThisPass_++ == kMaxStartsPerPass)
            logError("Level %s: more than %d script blocks started in one step (\"%s\" runs lead back to "
                     "themselves?): the rest are not started",
                     levelData_.name.c_str(), kMaxStartsPerPass, name.c_str());
        return;
    }
    ++startsThisPass_;
    waves_.push_back(std::make_unique<WaveState>(this, prefix + "wave", int32_t(waves_.size())));
    scriptRunners_.push_back({name, prefix, exclusive, index + 1, 0.0f});
}

int32_t GameWorld::findScriptBlock(const std::string& name) const
{
    for (size_t i = 0; i < scriptBlocks_.size(); ++i) {
        const ScriptLine& line = scriptBlocks_[i];
        if (line.text(0) == "script" && line.text(1) == name) return int32_t(i);
    }
    return -1;
}

bool GameWorld::isScriptRunning(const std::string& name) const
{
    for (const ScriptRunner& runner : scriptRunners_)
        if (runner.name == name) return true;
    return false;
}

WaveState* GameWorld::waveNamed(const std::string& name) const
{
    for (const auto& wave : waves_)
        if (wave->name() == name) return wave.get();
    return nullptr;
}

WaveState* GameWorld::runnerWave(const ScriptRunner& runner) const { return waveNamed(runner.prefix + "wave"); }

void GameWorld::updateScripts(float dt)
{
    startsThisPass_   = 0;
    bool ranExclusive = false;
    // By index: runners started during the pass are appended and run in it.
    for (size_t i = 0; i < scriptRunners_.size();) {
        if (scriptRunners_[i].exclusive) {
            if (ranExclusive) {
                ++i;
                continue;
            }
            ranExclusive = true;
        }
        ScriptRunner copy = scriptRunners_[i];
        if (runScript(copy, dt)) {
            scriptRunners_[i].line  = copy.line;
            scriptRunners_[i].timer = copy.timer;
            ++i;
        } else {
            scriptRunners_.erase(scriptRunners_.begin() + std::ptrdiff_t(i));
        }
    }
}

bool GameWorld::runScript(ScriptRunner& runner, float dt)
{
    for (;;) {
        if (runner.line < 0 || runner.line >= int32_t(scriptBlocks_.size())) return false;
        // The script never changes while the level runs (commands grow only
        // the runner and wave lists), so the reference stays good.
        const ScriptLine& line = scriptBlocks_[size_t(runner.line)];
        runner.timer += dt;
        const std::string command = line.text(0);

        if (command == "end") return false;
        if (command == "wait") {
            if (waitHolds(runner, line)) return true;
        } else if (command == "begin_rnd") {
            runner.line = addRandomBlock(runner, runner.line);
            runner.timer = 0.0f;
            continue;
        } else {
            runCommand(runner, line);
        }
        runner.line += 1;
        runner.timer = 0.0f;
    }
}

// Every command but "end", "wait" and "begin_rnd"; each completes.
void GameWorld::runCommand(const ScriptRunner& runner, const ScriptLine& line)
{
    const std::string command = line.text(0);
    if (command == "run") {
        startScript(line.text(1), line.text(1) + "_", false);
    } else if (command == "max_weight") {
        setMaxWeight(float(line.intAt(1)));
    } else if (command == "min_weight") {
        if (WaveState* wave = runnerWave(runner)) wave->minWeight = float(line.intAt(1));
    } else if (command == "speed") {
        if (WaveState* wave = runnerWave(runner)) wave->speed = speedFromName(line.text(1));
    } else if (command == "add" || command == "add_group" || command == "add_set" || command == "add_pattern") {
        if (WaveState* wave = runnerWave(runner)) wave->addGroup(parseWaveGroup(line, this));
    } else if (command == "tutorial_show") {
        showTip(abilityIdFromName(line.text(1)));
    } else if (command == "tutorial_hide") {
        hideTips();
    } else if (command == "tutorial_info") {
        showTutorialInfo(line.text(1));
    }
    // "trigger" would set the value of the named entity's script-trigger
    // component; no entity kind carries one, so it has nothing to act on.
    // "script" (a following block's header) and unknown words do nothing.
}

bool GameWorld::waitHolds(const ScriptRunner& runner, const ScriptLine& line)
{
    const std::string condition = line.text(1);
    if (condition == "time") {
        const float steps = line.size() == kTimeWithSteps ? float(line.intAt(3)) : 0.0f;
        return float(line.intAt(2)) + steps / kStepsPerSecond > runner.timer;
    }
    if (condition == "wave") {
        WaveState* wave = runnerWave(runner);
        if (!wave) return false;
        wave->setTargetPercent(line.intAt(2));
        return !wave->targetReached();
    }
    if (condition == "freeze_frame") return pauseFrames_ > 0;
    if (condition == "no_enemies") {
        for (Entity* e : entities_.items())
            if (e->isOfKind(kCategoryEnemy)) return true;
        return false;
    }
    if (condition == "player_enter") {
        const Entity* player = getPlayer(*this);
        if (!player) return true;
        const Rect box = player->collisionBox();
        auto touches = [&](const std::string& name) {
            const Solid* solid = findSolid(*this, name);
            return solid && box.intersects(solid->rect());
        };
        if (line.isList(2)) {
            const ScriptLine& names = line.listAt(2);
            for (int32_t i = 0; i < names.size(); ++i)
                if (touches(names.text(i))) return false;
            return true;
        }
        return !touches(line.text(2));
    }
    if (condition == "script") return isScriptRunning(line.text(2));
    if (condition == "tutorial") {
        // With tips switched off the tip never shows, so it could never be
        // done: the wait passes at once instead of holding the stage for ever.
        if (!currentSaveData().showTips()) return false;
        return !isTipDone(abilityIdFromName(line.text(2)));
    }
    if (condition == "ability_pickup") {
        const auto* pickup = static_cast<const AbilityPickup*>(stageAbilityPickup());
        return pickup && pickup->isActive();
    }
    // No such condition: the runner stays on the line for good (and keeps the
    // stage open). Said once per line.
    if (unknownWaitsLogged_.insert(runner.line).second)
        logError("Level %s: script line %d: \"wait %s\" is no wait condition, the block stops here",
                 levelData_.name.c_str(), line.sourceLine, condition.c_str());
    return true;
}

// The lines after "begin_rnd" up to "end_rnd" go into the runner's wave in a
// random order, a line repeated r times as r single groups. Returns the index
// of the line after "end_rnd" (or the script's end).
int32_t GameWorld::addRandomBlock(const ScriptRunner& runner, int32_t beginLine)
{
    std::vector<std::unique_ptr<WaveGroup>> pool;
    int32_t                                 i = beginLine + 1;
    for (; i < int32_t(scriptBlocks_.size()); ++i) {
        const ScriptLine& line = scriptBlocks_[size_t(i)];
        if (line.text(0) == "end_rnd") {
            ++i;
            break;
        }
        std::unique_ptr<WaveGroup> group = parseWaveGroup(line, this);
        if (!group) continue;
        const int32_t repeat = group->repeat;
        group->setSingle();
        pool.push_back(std::move(group));
        for (int32_t copy = 1; copy < repeat; ++copy) {
            std::unique_ptr<WaveGroup> again = parseWaveGroup(line, this);
            again->setSingle();
            pool.push_back(std::move(again));
        }
    }
    WaveState* wave = runnerWave(runner);
    while (!pool.empty()) {
        const size_t k = size_t(randomRaw()) % pool.size();
        if (wave) wave->addGroup(std::move(pool[k]));
        pool.erase(pool.begin() + std::ptrdiff_t(k));
    }
    return i;
}

// A tutorial view shows when the player has never seen it, and again whenever
// the script meets it later in the same run (retries keep the flags).
void GameWorld::showTutorialInfo(const std::string& viewName)
{
    const auto shown = runState_.scriptFlags.find(viewName); // an absent name counts as 0
    if ((shown == runState_.scriptFlags.end() || shown->second != 1) && currentSaveData().hasSeenTutorialView(viewName))
        return;
    runState_.scriptFlags[viewName] = 1;
    LevelHost* host = levelHost();
    if (!host || !host->openTutorialInfo(this, viewName)) {
        logError("Level %s: tutorial view \"%s\" not shown, no application is running", levelData_.name.c_str(),
                 viewName.c_str());
    }
}

Entity* GameWorld::stageAbilityPickup() const
{
    for (Entity* e : entities_.items())
        if (e->isOfKind(kKindAbilityPickup) && stageRect_.containsRect(e->collisionBox())) return e;
    return nullptr;
}

// ---- waves

void GameWorld::updateWaves(float dt)
{
    const WaveValues values{liveWaveThreat(), maxWeight_};
    for (const auto& wave : waves_)
        if (!wave->isDone()) wave->advance(values, dt);
}

float GameWorld::liveWaveThreat() const
{
    float sum = 0.0f;
    for (const auto& wave : waves_) sum += wave->liveThreat();
    return sum;
}
