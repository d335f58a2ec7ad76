/*
 * Resolves a key, a pad button or a prompt kind to glyph names, the names to texture regions, and
 * the regions to a size or draw calls. Keys go through a table by key code; those that depend on
 * the layout ask a replaceable query for their character and look it up in a second table. Prompts
 * pick pad or keyboard glyphs by the active device and read the current save data on each call, so
 * a changed binding shows the next time they are asked for.
 */
#include "game/input/KeyGlyphs.h"

#include <GLFW/glfw3.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/TextUtil.h"
#include "engine/input/Gamepads.h"
#include "engine/render/SpriteBatch.h"
#include "game/input/ActivePad.h"
#include "game/save/SaveData.h"

namespace {

// The key table must hold a row for this code: keyDisplayName falls back to it and uses the row
// without a further check.
constexpr int32_t kKeyUnknown = -1;
constexpr int32_t kKeyEnter = 257;
constexpr int32_t kKeyEscape = 256;
constexpr int32_t kKeySpace = 32;

struct NamedKey {
    const char* name;
    int32_t     code;
};

// Keys whose character depends on the keyboard layout.
constexpr NamedKey kLayoutKeys[] = {
    {"APOSTROPHE", 39},  {"COMMA", 44},     {"MINUS", 45},         {"PERIOD", 46},
    {"SLASH", 47},       {"SEMICOLON", 59}, {"EQUAL", 61},         {"LEFT_BRACKET", 91},
    {"BACKSLASH", 92},   {"RIGHT_BRACKET", 93}, {"GRAVE_ACCENT", 96}, {"WORLD_1", 161},
    {"WORLD_2", 162},
};

// Keys that show the same glyph on every layout. The names are also the source of the region
// names, so changing one here changes which atlas region is looked up.
constexpr NamedKey kFixedKeys[] = {
    {"UNKNOWN", -1},       {"SPACE", 32},          {"ESCAPE", 256},      {"ENTER", 257},
    {"TAB", 258},          {"BACKSPACE", 259},     {"INSERT", 260},      {"DELETE", 261},
    {"RIGHT", 262},        {"LEFT", 263},          {"DOWN", 264},        {"UP", 265},
    {"PAGE_UP", 266},      {"PAGE_DOWN", 267},     {"HOME", 268},        {"END", 269},
    {"CAPS_LOCK", 280},    {"KP_DECIMAL", 330},    {"KP_DIVIDE", 331},   {"KP_MULTIPLY", 332},
    {"KP_SUBTRACT", 333},  {"KP_ADD", 334},        {"KP_ENTER", 335},    {"KP_EQUAL", 336},
    {"LEFT_SHIFT", 340},   {"LEFT_CONTROL", 341},  {"LEFT_ALT", 342},    {"LEFT_SUPER", 343},
    {"RIGHT_SHIFT", 344},  {"RIGHT_CONTROL", 345}, {"RIGHT_ALT", 346},   {"RIGHT_SUPER", 347},
};

// "KP_ADD" becomes "key_kp_add".
std::string glyphOf(const std::string& keyName) { return "key_" + toLowerAscii(keyName); }

// Builds two sorts of row. An empty fixed glyph sends keyDisplayName to the layout query, with the
// second name as fallback; a filled one is used at once and the layout is never asked.
std::map<int32_t, KeyGlyphRow> buildKeyTable()
{
    std::map<int32_t, KeyGlyphRow> table;
    for (const NamedKey& key : kLayoutKeys) table[key.code] = {"", glyphOf(key.name)};
    // GLFW's letter codes equal the upper-case ASCII codes, so 'A' fills row 65 with the fallback
    // "key_a".
    for (char c = 'A'; c <= 'Z'; ++c) table[int32_t(c)] = {"", glyphOf(std::string(1, c))};
    for (const NamedKey& key : kFixedKeys) table[key.code] = {glyphOf(key.name), "key_unknown"};
    // The digit row starts at 48 and the keypad at 320: d = 7 fills row 55 with "key_7" and row
    // 327 with "key_kp_7".
    for (int d = 0; d <= 9; ++d) {
        table[48 + d] = {glyphOf(std::to_string(d)), "key_unknown"};
        table[320 + d] = {glyphOf("KP_" + std::to_string(d)), "key_unknown"};
    }
    // F1 lands on 290 and F15 on 304.
    for (int f = 1; f <= 15; ++f) table[289 + f] = {glyphOf("F" + std::to_string(f)), "key_unknown"};
    return table;
}

// The table is keyed by strings rather than single chars because a character outside ASCII takes
// more than one byte in UTF-8.
std::map<std::string, std::string> buildCharTable()
{
    std::map<std::string, std::string> table;
    for (char c = '0'; c <= '9'; ++c) table[std::string(1, c)] = std::string("key_") + c;
    for (char c = 'a'; c <= 'z'; ++c) {
        table[std::string(1, c)] = std::string("key_") + c;
        table[std::string(1, char(c - 'a' + 'A'))] = std::string("key_") + c;
    }
    // Characters other layouts put on the layout-dependent keys; upper and lower
    // case of a letter share one glyph.
    static const std::pair<const char*, const char*> kOthers[] = {
        {"^", "key_circumflex"}, {"\xC2\xB4", "key_acute"}, {"\xC3\x99", "key_u_grave"}, {"\xC3\xB9", "key_u_grave"},
        {"\xC3\x84", "key_a_diaeresis"}, {"\xC3\xA4", "key_a_diaeresis"}, {"\xC3\x96", "key_o_diaeresis"},
        {"\xC3\xB6", "key_o_diaeresis"}, {"\xC3\x9C", "key_u_diaeresis"}, {"\xC3\xBC", "key_u_diaeresis"},
        {"\xC3\x9F", "key_s_sharp"}, {"'", "key_apostrophe"}, {"\\", "key_backslash"}, {",", "key_comma"},
        {"=", "key_equal"}, {"`", "key_grave_accent"}, {"-", "key_minus"}, {".", "key_period"},
        {";", "key_semicolon"}, {"/", "key_slash"}, {"[", "key_left_bracket"}, {"]", "key_right_bracket"},
        {"(", "key_left_parenthesis"}, {")", "key_right_parenthesis"}, {"<", "key_less_than"},
        {">", "key_greater_than"}, {":", "key_colon"}, {"$", "key_dollar"}, {"+", "key_plus"},
        {"#", "key_number"}, {"*", "key_kp_multiply"}, {"@", "key_at"}, {"!", "key_exclamation"},
        {"&", "key_ampersand"}, {"\xC2\xA1", "key_inverted_exclamation"}, {"\"", "key_quotation"},
        {"\xC2\xA7", "key_section"}, {"\xC3\xB7", "key_division"}, {"|", "key_pipe"}, {"~", "key_tilde"},
        {"\xC2\xBD", "key_half"}, {"\xC2\xB2", "key_superscript_two"},
        {"\xC2\xAB", "key_left_double_angle_quotation"}, {"\xC2\xA8", "key_diaeresis"}, {"\xCB\x9B", "key_ogonek"},
        {"\xC2\xBA", "key_masculine_ordinal"}, {"\xC2\xB5", "key_micro"}, {"\xCE\x9C", "key_micro"},
    };
    for (const auto& [ch, glyph] : kOthers) table[ch] = glyph;
    // Letters with marks, as (upper, lower, glyph).
    static const char* const kLetters[][3] = {
        {"\xC3\x81", "\xC3\xA1", "key_a_acute"},      {"\xC3\x80", "\xC3\xA0", "key_a_grave"},
        {"\xC4\x82", "\xC4\x83", "key_a_breve"},      {"\xC3\x82", "\xC3\xA2", "key_a_circumflex"},
        {"\xC3\x85", "\xC3\xA5", "key_a_ring"},       {"\xC4\x84", "\xC4\x85", "key_a_ogonek"},
        {"\xC4\x80", "\xC4\x81", "key_a_macron"},     {"\xC3\x86", "\xC3\xA6", "key_ae"},
        {"\xC4\x8C", "\xC4\x8D", "key_c_caron"},      {"\xC3\x87", "\xC3\xA7", "key_c_cedilla"},
        {"\xC3\x89", "\xC3\xA9", "key_e_acute"},      {"\xC3\x88", "\xC3\xA8", "key_e_grave"},
        {"\xC3\x8B", "\xC3\xAB", "key_e_diaeresis"},  {"\xC4\x92", "\xC4\x93", "key_e_macron"},
        {"\xC6\x8F", "\xC9\x99", "key_schwa"},        {"\xC4\x9E", "\xC4\x9F", "key_g_breve"},
        {"\xC4\xA2", "\xC4\xA3", "key_g_cedilla"},    {"\xC3\x8D", "\xC3\xAD", "key_i_acute"},
        {"\xC3\x8C", "\xC3\xAC", "key_i_grave"},      {"\xC3\x8E", "\xC3\xAE", "key_i_circumflex"},
        {"\xC4\xAA", "\xC4\xAB", "key_i_macron"},     {"\xC4\xB6", "\xC4\xB7", "key_k_cedilla"},
        {"\xC4\xBB", "\xC4\xBC", "key_l_cedilla"},    {"\xC5\x81", "\xC5\x82", "key_l_stroke"},
        {"\xC5\x87", "\xC5\x88", "key_n_caron"},      {"\xC3\x91", "\xC3\xB1", "key_n_tilde"},
        {"\xC5\x85", "\xC5\x86", "key_n_cedilla"},    {"\xC3\x93", "\xC3\xB3", "key_o_acute"},
        {"\xC3\x92", "\xC3\xB2", "key_o_grave"},      {"\xC3\x94", "\xC3\xB4", "key_o_circumflex"},
        {"\xC5\x90", "\xC5\x91", "key_o_double_acute"}, {"\xC3\x98", "\xC3\xB8", "key_o_stroke"},
        {"\xC6\xA0", "\xC6\xA1", "key_o_horn"},       {"\xC5\x9A", "\xC5\x9B", "key_s_acute"},
        {"\xC5\xA0", "\xC5\xA1", "key_s_caron"},      {"\xC5\x9E", "\xC5\x9F", "key_s_cedilla"},
        {"\xC8\x98", "\xC8\x99", "key_s_comma"},      {"\xC8\x9A", "\xC8\x9B", "key_t_comma"},
        {"\xC3\x9A", "\xC3\xBA", "key_u_acute"},      {"\xC5\xB0", "\xC5\xB1", "key_u_double_acute"},
        {"\xC5\xAA", "\xC5\xAB", "key_u_macron"},     {"\xC6\xAF", "\xC6\xB0", "key_u_horn"},
        {"\xC3\x9D", "\xC3\xBD", "key_y_acute"},      {"\xC5\xBD", "\xC5\xBE", "key_z_caron"},
        {"\xC5\xBB", "\xC5\xBC", "key_z_dot"},
    };
    // Each row adds two entries: the one for "key_e_acute" is reachable through both the upper and
    // the lower case letter.
    for (const auto& letter : kLetters) {
        table[letter[0]] = letter[2];
        table[letter[1]] = letter[2];
    }
    return table;
}

std::string glfwKeyNameQuery(int32_t key)
{
    // GLFW returns null for a key without a printable name, and a std::string must not be built
    // from null. The text belongs to GLFW, so it is copied.
    const char* name = glfwGetKeyName(key, 0);
    return name ? std::string(name) : std::string();
}

KeyNameQuery& keyNameQuery()
{
    // A local static is built on first use, so the setter works whatever the order of static
    // initialisation.
    static KeyNameQuery query = glfwKeyNameQuery;
    return query;
}

const TextureRegion* storeRegion(const std::string& name)
{
    // Without an asset store each name counts as missing, and glyphRegion turns that into an empty
    // region.
    return theAssetStore ? theAssetStore->region(name) : nullptr;
}

GlyphRegionLookup& glyphLookup()
{
    static GlyphRegionLookup lookup = storeRegion;
    return lookup;
}

// A missing glyph reads as an empty region: the prompt draws without it.
TextureRegion glyphRegion(const std::string& name)
{
    const TextureRegion* region = glyphLookup() ? glyphLookup()(name) : nullptr;
    // Returns a copy, so callers hold no pointer into the lookup's storage.
    return region ? *region : TextureRegion();
}

} // namespace

