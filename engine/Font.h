#pragma once
// Fonts and text drawing (minimal until the font kit lands).

void shutdownFontStashes();
