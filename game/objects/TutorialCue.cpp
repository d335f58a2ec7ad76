/*
 * Puts a labelled arrow in the HUD at a spot of the level. create builds the cue with its
 * activation component, and drawHudOverlay draws the arrow with the text that label picks by cue
 * number.
 */
#include "game/objects/TutorialCue.h"

#include <memory>

#include "game/text/TextLookup.h"
#include "game/world/ActivationComponent.h"

namespace {

constexpr int32_t kTextJump = 207;
constexpr int32_t kTextDodge = 208;
constexpr int32_t kActivateInsideView = 3;
constexpr int32_t kDeactivateOutOfView = 2;
constexpr float   kArrowCornerFactor = 1.0f; // the arrow sits at the box's own corners

} // namespace

TutorialCue::TutorialCue(IWorld* world, Vec2 position, float width, float height, int32_t cue)
    : Entity(world, position, width, height), cue_(cue)
{
}

TutorialCue* TutorialCue::create(IWorld* world, Vec2 position, float width, float height, int32_t cue)
{
    auto* made = new TutorialCue(world, position, width, height, cue);
    // Attached here and not in the constructor, which is private, so cues have to be made through
    // create to get their activation.
    made->addComponent(std::make_unique<ActivationComponent>(made, kActivateInsideView, kDeactivateOutOfView, nullptr));
    return made;
}

std::string TutorialCue::label() const
{
    // Looked up at each call and not stored, so the label follows the current language.
    if (cue_ == kCueJump) return getText(kTextJump);
    if (cue_ == kCueDodge) return getText(kTextDodge);
    // The cue number is not checked on creation; a value such as 5 ends here and the arrow carries
    // this text.
    return "(unknown)";
}

void TutorialCue::drawHudOverlay(SpriteBatch& batch)
{
    drawTutorialArrow(batch, label(), kArrowCornerFactor, kArrowCornerFactor);
}
