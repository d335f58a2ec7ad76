#pragma once
// The road from the title screen into a level: the views a level start pushes
// on the running game's view stack, and the first play of a save (the intro
// cutscene, then the tutorial, with the level select waiting below).

#include <string>

class MenuStack;

// Whether the level's file is in the level pack and holds a level document.
bool levelFileReadable(const std::string& levelId);
// Pushes the level's loading view and, before a boss level, its dialogue
// scene's loading view above it. A level whose file cannot be read logs a line,
// pushes nothing and answers false.
bool beginLevelRun(const std::string& levelId);
// The first play of a save: the level select on stack without animation, the
// title's background snapped to it, then the tutorial's loading view with the
// intro cutscene's above it (or, when the tutorial cannot be read, a message
// box over the level select saying so).
void startFirstPlay(MenuStack* stack);
// The message box that tells the player a level's file cannot be read, over
// the menu that tried to start it.
void pushLevelUnreadableNotice(MenuStack* stack, const std::string& levelName);