const std::map<int32_t, KeyGlyphRow>& glfwKeyGlyphTable()
{
    static const std::map<int32_t, KeyGlyphRow> table = buildKeyTable();
    return table;
}

const std::map<std::string, std::string>& charKeyGlyphTable()
{
    static const std::map<std::string, std::string> table = buildCharTable();
    return table;
}

// An empty function restores the GLFW query, so keyDisplayName can call the stored one without
// testing it.
void setKeyNameQuery(KeyNameQuery query) { keyNameQuery() = query ? std::move(query) : glfwKeyNameQuery; }

// As with the key query, an empty function brings back the default, here the asset store.
void setGlyphRegionLookup(GlyphRegionLookup lookup) { glyphLookup() = lookup ? std::move(lookup) : storeRegion; }

// Tries the fixed glyph, then the glyph of the character the layout gives, then the row's
// fallback. On a German layout key 89, named Y by its US position, produces "z" and shows "key_z";
// when the query returns nothing, the same key shows "key_y".
std::string keyDisplayName(int32_t key)
{
    const auto& table = glfwKeyGlyphTable();
    auto row = table.find(key);
    // A code outside the table takes the row of the unknown key, whose fixed glyph ends the search
    // on the next line.
    if (row == table.end()) row = table.find(kKeyUnknown);
    if (!row->second.fixedGlyph.empty()) return row->second.fixedGlyph;
    const std::string character = keyNameQuery()(key);
    if (!character.empty()) {
        const auto& chars = charKeyGlyphTable();
        auto glyph = chars.find(character);
        // A character without a glyph of its own is no error: the key then shows its fallback.
        if (glyph != chars.end()) return glyph->second;
    }
    if (!row->second.fallbackGlyph.empty()) return row->second.fallbackGlyph;
    return table.at(kKeyUnknown).fixedGlyph;
}

