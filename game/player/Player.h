#pragma once
// The hero: the one entity the person at the keys controls. The world makes it
// at the starting stage's spawn marker and calls update every step (also during
// freeze frames) and updatePaused during hit-pause.
//
// A step samples the input through the world, then runs a fixed order of
// sub-updates: input buffer and aim, idle and crouch, hurt, dash, jump, attack,
// shooting, rail grind, run, forced moves, pickups, lock-on, and last the
// ordinary entity move with gravity and collision. Every action goes through
// the one-slot input buffer first (InputBuffer.h) and is started by the
// sub-update that owns it once the state allows.
//
// What the player does is a state machine of eight states; every change goes
// through setState. Movement, shooting and the aim live in PlayerMovement.cpp,
// PlayerShooting.cpp and PlayerAim.cpp.
//
// Counts are steps of 1/60 s; speeds are units per second; every sub-update
// adds to this step's velocity, which Entity::update applies and clears.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/input/GameInput.h"
#include "game/player/AttackDef.h"
#include "game/player/ComboTracker.h"
#include "game/player/InputBuffer.h"
#include "game/player/SkillNames.h"
#include "game/world/ComponentDelegates.h"
#include "game/world/Entity.h"
#include "game/world/EntityList.h"

class SpriteBatch;
struct PlayerHudState;
struct TextureRegion;
struct RunState;
struct StyleBonusDef;

enum class PlayerState : int32_t { Idle, Dizzy, Dash, Jump, Attack, Shoot, RailGrind, Cutscene, Count };
enum class JumpState : int32_t { JumpUp, JumpHover, JumpBounce, JumpFall };

// "Idle", "Dizzy" ... for logs and tests.
const char* playerStateName(PlayerState state);

// Parameters of the jump in progress.
struct JumpParams {
    float   airControl = 0.0f;     // horizontal acceleration factor with a direction held; <= 0.001: none
    float   airControlIdle = 0.0f; // the factor without a direction
    float   fallForce = 0.0f;      // extra downward speed once the fall force applies, units per second
    bool    keepFacing = false;    // the facing does not follow the horizontal speed
    float   move = 0.0f;           // horizontal jump speed, units per second
    bool    buttonPressed = true;  // the jump button is held since the jump began
    int32_t buttonFrames = 0;      // steps it was held
    int32_t buttonReleasedFrames = 0;
    bool    applyFallForce = false; // the fall force (and in JumpUp and JumpHover, gravity) applies
    int32_t applyFallForceFrame = 0;
    bool    isFallThru = false;    // the jump is a drop through a one-way platform
};

// Capability flags (readCaps): 0 punches, 1 shooting, 2 unused, 3 launcher,
// 4 ground jump, 5 hover jump are always on; 6..10 are the saved abilities.
inline constexpr int32_t kCapCount = 11;
inline constexpr int32_t kCapShoot = 1;
inline constexpr int32_t kCapGroundJump = 4;
inline constexpr int32_t kCapHoverJump = 5;
// The saved abilities behind flags 6..10, in flag order (the names are kAbilityNames).
inline constexpr const char* kCapAbilityNames[5] = {"drill", "aerial_dash", "spin", "crush", "super"};

inline constexpr float   kPlayerWidth = 36.0f;
inline constexpr float   kPlayerHeight = 72.0f;
inline constexpr int32_t kPlayerHitPoints = 8;
inline constexpr int32_t kSpecialMeterMax = 400;
inline constexpr int32_t kSuperMeterMax = 360;
inline constexpr int32_t kAmmoMax = 16;
inline constexpr int32_t kOverheatFrames = 135;

class Player : public Entity, public HitboxDelegate, public HitpointsDelegate {
public:
    Player(IWorld* world, Vec2 position);
    ~Player() override;

