#pragma once
// The input prompts of the tutorial: for each tutorial ability a row of input
// glyphs (drawn for the active device), a title and an optional second line,
// and the box that lays one out. The HUD's tutorial box and the tutorial pages
// of the skill list and the tutorial view draw them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Colour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

class SpriteBatch;

struct TutorialPrompt {
    std::vector<int32_t> glyphs; // prompt kinds, left to right
    std::string          title;
    std::string          text;   // may be empty

    bool empty() const { return glyphs.empty(); }
};

inline constexpr float kPromptBoxWidth = 720.0f;   // virtual units
inline constexpr float kPromptTitleSize = 64.0f;
inline constexpr float kPromptTextSize = 40.0f;
inline constexpr float kPromptTitleGap = 16.0f;    // glyph row to title
inline constexpr float kPromptTitleWrap = 60.0f;   // title below a glyph row too wide for it
inline constexpr float kPromptTitleHeight = 64.0f; // room of the title line

// The prompt of a tutorial ability 0..16, its texts in the current language;
// an empty prompt for any other id.
TutorialPrompt makeAbilityPrompt(int32_t abilityId);
// Lays the prompt out with its top-left at topLeft and returns its rectangle;
// draws it only with a batch.
Rect           drawPromptBox(SpriteBatch* batch, Vec2 topLeft, const TutorialPrompt& prompt, Colour colour);
