#pragma once
// The skeleton attachments drawn as the parts of robot bodies, each upright as
// its rig hangs it at rest and facing right (+x), the way every rig faces
// unflipped: heads with their visor and eyes to the right, limbs with the
// joint at the top and the hand or foot at the bottom (feet pointing right),
// guns, nozzles, drills and darts with their business end at the right edge.
// A region's shape keyword "rig_<part>[_<style>]" picks the drawing; a head's
// "_hurt" twin shows its eyes crossed out and its visor cracked. The part is
// drawn in the region's colour (the kind's), with darker joints and a dark
// edge, so a kind reads by its colour as well as by its parts.

#include <string>

#include "tools/datagen/Raster.h"

namespace datagen {

bool isRobotPart(const std::string& shape);
void drawRobotPart(Image& image, int x0, int y0, int w, int h, Rgb fill, const std::string& shape);

} // namespace datagen
