/*
 * Turns action names and pad buttons into menu text, and scans the keyboard for a key to bind.
 * Both action label functions go through one table from action name to text id, and an action the
 * table lacks gives an empty label.
 */
#include "game/input/BindingLabels.h"

#include <utility>

#include "engine/input/Keyboard.h"
#include "game/input/ActivePad.h"
#include "game/input/KeyGlyphs.h"
#include "game/text/TextLookup.h"

namespace {

// Text ids of the action names.
constexpr std::pair<const char*, int> kActionTextIds[] = {
    {actionUp, 38},    {actionLeft, 39},  {actionDown, 40},    {actionRight, 41},   {actionJump, 42},
    {actionAttack, 43}, {actionSpecial, 44}, {actionShoot, 45}, {actionDash, 46}, {actionSuperbeam, 47},
};
// The direction actions (38 to 41) lie below this id, so they get a key label but an empty pad
// label.
constexpr int kFirstPadActionText = 42;

constexpr int32_t kNeverBound[] = {-1, 256, 257, 343, 347}; // unknown, Escape, Enter, both Super keys

int actionTextId(const std::string& action)
{
    for (const auto& [name, id] : kActionTextIds) {
        if (action == name) return id;
    }
    return 0;
}

} // namespace

std::string keyActionLabel(const std::string& action)
{
    const int id = actionTextId(action);
    return id ? getText(id) : std::string();
}

std::string padActionLabel(const std::string& action)
{
    const int id = actionTextId(action);
    return id >= kFirstPadActionText ? getText(id) : std::string();
}

std::string padButtonName(PadInput input)
{
    static const char* const kPs4[] = {"Cross", "Circle", "Square", "Triangle", "L2", "R2"};
    static const char* const kXbox[] = {"A", "B", "X", "Y", "LT", "RT"};
    // Keeps the index inside the six-entry arrays.
    if (input < 0 || input > 5) return "Unknown";
    const bool ps4 = isPadActive() && padGlyphSet(activePadId()) == "ps4";
    return ps4 ? kPs4[input] : kXbox[input];
}

int32_t firstPressedBindableKey()
{
    // The table is a map ordered by key code: with Space (32) and A (65) pressed in the same step,
    // 32 is returned.
    for (const auto& [key, row] : glfwKeyGlyphTable()) {
        bool reserved = false;
        for (int32_t never : kNeverBound) reserved = reserved || key == never;
        if (!reserved && keyState(key) == 1) return key;
    }
    return -1;
}
