#include "game/world/TutorialAbility.h"

#include <set>

#include "engine/core/Log.h"

int32_t abilityIdFromName(const std::string& name)
{
    for (int32_t id = 0; id < kTutorialAbilityCount; ++id)
        if (name == kTutorialAbilityNames[id]) return id;
    // Scripts rely on an unknown name standing for the punch combo; say which
    // name it was, once (a script's wait asks every step).
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        logError("Tutorial ability \"%s\" is unknown, taken as \"%s\"", name.c_str(),
                 kTutorialAbilityNames[kTutorialPunchCombo]);
    return kTutorialPunchCombo;
}

std::string abilityName(int32_t id)
{
    if (id < 0 || id >= kTutorialAbilityCount) return {};
    return kTutorialAbilityNames[id];
}

bool isAbilityName(const std::string& name)
{
    for (const char* known : kTutorialAbilityNames)
        if (name == known) return true;
    return false;
}
