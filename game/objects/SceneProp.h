#pragma once
// A piece of scenery placed in the level (kind "scene_prop"): one sprite drawn
// with a parallax displacement about the camera's centre. Background props
// slide slower than the ground and are the first thing drawn after the sky;
// foreground props slide faster and are drawn over every entity. A prop does
// not move, fall, collide or die. Its box is the sprite's size (a third of the
// region's texels), so activation and culling see what is drawn; a prop whose
// region no atlas holds has a zero box and is never drawn.

#include <cstdint>
#include <string>

#include "game/world/Entity.h"

inline constexpr int32_t kPropBackgroundPass = 0x1;
inline constexpr int32_t kPropForegroundPass = 0x20000;

class SceneProp : public Entity {
public:
    SceneProp(IWorld* world, Vec2 position, const std::string& propName, bool foreground, int32_t layer,
              bool hflip);

    // Entity
    EntityKind typeId() const override { return kKindSceneProp; }
    void       render(SpriteBatch& batch) override;
    int32_t    renderLayers() const override { return foreground ? kPropForegroundPass : kPropBackgroundPass; }
    int32_t    solidMask() const override { return 0; }
    bool       isStandingOn(const Solid&) const override { return false; }
    void       kill() override {}
    bool       affectedByGravity() const override { return false; }
    bool       isFrozen() const override { return true; }

    // How far the prop follows the camera: 1.3 and 1.15 in front (layers 0
    // and 1), 0.9 and 0.8 behind.
    float parallaxFactor() const;
    // Where the prop is drawn for a camera centred on c.
    Vec2  drawnPosition(Vec2 cameraCentre) const;

    std::string propName;
    bool        foreground = false;
    int32_t     layer = 0; // 0 or 1
    bool        hflip = false;
};
