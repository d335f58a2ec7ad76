#pragma once
// The menus' plain shapes, each with a border, in the region's colour:
//   menupanel  the title screen's tall panel: a gradient with a bright right
//              edge (it slides in from the left)
//   band       a selection band: solid, ending in a slant on the right (its
//              left end lies off screen)
//   msgbox     a message box: a dark rounded panel (the game stretches it to
//              the box's height)
//   msgboxband the band a message box's title stands on: a lighter strip with a
//              rule along its foot
//   plate      a dark rounded plate, partly see-through, behind texts over
//              busy art (the game stretches it, keeping its corners)
//   titlebar   a white title banner with a slanted right end (tinted twice by
//              the game: shadow and face)
//   divider    a white line fading out at both ends
//   speech     the level-clear one-liner's speech box: a light bubble with a
//              dark name tab at its top left in the world's colour
//   cellfill   a level cell's rounded square fill
// and the marks of our own, the shape "mark" followed by its kind: "maker"
// (the start-up splash emblem), "makersmall", "sound", "support", "audio".

#include <string>

#include "tools/datagen/Sketch.h"

namespace datagen {

bool isMenuPanel(const std::string& shape);
void drawMenuPanel(Sketch& sketch, Rgb fill, const std::string& shape, const std::string& text);
bool isMarkKind(const std::string& kind);

} // namespace datagen
