#pragma once
// Words over art that changes under them (the world behind the HUD, a level's
// picture): a dark rim round the letters, the text drawn first a little off
// in each of eight directions in the rim's colour, reads on any backing.

#include <string>

#include "engine/core/Colour.h"
#include "engine/core/Vec2.h"

class SpriteBatch;

void drawRimmedText(SpriteBatch& batch, const std::string& text, Vec2 position, int slot, float size, int flags,
                    Colour colour, Colour rim, float rimWidth);
