#pragma once
// Icons in the region's colour with a dark rim, one drawing per kind, so that
// no two badges or pictures look alike: the shape "icon" followed by its kind
// in regions.txt.
//   star, cross, ring      the level-clear badges (great, bad, none)
//   question               an ability without a picture of its own
//   drill, spin, airdash,  the abilities: a drill bit, a circling arrow
//   crush, beam            round a fist, a winged boot, a fist slamming
//                          down, a beam fired from a gun
//   check, warning         a tick; a triangle with an exclamation mark
//   skull, lock, eye       the player's defeat, a locked level, the intro
//                          robot's glowing eye (white: the cutscene tints it)
//   spinner                eight dots fading round a circle (it turns in steps)
//   chevron                a head pointing right (+x; the game mirrors the left one)
//   diagonal               an arrow pointing up and to the right: the tutorial
//                          sign flips it towards the thing it labels
//   bracket, pointer       the aim reticle's corners: a corner pointing out
//                          along +x, and a pointer aiming back along -x
//   combo                  a perfect combo's medal: a fist and three hit
//                          sparks (in grey: a stage without one)

#include <string>

#include "tools/datagen/Sketch.h"

namespace datagen {

bool isIconKind(const std::string& kind);
void drawIcon(Sketch& sketch, Rgb fill, const std::string& kind);

} // namespace datagen
