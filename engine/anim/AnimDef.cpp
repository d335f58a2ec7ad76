/*
 * Builds animation records and decides whether one waits behind the current animation, by a linear
 * search of its list of names.
 */
#include "engine/anim/AnimDef.h"

#include <algorithm>

AnimDef::AnimDef(std::string name_, bool loop_, std::vector<std::string> queueAfter_)
    : name(std::move(name_)), loop(loop_), queueAfter(std::move(queueAfter_))
{
}

bool AnimDef::queuesAfter(const std::string& current) const
{
    if (name.empty()) return true;
    if (current.empty()) return false;
    return std::find(queueAfter.begin(), queueAfter.end(), current) != queueAfter.end();
}
