#pragma once
// A place in a level where the player should jump or dodge (kind
// "tutorial_cue"). It has no sprite: while it is active (from the moment its
// box lies wholly in the view until the box leaves the view) the HUD draws a
// bobbing tutorial arrow over it, labelled "JUMP" or "DODGE", as long as the
// player's tips setting is on.

#include <cstdint>
#include <string>

#include "game/world/Entity.h"

inline constexpr int32_t kCueJump = 0;
inline constexpr int32_t kCueDodge = 1;

class TutorialCue : public Entity {
public:
    // A cue of that box; it waits dormant until the view takes it in.
    static TutorialCue* create(IWorld* world, Vec2 position, float width, float height, int32_t cue);

    // Entity
    EntityKind typeId() const override { return kKindTutorialCue; }
    int32_t    renderLayers() const override { return 0; }
    void       drawHudOverlay(SpriteBatch& batch) override;
    bool       isFrozen() const override { return true; }

    // "JUMP" for cue 0, "DODGE" for cue 1 (in the current language), "(unknown)" otherwise.
    std::string label() const;
    int32_t     cue() const { return cue_; }

private:
    TutorialCue(IWorld* world, Vec2 position, float width, float height, int32_t cue);

    int32_t cue_ = kCueJump;
};