    // ---- Entity
    EntityKind typeId() const override;
    void       update(float dt) override;
    void       afterSkeletonUpdate() override;
    int32_t    renderLayers() const override;
    void       renderInLayer(SpriteBatch& batch, int32_t pass) override;
    // The lock-on reticle, in screen coordinates.
    void       drawHudOverlay(SpriteBatch& batch) override;
    int32_t    solidMask() const override;
    bool       affectedByGravity() const override;
    bool       isFrozen() const override { return false; }
    bool       countsForCombo() const override { return false; }
    Rect       boundsRect() const override;

    // ---- HitboxDelegate and HitpointsDelegate
    void onHit(Entity& target, const std::vector<HitBox>& boxes) override;
    bool canTakeDamage(Entity* source, const DamageInfo& info, int amount) override;
    void onDamaged(Entity* source, const DamageInfo& info, const DamageResult& result, int amount) override;
    void onKilled(Entity& owner) override;

    // ---- state and step
    // The reduced step of a hit-pause: input is buffered (nothing ages), the
    // flash and the health pulse count down; nothing moves.
    void updatePaused(float dt);
    // Leaving an attack that hit nothing ends the combo's hit chain first. The
    // same state again restarts stateFrame.
    void setState(PlayerState newState);

    // ---- meters
    // super reaching 360 on this call shows "stars" and, when announce, plays
    // the ready sound and the rays.
    void addMeters(int32_t special, int32_t super, bool announce);
    void spendSpecial(int32_t n);
    void spendSuper(int32_t n);
    // The meter carried over in the run state (game/level/RunState.cpp).
    void storeSuperMeter(RunState& run) const;
    void restoreSuperMeter(const RunState& run);

    // ---- window tests
    bool canJump() const;
    bool canDash() const;
    bool canRideRail() const;
    bool canBufferAttack() const;
    bool canBufferSpecial() const;
    bool canBufferSuper() const;
    bool canStartAttack() const;
    bool canStartSpecial() const;
    bool canStartSuper() const;
    bool canShoot() const;
    bool canBeDamaged() const;

    // ---- small setters
    // floatFrames = max(floatFrames, n); returns the increase.
    int32_t raiseFloatFrames(int32_t n);
    void    raiseInvincibility(int32_t n);
    void    setLastAttackName(const std::string& name) { lastAttackName = name; }
    void    setExpression(const std::string& name, int32_t frames);
    void    readCaps(bool caps[kCapCount]) const;

    // ---- queries
    int32_t     facing() const { return facingSign; }
    bool        isOutOfHealth() const;
    bool        isHealthLow() const;
    bool        isHealthFull() const;
    bool        isIdleOnGround() const;
    bool        isFreezeFrameActive() const;
    bool        isSuperActive() const;
    float       superBeamFade() const;
    Vec2        cameraLead() const;
    bool        comboMayTimeOut() const;
    bool        hitChainMayLapse() const;
    std::string currentExpression() const;
    void        fillHudStatus(PlayerHudState& status) const;
    ComboTracker&       comboTracker() { return combo; }
    const ComboTracker& comboTracker() const { return combo; }

    // ---- combo
    // A hit on a target that counts for the combo: recorded, and the world
    // learns that a hit landed.
    void    recordComboHit(Entity& target, const ComboHit& hit, int32_t damage);
    int64_t addStyleBonus(const StyleBonusDef& def);
    void    holdCombo(int32_t frames);
    // Ends a running combo: its hit chain closes, its score is banked and the
    // tracker starts afresh.
    void    commitCombo();
    // 0 without a running combo, else by its style: 1, 0.75, 0.5, 0.25 from
    // 800, 400, 150 and 75 up, 0 below.
    float   comboMusicIntensity() const;

