/*
 * Keeps a copy of the latest music wish; applyMusic overwrites it.
 */
#include "engine/Audio.h"

namespace {
MusicState theLastMusic;
}

void Audio::applyMusic(const MusicState& music) { theLastMusic = music; }
const MusicState& Audio::lastMusic() { return theLastMusic; }
