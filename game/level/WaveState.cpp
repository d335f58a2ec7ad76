/*
 * Decides when a wave releases its next batch and when a script's wait on it is over. advance runs
 * down the cooldown, asks canSpawn, spawns the group nextGroup names and takes the new cooldown
 * from that group's speed. The threat booked there, less what is still alive, is what
 * targetReached compares with the target.
 */
#include "game/level/WaveState.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Random.h"
#include "game/level/GameWorld.h"

namespace {

// Repeated float subtraction can leave a tiny rest, which must not cost another step.
constexpr float   kCooldownDone    = 0.001f; // seconds: a cooldown this short counts as over
constexpr float   kCeilingCheckAt  = 0.75f;  // above this share of the ceiling a group must fit under it
constexpr int32_t kWholeWave       = 100;    // percent

struct SpeedRecord {
    const char* name;
    float       seconds;
};
constexpr SpeedRecord kSpeeds[] = {
    {"vslow", 8.0f}, {"slow", 4.0f}, {"normal", 1.0f}, {"fast", 0.5f}, {"vfast", 0.1f}, {"instant", 0.0f},
};
// The speed constants index this table, so its order must match theirs; the assertion checks only
// the length.
static_assert(std::size(kSpeeds) == size_t(kSpeedInstant) + 1, "one record per speed");

} // namespace

int32_t speedFromName(const std::string& name)
{
    for (int32_t i = 0; i < int32_t(std::size(kSpeeds)); ++i)
        if (name == kSpeeds[i].name) return i;
    return kSpeedNormal;
}

std::string speedName(int32_t speed)
{
    if (speed < 0 || speed >= int32_t(std::size(kSpeeds))) return {};
    return kSpeeds[speed].name;
}

float speedDelay(int32_t speed)
{
    if (speed < 0 || speed >= int32_t(std::size(kSpeeds))) return 0.0f;
    return kSpeeds[speed].seconds;
}

WaveState::WaveState(GameWorld* world, std::string name, int32_t waveIndex)
    : name_(std::move(name)), world_(world), waveIndex_(waveIndex)
{
}

WaveState::~WaveState() = default;

void WaveState::addGroup(std::unique_ptr<WaveGroup> group)
{
    if (!group) return;
    groups_.push_back(std::move(group));
    // Kept in step with `groups_`, as advance reads both with one index.
    groupSpeeds_.push_back(speed);
}

float WaveState::liveThreat() const
{
    if (!world_ || groups_.empty()) return 0.0f;
    // One pass over the enemies in play, counting those of this wave's groups.
    const int32_t first = groupId(waveIndex_, 0);
    // For wave index 2 with three groups the ids run from 3000 to 3002.
    const int32_t last  = groupId(waveIndex_, int32_t(groups_.size()) - 1);
    return world_->groupThreatInRange(first, last);
}

float WaveState::totalThreat() const
{
    float sum = 0.0f;
    // Uses `repeat`, not `remaining`, so batches already spawned still count.
    for (const auto& group : groups_) sum += group->threat() * float(group->repeat);
    return sum;
}

bool WaveState::isDone() const
{
    for (const auto& group : groups_)
        if (group->remaining > 0) return false;
    return liveThreat() <= 0.0f;
}

int32_t WaveState::nextGroup(WaveValues values) const
{
    for (size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i]->remaining <= 0) continue;
        // With a ceiling of 20 and 16 alive, a group of 5 waits (21 is over); with 14 alive it
        // spawns whatever its size. Testing the ceiling first also avoids dividing by zero.
        const bool crowded = values.ceiling > 0.0f && values.live / values.ceiling > kCeilingCheckAt &&
                             values.live + groups_[i]->threat() > values.ceiling;
        return crowded ? -1 : int32_t(i);
    }
    return -1;
}

bool WaveState::canSpawn(WaveValues values) const
{
    return (cooldown_ <= kCooldownDone || liveThreat() < minWeight) && nextGroup(values) != -1;
}

bool WaveState::advance(WaveValues values, float dt)
{
    cooldown_ = std::max(cooldown_ - dt, 0.0f);
    if (!canSpawn(values)) return false;
    // Cannot be -1 here, as canSpawn has just checked the same values.
    const int32_t i     = nextGroup(values);
    WaveGroup&    group = *groups_[size_t(i)];
    group.spawn(groupId(waveIndex_, i));
    cooldown_ = speedDelay(groupSpeeds_[size_t(i)]);
    spawnedThreat_ += group.threat();
    group.remaining -= 1;
    return true;
}

void WaveState::setTargetPercent(int32_t percent)
{
    if (targetPercent_ > 0) return;
    targetPercent_ = percent;
    // With a total of 40, a wait of 50 sets the target to 20 and the next one to 30.
    if (percent == kWholeWave) targetThreat_ = totalThreat();
    else if (percent < kWholeWave) targetThreat_ += float(percent) / 100.0f * (totalThreat() - targetThreat_);
}

bool WaveState::targetReached()
{
    // Hit points lost by living enemies count too: 10 spawned and 4 left make 6 destroyed.
    if ((targetPercent_ == kWholeWave && isDone()) || spawnedThreat_ - liveThreat() >= targetThreat_) {
        targetPercent_ = 0;
        return true;
    }
    return false;
}
