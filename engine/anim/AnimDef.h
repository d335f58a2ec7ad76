#pragma once
// A constant record saying how game code plays one skeletal animation: its name,
// whether it loops, its speed, and the animations after which it waits its turn
// instead of cutting in. SkeletonAnimation::play interprets it.

#include <string>
#include <vector>

struct AnimDef {
    AnimDef() = default;
    AnimDef(std::string name, bool loop, std::vector<std::string> queueAfter = {});
    static AnimDef initEmpty() { return AnimDef(); }

    bool isSet() const { return !name.empty(); }
    // True when this definition waits behind current: always for a definition
    // with no name, never when nothing is current, else when current is one of
    // queueAfter (exact, byte-wise).
    bool queuesAfter(const std::string& current) const;

    std::string              name;
    bool                     loop = false;
    float                    speed = 1.0f; // time scale of the entry that plays it
    std::vector<std::string> queueAfter;
};
