/*
 * Converts between ability ids and names through one table whose index is the id.
 */
#include "game/objects/TutorialAbility.h"

int32_t abilityIdFromName(const std::string& name)
{
    for (int32_t id = 0; id < kTutorialAbilityCount; ++id)
        if (name == kTutorialAbilityNames[id]) return id;
    // An unknown name yields punch_combo, not an error; ask isAbilityName first where the
    // difference matters.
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
