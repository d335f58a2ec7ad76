// GameWorld: the level script's side of the world. The interpreter and the
// waves come with the level-script code; until then starting a block starts
// nothing (so no runner holds a stage open), the steps do nothing and a stage
// clear awards no bonus.

#include "game/world/GameWorld.h"
#include "game/world/WaveState.h"

void GameWorld::startScript(const std::string& name, const std::string& prefix, bool exclusive)
{
    (void)name;
    (void)prefix;
    (void)exclusive;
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

void GameWorld::updateScripts(float dt) { (void)dt; }

void GameWorld::updateWaves(float dt) { (void)dt; }

float GameWorld::liveWaveThreat() const
{
    float sum = 0.0f;
    for (const auto& wave : waves_) sum += wave->liveThreat();
    return sum;
}

int32_t GameWorld::awardStageBonuses(const ComboFlags& flags)
{
    (void)flags;
    return 0;
}
