/*
 * Turns contact side bits into text: 5 gives "top,bottom," and 0 an empty string.
 */
#include "game/world/ContactInfo.h"

std::string collisionSidesText(int32_t sides)
{
    std::string text;
    if (sides & kSideTop) text += "top,";
    if (sides & kSideRight) text += "right,";
    if (sides & kSideBottom) text += "bottom,";
    if (sides & kSideLeft) text += "left,";
    return text;
}
