/*
 * Defines each shared sound as a constant made of an event path, a channel priority and, where one
 * event has variants, a named parameter with its value. Loudness is kept apart: soundVolumeFor
 * works from the path text alone, so variants on one path share one factor. The constants are
 * inline, which gives the program a single object for each, and the addresses gathered in
 * kSharedSounds are therefore the ones other files see too. The two count constants size the
 * tables in the source file and change together with them.
 */
#pragma once
// The sounds shared across the game (player, enemies in general, traps, HUD,
// menus, talkie scenes) and the volume table that gives some event paths a
// loudness factor. Enemy kinds keep further definitions of their own.
// Callers that change a parameter at play time ("heat" of a shot, "intensity"
// of the level-clear blip) copy the constant and set the value on the copy.

#include <cstddef>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundDef.h"

// Channel priorities (0 most important, 256 least).
inline constexpr int32_t kSoundPriorityCommon = 5;
// Used for more than traps: the enemy spawn and the health powerup sounds have this level too.
inline constexpr int32_t kSoundPriorityTrap = 10;
inline constexpr int32_t kSoundPriorityLoud = 20;   // spawn landings, explosions, breaking scenery
// The least important level here, used by sndPowerupNormalPickup alone; the health pickup ranks
// higher at kSoundPriorityTrap.
inline constexpr int32_t kSoundPriorityPickup = 30;

