#pragma once
// Drawing that menus and several views share: the row of button prompts at the
// bottom of the screen (confirm on the right, back on the left, further prompts
// spread between) and the band that backs it over art, single prompts, the world-coloured title banner of the level
// select and the level-clear tally, and the waiting spinner.

#include <string>
#include <vector>

#include "engine/core/Vec2.h"

class SpriteBatch;

inline constexpr float kPromptBarY = 960.0f;      // virtual units
inline constexpr float kPromptBarMargin = 200.0f; // from the screen's sides

// Glyphs, a 16-pixel gap and the text as one group centred on centre.
void drawButtonPrompt(SpriteBatch& batch, Vec2 centre, float alpha, const std::string& text, int kind);
void drawCentredPrompt(SpriteBatch& batch, float alpha, const std::string& text, int kind);
void drawContinuePrompt(SpriteBatch& batch, float alpha);
// text1 ends at the right margin, text2 starts at the left one, and the list
// entries stand at equal distances between; empty texts are skipped (list
// entries keep their places).
void drawPromptBarAt(SpriteBatch& batch, float alpha, float y, float margin, const std::string& text1, int kind1,
                     const std::string& text2, int kind2, const std::vector<std::string>& texts,
                     const std::vector<int>& kinds);
void drawPromptBar(SpriteBatch& batch, float alpha, const std::string& text1, int kind1, const std::string& text2,
                   int kind2, const std::vector<std::string>& texts, const std::vector<int>& kinds);
// A dark band across the screen under the prompt bar, for prompts over art.
void drawPromptBand(SpriteBatch& batch, float alpha);
// The text on the banner art of a world's colours, the art sliding with the
// text's length.
void drawTitleBanner(SpriteBatch& batch, Vec2 position, const std::string& text, int world, float alpha);
// Turns in 45-degree steps, eight a second.
void drawSpinner(SpriteBatch& batch, Vec2 centre, float time, float alpha);
