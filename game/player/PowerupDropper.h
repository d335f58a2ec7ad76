#pragma once
// The world's bookkeeping of powerup drops. The drop rules come with the
// player and combat code; until then it keeps the drop timer and its
// accumulators, all zero, so nothing drops.

class GameWorld;

class PowerupDropper {
public:
    explicit PowerupDropper(GameWorld& world);

    // Advances the drop timer; the short-term counters reset after 3 s
    // without a drop.
    void  update(float dt);
    // Scales the health-drop accumulator by the world's factor (the player
    // was hurt).
    void  applyWorldHealthFactor();

    float secondsSinceDrop() const { return secondsSinceDrop_; }
    float healthAccumulator() const { return healthAccumulator_; }

private:
    GameWorld& world_;
    float      secondsSinceDrop_  = 0.0f;
    float      healthAccumulator_ = 0.0f;
    float      shortTermDrops_    = 0.0f;
};
