#pragma once
// A pool of particles of one draw layer. The world owns eight, updated in a
// fixed order; the effects themselves come with the effects code, until then
// a pool keeps its clock and drops particles whose time is over.

#include <cstdint>
#include <vector>

struct FxParticle {
    float startTime = 0.0f; // pool time when it started
    float duration  = 0.0f; // seconds
};

class FxPool {
public:
    explicit FxPool(int32_t capacity);

    void    update(float dt);

    float   time() const { return time_; }
    int32_t capacity() const { return capacity_; }
    int32_t size() const { return int32_t(particles_.size()); }

private:
    int32_t                 capacity_;
    float                   time_ = 0.0f;
    std::vector<FxParticle> particles_;
};
