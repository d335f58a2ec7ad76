#pragma once
// Pictures that tell what words would, in no language: shapes of regions.txt
// followed by their kind.
//   banner   the alert banner of an arena fight: a slanted banner in the
//            region's colour with its emblem, "fight" (two fists meeting in a
//            burst) or "final" (the boss's crowned head between two bursts:
//            the level's last fight)
//   caption  a cutscene's caption strip: a dark strip with a row of small
//            pictures that tell the scene's beat, "uprising" (the sun, a
//            robot's red eyes, an arrow at a frightened face), "freed" (a
//            fallen giant, robots running off, a heart), "giantdown" (a fallen
//            giant, a horned shadow behind a question mark), "signal" (radio
//            waves leading to a tower) and "quiet" (the moon over the two of
//            them, calm)
// An unknown kind is reported and drawn as the strip or banner alone.

#include <string>

#include "tools/datagen/Sketch.h"

namespace datagen {

bool isEmblemShape(const std::string& shape);
// Whether the kind is one the shape draws.
bool isEmblemKind(const std::string& shape, const std::string& kind);
void drawEmblem(Sketch& sketch, Rgb fill, const std::string& shape, const std::string& kind);

} // namespace datagen
