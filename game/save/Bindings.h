#pragma once
// The player's actions by name, and which key and which pad input trigger each.
// Both records live in SaveData ("inputKeyMap" and "inputScheme") and are edited
// by the controls menus. A record read with operator[] gains a missing action
// with the value 0 (key code 0, pad input A); read() answers the same without
// inserting.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Action names: the keys of both binding records and of the save file.
inline constexpr const char* actionUp = "up";
inline constexpr const char* actionLeft = "left";
inline constexpr const char* actionDown = "down";
inline constexpr const char* actionRight = "right";
inline constexpr const char* actionJump = "jump";
inline constexpr const char* actionAttack = "attack";
inline constexpr const char* actionSpecial = "special";
inline constexpr const char* actionShoot = "shoot";
inline constexpr const char* actionDash = "dash";
inline constexpr const char* actionSuperbeam = "superbeam";
// The controls menus key an action's list item as this prefix + the action name.
inline constexpr const char* actionItemPrefix = "action_";

// Keyboard-bindable actions in menu order (the four directions first).
std::vector<std::string> keyActionNames();
// Pad-bindable actions in menu order (the pad always moves with stick or d-pad).
std::vector<std::string> padActionNames();

// A pad input a binding may use; stored in the save file by its code.
using PadInput = int32_t;
inline constexpr PadInput padInputA = 0; // "a"
inline constexpr PadInput padInputB = 1; // "b"
inline constexpr PadInput padInputX = 2; // "x"
inline constexpr PadInput padInputY = 3; // "y"
inline constexpr PadInput padInputL = 4; // "l": left trigger or left bumper
inline constexpr PadInput padInputR = 5; // "r": right trigger or right bumper

std::vector<PadInput> padInputList();
// "" for a value outside 0..5.
std::string padInputCode(PadInput input);
// Exact match only; anything else gives A (0).
PadInput    padInputFromCode(const std::string& code);
bool        isPadInputCode(const std::string& code);

// Action name -> GLFW key code.
class KeyBindings : public std::map<std::string, int32_t> {
public:
    // The bound key, 0 when the action is missing (nothing is inserted).
    int32_t read(const std::string& action) const;
    // Same value for every keyboard action; other entries are ignored.
    bool    equals(const KeyBindings& other) const;
};

// Action name -> pad input.
class PadBindings : public std::map<std::string, PadInput> {
public:
    // The bound input, A when the action is missing (nothing is inserted).
    PadInput read(const std::string& action) const;
    // Same value for every pad action; other entries are ignored.
    bool     equals(const PadBindings& other) const;
};

KeyBindings defaultKeyBindings();
PadBindings defaultPadBindings();

// Whether GLFW can report this key code (the printable keys, the named keys and
// the keypad); the save file's key codes are checked against it.
bool isKnownKeyCode(int32_t keyCode);
