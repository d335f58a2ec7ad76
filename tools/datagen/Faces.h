#pragma once
// The story's people drawn as simple cartoon faces whose mood shows in the
// eyes, brows and mouth, in each character's colours and with the mark that
// tells them apart at a glance (Dodov's spiky hair and red scarf, Zid's horns
// and high collar, Reruvu's antenna and goggles). Shapes, each followed by
// "<character> <mood>" in regions.txt:
//   face      the head filling the region, seen from the front (HUD portraits)
//   bust      head and shoulders from the front (the level-clear one-liners)
//   portrait  head and upper body turned to the right (dialogue scenes,
//             cutscenes, the title screen; the game mirrors it where it
//             must face left); "celebrate" raises both fists. A number after
//             the mood leaves that many pixels of room on the left, behind the
//             figure (a dialogue portrait the scene sets further out than the
//             others keeps its figure where theirs stands)
// Moods: happy, celebrate, hit, lowhp, tough, stars, angry, angry2, concerned,
// confident, confused, exhausted, eyeroll, flirty, neutral, worried, bashful,
// cosmic, sad. An unknown character or mood is reported and drawn neutral.

#include <string>

#include "tools/datagen/Sketch.h"

namespace datagen {

bool isFaceShape(const std::string& shape);
void drawFaceShape(Sketch& sketch, Rgb fill, const std::string& shape, const std::string& text);
// Whether "<character> <mood> [room]" names a look and a mood of this file.
bool isFaceLook(const std::string& text);
// The box of a portrait's head (its round face, without hair or horns) in the
// pixels of a w x h region whose words are text; false for words that are no look.
bool portraitHead(float w, float h, const std::string& text, float& x0, float& y0, float& x1, float& y1);

// One head at c with radius r; turn 0 looks straight out, 1 fully right.
void drawHead(Sketch& sketch, Pt c, float r, Rgb fill, const std::string& character, const std::string& mood,
              float turn);

} // namespace datagen
