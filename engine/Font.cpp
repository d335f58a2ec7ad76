/*
 * Defines font shutdown as an empty call that changes nothing.
 */
#include "engine/Font.h"

void shutdownFontStashes() {}
