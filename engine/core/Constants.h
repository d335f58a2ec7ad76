#pragma once
// Shared texts and names of the engine and the game.

inline constexpr const char* gameTitle = "Quelvaro";
inline constexpr const char* gameVersion = "v1.0.5";
inline constexpr const char* multiplySign = "\xC3\x97"; // U+00D7, after the HUD's multiplier count

// Renderer vertex attributes and the projection uniform.
inline constexpr const char* attribPosition = "position";
inline constexpr const char* attribColour = "colour";
inline constexpr const char* attribTexcoord = "texcoord";
inline constexpr const char* uniformProjMatrix = "projMatrix";

// The virtual screen every view draws into.
inline constexpr float kVirtualWidth = 1920.0f;  // virtual units
inline constexpr float kVirtualHeight = 1080.0f; // virtual units
