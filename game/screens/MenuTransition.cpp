/*
 * Maps a transition's progress to the fade, slide and panel values a menu draws with; nothing here
 * stores state or advances the progress. menuTransitionDuration and menuTransitionCurve branch on
 * the same two questions, whether a self-drawn menu takes part and whether it is overlapping, so
 * their cases have to stay in step. menuTransitionAlpha is a separate, simpler fade that depends
 * only on progress, speed and the side the menu is on.
 */
#include "game/screens/MenuTransition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Easing.h"

namespace {

// A list menu leaving for another list menu: title and items are gone after this
// much of the transition; the panel starts gliding a little before that.
constexpr float kOutFadeEnd = 0.2f;
constexpr float kMorphStart = 0.18f;
constexpr float kMorphLength = 0.32f;
constexpr float kInFadeStart = 0.4f;
// With a self-drawn menu: where the old one is gone and the new one starts.
constexpr float kSelfDrawnSplit = 0.5f;

bool selfDrawn(const Menu* menu) { return menu && menu->kind() == menuSelfDrawn; }

bool overlapping(const Menu* menu) { return selfDrawn(menu) && !menu->sequentialTransition(); }

} // namespace

float menuTransitionDuration(const MenuTransition& transition)
{
    if (!selfDrawn(transition.outgoing) && !selfDrawn(transition.incoming)) return kMenuTransitionSeconds;
    float seconds = kMenuTransitionSeconds;
    // One overlapping side leaves 0.25 s, since only the other menu's fade is left to play. With
    // both overlapping the result is 0, which a caller dividing by it has to expect.
    if (overlapping(transition.outgoing)) seconds = kMenuTransitionSeconds / 2.0f;
    if (overlapping(transition.incoming)) seconds -= kMenuTransitionSeconds / 2.0f;
    return seconds;
}

MenuTransitionLook menuTransitionCurve(const Menu* menu, const MenuTransition* transition)
{
    if (!transition) return {1.0f, true, 0.0f, 1.0f, 0.0f};
    MenuTransitionLook look;
    const float p = transition->progress;
    const float sign = transition->popping ? -1.0f : 1.0f;
    const bool  outgoing = menu == transition->outgoing;
    const bool  incoming = !outgoing && menu == transition->incoming;

    if (!selfDrawn(transition->outgoing) && !selfDrawn(transition->incoming)) {
        if (outgoing) {
            if (p >= 0.0f && p <= kOutFadeEnd) {
                const float u = p / kOutFadeEnd;
                look.alpha = look.titleAlpha = easeInOutSine(1.0f - u);
                look.showPanel = true;
                look.titleSlide = -std::sin(u * kPi / 2.0f) * sign;
            }
            // The glide begins before the fade has ended and is complete at progress 0.5; at 0.34
            // it is (0.34 - 0.18) / 0.32 = 0.5 before easing. From then on this panel stands in
            // the new frame for the incoming menu, whose showPanel stays false.
            if (p >= kMorphStart) {
                look.showPanel = true;
                look.panelMorph = easeInOutSine(std::min((p - kMorphStart) / kMorphLength, 1.0f));
            }
        } else if (incoming && p >= kInFadeStart && p <= 1.0f) {
            const float u = (p - kInFadeStart) / (1.0f - kInFadeStart);
            look.alpha = look.titleAlpha = easeInOutSine(u);
            look.titleSlide = (1.0f - std::sin(u * kPi / 2.0f)) * sign;
        }
        return look;
    }

    float split = kSelfDrawnSplit;
    if (overlapping(transition->outgoing)) split = 0.0f;
    // Tested last, so the incoming menu decides when both overlap: the old menu fades over the
    // whole progress and the new one appears only at 1.
    if (overlapping(transition->incoming)) split = 1.0f;
    if (outgoing && p >= 0.0f && p <= split) {
        // A split of 0 would divide by zero here, as a split of 1 would in the incoming branch.
        look.alpha = look.titleAlpha = split > 0.0f ? easeInOutSine(1.0f - p / split) : 0.0f;
        look.showPanel = true;
        look.panelMorph = 1.0f;
    } else if (incoming && p >= split && p <= 1.0f) {
        look.alpha = look.titleAlpha = split < 1.0f ? easeInOutSine((p - split) / (1.0f - split)) : 1.0f;
        look.showPanel = true;
        look.panelMorph = 1.0f;
    }
    // A menu on neither side keeps the default look, fully hidden, whereas menuTransitionAlpha
    // returns 1 for it.
    return look;
}

float menuTransitionAlpha(const Menu* menu, const MenuTransition* transition, float speed)
{
    if (!transition) return 1.0f;
    // With speed 2 a progress of 0.25 gives a ramp of 0.5, and the fade is over at progress 0.5.
    const float ramp = std::min(transition->progress * speed, 1.0f);
    if (menu == transition->outgoing) return 1.0f - ramp;
    if (menu == transition->incoming) return ramp;
    return 1.0f;
}
