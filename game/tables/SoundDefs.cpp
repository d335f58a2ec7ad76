/*
 * Collects pointers to the shared sound constants in one array, and answers which loudness factor
 * an event path has. The two tables do not refer to each other: the first lists definitions, the
 * second is keyed by path text and also covers paths that have no constant in the header, such as
 * those of single enemy kinds. A lookup reads constant data and keeps no state.
 */
#include "game/tables/SoundDefs.h"

#include <iterator>

// Array constants are entered element by element. An entry too many fails to compile, but one too
// few leaves a null pointer at the end, so kSharedSoundCount changes together with this list.
const SoundDef* const kSharedSounds[kSharedSoundCount] = {
    &sndCheckpointActivate, &sndEnemyAlert, &sndEnemyArmourBreak, &sndEnemyArmourRecharge,
    &sndEnemySuperbeamHit, &sndEnemyTwitch, &sndEnemyLaserbeamAttack, &sndEnemyLaserbeamCharge,
    &sndEnemySpawn, &sndEnemySpawnLand0, &sndEnemySpawnLand1, &sndEnemySpawnLand2,
    &sndEnemyHit0, &sndEnemyHit1, &sndEnemyHit2, &sndEnemyHit3, &sndEnemyHit4,
    &sndExplode[0], &sndExplode[1], &sndExplode[2], &sndExplodeSmall,
    &sndHudAbilityPickup, &sndHudArenaIntro, &sndHudLevelComplete1, &sndHudLevelComplete2,
    &sndHudStageCompleteArena, &sndHudStageCompleteBasic, &sndHudTutorialActivate,
    &sndLevelClearBlip, &sndLevelClearBonus, &sndLevelClearPenalty, &sndLevelClearRank,
    &sndLevelClearRankA, &sndLevelClearRankS, &sndLevelClearWoosh, &sndLevelSelectUnlock,
    &sndMenuBack, &sndMenuToggle, &sndMenuGameTitle, &sndMenuInvalid, &sndMenuPause,
    &sndMenuConfirm, &sndMenuConfirmBig, &sndMenuUnpause,
    &sndPlayerAirpunch[0], &sndPlayerAirpunch[1], &sndPlayerAirpunch[2],
    &sndPlayerCrush, &sndPlayerAerialDash, &sndPlayerDrill,
    &sndPlayerPunch[0], &sndPlayerPunch[1], &sndPlayerPunch[2], &sndPlayerPunch[3], &sndPlayerPunch3,
    &sndPlayerUppercut, &sndPlayerSuper, &sndPlayerShoot, &sndPlayerAbilityPickup,
    &sndPlayerBulletEater, &sndPlayerDash, &sndPlayerHit, &sndPlayerHover, &sndPlayerJump,
    &sndPlayerKill0, &sndPlayerKill1, &sndPlayerLand, &sndPlayerLevelIntro, &sndPlayerNope,
    &sndPlayerParry, &sndPlayerShootCharge, &sndPlayerShootEmpty, &sndPlayerShootNope,
    &sndPlayerShootReady, &sndPlayerSpecialEmpty, &sndPlayerSuperReady,
    &sndPowerupHealthLoop, &sndPowerupHealthPickup, &sndPowerupNormalPickup,
    &sndTalkieAdvance, &sndTalkieScreenshake, &sndDashPortalActivate, &sndDashpadDash,
    &sndDestroyWallKill, &sndDissolvingPlatformDisappear, &sndDissolvingPlatformReappear,
    &sndDissolvingPlatformTrigger, &sndJumppadJump, &sndSpikesActivate, &sndSpikesDeactivate,
    &sndSpikesTrigger,
};

// A row covers the definitions that share its path: "enemy/hit" at 0.7 applies to sndEnemyHit0 to
// sndEnemyHit4, whatever their stun value.
const SoundVolume kSoundVolumes[kSoundVolumeCount] = {
    {"enemy/charger/charge", 2.0f},
    {"enemy/driller/charge", 0.8f},
    {"enemy/driller/drill", 0.8f},
    {"enemy/driller/impact", 0.8f},
    {"enemy/hit", 0.7f},
    {"enemy/smasher/charge_startup", 2.0f},
    {"enemy/smasher/smash", 2.0f},
    {"explode", 0.9f},
    {"player/abilityPickup", 1.25f},
    {"player/aerial_dash", 1.25f},
    {"player/drill", 0.9f},
    {"player/powerup/normal_pickup", 1.25f},
    {"player/punch", 0.7f},
    {"player/shoot", 0.9f},
    {"player/shoot_charge", 1.5f},
    {"player/shoot_empty", 3.0f},
    {"player/shoot_ready", 0.9f},
    {"player/special_empty", 0.25f},
    {"player/super_ready", 0.7f},
    {"talkie/zid/happy", 1.1f},
    {"talkie/zid/sad", 1.2f},
    {"talkie/reruvu/worried", 1.2f},
    {"talkie/dodov/eyeroll", 1.1f},
    {"talkie/dodov/flirty", 1.1f},
    {"trap/spikes/trigger", 1.2f},
};

// Scans the rows in order and takes the first match, so a second row for the same path would have
// no effect.
float soundVolumeFor(const std::string& eventPath)
{
    for (const SoundVolume& row : kSoundVolumes) {
        // Compares the whole text, so "player/shoot" does not catch "player/shoot_ready", which
        // needs its own row.
        if (eventPath == row.eventPath) return row.factor;
    }
    return 1.0f;
}
