#pragma once
// What to play: the path of an event below "event:/", the channel priority
// every instance of it gets (0 most important, 256 least) and named float
// parameters set on the instance at start and on every refresh.

#include <cstdint>
#include <map>
#include <string>

struct SoundDef {
    std::string                  eventPath;
    int32_t                      channelPriority = 200;
    std::map<std::string, float> parameters;

    // The empty definition: plays nothing.
    SoundDef() = default;
    SoundDef(std::string path, int32_t priority, std::map<std::string, float> params = {})
        : eventPath(std::move(path)), channelPriority(priority), parameters(std::move(params))
    {
    }
};