TextureRegion keyGlyphRegion(int32_t key) { return glyphRegion(keyDisplayName(key)); }

std::string padGlyphSet(int32_t joystickId)
{
    // Keyed by name and not by joystick id, because an id can pass to a different pad after a
    // reconnect.
    static std::map<std::string, std::string> cache; // pad name -> set, kept for the run
    // Tested before the name is read, so the answer for an absent pad never enters the cache.
    if (!gamepadConnected(joystickId)) return "xbox";
    const std::string name = gamepadName(joystickId);
    auto cached = cache.find(name);
    if (cached != cache.end()) return cached->second;
    const std::string lower = toLowerAscii(name);
    std::string set = "xbox";
    // A name containing any of these, in any case, selects the "ps4" set, PS3 pads included; other
    // names keep "xbox".
    for (const char* maker : {"ps3", "ps4", "playstation", "sony", "dualshock"}) {
        if (lower.find(maker) != std::string::npos) set = "ps4";
    }
    cache[name] = set;
    return set;
}

std::string padGlyphName(const std::string& glyphSet, PadInput input)
{
    const std::string code = padInputCode(input);
    // An input without a code gives an empty name instead of a cut-off one such as "button_ps4_".
    return code.empty() ? std::string() : "button_" + glyphSet + "_" + code;
}

