/*
 * Supplies the action lists, default bindings and code checks for keyboard and pad controls. The
 * pad functions all search one table that pairs inputs with their codes, so converting either way
 * stays consistent. The two action lists also decide what equals compares, and both equals methods
 * go through read, which makes a missing action count as its fallback value.
 */
#include "game/save/Bindings.h"

#include <GLFW/glfw3.h>

#include <iterator>

namespace {

struct PadInputCode {
    PadInput    input;
    const char* code;
};

constexpr PadInputCode kPadInputCodes[] = {
    {padInputA, "a"}, {padInputB, "b"}, {padInputX, "x"}, {padInputY, "y"}, {padInputL, "l"}, {padInputR, "r"},
};
// Inputs are numbered from 0, so the highest one plus one is the entry count; adding an input
// without its code stops the build.
static_assert(std::size(kPadInputCodes) == size_t(padInputR) + 1);

// Both ends belong to the range; a single key has first and last equal.
struct KeyCodeRange {
    int32_t first;
    int32_t last;
};

// Every key code GLFW 3.3 defines, as runs of consecutive codes.
constexpr KeyCodeRange kKnownKeyCodes[] = {
    {GLFW_KEY_SPACE, GLFW_KEY_SPACE},
    {GLFW_KEY_APOSTROPHE, GLFW_KEY_APOSTROPHE},
    {GLFW_KEY_COMMA, GLFW_KEY_9},
    {GLFW_KEY_SEMICOLON, GLFW_KEY_SEMICOLON},
    {GLFW_KEY_EQUAL, GLFW_KEY_EQUAL},
    {GLFW_KEY_A, GLFW_KEY_RIGHT_BRACKET},
    {GLFW_KEY_GRAVE_ACCENT, GLFW_KEY_GRAVE_ACCENT},
    {GLFW_KEY_WORLD_1, GLFW_KEY_WORLD_2},
    {GLFW_KEY_ESCAPE, GLFW_KEY_END},
    {GLFW_KEY_CAPS_LOCK, GLFW_KEY_PAUSE},
    {GLFW_KEY_F1, GLFW_KEY_F25},
    {GLFW_KEY_KP_0, GLFW_KEY_KP_EQUAL},
    {GLFW_KEY_LEFT_SHIFT, GLFW_KEY_MENU},
};

} // namespace

// equals walks this list too, so an action left out here would also go unnoticed when bindings are
// compared.
std::vector<std::string> keyActionNames()
{
    return {actionUp,     actionLeft,    actionDown,  actionRight, actionJump,
            actionAttack, actionSpecial, actionShoot, actionDash,  actionSuperbeam};
}

std::vector<std::string> padActionNames()
{
    return {actionJump, actionAttack, actionSpecial, actionShoot, actionDash, actionSuperbeam};
}

std::vector<PadInput> padInputList()
{
    std::vector<PadInput> list;
    for (const PadInputCode& entry : kPadInputCodes) list.push_back(entry.input);
    return list;
}

std::string padInputCode(PadInput input)
{
    for (const PadInputCode& entry : kPadInputCodes)
        if (entry.input == input) return entry.code;
    return {};
}

bool isPadInputCode(const std::string& code)
{
    for (const PadInputCode& entry : kPadInputCodes)
        if (code == entry.code) return true;
    return false;
}

PadInput padInputFromCode(const std::string& code)
{
    for (const PadInputCode& entry : kPadInputCodes)
        if (code == entry.code) return entry.input;
    // This fallback looks the same as a real "a"; isPadInputCode tells the two apart.
    return padInputA;
}

// find is used because operator[] would insert the action, and could not be called on a const
// record.
int32_t KeyBindings::read(const std::string& action) const
{
    const auto it = find(action);
    return it == end() ? 0 : it->second;
}

bool KeyBindings::equals(const KeyBindings& other) const
{
    // Sizes may differ: a record lacking an action equals one that stores 0 for it.
    for (const std::string& action : keyActionNames())
        if (read(action) != other.read(action)) return false;
    return true;
}

PadInput PadBindings::read(const std::string& action) const
{
    const auto it = find(action);
    return it == end() ? padInputA : it->second;
}

// A missing action counts as A, so a record without "jump" can still equal the defaults.
bool PadBindings::equals(const PadBindings& other) const
{
    for (const std::string& action : padActionNames())
        if (read(action) != other.read(action)) return false;
    return true;
}

// Binds each action of keyActionNames, so read returns its 0 for none of them.
KeyBindings defaultKeyBindings()
{
    KeyBindings keys;
    keys[actionUp] = GLFW_KEY_UP;
    keys[actionLeft] = GLFW_KEY_LEFT;
    keys[actionDown] = GLFW_KEY_DOWN;
    keys[actionRight] = GLFW_KEY_RIGHT;
    keys[actionJump] = GLFW_KEY_SPACE;
    keys[actionAttack] = GLFW_KEY_Z;
    keys[actionSpecial] = GLFW_KEY_X;
    keys[actionShoot] = GLFW_KEY_C;
    keys[actionDash] = GLFW_KEY_LEFT_SHIFT;
    keys[actionSuperbeam] = GLFW_KEY_LEFT_CONTROL;
    return keys;
}

// The six actions take the six inputs, one each; directions have no entry because they cannot be
// rebound on the pad.
PadBindings defaultPadBindings()
{
    PadBindings pad;
    pad[actionJump] = padInputA;
    pad[actionAttack] = padInputX;
    pad[actionSpecial] = padInputY;
    pad[actionSuperbeam] = padInputB;
    pad[actionShoot] = padInputR;
    pad[actionDash] = padInputL;
    return pad;
}

bool isKnownKeyCode(int32_t keyCode)
{
    // Codes in the gaps between runs are refused, such as 58 between the 9 key (57) and the
    // semicolon (59). So are 0, which read gives for a missing action, and GLFW's unknown key, -1.
    for (const KeyCodeRange& range : kKnownKeyCodes)
        if (keyCode >= range.first && keyCode <= range.last) return true;
    return false;
}
