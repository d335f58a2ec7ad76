#pragma once
// The font stashes of the process and their render backend. Every font is
// loaded into the stash of key 0, so all text shares one glyph atlas texture and
// batches with itself. The backend turns the kit's atlas into an RGBA texture of
// the render device and its quads into vertices of the SpriteBatch the stash
// last drew with (each text draw hands it its batch); it flushes that batch
// before every change of the atlas texture, so quads already queued draw with
// the atlas content they were laid out for. A batch that is destroyed is
// forgotten (through the batch's gone hook), never flushed afterwards.
// A full atlas doubles up to the driver's limit (1024..8192), then is emptied
// and refilled at that size.

#include <cstdint>

#include "platform/fontkit/FontKit.h"

class SpriteBatch;

using FontStash = fontkit::Stash;

inline constexpr int kFontAtlasStartSize = 1024; // pixels per side
inline constexpr int kFontAtlasMinLimit = 1024;  // pixels per side
inline constexpr int kFontAtlasMaxLimit = 8192;  // pixels per side

// The registry's stash for key, created on first use, drawing into batch from
// now on. Null (and logged) when the stash cannot be made; a failed stash is not
// kept, so a later call tries again.
FontStash* fontStashFor(SpriteBatch* batch, int key);
// The stash draws into batch from now on (null: no change); the text the
// previous batch holds is flushed first.
void       setFontStashBatch(FontStash* stash, SpriteBatch* batch);
// Deletes every stash (each deletes its atlas texture) and forgets them; the
// atlas limit is forgotten too. Fonts loaded before must not be used after it.
void       shutdownFontStashes();

// The atlas texture of a stash (0 = none) and its size.
uint32_t fontAtlasTexture(const FontStash* stash);
// The atlas limit in pixels: 0 until the first full atlas.
int      fontAtlasLimit();
// Replaces the driver's answer for the maximum texture size (0: ask the driver,
// which needs a current OpenGL context; without one 0 is assumed).
void     setMaxTextureSizeOverride(int pixels);