    // ---- attacks (PlayerAttack.cpp)
    // The attack a buffered attack, special or super asks for; 0 frames when
    // no attack may start (an ability missing, the aerial dashes used up, a
    // name the table lacks).
    AttackDef chooseAttack(const InputBuffer& buffered) const;
    // The aerial dash's direction (the buffered aim, else ahead) and distance
    // (160, up to 200 towards a target; a steep dash rises exactly 160).
    void      aimAerialDash(const InputBuffer& buffered, Vec2& direction, float& distance) const;
    // Chooses, snaps onto a floor just below and chooses again; false (and the
    // player where it was) when the attack may not start or costs too much.
    bool      startAttack(const InputBuffer& buffered);
    // Destroys every ordinary enemy bullet in the world; how many.
    int32_t   eatAllBullets();

    // ---- damage (PlayerDamage.cpp)
    // Dizzy with a normal, launching or (the hit killed) killing hurt; the
    // player turns to the side the hit came from.
    void hurt(int32_t direction, const DamageInfo& info, const DamageResult& result);

    // ---- pickups
    void collectPowerups();

    // ---- level hooks
    void playLevelClear();
    void playBossIntro();
    void playAreaIntro();
    void playAbilityPickup();
    void celebrateLevelClear();

    // ---- movement (PlayerMovement.cpp)
    // A pad's launch: 1 jump pad, 2 dash pad; distance covered over frames.
    void startForcedMove(int32_t mode, Vec2 distance, int32_t frames);
    void startBounceJump(Vec2 direction);
    bool isStandingOnRail() const;
    bool keepsRailMomentum() const;

    // ---- shooting (PlayerShooting.cpp)
    float   shotHeat() const;
    bool    isRecharging() const;
    // The target of a shot: through the aim rings when useRings, else (or when
    // they find nothing) along the floor ahead.
    Entity* findShotTarget(bool useRings, Vec2 aimDirection, int32_t probeFacing) const;

    // ---- input buffer and aim (PlayerAim.cpp)
    void sampleInputBuffer(const GameInput& input, float dt);
    void clearInputBuffer() { buffer.clear(); }
    void updateLockOn(float dt);

