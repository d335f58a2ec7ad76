#pragma once
// The tutorial and skill-list pictures: a small scene on a dark panel in
// which the player's figure (orange head, spiky hair, red scarf) shows the
// move, with white arrows for the way it goes and red robots to hit. The
// shape "skill" followed by the move in regions.txt: move, jump, doublejump,
// punch, shoot, lockon, heat, dodge, bulleteater, meter, meterfull, drill,
// uppercut, airpop, crush, super, superhit, rage, style. Each draws its own
// scene, so no two pages look alike.

#include <string>

#include "tools/datagen/Sketch.h"

namespace datagen {

bool isSkillPicture(const std::string& move);
void drawSkillPicture(Sketch& sketch, const std::string& move);

} // namespace datagen