inline const SoundDef sndCheckpointActivate{"trap/checkpoint/activate", kSoundPriorityTrap};
inline const SoundDef sndEnemyAlert{"enemy/alert", kSoundPriorityCommon};
inline const SoundDef sndEnemyArmourBreak{"enemy/armourBreak", kSoundPriorityCommon};
inline const SoundDef sndEnemyArmourRecharge{"enemy/armourRecharge", kSoundPriorityCommon};
inline const SoundDef sndEnemySuperbeamHit{"enemy/superbeam_hit", kSoundPriorityCommon};
inline const SoundDef sndEnemyTwitch{"enemy/twitch", kSoundPriorityCommon};
inline const SoundDef sndEnemyLaserbeamAttack{"enemy/laserbeam_attack", kSoundPriorityCommon};
inline const SoundDef sndEnemyLaserbeamCharge{"enemy/laserbeam_charge", kSoundPriorityCommon};
inline const SoundDef sndEnemySpawn{"enemy/spawn", kSoundPriorityTrap};
// The three landings are one event told apart by its "index" parameter, so a path comparison
// cannot distinguish them.
inline const SoundDef sndEnemySpawnLand0{"enemy/spawn_land", kSoundPriorityLoud, {{"index", 0.0f}}};
inline const SoundDef sndEnemySpawnLand1{"enemy/spawn_land", kSoundPriorityLoud, {{"index", 1.0f}}};
inline const SoundDef sndEnemySpawnLand2{"enemy/spawn_land", kSoundPriorityLoud, {{"index", 2.0f}}};
// The "stun" value runs from 0 to 4 in step with the digit in the constant's name.
inline const SoundDef sndEnemyHit0{"enemy/hit", kSoundPriorityCommon, {{"stun", 0.0f}}};
inline const SoundDef sndEnemyHit1{"enemy/hit", kSoundPriorityCommon, {{"stun", 1.0f}}};
inline const SoundDef sndEnemyHit2{"enemy/hit", kSoundPriorityCommon, {{"stun", 2.0f}}};
inline const SoundDef sndEnemyHit3{"enemy/hit", kSoundPriorityCommon, {{"stun", 3.0f}}};
inline const SoundDef sndEnemyHit4{"enemy/hit", kSoundPriorityCommon, {{"stun", 4.0f}}};
// Element i carries index i, so a number from 0 to 2 picks both; 3 would read past the array.
inline const SoundDef sndExplode[3] = {
    {"explode", kSoundPriorityLoud, {{"index", 0.0f}}},
    {"explode", kSoundPriorityLoud, {{"index", 1.0f}}},
    {"explode", kSoundPriorityLoud, {{"index", 2.0f}}},
};
// Holds the same path, priority and index as sndExplode[0], but as an object with its own address
// and its own entry in kSharedSounds.
inline const SoundDef sndExplodeSmall{"explode", kSoundPriorityLoud, {{"index", 0.0f}}};
inline const SoundDef sndHudAbilityPickup{"hud/tutorial/abilityPickup", kSoundPriorityCommon};
inline const SoundDef sndHudArenaIntro{"hud/game/arena_intro", kSoundPriorityCommon};
inline const SoundDef sndHudLevelComplete1{"hud/game/level_complete_1", kSoundPriorityCommon};
inline const SoundDef sndHudLevelComplete2{"hud/game/level_complete_2", kSoundPriorityCommon};
inline const SoundDef sndHudStageCompleteArena{"hud/game/stage_complete_arena", kSoundPriorityCommon};
inline const SoundDef sndHudStageCompleteBasic{"hud/game/stage_complete_basic", kSoundPriorityCommon};
inline const SoundDef sndHudTutorialActivate{"hud/tutorial/activate", kSoundPriorityCommon};
// The parameter is present from the start at 0, which gives a copy a named entry to overwrite.
inline const SoundDef sndLevelClearBlip{"hud/levelclear/blip", kSoundPriorityCommon, {{"intensity", 0.0f}}};
inline const SoundDef sndLevelClearBonus{"hud/levelclear/bonus", kSoundPriorityCommon};
inline const SoundDef sndLevelClearPenalty{"hud/levelclear/penalty", kSoundPriorityCommon};
inline const SoundDef sndLevelClearRank{"hud/levelclear/rank", kSoundPriorityCommon};
inline const SoundDef sndLevelClearRankA{"hud/levelclear/rank_a", kSoundPriorityCommon};
inline const SoundDef sndLevelClearRankS{"hud/levelclear/rank_s", kSoundPriorityCommon};
inline const SoundDef sndLevelClearWoosh{"hud/levelclear/woosh", kSoundPriorityCommon};
inline const SoundDef sndLevelSelectUnlock{"hud/levelselect/unlock", kSoundPriorityCommon};
// The interface sounds are the ones Audio::playUiSound plays.
inline const SoundDef& sndMenuBack = kUiSoundDefs[Audio::uiBack];
// A reference makes no second object: &sndMenuToggle is the address of the kUiSoundDefs element,
// and a path or priority changed there changes here too. The same holds for the other references
// in this group.
inline const SoundDef& sndMenuToggle = kUiSoundDefs[Audio::uiToggle];
// The title sound is an object of its own and no element of kUiSoundDefs, so its path and priority
// are set here.
inline const SoundDef sndMenuGameTitle{"menu/game_title", kSoundPriorityCommon};
inline const SoundDef& sndMenuInvalid = kUiSoundDefs[Audio::uiInvalid];
inline const SoundDef& sndMenuPause = kUiSoundDefs[Audio::uiPause];
inline const SoundDef& sndMenuConfirm = kUiSoundDefs[Audio::uiConfirm];
inline const SoundDef& sndMenuConfirmBig = kUiSoundDefs[Audio::uiConfirmBig];
inline const SoundDef& sndMenuUnpause = kUiSoundDefs[Audio::uiUnpause];
// The elements carry index 0 to 2 in order, as many as there are player air attack animations
// (kPlayerAirAttackAnimCount is 3).
inline const SoundDef sndPlayerAirpunch[3] = {
    {"player/airpunch", kSoundPriorityCommon, {{"index", 0.0f}}},
    {"player/airpunch", kSoundPriorityCommon, {{"index", 1.0f}}},
    {"player/airpunch", kSoundPriorityCommon, {{"index", 2.0f}}},
};
inline const SoundDef sndPlayerCrush{"player/crush", kSoundPriorityCommon};
inline const SoundDef sndPlayerAerialDash{"player/aerial_dash", kSoundPriorityCommon};
inline const SoundDef sndPlayerDrill{"player/drill", kSoundPriorityCommon};
// Position and index part at the last element: sndPlayerPunch[3] carries 4, while 3 belongs to
// sndPlayerPunch3. The value therefore cannot be computed from the position.
inline const SoundDef sndPlayerPunch[4] = {
    {"player/punch", kSoundPriorityCommon, {{"index", 0.0f}}},
    {"player/punch", kSoundPriorityCommon, {{"index", 1.0f}}},
    {"player/punch", kSoundPriorityCommon, {{"index", 2.0f}}},
    {"player/punch", kSoundPriorityCommon, {{"index", 4.0f}}},
};
inline const SoundDef sndPlayerPunch3{"player/punch", kSoundPriorityCommon, {{"index", 3.0f}}};
inline const SoundDef sndPlayerUppercut{"player/uppercut", kSoundPriorityCommon};
inline const SoundDef sndPlayerSuper{"player/super", kSoundPriorityCommon};
// Heat 0 is the value a shot has when the caller sets none.
inline const SoundDef sndPlayerShoot{"player/shoot", kSoundPriorityCommon, {{"heat", 0.0f}}};
inline const SoundDef sndPlayerAbilityPickup{"player/abilityPickup", kSoundPriorityCommon};
inline const SoundDef sndPlayerBulletEater{"player/bullet_eater", kSoundPriorityCommon};
inline const SoundDef sndPlayerDash{"player/dash", kSoundPriorityCommon};
inline const SoundDef sndPlayerHit{"player/hit", kSoundPriorityCommon};
inline const SoundDef sndPlayerHover{"player/hover", kSoundPriorityCommon};
inline const SoundDef sndPlayerJump{"player/jump", kSoundPriorityCommon};
inline const SoundDef sndPlayerKill0{"player/kill", kSoundPriorityCommon, {{"index", 0.0f}}};
inline const SoundDef sndPlayerKill1{"player/kill", kSoundPriorityCommon, {{"index", 1.0f}}};
inline const SoundDef sndPlayerLand{"player/land", kSoundPriorityCommon};
inline const SoundDef sndPlayerLevelIntro{"player/level_intro", kSoundPriorityCommon};
inline const SoundDef sndPlayerNope{"player/nope", kSoundPriorityCommon};
inline const SoundDef sndPlayerParry{"player/parry", kSoundPriorityCommon};
inline const SoundDef sndPlayerShootCharge{"player/shoot_charge", kSoundPriorityCommon};
// Its path has the highest factor in the volume table, 3.0, while that of sndPlayerSpecialEmpty
// has the lowest, 0.25.
inline const SoundDef sndPlayerShootEmpty{"player/shoot_empty", kSoundPriorityCommon};
inline const SoundDef sndPlayerShootNope{"player/shoot_nope", kSoundPriorityCommon};
inline const SoundDef sndPlayerShootReady{"player/shoot_ready", kSoundPriorityCommon};
inline const SoundDef sndPlayerSpecialEmpty{"player/special_empty", kSoundPriorityCommon};
inline const SoundDef sndPlayerSuperReady{"player/super_ready", kSoundPriorityCommon};
inline const SoundDef sndPowerupHealthLoop{"player/powerup/health_activeLoop", kSoundPriorityTrap};
inline const SoundDef sndPowerupHealthPickup{"player/powerup/health_pickup", kSoundPriorityTrap};
inline const SoundDef sndPowerupNormalPickup{"player/powerup/normal_pickup", kSoundPriorityPickup};
inline const SoundDef sndTalkieAdvance{"talkie/advance", kSoundPriorityCommon};
inline const SoundDef sndTalkieScreenshake{"talkie/screenshake", kSoundPriorityCommon};
inline const SoundDef sndDashPortalActivate{"trap/dashPortal/activate", kSoundPriorityTrap};
inline const SoundDef sndDashpadDash{"trap/dashpad/dash", kSoundPriorityTrap};
inline const SoundDef sndDestroyWallKill{"trap/destroywall/kill", kSoundPriorityLoud};
// The three dissolving platform paths spell the word with one s, unlike the constants; a volume
// row or a search has to use the path's spelling.
inline const SoundDef sndDissolvingPlatformDisappear{"trap/disolvingPlatform/disappear", kSoundPriorityLoud};
inline const SoundDef sndDissolvingPlatformReappear{"trap/disolvingPlatform/reappear", kSoundPriorityLoud};
inline const SoundDef sndDissolvingPlatformTrigger{"trap/disolvingPlatform/trigger", kSoundPriorityLoud};
inline const SoundDef sndJumppadJump{"trap/jumppad/jump", kSoundPriorityTrap};
inline const SoundDef sndSpikesActivate{"trap/spikes/activate", kSoundPriorityTrap};
inline const SoundDef sndSpikesDeactivate{"trap/spikes/deactivate", kSoundPriorityTrap};
// The one spike sound with a volume row: its factor is 1.2, while activating and deactivating stay
// at 1.0.
inline const SoundDef sndSpikesTrigger{"trap/spikes/trigger", kSoundPriorityTrap};

// Every shared constant once, in table order (for checks over the whole table).
inline constexpr size_t kSharedSoundCount = 91;
extern const SoundDef* const kSharedSounds[kSharedSoundCount];

// One row of the volume table.
struct SoundVolume {
    const char* eventPath;
    // May lie above 1 to amplify or below it to attenuate; 1.0 leaves the loudness alone, which is
    // why unlisted paths get it.
    float       factor;   // linear, applied to every instance of the path
};
// Has to equal the number of rows: a smaller value fails to compile, while a larger one adds rows
// with a null path that the scan in soundVolumeFor would reach.
inline constexpr size_t kSoundVolumeCount = 25;
extern const SoundVolume kSoundVolumes[kSoundVolumeCount];

// The factor of an exact event path; 1.0 for a path the table does not list.
// The game hands this to Audio::setVolumeLookup.
float soundVolumeFor(const std::string& eventPath);