    // ---- fields, as the HUD, the world and the tests read them
    int32_t     facingSign = 1;         // +1 right, -1 left
    float       runSpeed = 0.0f;    // units per second
    bool        crouching = false;
    bool        isFalling = false;  // airborne since the last landing
    bool        airJumpUsed = false;
    int32_t     onFloorFrames = 0;  // steps on the ground (> 0) or in the air (< 0)
    int32_t     floatFrames = 0;    // steps left without gravity
    int32_t     invincibleFrames = 0;
    int32_t     specialMeter = kSpecialMeterMax;
    int32_t     specialRegenFrames = 0;
    int32_t     superMeter = 0;
    InputBuffer buffer;
    AimState    aim;
    std::string lastAttackName;     // or a marker ("#idle", "#dash", "#dizzy", "#jump", "#shoot") that breaks chains
    ComboTracker combo;
    int32_t     forcedMoveMode = 0; // 0 none, 1 jump pad, 2 dash pad
    Vec2        forcedMoveDistance;
    int32_t     forcedMoveFrame = 0;
    int32_t     forcedMoveFrames = 0;
    PlayerState state = PlayerState::Idle;
    int32_t     stateFrame = 0;     // steps since the state was entered
    std::string cutsceneAnimation;
    bool        cutsceneLoops = false;
    int32_t     hurtFrames = 0;
    int32_t     recoverFrames = 0;
    float       knockDistance = 0.0f;
    float       knockRise = 0.0f;
    int32_t     hurtDir = 0;
    int32_t     blinkFrames = 0;
    int32_t     dashDir = 0;
    int32_t     dashCharges = 1;
    int32_t     framesSinceDash = 0;
    bool        dashHeld = true;
    int32_t     dashAirPhase = 0;   // 0 begun in the air, 1 on the ground, 2 left the ground during it
    bool        dashPadActive = false;
    bool        flameParried = false;
    std::vector<int64_t> parriedIds;
    JumpState   jumpState = JumpState::JumpUp;
    JumpParams  jump;
    AttackDef   currentAttack;
    int32_t     attackHitCount = 0;
    int32_t     attackDashCount = 0;
    bool        aerialDashConnected = false;
    bool        aerialDashHitHook = false;
    int32_t     lastHitIndex = -1;
    std::vector<int64_t> hitIds;
    Vec2        shootDir{1.0f, 0.0f};
    EntityRef   shootTarget;
    bool        shootPlanted = false; // the Shoot state began off the ground
    int32_t     ammo = kAmmoMax;
    int32_t     reload = 0;           // steps before the next shot may leave
    int32_t     recharge = 0;         // steps towards the next recharged bullet
    int32_t     rechargeDelay = 0;    // steps before recharging may start
    Vec2        recoil;               // units per second, added every step and scaled by 0.9
    int32_t     floatFramesPool = 100;
    int32_t     framesSinceShot = 0;
    int32_t     overheatFrames = 0;
    Vec2        railVelocity;
    Vec2        reticlePos;
    Vec2        reticleTrail;
    float       reticleSize = 0.0f;
    float       lockFade = 0.0f;      // 0 hidden .. 1 shown
    int64_t     lockedId = 0;
    std::string expression;
    int32_t     expressionFrames = 0;
    int32_t     dashFlashFrames = 0;
    int32_t     damageFlashFrames = 0;
    int32_t     healthPulseFrames = 0;

private:
    // Movement (PlayerMovement.cpp).
    void updateIdle(const GameInput& input);
    void updateDash(const GameInput& input, float dt);
    void startDash();
    void eatBulletsAhead();
    void updateJump(const GameInput& input, float dt);
    void startJump();
    // State Jump in the sub-state, with the jump's parameters.
    void enterJump(JumpState kind, const JumpParams& params);
    void updateRail(const GameInput& input, float dt);
    void updateRun(const GameInput& input, float slowdown);
    void updateForcedMove();
    bool forcedMoveContinues() const;
    bool landingCheckEnabled() const;

    // Shooting (PlayerShooting.cpp).
    void    updateShooting(const GameInput& input, float dt);
    void    fire();
    Entity* coneSearch(float range, float cone, Vec2 aimDirection, const std::vector<Entity*>& candidates) const;
    Entity* floorProbe(int32_t probeFacing, float reach) const;

    // Step pieces (Player.cpp).
    void  rebuildBodyBox();
    void  updateGroundBookkeeping(bool onGround);
    void  updateCounters();
    void  updateSpecialRegen();
    void  updateCutscene();
    float enemySlowdown() const;
    void  updateDizzy();

    // Attacks (PlayerAttack.cpp).
    void  updateAttack(const GameInput& input, float dt);
    void  applyAttackMovement();
    void  updateSuper();

    // Damage (PlayerDamage.cpp).
    void  hitWith(Entity& target, const AttackEvent& event);
    void  pullWith(Entity& target, const AttackEvent& event);
    bool  canPull(const Entity& target) const;
    // False (and nothing changes) for a player out of hit points.
    bool  enterCutscene(const std::string& animation, bool loops);
    void  endHitChainIfMissed();

    // The step's input.
    GameInput input_;
    // The target searches' candidates, kept to spare an allocation per search.
    mutable std::vector<Entity*> shotCandidates_;
    mutable std::vector<Rect>    probeBands_;
};

// The world's player, or null when there is none (or the handle holds another kind).
Player* worldPlayer(const IWorld& world);

// One corner of the lock-on reticle at p (size outer), pulled towards the
// trailing point q (size inner) on the side the trail lags behind.
void drawReticleCorner(SpriteBatch& batch, Vec2 p, float outer, Vec2 q, float inner, float angle,
                       const TextureRegion* region, Colour colour);

// The entity exists and has a targetable component that says it is a target now.
bool isShotTargetValid(const Entity* entity);
