#pragma once
// The level's parallax background. The layered scenery comes with the scene
// code; until then it is the world's sky: one colour per world from the
// palette, and a clock for the cloud drift that the layers will use.

struct LevelData;
class GameWorld;
class SpriteBatch;

class Background {
public:
    Background(GameWorld& world, const LevelData& level);

    void  update(float dt);
    // Fills the virtual screen with the sky colour.
    void  draw(SpriteBatch& batch) const;
    float clock() const { return clock_; }

private:
    GameWorld& world_;
    float      clock_ = 0.0f;
};