// Returns names rather than regions, so the choice of glyphs does not depend on loaded textures.
// An unlisted kind gives an empty list, which then measures as zero and draws nothing.
std::vector<std::string> promptGlyphNames(int32_t kind)
{
    const SaveData& save = currentSaveData();
    if (isPadActive()) {
        const std::string set = padGlyphSet(activePadId());
        // Actions follow the player's bindings, looked up in the set of the active pad.
        auto bound = [&](const char* action) { return padGlyphName(set, save.padBindings().read(action)); };
        switch (kind) {
        case promptMove: return {"button_shared_leftstick"};
        case promptAttack: return {bound(actionAttack)};
        case promptSpecial: return {bound(actionSpecial)};
        case promptShoot: return {bound(actionShoot)};
        case promptSuperbeam: return {bound(actionSuperbeam)};
        case promptJump: return {bound(actionJump)};
        case promptDash: return {bound(actionDash)};
        // Confirm, back and third are fixed to A, B and Y, the buttons pollMenuInput reads, so
        // rebinding an action does not change them.
        case promptConfirm: return {padGlyphName(set, padInputA)};
        case promptBack: return {padGlyphName(set, padInputB)};
        case promptThird: return {padGlyphName(set, padInputY)};
        case promptPlus: return {"button_shared_plus"};
        case promptSpace: return {"button_shared_space"};
        case promptUp: return {"button_shared_up"};
        case promptDown: return {"button_shared_down"};
        case promptLeftRight: return {"button_shared_left_right"};
        default: return {};
        }
    }
    auto key = [&](const char* action) { return keyDisplayName(save.keyBindings().read(action)); };
    switch (kind) {
    // Movement needs four key glyphs where the pad needs one stick; with W, A, S and D bound they
    // appear in that order.
    case promptMove: return {key(actionUp), key(actionLeft), key(actionDown), key(actionRight)};
    case promptAttack: return {key(actionAttack)};
    case promptSpecial: return {key(actionSpecial)};
    case promptShoot: return {key(actionShoot)};
    case promptSuperbeam: return {key(actionSuperbeam)};
    case promptJump: return {key(actionJump)};
    case promptDash: return {key(actionDash)};
    // These three match the fixed keys of pollMenuInput and ignore the bindings.
    case promptConfirm: return {keyDisplayName(kKeyEnter)};
    case promptBack: return {keyDisplayName(kKeyEscape)};
    case promptThird: return {keyDisplayName(kKeySpace)};
    case promptPlus: return {"button_shared_plus"};
    case promptSpace: return {"button_shared_space"};
    case promptUp: return {key(actionUp)};
    case promptDown: return {key(actionDown)};
    case promptLeftRight: return {key(actionLeft), key(actionRight)};
    default: return {};
    }
}

