#pragma once
// The game's one sound and music service, over our own audio layer
// (platform/audio). It starts events at 2D positions, keeps the instances it
// started, stops sustained sounds that nobody keeps alive any more, plays the
// music the top view asks for and sets the two bus volumes.
//
// One fixed step: views update (game logic plays and sustains, then the view
// stack calls applyMusic), then Audio::update. A sustained instance therefore
// lives exactly as long as its owner sustains it every step; holdFrame keeps
// the next update from stopping anything, so pause and hit-pause neither cut
// nor restart sustained sounds. One event path starts at most once per step.
// Every call is safe before init and after shutdown (it does nothing).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SoundDef.h"
#include "engine/core/Vec2.h"
#include "platform/audio/AudioSystem.h"

class IWorld; // the game's running level; audio only reads its camera, through CameraViewSource

// What a world's camera shows, as sound placement needs it: world units.
struct CameraView {
    Vec2  centre;
    float width = 0.0f;
};

// What a view wants to hear; the default is silence.
struct MusicState {
    std::string track;           // empty = silence
    float       volume = 1.0f;
    int32_t     index = 0;       // "progression", "cutsceneindex" or "talkieindex"
    float       intensity = 0.0f;
    float       multiplier = 0.0f;
    bool        cutscene = false;
    bool        talkie = false;
};

// One instance the service started and has not yet released.
struct SoundInstance {
    int64_t       id = 0;            // from 1 up; 0 is never an id
    std::string   eventPath;
    uint64_t      ownerKey = 0;      // 0 for one-shots, UI sounds and the music
    EventInstance eventInstance;
    bool          stopWhenStale = false;
    int64_t       frameStamp = 0;    // audioFrame when started or last refreshed
};

namespace Audio {

// The interface sounds of playUiSound.
enum UiSound : int {
    uiBack = 0, uiToggle, uiConfirm, uiConfirmBig, uiInvalid, uiPause, uiUnpause, uiSoundCount
};

// The loudness factor of an event path; the game installs its volume table.
using VolumeLookup = float (*)(const std::string& eventPath);

// Life cycle. init opens the sound device, or the silent device when none opens.
void init();
void init(const AudioSystemSettings& settings);
// Loads one bank file; false (and a logged error) when it is missing or
// malformed, and then its events read as not found.
bool loadBank(const std::string& path);
void update();
void shutdown();

// Sounds. Ids are 0 when nothing started; operations on an unknown id do nothing.
int64_t play(const SoundDef& def, Vec2 position);
int64_t sustain(const SoundDef& def, uint64_t ownerKey, Vec2 position);
void    setPosition(int64_t id, Vec2 position);
void    setVolume(int64_t id, float volume);
void    stop(int64_t id);
void    holdFrame();
void    playUiSound(int kind);
void    pauseAllButMusic();
void    resumeAllButMusic();
void    stopAllButMusic();
// The emitter position of a point seen by a view of the given centre and width:
// the visible width spans x from -1 to 1; y uses the same scale.
Vec2    positionFromView(Vec2 point, Vec2 viewCentre, float viewWidth);
// The emitter position of a world point: positionFromView with the world's
// camera. Without a camera source (or a world) the view reads as 0 wide: (0, 0).
Vec2    positionFromWorld(const IWorld* world, Vec2 point);
// How the game reads a world's camera; null forgets it.
using CameraViewSource = CameraView (*)(const IWorld* world);
void    setCameraViewSource(CameraViewSource source);

// Music: the view stack hands over the top view's wish every step.
void applyMusic(const MusicState& music);

// Volumes: the bus gains (0..1) that the next updates apply, from the settings.
void  setBusVolumes(float soundGain, float musicGain);
void  setVolumeLookup(VolumeLookup lookup);
float volumeFor(const std::string& eventPath);
const SoundDef& uiSoundDef(int kind);

// State, for the game's checks and the tests.
const std::vector<SoundInstance>& instances();
const SoundInstance*              findById(int64_t id);
int64_t                           currentMusicId();
int64_t                           audioFrame();
AudioSystem*                      system();   // null before init

} // namespace Audio

// The interface sounds, by Audio::UiSound kind.
inline constexpr int32_t kUiSoundPriority = 5;
inline const SoundDef kUiSoundDefs[Audio::uiSoundCount] = {
    {"menu/back", kUiSoundPriority},    {"menu/toggle", kUiSoundPriority},
    {"menu/confirm", kUiSoundPriority}, {"menu/confirmBig", kUiSoundPriority},
    {"menu/invalid", kUiSoundPriority}, {"menu/pause", kUiSoundPriority},
    {"menu/unpause", kUiSoundPriority},
};
