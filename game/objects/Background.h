#pragma once
// The level's parallax background, drawn in virtual-screen coordinates before
// the camera applies: a sky gradient from the world palette's "sky" colours,
// tilted by 20 degrees about the screen's top-right corner, then seven layers
// of images, back to front (stars, two cloud layers, a far backdrop and three
// ranges of scenery). Each layer scrolls by its own fraction of the camera's
// motion and wraps sideways at its own width; the clouds also drift with the
// background's clock, which only full world steps advance.
//
// The layouts come from "/gfx/background" through the asset store, named
// "World_" + (world index + 1) + "_Parallax_" + the layer's suffix; a layout
// that is missing leaves its layer empty. Owned by its GameWorld.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/BackgroundLayout.h"
#include "engine/core/Colour.h"
#include "engine/core/Vec2.h"

struct LevelData;
class GameWorld;
class SpriteBatch;

inline constexpr int32_t kParallaxLayerCount = 7;

// Layer i: the layout name's suffix, the wrap width (virtual units) and the
// fractions of the camera's x and y motion it follows. The two cloud widths
// are not the 2880 of the scenery, so the clouds never line up with it.
inline constexpr const char* kParallaxSuffixes[kParallaxLayerCount] = {"Stars", "Clouds_0", "Clouds_1", "0",
                                                                       "1",     "2",        "3"};
inline constexpr float       kParallaxWidths[kParallaxLayerCount] = {1920.0f, 2879.0f, 2861.0f, 1920.0f,
                                                                     2880.0f, 2880.0f, 3840.0f};
inline constexpr float       kParallaxFactorX[kParallaxLayerCount] = {0.0f, 0.0f, 0.0f, 0.0f, 0.04f, 0.16f, 0.64f};
inline constexpr float       kParallaxFactorY[kParallaxLayerCount] = {0.16f, 0.12f, 0.09f, 0.09f, 0.06f, 0.03f, 0.0f};

struct BackgroundLayer {
    Vec2                          offset; // world units, added to the layer's scroll
    std::vector<BackgroundRegion> regions;
};

class Background {
public:
    Background(GameWorld& world, const LevelData& level);

    // Advances the clock and sets the two cloud layers' drift.
    void  update(float dt);
    // The sky, then layers 0 to 6.
    void  draw(SpriteBatch& batch) const;
    void  drawSky(SpriteBatch& batch) const;
    void  drawLayer(SpriteBatch& batch, int32_t layer) const;
    // Where layer i's layout origin lands on the screen for the current camera.
    Vec2  layerScroll(int32_t layer) const;

    float                  clock() const { return clock_; }
    const BackgroundLayer& layer(int32_t i) const { return layers_[size_t(i)]; }
    // "World_" + (worldIndex + 1) + "_Parallax_" + the layer's suffix.
    static std::string     layoutName(int32_t worldIndex, int32_t layer);

private:
    GameWorld&                                        world_;
    std::array<BackgroundLayer, kParallaxLayerCount> layers_;
    float                                             clock_ = 0.0f;
};

// The band of the sky from start to end units along the tilt, top colour to
// bottom colour.
void drawSkyBand(SpriteBatch& batch, float angle, Colour top, float start, Colour bottom, float end);
