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
// that is missing leaves its layer empty. Owned by its world.
//
// Most of a frame's pixels are these layers, so they are drawn by what shows:
// a piece whose region has a coverage (RegionCoverage, measured when its atlas
// loads) is drawn span by span, leaving out the see-through cells, and its
// solid spans are drawn without blending. Going front to back first, each
// frame finds what solid spans of nearer layers hide (a horizon per strip of
// the screen) and leaves out the spans that lie wholly under it. A sky of solid
// colours fills nothing for its last colour: it is the frame's clear colour
// (the background is the first thing a level's frame draws, so it clears the
// window), and only its two gradient bands are drawn, unblended. The picture is the one the whole pieces give, pixel for pixel:
// only pixels that nothing would change are left out, and a blend of a solid
// pixel is its copy.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/BackgroundLayout.h"
#include "engine/core/Colour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/render/RenderTypes.h"

struct LevelData;
class IWorld;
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

// The screen's columns for the hidden-span test, 8 virtual units wide, and per
// column the height (virtual units) from which everything down to the screen's
// bottom is hidden.
inline constexpr int32_t kOcclusionStrips = 240;
inline constexpr float   kOcclusionStripWidth = 8.0f;
using ScreenHorizon = std::array<float, kOcclusionStrips>;
// Nothing hidden: the screen's bottom in every strip.
ScreenHorizon openHorizon();

class Background {
public:
    Background(IWorld& world, const LevelData& level);

    // Advances the clock and sets the two cloud layers' drift.
    void  update(float dt);
    // The sky, then layers 0 to 6, leaving out what nearer solid spans hide,
    // and what lies under `hidden`: what the frame draws over the background
    // later and covers with solid colour (the level's ground).
    void  draw(SpriteBatch& batch) const { draw(batch, openHorizon()); }
    void  draw(SpriteBatch& batch, const ScreenHorizon& hidden) const;
    // The sky alone (clearing the window when its colours are solid), or one
    // layer alone, with nothing hidden.
    void  drawSky(SpriteBatch& batch) const;
    void  drawLayer(SpriteBatch& batch, int32_t layer) const;
    // Where layer i's layout origin lands on the screen for the current camera.
    Vec2  layerScroll(int32_t layer) const;
    // Off: every piece is drawn whole and blended and the sky over the whole
    // screen, as the layouts stand (for comparisons; the picture is the same).
    void  setDrawBySpans(bool on) { bySpans_ = on; }

    float                  clock() const { return clock_; }
    const BackgroundLayer& layer(int32_t i) const { return layers_[size_t(i)]; }
    // "World_" + (worldIndex + 1) + "_Parallax_" + the layer's suffix.
    static std::string     layoutName(int32_t worldIndex, int32_t layer);

private:
    // One span (or whole piece) of a layer placed on the screen this frame, by
    // its edges (spans of one piece share theirs exactly).
    struct PlacedSpan {
        float         left, top, right, bottom;
        TextureRegion image;
        Colour        tint;
        int32_t       piece;  // index into pieces_ of the layer
        bool          opaque; // drawn without blending: solid texels under an opaque tint
    };

    // Fills placed_[layer] with the layer's spans that meet the screen and are
    // not wholly under the horizon.
    void placeLayer(int32_t layer, const ScreenHorizon& horizon) const;
    // The layer's solid spans hide what lies under them down to the horizon.
    void raiseHorizon(int32_t layer, ScreenHorizon& horizon) const;
    void drawPlaced(SpriteBatch& batch, int32_t layer) const;

    IWorld&                                           world_;
    std::array<BackgroundLayer, kParallaxLayerCount> layers_;
    float                                             clock_ = 0.0f;
    bool                                              bySpans_ = true;
    // Per-frame scratch, kept so that drawing allocates nothing once warm.
    mutable std::array<std::vector<PlacedSpan>, kParallaxLayerCount> placed_;
    mutable std::array<std::vector<Rect>, kParallaxLayerCount>       pieces_; // where each placed piece lies
    mutable std::vector<const PlacedSpan*>                            solids_;
};

// The band of the sky from start to end units along the tilt, top colour to
// bottom colour.
void drawSkyBand(SpriteBatch& batch, float angle, Colour top, float start, Colour bottom, float end);
