#pragma once
// The skeleton attachments drawn as the parts of robot bodies, each upright as
// its rig hangs it at rest and facing right (+x), the way every rig faces
// unflipped: heads with their visor and eyes to the right, limbs with the
// joint at the top and the hand or foot at the bottom (feet pointing right),
// guns, nozzles, drills and darts with their business end at the right edge.
// A region's shape keyword picks the drawing:
//   rig_head_<style>[_hurt]  hero, visor, slit, mono, wedge, cannon, hatch, jaw,
//                            fin, mask, dome, beam, brute; the "_hurt" twin has
//                            its eyes crossed out and its visor or shell cracked
//   rig_torso_<style>        hero, box, broad, round, shell, spiky, wedge, hull,
//                            lean, tankpack, bell, reactor, ammo, block, core
//   rig_arm_<hand>           fist, blade, horn, hammer, bare (the fist apart), stub
//   rig_leg_<foot>           boot, heavy, spring, stub, track
//   rig_<gear>               gun_blaster, gun_barrel, gun_nozzle, pad, fist, horn,
//                            scarf; the fliers' hull, rotor, drill, lens, orb,
//                            dart, core, wing, rocket, nose, exhaust; the traps'
//                            pole, flag, mount, housing, emitter, prong
// The part is drawn in the region's colour (the kind's), with darker joints
// and a dark edge, so a kind reads by its colour as well as by its parts.

#include <string>

#include "tools/datagen/Raster.h"

namespace datagen {

bool isRobotPart(const std::string& shape);
void drawRobotPart(Image& image, int x0, int y0, int w, int h, Rgb fill, const std::string& shape);

} // namespace datagen