// Keeps one region per name in the same order. A missing glyph stays in the list as an empty
// region, so the size and the drawing work from the same sequence.
std::vector<TextureRegion> promptGlyphs(int32_t kind)
{
    std::vector<TextureRegion> regions;
    for (const std::string& name : promptGlyphNames(kind)) regions.push_back(glyphRegion(name));
    return regions;
}

Rect promptGlyphsSize(int32_t kind)
{
    const std::vector<TextureRegion> glyphs = promptGlyphs(kind);
    if (glyphs.empty()) return Rect::zero();
    float width = 0.0f, height = 0.0f;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // The gap counts only between glyphs: widths of 40 and 50 give 40 + 6 + 50 = 96.
        width += glyphs[i].width + (i > 0 ? kPromptGlyphGap : 0.0f);
        height = std::max(height, glyphs[i].height);
    }
    return {0.0f, 0.0f, width, height};
}

// Lays the glyphs out from left to right with the same widths and gap as promptGlyphsSize, so a
// caller can measure first and then align the prompt.
void drawPrompt(SpriteBatch& batch, int32_t kind, Vec2 position, Colour colour)
{
    float x = position.x;
    for (const TextureRegion& glyph : promptGlyphs(kind)) {
        // Texture id 0 marks a region with nothing to draw. The position still advances below,
        // which keeps the layout equal to the measured size.
        if (glyph.textureId != 0) batch.drawRegionAt(glyph, {x, position.y}, colour);
        x += glyph.width + kPromptGlyphGap;
    }
}

void drawPromptAlpha(SpriteBatch& batch, int32_t kind, Vec2 position, float alpha)
{
    // Expects alpha in 0..1: 0.5 gives 127, while 1.5 would give 382 and wrap to 126 in the byte.
    drawPrompt(batch, kind, position, Colour::grey(255, uint8_t(int(alpha * 255.0f))));
}
