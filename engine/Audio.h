#pragma once
// The sound and music service (minimal until the audio service lands: the music
// wish of each step is only remembered).

#include <cstdint>
#include <string>

// What a view wants to hear; the default is silence.
struct MusicState {
    std::string track;           // empty = silence
    float       volume = 1.0f;
    int32_t     index = 0;
    float       intensity = 0.0f;
    float       multiplier = 0.0f;
    bool        cutscene = false;
    bool        talkie = false;
};

namespace Audio {

void applyMusic(const MusicState& music);
// The wish handed over last (for tests until the real service exists).
const MusicState& lastMusic();

} // namespace Audio
