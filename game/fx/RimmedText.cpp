/*
 * Draws the text nine times: eight offset copies in the rim colour, then the face.
 */
#include "game/fx/RimmedText.h"

#include "engine/text/Font.h"

void drawRimmedText(SpriteBatch& batch, const std::string& text, Vec2 position, int slot, float size, int flags,
                    Colour colour, Colour rim, float rimWidth)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0)
                drawText(&batch, text, position + Vec2{float(dx), float(dy)} * rimWidth, slot, size, flags, rim);
        }
    }
    // Comes last so that it covers the rim copies where they overlap the letters.
    drawText(&batch, text, position, slot, size, flags, colour);
}
