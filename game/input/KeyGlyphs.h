#pragma once
// Which picture a button prompt shows: key-cap glyphs that follow the keyboard
// layout for the layout-dependent keys, pad glyphs from the set that matches the
// pad's maker ("ps4" or "xbox"), and for a prompt kind the glyphs of whatever is
// bound to that action on the active device. Glyphs are atlas regions by name.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Colour.h"
#include "engine/core/Rect.h"
#include "engine/render/RenderTypes.h"
#include "game/save/Bindings.h"

class SpriteBatch;

// What a prompt asks for.
enum PromptKind : int32_t {
    promptMove = 0,
    promptAttack = 1,
    promptSpecial = 2,
    promptShoot = 3,
    promptSuperbeam = 4,
    promptJump = 5,
    promptDash = 6,
    promptConfirm = 7,
    promptBack = 8,
    promptThird = 9,
    promptPlus = 10,
    promptSpace = 11,
    promptUp = 12,
    promptDown = 13,
    promptLeftRight = 14,
};

inline constexpr float kPromptGlyphGap = 6.0f; // virtual units between glyphs

struct KeyGlyphRow {
    std::string fixedGlyph;    // "" for layout-dependent keys
    std::string fallbackGlyph;
};

// GLFW key code -> glyph names; also the set of keys that can be bound.
const std::map<int32_t, KeyGlyphRow>& glfwKeyGlyphTable();
// Character (UTF-8, as the layout produces it) -> glyph name.
const std::map<std::string, std::string>& charKeyGlyphTable();

// The character a key produces on the current layout ("" when none). Defaults to
// glfwGetKeyName; tests install fake layouts.
using KeyNameQuery = std::function<std::string(int32_t key)>;
void setKeyNameQuery(KeyNameQuery query);

// The glyph region of a name; defaults to the asset store. Tests install their own.
using GlyphRegionLookup = std::function<const TextureRegion*(const std::string& name)>;
void setGlyphRegionLookup(GlyphRegionLookup lookup);

std::string   keyDisplayName(int32_t key);
TextureRegion keyGlyphRegion(int32_t key);
std::string   padGlyphSet(int32_t joystickId);
std::string   padGlyphName(const std::string& glyphSet, PadInput input);
// The glyph names of a prompt kind on the active device, in drawing order.
std::vector<std::string>   promptGlyphNames(int32_t kind);
std::vector<TextureRegion> promptGlyphs(int32_t kind);
Rect                       promptGlyphsSize(int32_t kind);
void drawPrompt(SpriteBatch& batch, int32_t kind, Vec2 position, Colour colour);
void drawPromptAlpha(SpriteBatch& batch, int32_t kind, Vec2 position, float alpha);
