#pragma once
// The cross-fade between two menus of a stack when one is pushed or popped with
// animation, and how each of the two looks at a moment of it. Two plain or list
// menus: the old title and items fade out and slide while the old panel glides
// to the new frame, then the new title and items fade in. When a self-drawn menu
// takes part, the old menu fades out in the first half and the new one in in the
// second half.

#include "game/screens/Menu.h"

struct MenuTransition {
    Menu* outgoing = nullptr;
    Menu* incoming = nullptr;
    bool  popping = false; // outgoing was popped: deleted at the end; slides mirror
    float progress = 0.0f; // 0..1
};

// How one menu looks at a moment of a transition.
struct MenuTransitionLook {
    float alpha = 0.0f;       // title and items
    bool  showPanel = false;
    float panelMorph = 0.0f;  // 0 own frame, 1 the other menu's
    float titleAlpha = 0.0f;
    float titleSlide = 0.0f;  // -1..1, times Menu::kTitleSlide pixels along x
};

inline constexpr float kMenuTransitionSeconds = 0.5f;

float              menuTransitionDuration(const MenuTransition& transition);
// transition may be null (no transition: fully shown).
MenuTransitionLook menuTransitionCurve(const Menu* menu, const MenuTransition* transition);
// A self-drawn menu's fade: 1 without a transition or for a menu not in it;
// the outgoing menu fades out and the incoming fades in, speed times as fast.
float              menuTransitionAlpha(const Menu* menu, const MenuTransition* transition, float speed);
