// Writes the sample skeleton files: the player "dodov", the enemy rigs of
// game/enemies/EnemyRigs.h (the grunt with a skin per world, "World01" to
// "World04") and the traps' "checkpoint", "turret", "wallbeam" and
// "homing_turret" into data/gfx/spine, and the cutscenes into
// data/gfx/cutscene, in the JSON subset of docs/skeleton-format.md.
// Every attachment names a region listed for the "spine" or "cutscene_intro"
// atlas in tools/datagen/regions.txt.
//
// The poses are placeholders that read at a glance: each animation moves the
// limbs in its own way, so a screenshot tells them apart. Files in "/gfx/spine"
// are read at scale 0.25 and drawn at about half size, so their units are large.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/enemies/BossRig.h"
#include "game/enemies/EnemyRigs.h"
#include "tools/skelgen/FlyerRigs.h"
#include "tools/skelgen/SkelJson.h"

namespace fs = std::filesystem;
using namespace skelgen;

namespace {

constexpr float kLoopSeconds = 1.0f;   // length of looping sample animations
constexpr float kOnceSeconds = 0.5f;   // length of one-shot sample animations

// A limb swing: how far a property moves from its rest value and back.
struct Swing {
    float rest = 0.0f;
    float amount = 0.0f;
};

// Keys of a rotation: loops go rest -> rest + amount -> rest - amount -> rest;
// one-shots go rest -> rest + amount and settle on it.
Json rotateKeys(Swing s, float seconds, bool loop)
{
    if (loop) {
        return Json::array({{{"time", 0.0f}, {"angle", s.rest}, {"curve", kEase}},
                            {{"time", seconds * 0.25f}, {"angle", s.rest + s.amount}, {"curve", kEase}},
                            {{"time", seconds * 0.75f}, {"angle", s.rest - s.amount}, {"curve", kEase}},
                            {{"time", seconds}, {"angle", s.rest}}});
    }
    return Json::array({{{"time", 0.0f}, {"angle", s.rest}, {"curve", kEase}},
                        {{"time", seconds * 0.4f}, {"angle", s.rest + s.amount}},
                        {{"time", seconds}, {"angle", s.rest + s.amount}}});
}

Json translateKeys(float dx, float dy, float seconds, bool loop)
{
    if (loop) {
        return Json::array({{{"time", 0.0f}, {"x", 0}, {"y", 0}, {"curve", kEase}},
                            {{"time", seconds * 0.5f}, {"x", dx}, {"y", dy}, {"curve", kEase}},
                            {{"time", seconds}, {"x", 0}, {"y", 0}}});
    }
    return Json::array({{{"time", 0.0f}, {"x", 0}, {"y", 0}, {"curve", kEase}},
                        {{"time", seconds * 0.4f}, {"x", dx}, {"y", dy}},
                        {{"time", seconds}, {"x", dx}, {"y", dy}}});
}

// How one animation of a biped moves; zero fields leave a part alone.
struct Pose {
    const char* name;
    bool        loop;
    float       seconds;
    Swing       lean;         // body rotation
    Swing       frontArm, backArm, frontLeg, backLeg;
    float       hipDx, hipDy; // hip translation
    float       spin;         // whole-body turn in degrees (one-shots)
    bool        hurtFace;     // the head shows its hurt drawing
    bool        flash;        // the body flashes (colour keys)
    bool        armsOnly;     // an overlay: only the front arm and the gun move
    bool        headOnly = false; // an overlay: only the head turns, by lean's rest plus amount
};

// Biped rig shared by the player and the enemy: bone names of one skeleton.
struct Rig {
    const char* body;
    const char* head;
    const char* frontArm;
    const char* backArm;
    const char* frontLeg;
    const char* backLeg;
    const char* hip;
    const char* spinBone;  // turns the whole body
    const char* headSlot;
    const char* bodySlot;
    const char* headDrawing;
    const char* hurtDrawing;
    const char* gunBone;   // null when the rig has none
};

Json animation(const Rig& rig, const Pose& p)
{
    Json bones = Json::object();
    const float s = p.seconds;
    auto rotate = [&](const char* boneName, Swing swing) {
        if (swing.amount != 0.0f || swing.rest != 0.0f) bones[boneName]["rotate"] = rotateKeys(swing, s, p.loop);
    };
    if (p.headOnly) {
        const float to = p.lean.rest + p.lean.amount;
        bones[rig.head]["rotate"] = Json::array({{{"time", 0.0f}, {"angle", 0.0f}, {"curve", kEase}},
                                                 {{"time", s}, {"angle", to}}});
        return Json{{"bones", bones}};
    }
    rotate(rig.frontArm, p.frontArm);
    if (p.armsOnly) {
        if (rig.gunBone) bones[rig.gunBone]["translate"] = translateKeys(-60.0f, 10.0f, s, p.loop);
        return Json{{"bones", bones}};
    }
    rotate(rig.body, p.lean);
    rotate(rig.backArm, p.backArm);
    rotate(rig.frontLeg, p.frontLeg);
    rotate(rig.backLeg, p.backLeg);
    if (p.hipDx != 0.0f || p.hipDy != 0.0f) bones[rig.hip]["translate"] = translateKeys(p.hipDx, p.hipDy, s, p.loop);
    if (p.spin != 0.0f) {
        bones[rig.spinBone]["rotate"] = Json::array({{{"time", 0.0f}, {"angle", 0.0f}},
                                                     {{"time", s * 0.5f}, {"angle", p.spin * 0.5f}},
                                                     {{"time", s}, {"angle", p.spin}}});
    }
    // Every animation keys the head: a slight nod, so that none of them is empty.
    bones[rig.head]["rotate"] = rotateKeys({0.0f, 4.0f}, s, p.loop);
    Json anim = {{"bones", bones}};
    if (p.hurtFace) {
        anim["slots"][rig.headSlot]["attachment"] =
            Json::array({{{"time", 0.0f}, {"name", rig.hurtDrawing}}, {{"time", s}, {"name", rig.headDrawing}}});
    }
    if (p.flash) {
        anim["slots"][rig.bodySlot]["color"] = Json::array({{{"time", 0.0f}, {"color", "ffffffff"}, {"curve", "stepped"}},
                                                            {{"time", s * 0.25f}, {"color", "ffe060ff"}},
                                                            {{"time", s}, {"color", "ffffffff"}}});
    }
    return anim;
}

// ---------------------------------------------------------------------------
// The player.

const Rig kPlayerRig = {"torso", "head", "arm_front", "arm_back", "leg_front", "leg_back", "hip",
                        "specialair_movement", "head", "torso", "dodov_head", "dodov_head_hurt", "Shoot_IK_Target"};

// Every player animation, in the order of the game's table.
const Pose kPlayerPoses[] = {
    {"ability_pickup", false, 1.0f, {0, -10}, {0, 150}, {0, -150}, {}, {}, 0, 60, 0, false, true, false},
    {"special_air_down", false, 0.6f, {0, -40}, {0, 170}, {0, 170}, {0, 30}, {0, -30}, 0, -80, 0, false, true, false},
    {"special_air_up", false, 0.6f, {0, 20}, {0, -170}, {0, -120}, {0, -40}, {0, 40}, 0, 120, 0, false, true, false},
    {"air0", false, 0.4f, {0, -15}, {0, 100}, {0, -40}, {0, 40}, {0, -20}, 0, 0, 0, false, false, false},
    {"air1", false, 0.4f, {0, 15}, {0, -100}, {0, 40}, {0, -40}, {0, 20}, 0, 0, 0, false, false, false},
    {"air2", false, 0.5f, {}, {0, 60}, {0, 60}, {0, 60}, {0, 60}, 0, 0, 360, false, false, false},
    {"crouch", false, 0.2f, {0, -10}, {}, {}, {0, 40}, {0, -40}, 0, -120, 0, false, false, false},
    {"crouch_loop", true, kLoopSeconds, {-10, 2}, {}, {}, {40, 2}, {-40, 2}, 0, -8, 0, false, false, false},
    {"crouch_stand", false, 0.2f, {-10, 10}, {}, {}, {40, -40}, {-40, 40}, 0, 0, 0, false, false, false},
    {"special_crush", false, 0.8f, {0, -30}, {0, 170}, {0, 170}, {0, 20}, {0, -20}, 0, -100, 0, false, true, false},
    {"dodge", false, 0.4f, {0, -35}, {0, -60}, {0, -60}, {0, 50}, {0, -50}, 60, -40, 0, false, false, false},
    {"dodge_back", false, 0.4f, {0, 30}, {0, 60}, {0, 60}, {0, -30}, {0, 30}, -60, -30, 0, false, false, false},
    {"dodge_back_air", false, 0.4f, {0, 25}, {0, 70}, {0, 70}, {0, -50}, {0, 50}, 0, 0, 0, false, false, false},
    {"dodge_air", false, 0.4f, {0, -30}, {0, -70}, {0, -70}, {0, 60}, {0, -60}, 0, 0, 0, false, false, false},
    {"death", false, 1.0f, {0, 80}, {0, 90}, {0, 90}, {0, 20}, {0, -20}, 0, -200, 0, true, false, false},
    {"death_air", false, 1.0f, {}, {0, 120}, {0, 120}, {0, 40}, {0, -40}, 0, 0, -270, true, false, false},
    {"hitstun_air", false, 0.4f, {0, 30}, {0, 60}, {0, 80}, {0, -30}, {0, -30}, 0, 0, 0, true, false, false},
    {"hitstun_launcher", false, 0.6f, {0, 45}, {0, 120}, {0, 120}, {0, 30}, {0, 30}, 0, 60, 0, true, false, false},
    {"hitstun", false, 0.4f, {0, 25}, {0, 50}, {0, 50}, {}, {}, -40, 0, 0, true, false, false},
    {"special_drill", false, 0.8f, {}, {0, -170}, {0, -170}, {}, {}, 0, 0, 720, false, true, false},
    {"fall", false, 0.4f, {0, 5}, {0, -60}, {0, 60}, {0, 20}, {0, -30}, 0, 0, 0, false, false, false},
    {"jump_double", false, 0.5f, {}, {0, -90}, {0, 90}, {0, 60}, {0, 60}, 0, 0, -360, false, false, false},
    {"idle", true, kLoopSeconds, {0, 3}, {0, 6}, {0, -6}, {}, {}, 0, -10, 0, false, false, false},
    {"jump", false, 0.4f, {0, -5}, {0, -120}, {0, -120}, {0, 50}, {0, 20}, 0, 40, 0, false, false, false},
    {"bounce_back", false, 0.5f, {0, 30}, {0, 80}, {0, 80}, {0, -40}, {0, -40}, -50, 40, 0, false, false, false},
    {"land", false, 0.3f, {0, -10}, {0, 30}, {0, -30}, {0, 30}, {0, -30}, 0, -60, 0, false, false, false},
    {"ground_launch", false, 0.5f, {0, 10}, {0, -160}, {0, 20}, {0, 10}, {0, -10}, 0, 40, 0, false, false, false},
    {"level_clear_start", false, 0.8f, {0, -5}, {0, -150}, {0, 30}, {}, {}, 0, 30, 0, false, true, false},
    {"level_clear_loop", false, kLoopSeconds, {0, 4}, {-150, 15}, {30, -10}, {}, {}, 0, 10, 0, false, false, false},
    {"area_intro", false, 1.0f, {0, -10}, {0, 60}, {0, -60}, {0, 20}, {0, -20}, 0, 0, 0, false, false, false},
    {"area_intro_boss", false, 1.2f, {0, -20}, {0, 100}, {0, -100}, {0, 30}, {0, -30}, 0, -30, 0, false, true, false},
    {"ground0", false, 0.3f, {0, -10}, {0, 90}, {0, -20}, {0, 10}, {0, -10}, 20, 0, 0, false, false, false},
    {"ground1", false, 0.3f, {0, -15}, {0, -20}, {0, 90}, {0, 15}, {0, -15}, 25, 0, 0, false, false, false},
    {"ground2", false, 0.35f, {0, -20}, {0, 110}, {0, 40}, {0, 20}, {0, -20}, 30, 0, 0, false, false, false},
    {"ground3", false, 0.5f, {0, -30}, {0, 140}, {0, 140}, {0, 30}, {0, -30}, 50, -20, 0, false, true, false},
    {"run", true, 0.6f, {-15, 3}, {0, 50}, {0, -50}, {0, 45}, {0, -45}, 0, 15, 0, false, false, false},
    {"shoot_fire", false, 0.25f, {}, {80, 10}, {}, {}, {}, 0, 0, 0, false, false, true},
    {"shoot_standpose", true, kLoopSeconds, {0, 2}, {80, 2}, {0, -4}, {}, {}, 0, -6, 0, false, false, false},
    {"shoot_airpose", true, kLoopSeconds, {0, 3}, {80, 3}, {0, 10}, {20, 5}, {-20, 5}, 0, 0, 0, false, false, false},
    {"shoot_runpose", true, 0.6f, {-10, 3}, {80, 3}, {0, -40}, {0, 45}, {0, -45}, 0, 15, 0, false, false, false},
    {"shoot_runpose_backward", true, 0.7f, {8, 3}, {80, 3}, {0, 40}, {0, -35}, {0, 35}, 0, 12, 0, false, false, false},
    {"special_uppercut", false, 0.6f, {0, 20}, {0, -170}, {0, 30}, {0, 30}, {0, -10}, 0, 150, 0, false, true, false},
    {"super", false, 1.5f, {0, -10}, {0, 90}, {0, 90}, {0, 20}, {0, -20}, 0, 0, 0, false, true, false},
    {"super_air", false, 1.5f, {0, -15}, {0, 90}, {0, 90}, {0, 40}, {0, -40}, 0, 0, 0, false, true, false},
    {"walk", true, 0.9f, {-5, 2}, {0, 25}, {0, -25}, {0, 25}, {0, -25}, 0, 8, 0, false, false, false},
};
static_assert(std::size(kPlayerPoses) == 45, "one pose per player animation");

Json player()
{
    Json j;
    j["skeleton"] = {{"hash", "sample"}, {"spine", "3.6"}, {"width", 420}, {"height", 720}};
    j["bones"] = Json::array({
        bone("root", nullptr, 0, 0),
        bone("specialair_movement", "root", 0, 300),
        bone("hip", "specialair_movement", 0, 0),
        bone("torso", "hip", 0, 20, 0, 220),
        bone("head", "torso", 0, 250),
        bone("arm_back", "torso", -90, 200),
        bone("arm_front", "torso", 90, 200),
        bone("leg_back", "hip", -45, 0),
        bone("leg_front", "hip", 45, 0),
        bone("Shoot_IK_Target", "root", 160, 420),
        bone("VFX_muzzle", "Shoot_IK_Target", 60, 0),
    });
    j["slots"] = Json::array({
        slot("leg_back", "leg_back", "dodov_leg", "c0c0c0ff"),
        slot("arm_back", "arm_back", "dodov_arm", "c0c0c0ff"),
        slot("leg_front", "leg_front", "dodov_leg"),
        slot("torso", "torso", "dodov_torso"),
        slot("scarf", "head", "dodov_scarf"),
        slot("head", "head", "dodov_head"),
        slot("arm_front", "arm_front", "dodov_arm"),
        slot("gun", "Shoot_IK_Target", "dodov_gun"),
        slot("hitbox", "hip", "body_box"),
    });
    // Limbs hang from their joint: the drawing's centre sits half a limb below.
    Json skin;
    skin["leg_back"]["dodov_leg"] = region(0, -140, 90, 300);
    skin["leg_front"]["dodov_leg"] = region(0, -140, 90, 300);
    skin["arm_back"]["dodov_arm"] = region(0, -110, 70, 240);
    skin["arm_front"]["dodov_arm"] = region(0, -110, 70, 240);
    skin["torso"]["dodov_torso"] = region(0, 120, 220, 300);
    skin["head"]["dodov_head"] = region(0, 110, 220, 220);
    skin["head"]["dodov_head_hurt"] = region(0, 110, 220, 220);
    skin["gun"]["dodov_gun"] = region(20, 0, 160, 80);
    // The scarf is a mesh of two triangles trailing behind the head.
    skin["scarf"]["dodov_scarf"] = {{"type", "mesh"},
                                    {"uvs", {0, 0, 1, 0, 1, 1, 0, 1}},
                                    {"triangles", {0, 1, 2, 2, 3, 0}},
                                    {"vertices", {-260, 60, -40, 60, -40, 0, -260, -20}},
                                    {"hull", 4},
                                    {"width", 220},
                                    {"height", 80}};
    skin["hitbox"]["body_box"] = {{"type", "boundingbox"}, {"vertexCount", 4},
                                  {"vertices", {-100, -300, 100, -300, 100, 300, -100, 300}}};
    j["skins"]["default"] = skin;
    j["animations"] = Json::object();
    for (const Pose& p : kPlayerPoses) j["animations"][p.name] = animation(kPlayerRig, p);
    return j;
}

// ---------------------------------------------------------------------------
// The enemies: one rig per row of kEnemyRigs (game/enemies/EnemyRigs.h) with
// the generic enemy animations and its kind's own, the bone "VFX_warning" over
// the head (the alert icons) and the event "enemy_spawn_land" on the landing
// frame of "spawn". The three kinds read apart by shape as well as by their
// warm reds: the grunt a tall box of a brawler, the big grunt wide with round
// shoulder pads and a small head, the blaster a round body on thin legs with a
// barrel held forward. Read at 0.25, a grunt stands about 87 world units over
// its 80-unit box.

const Rig kEnemyRig = {"body", "head", "arm_front", "arm_back", "leg_front", "leg_back", "hip",
                       "root_turn", "head", "body", "", "", nullptr};

// How each enemy animation moves the biped; kinds may replace some (below).
const Pose kEnemyPoses[] = {
    {"fallthru", false, 0.4f, {0, 10}, {0, -60}, {0, -60}, {0, 20}, {0, -20}, 0, 30, 0, false, false, false},
    {"idle", true, kLoopSeconds, {0, 3}, {0, 5}, {0, -5}, {}, {}, 0, -8, 0, false, false, false},
    {"jump", false, 0.4f, {0, -5}, {0, -100}, {0, -100}, {0, 40}, {0, 20}, 0, 30, 0, false, false, false},
    {"death0", false, 0.8f, {0, 85}, {0, 90}, {0, 90}, {0, 20}, {0, -20}, 0, -100, 0, true, true, false},
    {"death1", false, 0.8f, {0, -85}, {0, -90}, {0, -90}, {0, -20}, {0, 20}, 0, -100, 0, true, true, false},
    {"land", false, 0.3f, {0, -10}, {0, 30}, {0, -30}, {0, 30}, {0, -30}, 0, -40, 0, false, false, false},
    {"spawn", false, 0.6f, {0, 0}, {0, -160}, {0, 160}, {}, {}, 0, 40, 360, false, true, false},
    {"stun_basic", false, 0.5f, {0, 25}, {0, 60}, {0, 60}, {}, {}, -30, 0, 0, true, false, false},
    {"stun_float", true, kLoopSeconds, {20, 10}, {60, 20}, {60, 20}, {20, 10}, {-20, 10}, 0, 14, 0, true, false, false},
    {"turn", false, 0.3f, {0, 0}, {0, 30}, {0, 30}, {}, {}, 0, 0, 0, false, false, false},
    {"walking", true, 0.8f, {-5, 3}, {0, 30}, {0, -30}, {0, 30}, {0, -30}, 0, 8, 0, false, false, false},
    {"walking_back", true, 0.9f, {5, 3}, {0, -30}, {0, 30}, {0, -30}, {0, 30}, 0, 8, 0, false, false, false},
    {"charge", false, 0.6f, {0, 25}, {0, -140}, {0, 40}, {0, -20}, {0, 20}, -24, -16, 0, false, true, false},
    {"attack", false, 0.4f, {0, -30}, {0, 120}, {0, -40}, {0, 30}, {0, -30}, 40, 0, 0, false, false, false},
    {"recovery", false, 0.6f, {-30, 30}, {120, -120}, {}, {}, {}, 0, 0, 0, false, false, false},
    // The later kinds' own, shared where two kinds move alike.
    {"shoot_charge", false, 1.0f, {0, 12}, {0, -60}, {0, 20}, {0, -10}, {0, 10}, -16, -10, 0, false, true, false},
    {"shoot_attack", false, 0.4f, {0, -20}, {0, 100}, {0, -20}, {}, {}, 30, 0, 0, false, false, false},
    {"shoot_recovery", false, 0.6f, {-20, 20}, {100, -100}, {}, {}, {}, 0, 0, 0, false, false, false},
    {"blast_charge", false, 1.5f, {0, 20}, {0, -120}, {0, -120}, {0, -20}, {0, 20}, -20, -20, 0, false, true, false},
    {"blast_attack", false, 1.0f, {0, -25}, {0, 140}, {0, 140}, {}, {}, 30, 0, 0, false, true, false},
    {"smash_charge", false, 0.7f, {0, 25}, {0, -170}, {0, -170}, {0, -20}, {0, 20}, 0, -20, 0, false, true, false},
    {"smash_attack", false, 1.0f, {0, -35}, {0, 90}, {0, 90}, {0, 20}, {0, -20}, 0, 10, 0, false, false, false},
    {"smash", false, 1.8f, {0, -45}, {0, 80}, {0, 80}, {0, 20}, {0, -20}, 0, 20, 0, false, true, false},
    {"charge_startup", false, 0.5f, {0, 20}, {0, -60}, {0, -60}, {0, -30}, {0, 30}, -20, -20, 0, false, true, false},
    {"charge_run", true, 0.4f, {-30, 4}, {0, 60}, {0, -60}, {0, 50}, {0, -50}, 0, 10, 0, false, false, false},
    {"charge_jump", false, 0.8f, {0, -20}, {0, -150}, {0, -150}, {0, 40}, {0, 40}, 0, 30, 0, false, false, false},
    {"charge_slam", false, 1.0f, {0, 40}, {0, 170}, {0, 170}, {0, -20}, {0, 20}, 0, -40, 0, false, true, false},
    {"spin", true, 0.4f, {}, {0, 60}, {0, 60}, {}, {}, 0, 0, 0, false, false, false},
    {"spike", false, 1.5f, {0, 10}, {0, -170}, {0, 170}, {0, 40}, {0, -40}, 0, -20, 0, false, true, false},
    {"spike_fromspin", false, 1.5f, {0, -10}, {0, 170}, {0, -170}, {0, -40}, {0, 40}, 0, -20, 180, false, true, false},
    {"kill", false, 2.0f, {0, 10}, {0, 90}, {0, 90}, {0, 20}, {0, -20}, 0, 0, 0, true, true, false},
    {"float", true, 0.6f, {0, 6}, {0, -40}, {0, 40}, {0, 20}, {0, -20}, 0, -10, 0, false, false, false},
    {"charge_up", false, 1.0f, {-15, 10}, {0, -80}, {0, 20}, {0, -10}, {0, 10}, -16, -10, 0, false, true, false},
    {"charge_down", false, 1.0f, {15, 10}, {0, -40}, {0, 20}, {0, -10}, {0, 10}, -16, -10, 0, false, true, false},
    {"attack_up", false, 2.0f, {-20, 4}, {0, 30}, {0, -10}, {}, {}, -10, 0, 0, false, false, false},
    {"attack_down", false, 2.0f, {10, 4}, {0, 30}, {0, -10}, {}, {}, -10, 0, 0, false, false, false},
    // The moonwalker's arms swing over its other animations.
    {"pendulum", true, 1.2f, {}, {0, 30}, {}, {}, {}, 0, 0, 0, false, false, true},
    // The turrethead's aims turn only the head, over the other animations.
    {"aim_up", false, 0.4f, {0, 25}, {}, {}, {}, {}, 0, 0, 0, false, false, false, true},
    {"aim_forward", false, 0.4f, {0, 0}, {}, {}, {}, {}, 0, 0, 0, false, false, false, true},
    {"aim_down", false, 0.4f, {0, -25}, {}, {}, {}, {}, 0, 0, 0, false, false, false, true},
};

// The rolly and the pokey curl up rather than swing: their charge draws in.
const Pose kCurlPoses[] = {
    {"charge", false, 1.2f, {0, 30}, {0, 150}, {0, 150}, {0, -60}, {0, 60}, 0, -30, 0, false, true, false},
    {"attack", true, 0.3f, {}, {0, 20}, {0, 20}, {}, {}, 0, 0, 360, false, false, false},
};

// The blaster aims rather than swings: its charge holds the barrel steady and
// leans back, its attack recoils.
const Pose kBlasterPoses[] = {
    {"charge", false, 1.0f, {0, 10}, {0, 2}, {0, -20}, {0, -10}, {0, 10}, -16, -10, 0, false, true, false},
    {"attack", false, 0.5f, {0, 12}, {0, 8}, {0, -10}, {}, {}, -30, 0, 0, false, false, false},
};

// A rig's shape, in file units.
struct EnemyLook {
    const char* name;           // skeleton, and the prefix of its regions
    float       bodyW, bodyH;
    float       headW, headH;
    float       armW, armL;
    float       legW, legL;
    float       shoulderX;      // the arms' joints either side of the centre line
    float       legX;
    float       padSize;        // round shoulder pads (0: none)
    float       gunW, gunH;     // a barrel held forward on the front arm (0: none)
    float       frontArmRest;   // degrees: 0 hangs down, 90 points forward
    bool        worldSkins;     // a body per world ("World01".."World04")
    const Pose* ownPoses;       // replacements of kEnemyPoses
    size_t      ownPoseCount;
};

const EnemyLook kEnemyLooks[] = {
    {"grunt", 140, 160, 116, 110, 44, 130, 56, 120, 90, 34, 0, 0, 0, 0, true, nullptr, 0},
    {"big_grunt", 220, 210, 84, 84, 70, 150, 80, 110, 130, 50, 110, 0, 0, 0, false, nullptr, 0},
    {"blaster", 180, 180, 80, 80, 36, 100, 36, 110, 84, 34, 0, 200, 50, 80, false, kBlasterPoses,
     std::size(kBlasterPoses)},
    // The charger low and wide with its arms forward like horns; the rolly a
    // ball on stubby legs; the pokey a burst of spikes; the turrethead a wide
    // gun of a head on a tall frame; the tank a broad block with pads; the
    // smasher a huge head on a short body.
    {"charger", 230, 130, 90, 70, 60, 140, 60, 110, 120, 60, 0, 0, 0, 120, false, nullptr, 0},
    {"rolly", 180, 180, 60, 56, 30, 60, 40, 60, 80, 50, 0, 0, 0, 0, false, kCurlPoses, std::size(kCurlPoses)},
    {"pokey", 190, 190, 56, 56, 30, 70, 36, 60, 90, 50, 0, 0, 0, 0, false, kCurlPoses, std::size(kCurlPoses)},
    {"turrethead", 150, 130, 190, 90, 40, 110, 50, 150, 80, 40, 0, 0, 0, 0, false, nullptr, 0},
    {"tank", 440, 190, 120, 80, 80, 110, 90, 80, 230, 140, 120, 0, 0, 0, false, nullptr, 0},
    {"smasher", 260, 190, 250, 170, 80, 170, 80, 120, 150, 70, 0, 0, 0, 0, false, nullptr, 0},
    // The dasher lean on long legs; the flamethrower with a nozzle held
    // forward; the moonwalker tall and round-shouldered; the hbeam with a wide
    // visor of a head.
    {"dasher", 120, 130, 80, 70, 36, 110, 40, 130, 70, 30, 0, 0, 0, 40, false, nullptr, 0},
    {"flamethrower", 170, 150, 90, 80, 50, 120, 56, 120, 95, 45, 0, 140, 50, 80, false, nullptr, 0},
    {"moonwalker", 150, 160, 90, 80, 44, 130, 48, 140, 85, 40, 0, 0, 0, 0, false, nullptr, 0},
    {"hbeam", 170, 140, 130, 80, 50, 120, 56, 120, 95, 45, 0, 0, 0, 0, false, nullptr, 0},
};

const Pose* findPose(const EnemyLook& look, const std::string& name)
{
    for (size_t i = 0; i < look.ownPoseCount; ++i)
        if (name == look.ownPoses[i].name) return &look.ownPoses[i];
    for (const Pose& p : kEnemyPoses)
        if (name == p.name) return &p;
    return nullptr;
}

Json enemy(const EnemyRigNames& names, const EnemyLook& look)
{
    const std::string n = look.name;
    const float       hipY = look.legL - 10.0f;
    const float       shoulderY = look.bodyH * 0.62f;
    Rig               rig = kEnemyRig;
    const std::string headRegion = n + "_head", hurtRegion = n + "_head_hurt";
    rig.headDrawing = headRegion.c_str();
    rig.hurtDrawing = hurtRegion.c_str();

    Json j;
    j["skeleton"] = {{"hash", "sample"}, {"spine", "3.6"}, {"width", look.bodyW + 2 * look.armW},
                     {"height", hipY + look.bodyH + look.headH}};
    j["bones"] = Json::array({
        bone("root", nullptr, 0, 0),
        bone("root_turn", "root", 0, hipY),
        bone("hip", "root_turn", 0, 0),
        bone("body", "hip", 0, 10, 0, look.bodyH),
        bone("head", "body", 0, look.bodyH * 0.8f),
        bone(kEnemyWarningBone, "head", 0, look.headH + 24),
        bone("arm_back", "body", -look.shoulderX, shoulderY),
        bone("arm_front", "body", look.shoulderX, shoulderY, look.frontArmRest),
        bone("leg_back", "hip", -look.legX, 0),
        bone("leg_front", "hip", look.legX, 0),
    });
    if (look.gunW > 0) j["bones"].push_back(bone("gun", "arm_front", 0, -look.armL * 0.8f, -look.frontArmRest));
    // The bones a kind reads: "Head" at the middle of the head, "kill_center"
    // at the middle of the body.
    for (const char* b : names.bones) {
        const bool head = std::string(b) == "Head";
        j["bones"].push_back(bone(b, head ? "head" : "body", 0, head ? look.headH / 2 : look.bodyH / 2));
    }

    const std::string body = n + "_body", arm = n + "_arm", leg = n + "_leg", pad = n + "_pad", gun = n + "_gun";
    j["slots"] = Json::array({slot("leg_back", "leg_back", leg.c_str(), "b0b0b0ff"),
                              slot("arm_back", "arm_back", arm.c_str(), "b0b0b0ff")});
    if (look.padSize > 0) j["slots"].push_back(slot("pad_back", "arm_back", pad.c_str(), "c0c0c0ff"));
    for (Json s : {slot("leg_front", "leg_front", leg.c_str()), slot("body", "body", body.c_str()),
                   slot("head", "head", headRegion.c_str()), slot("arm_front", "arm_front", arm.c_str())})
        j["slots"].push_back(s);
    if (look.gunW > 0) j["slots"].push_back(slot("gun", "gun", gun.c_str()));
    if (look.padSize > 0) j["slots"].push_back(slot("pad_front", "arm_front", pad.c_str()));

    // Limbs hang from their joint: the drawing's centre sits half a limb below.
    Json skin;
    skin["leg_back"][leg] = region(0, -look.legL / 2 + 10, look.legW, look.legL);
    skin["leg_front"][leg] = region(0, -look.legL / 2 + 10, look.legW, look.legL);
    skin["arm_back"][arm] = region(0, -look.armL / 2 + 10, look.armW, look.armL);
    skin["arm_front"][arm] = region(0, -look.armL / 2 + 10, look.armW, look.armL);
    skin["body"][body] = region(0, look.bodyH / 2, look.bodyW, look.bodyH);
    skin["head"][headRegion] = region(0, look.headH / 2, look.headW, look.headH);
    skin["head"][hurtRegion] = region(0, look.headH / 2, look.headW, look.headH);
    if (look.padSize > 0) {
        skin["pad_back"][pad] = region(0, 0, look.padSize, look.padSize);
        skin["pad_front"][pad] = region(0, 0, look.padSize, look.padSize);
    }
    if (look.gunW > 0) skin["gun"][gun] = region(look.gunW / 2 - 20, 0, look.gunW, look.gunH);
    j["skins"]["default"] = skin;
    if (look.worldSkins) {
        // Each world's skin paints the body in its own colour; the rest falls back to "default".
        for (int world = 1; world <= 4; ++world) {
            const std::string skinName = "World0" + std::to_string(world);
            const std::string bodyRegion = body + "_w" + std::to_string(world);
            j["skins"][skinName]["body"][body] = region(0, look.bodyH / 2, look.bodyW, look.bodyH, bodyRegion.c_str());
        }
    }

    j["events"] = {{kEnemySpawnLandEvent, Json::object()}};
    if (names.attackEvent) j["events"][names.attackEvent] = Json::object();
    j["animations"] = Json::object();
    std::vector<std::string> anims(std::begin(kEnemyGenericAnims), std::end(kEnemyGenericAnims));
    for (const char* a : names.ownAnims) anims.push_back(a);
    for (const std::string& a : anims) {
        const Pose* p = findPose(look, a);
        if (!p) {
            std::fprintf(stderr, "skelgen: no pose \"%s\" for the enemy \"%s\"\n", a.c_str(), look.name);
            continue;
        }
        j["animations"][a] = animation(rig, *p);
    }
    // The spawn lands as its spin ends.
    j["animations"]["spawn"]["events"] =
        Json::array({{{"time", findPose(look, "spawn")->seconds * 0.85f}, {"name", kEnemySpawnLandEvent}}});
    // The attack lands two thirds of the way in.
    if (names.attackEvent && j["animations"].contains(names.attackEventAnim)) {
        j["animations"][names.attackEventAnim]["events"] = Json::array(
            {{{"time", findPose(look, names.attackEventAnim)->seconds * 0.66f}, {"name", names.attackEvent}}});
    }
    return j;
}

// The tank's spike: a root at its foot and four drawings of a spike, each in
// its own slot (the spike shows one); "attack" thrusts it up from the ground.
// Read at 0.25 and drawn at 0.9, a spike stands about 100 world units tall.
Json tankSpike()
{
    Json j;
    j["skeleton"] = {{"hash", "sample"}, {"spine", "3.6"}, {"width", 180}, {"height", 440}};
    j["bones"] = Json::array({bone("root", nullptr, 0, 0), bone("spike", "root", 0, 0)});
    j["slots"] = Json::array();
    Json skin;
    for (size_t i = 0; i < std::size(kTankSpikeSlots); ++i) {
        const std::string drawing = "tankspike_" + std::to_string(i);
        j["slots"].push_back(slot(kTankSpikeSlots[i], "spike", drawing.c_str()));
        const float h = 400.0f + 20.0f * float(i % 2);
        skin[kTankSpikeSlots[i]][drawing] = region(0, h / 2, 150.0f - 10.0f * float(i), h);
    }
    j["skins"]["default"] = skin;
    j["animations"][kTankSpikeAnim]["bones"]["spike"]["translate"] =
        Json::array({{{"time", 0.0f}, {"x", 0}, {"y", -420}, {"curve", kEase}},
                     {{"time", 0.15f}, {"x", 0}, {"y", 20}},
                     {{"time", 0.25f}, {"x", 0}, {"y", 0}},
                     {{"time", 0.6f}, {"x", 0}, {"y", 0}, {"curve", kEase}},
                     {{"time", 0.78f}, {"x", 0}, {"y", -420}}});
    return j;
}

const EnemyLook* findLook(const char* name)
{
    for (const EnemyLook& look : kEnemyLooks)
        if (std::string(look.name) == name) return &look;
    return nullptr;
}

// ---------------------------------------------------------------------------
// The cutscene "intro": screen coordinates (read at scale 1.0, y mirrored), one
// animation "animation" whose events drive the cutscene view.

Json intro()
{
    Json j;
    j["skeleton"] = {{"hash", "sample"}, {"spine", "3.6"}, {"width", 1920}, {"height", 1080}};
    // Screen (x, y) is bone (x, -y) in the file.
    j["bones"] = Json::array({
        bone("root", nullptr, 0, 0),
        bone("backdrop", "root", 960, -516),
        bone("hero", "root", 520, -700),
        bone("robot", "root", 1380, -660),
        bone("robot_eye", "robot", 0, 120),
        bone("caption", "root", 960, -240),
    });
    j["slots"] = Json::array({
        slot("backdrop", "backdrop", "cutscene_intro_bg"),
        slot("hero", "hero", "cutscene_intro_hero"),
        slot("robot", "robot", "cutscene_intro_robot"),
        slot("eye", "robot_eye", "cutscene_intro_eye"),
        slot("caption", "caption", nullptr),
    });
    Json skin;
    skin["backdrop"]["cutscene_intro_bg"] = region(0, 0, 1560, 760);
    skin["hero"]["cutscene_intro_hero"] = region(0, 0, 260, 360);
    skin["robot"]["cutscene_intro_robot"] = region(0, 0, 340, 440);
    skin["eye"]["cutscene_intro_eye"] = region(0, 0, 90, 90);
    skin["caption"]["cutscene_intro_caption"] = region(0, 0, 900, 120);
    j["skins"]["default"] = skin;

    j["events"] = {{"wait", Json::object()},
                   {"end", Json::object()},
                   {"music", {{"int", 0}}},
                   {"sfx", {{"string", ""}}},
                   {"screenshake", {{"string", "normal"}}},
                   {"transition", Json::object()}};

    Json anim;
    anim["bones"]["hero"]["translate"] = Json::array({{{"time", 0}, {"x", 0}, {"y", 0}, {"curve", kEase}},
                                                      {{"time", 1.5}, {"x", 300}, {"y", 0}},
                                                      {{"time", 3.0}, {"x", 300}, {"y", 0}, {"curve", kEase}},
                                                      {{"time", 4.0}, {"x", 380}, {"y", 60}}});
    anim["bones"]["robot"]["translate"] = Json::array({{{"time", 0}, {"x", 0}, {"y", 0}, {"curve", kEase}},
                                                       {{"time", 1.0}, {"x", 0}, {"y", 30}, {"curve", kEase}},
                                                       {{"time", 2.0}, {"x", 0}, {"y", 0}, {"curve", kEase}},
                                                       {{"time", 3.5}, {"x", -120}, {"y", 0}}});
    anim["bones"]["robot"]["rotate"] = Json::array({{{"time", 2.5}, {"angle", 0}, {"curve", "stepped"}},
                                                    {{"time", 3.2}, {"angle", 12}},
                                                    {{"time", 3.6}, {"angle", -8}},
                                                    {{"time", 4.0}, {"angle", 0}}});
    anim["bones"]["robot_eye"]["scale"] = Json::array({{{"time", 0}, {"x", 1}, {"y", 1}},
                                                       {{"time", 3.0}, {"x", 1}, {"y", 1}, {"curve", kEase}},
                                                       {{"time", 3.4}, {"x", 1.6}, {"y", 1.6}}});
    anim["slots"]["eye"]["color"] = Json::array({{{"time", 0}, {"color", "40ff40ff"}, {"curve", "stepped"}},
                                                 {{"time", 3.0}, {"color", "ff3030ff"}}});
    anim["slots"]["caption"]["attachment"] = Json::array({{{"time", 0}, {"name", nullptr}},
                                                          {{"time", 0.5}, {"name", "cutscene_intro_caption"}},
                                                          {{"time", 2.5}, {"name", nullptr}},
                                                          {{"time", 3.8}, {"name", "cutscene_intro_caption"}}});
    anim["events"] = Json::array({
        {{"time", 0.0}, {"name", "music"}, {"int", 1}},
        {{"time", 0.5}, {"name", "sfx"}, {"string", "intro/whoosh"}},
        {{"time", 1.0}, {"name", "screenshake"}, {"string", "small"}},
        {{"time", 2.0}, {"name", "wait"}},
        {{"time", 2.5}, {"name", "transition"}},
        {{"time", 3.0}, {"name", "music"}, {"int", 2}},
        {{"time", 3.2}, {"name", "sfx"}, {"string", "intro/robot_alarm"}},
        {{"time", 3.4}, {"name", "screenshake"}, {"string", "big"}},
        {{"time", 4.5}, {"name", "end"}},
    });
    j["animations"]["animation"] = anim;
    return j;
}

// ---------------------------------------------------------------------------
// The cutscenes after the boss levels and the ending: the same frame as the
// intro (backdrop, hero, the other figure, a caption), each with its own moves
// and its own run of events. Together they raise every event kind the cutscene
// view knows: holds, music sections 0 to 2, sounds, each shake strength and
// transitions; each ends with "end".

struct CutsceneEvent {
    float       time;
    const char* name;
    int         intValue;      // "music"
    const char* stringValue;   // "sfx", "screenshake"; null for none
};

struct CutsceneRig {
    const char*                name;
    float                      otherWidth, otherHeight; // drawn size of the other figure
    float                      otherFall;               // degrees it topples (0: it stands)
    float                      heroStep;                // how far the hero walks in
    bool                       otherFacesLeft;          // a person (drawn facing right) turned to the hero
    std::vector<CutsceneEvent> events;
};

Json cutscene(const CutsceneRig& rig)
{
    const std::string prefix = std::string("cutscene_") + rig.name;
    const std::string bg = prefix + "_bg", hero = prefix + "_hero", other = prefix + "_other",
                      caption = prefix + "_caption";
    Json j;
    j["skeleton"] = {{"hash", "sample"}, {"spine", "3.6"}, {"width", 1920}, {"height", 1080}};
    j["bones"] = Json::array({
        bone("root", nullptr, 0, 0),
        bone("backdrop", "root", 960, -516),
        bone("hero", "root", 520, -700),
        bone("other", "root", 1380, -640),
        bone("caption", "root", 960, -240),
    });
    j["slots"] = Json::array({
        slot("backdrop", "backdrop", bg.c_str()),
        slot("hero", "hero", hero.c_str()),
        slot("other", "other", other.c_str()),
        slot("caption", "caption", nullptr),
    });
    Json skin;
    skin["backdrop"][bg] = region(0, 0, 1560, 760);
    skin["hero"][hero] = region(0, 0, 260, 360);
    skin["other"][other] = region(0, 0, rig.otherWidth, rig.otherHeight);
    if (rig.otherFacesLeft) skin["other"][other]["scaleX"] = -1; // drawn facing right, turned to the hero
    skin["caption"][caption] = region(0, 0, 900, 120);
    j["skins"]["default"] = skin;
    j["events"] = {{"wait", Json::object()},
                   {"end", Json::object()},
                   {"music", {{"int", 0}}},
                   {"sfx", {{"string", ""}}},
                   {"screenshake", {{"string", "normal"}}},
                   {"transition", Json::object()}};

    const float last = rig.events.back().time;
    Json        anim;
    anim["bones"]["hero"]["translate"] = Json::array({{{"time", 0}, {"x", 0}, {"y", 0}, {"curve", kEase}},
                                                      {{"time", last * 0.3f}, {"x", rig.heroStep}, {"y", 0}},
                                                      {{"time", last * 0.7f}, {"x", rig.heroStep}, {"y", 0}, {"curve", kEase}},
                                                      {{"time", last * 0.8f}, {"x", rig.heroStep}, {"y", 80}, {"curve", kEase}},
                                                      {{"time", last * 0.9f}, {"x", rig.heroStep}, {"y", 0}}});
    anim["bones"]["other"]["rotate"] = Json::array({{{"time", 0}, {"angle", 0}, {"curve", kEase}},
                                                    {{"time", last * 0.2f}, {"angle", 0}, {"curve", kEase}},
                                                    {{"time", last * 0.4f}, {"angle", -rig.otherFall}}});
    anim["bones"]["other"]["translate"] = Json::array({{{"time", 0}, {"x", 0}, {"y", 0}, {"curve", kEase}},
                                                       {{"time", last * 0.5f}, {"x", 0}, {"y", 24}, {"curve", kEase}},
                                                       {{"time", last}, {"x", 0}, {"y", 0}}});
    anim["slots"]["caption"]["attachment"] = Json::array({{{"time", 0}, {"name", nullptr}},
                                                          {{"time", last * 0.1f}, {"name", caption}},
                                                          {{"time", last * 0.45f}, {"name", nullptr}},
                                                          {{"time", last * 0.8f}, {"name", caption}}});
    anim["events"] = Json::array();
    for (const CutsceneEvent& e : rig.events) {
        Json key = {{"time", e.time}, {"name", e.name}};
        if (std::string(e.name) == "music") key["int"] = e.intValue;
        if (e.stringValue) key["string"] = e.stringValue;
        anim["events"].push_back(key);
    }
    j["animations"]["animation"] = anim;
    return j;
}

const CutsceneRig kCutsceneRigs[] = {
    // The first boss topples in Little Shibuya.
    {"postboss1", 400, 480, 80, 260, false,
     {{0.0f, "music", 0, nullptr},
      {0.8f, "sfx", 0, "postboss1/crash"},
      {0.8f, "screenshake", 0, "bump"},
      {1.6f, "wait", 0, nullptr},
      {2.0f, "transition", 0, nullptr},
      {2.4f, "music", 1, nullptr},
      {2.6f, "screenshake", 0, "normal"},
      {3.6f, "end", 0, nullptr}}},
    // The park's guardian sinks into the ground.
    {"postboss2", 440, 520, 40, 200, false,
     {{0.0f, "music", 1, nullptr},
      {0.5f, "screenshake", 0, "rumble"},
      {0.5f, "sfx", 0, "postboss2/rumble"},
      {1.5f, "wait", 0, nullptr},
      {1.8f, "transition", 0, nullptr},
      {2.2f, "music", 2, nullptr},
      {2.4f, "sfx", 0, "postboss2/cheer"},
      {2.6f, "screenshake", 0, "small"},
      {3.5f, "end", 0, nullptr}}},
    // The tower falls over.
    {"postboss3", 360, 600, 90, 300, false,
     {{0.0f, "music", 0, nullptr},
      {0.6f, "sfx", 0, "postboss3/topple"},
      {0.6f, "screenshake", 0, "big"},
      {1.4f, "wait", 0, nullptr},
      {1.8f, "transition", 0, nullptr},
      {2.2f, "music", 2, nullptr},
      {2.5f, "screenshake", 0, "bump"},
      {2.5f, "sfx", 0, "postboss3/clang"},
      {3.4f, "end", 0, nullptr}}},
    // The ending: Zid, free of the stars, with the hero in the quiet city.
    {"outro", 260, 360, 0, 380, true,
     {{0.0f, "music", 0, nullptr},
      {1.0f, "wait", 0, nullptr},
      {1.4f, "transition", 0, nullptr},
      {1.8f, "music", 1, nullptr},
      {2.0f, "sfx", 0, "outro/sparkle"},
      {2.0f, "screenshake", 0, "rumble"},
      {3.0f, "wait", 0, nullptr},
      {3.2f, "transition", 0, nullptr},
      {3.6f, "music", 2, nullptr},
      {3.8f, "screenshake", 0, "normal"},
      {4.0f, "sfx", 0, "outro/cheer"},
      {4.8f, "end", 0, nullptr}}},
};

// ---------------------------------------------------------------------------
// The traps' rigs. Read at scale 0.25 like every "/gfx/spine" file.

// The checkpoint: a pole with a flag and a lamp. "idle" hangs the flag low
// with a red lamp, "activate" runs it up the pole once, "checked" waves it at
// the top with a green lamp. Each world's skin paints the flag.
Json checkpoint()
{
    Json j;
    j["skeleton"] = {{"hash", "sample"}, {"spine", "3.6"}, {"width", 480}, {"height", 640}};
    j["bones"] = Json::array({
        bone("root", nullptr, 0, 0),
        bone("pole", "root", -120, 0),
        bone("flag", "pole", 0, 200),
        bone("lamp", "pole", 0, 620),
    });
    j["slots"] = Json::array({
        slot("pole", "pole", "checkpoint_pole"),
        slot("flag", "flag", "checkpoint_flag"),
        slot("lamp", "lamp", "checkpoint_lamp", "ff3030ff"),
    });
    Json skin;
    skin["pole"]["checkpoint_pole"] = region(0, 320, 64, 640);
    skin["flag"]["checkpoint_flag"] = region(150, 0, 300, 200);
    skin["lamp"]["checkpoint_lamp"] = region(0, 0, 120, 120);
    j["skins"]["default"] = skin;
    for (int world = 1; world <= 4; ++world) {
        const std::string flag = "checkpoint_flag_w" + std::to_string(world);
        j["skins"]["World0" + std::to_string(world)]["flag"]["checkpoint_flag"] = region(150, 0, 300, 200, flag.c_str());
    }
    const float top = 380.0f; // how far the flag climbs
    Json idle, checked, activate;
    idle["bones"]["flag"]["rotate"] = rotateKeys({0.0f, 4.0f}, kLoopSeconds, true);
    idle["slots"]["lamp"]["color"] = Json::array({{{"time", 0.0f}, {"color", "ff3030ff"}}});
    checked["bones"]["flag"]["translate"] = Json::array({{{"time", 0.0f}, {"x", 0}, {"y", top}}});
    checked["bones"]["flag"]["rotate"] = rotateKeys({0.0f, 10.0f}, kLoopSeconds, true);
    checked["slots"]["lamp"]["color"] = Json::array({{{"time", 0.0f}, {"color", "30ff60ff"}}});
    activate["bones"]["flag"]["translate"] = translateKeys(0.0f, top, 0.8f, false);
    activate["slots"]["lamp"]["color"] = Json::array({{{"time", 0.0f}, {"color", "ffe040ff"}, {"curve", "stepped"}},
                                                     {{"time", 0.8f}, {"color", "30ff60ff"}}});
    j["animations"] = {{"idle", idle}, {"checked", checked}, {"activate", activate}};
    return j;
}

// A gun on a base, pointing along +x: "idle" hums, "charge" swells the gun
// and reddens it, "attack" kicks it back once. skinned: each world's skin
// paints the base.
struct GadgetRig {
    const char* name;
    const char* base;
    const char* gun;
    float       gunLength, gunThickness;
    bool        twinGuns; // two prongs instead of one barrel
    bool        skinned;
};

Json gadget(const GadgetRig& rig)
{
    Json j;
    j["skeleton"] = {{"hash", "sample"}, {"spine", "3.6"}, {"width", 400}, {"height", 240}};
    j["bones"] = Json::array({bone("root", nullptr, 0, 0), bone("base", "root", 0, 0), bone("gun", "base", 40, 0)});
    Json slots = Json::array({slot("base", "base", rig.base)});
    Json skin;
    skin["base"][rig.base] = region(0, 0, 200, 200);
    if (rig.twinGuns) {
        slots.push_back(slot("gun_upper", "gun", rig.gun));
        slots.push_back(slot("gun_lower", "gun", rig.gun));
        skin["gun_upper"][rig.gun] = region(rig.gunLength / 2.0f, 40, rig.gunLength, rig.gunThickness);
        skin["gun_lower"][rig.gun] = region(rig.gunLength / 2.0f, -40, rig.gunLength, rig.gunThickness);
    } else {
        slots.push_back(slot("gun", "gun", rig.gun));
        skin["gun"][rig.gun] = region(rig.gunLength / 2.0f, 0, rig.gunLength, rig.gunThickness);
    }
    j["slots"] = slots;
    j["skins"]["default"] = skin;
    if (rig.skinned) {
        for (int world = 1; world <= 4; ++world) {
            const std::string painted = std::string(rig.base) + "_w" + std::to_string(world);
            j["skins"]["World0" + std::to_string(world)]["base"][rig.base] = region(0, 0, 200, 200, painted.c_str());
        }
    }
    Json idle, charge, attack;
    idle["bones"]["gun"]["scale"] = Json::array({{{"time", 0.0f}, {"x", 1}, {"y", 1}, {"curve", kEase}},
                                                 {{"time", kLoopSeconds * 0.5f}, {"x", 1.05}, {"y", 1}, {"curve", kEase}},
                                                 {{"time", kLoopSeconds}, {"x", 1}, {"y", 1}}});
    charge["bones"]["gun"]["scale"] = Json::array({{{"time", 0.0f}, {"x", 1}, {"y", 1}, {"curve", kEase}},
                                                   {{"time", 0.5f}, {"x", 1.2}, {"y", 1.4}}});
    charge["slots"]["base"]["color"] = Json::array({{{"time", 0.0f}, {"color", "ffffffff"}},
                                                    {{"time", 0.5f}, {"color", "ff6060ff"}}});
    attack["bones"]["gun"]["translate"] = Json::array({{{"time", 0.0f}, {"x", -60}, {"y", 0}, {"curve", kEase}},
                                                       {{"time", kOnceSeconds}, {"x", 0}, {"y", 0}}});
    j["animations"] = {{"idle", idle}, {"charge", charge}, {"attack", attack}};
    return j;
}

const GadgetRig kGadgetRigs[] = {
    {"turret", "turret_base", "turret_barrel", 240, 72, false, true},
    {"wallbeam", "wallbeam_body", "wallbeam_emitter", 120, 80, false, true},
    {"homing_turret", "homing_turret_dome", "homing_turret_prong", 200, 40, true, false},
};

// The boss: a hulking, horned brute three times a grunt's height, its arms
// split at the elbow so the boxes on the forearms and hands follow the swing.
// Each boss paints body and head in its own colours ("boss1" to "boss4").
// Read at 0.25, it stands about 250 world units over its 240-unit box.

const Rig kBossRig = {"Spine1", "Head", "R_Arm_Upper", "L_Arm_Upper", "leg_front", "leg_back", "hip",
                      "root_turn", "head", "body", "boss_head", "boss_head_hurt", nullptr};

// The boss's own animations by what they do: winding up, striking, recovering,
// bellowing, hanging in the air, spraying bullets; the arm overlays move only the arms.
Pose bossPose(const char* name)
{
    const std::string n = name;
    const auto has = [&](const char* part) { return n.find(part) != std::string::npos; };
    if (n == "flamethrower_loop" || n == "flamethrower_loop_idle")
        return {name, true, 0.5f, {}, {70, n == "flamethrower_loop" ? 12.0f : 4.0f}, {}, {}, {}, 0, 0, 0, false, false, true};
    if (n == "roar" || n == "summon")
        return {name, false, 2.0f, {0, -15}, {0, -160}, {0, 160}, {0, 20}, {0, -20}, 0, 20, 0, false, true, false};
    if (n == "kill") return {name, false, 1.6f, {0, 25}, {0, 120}, {0, 120}, {0, 30}, {0, -30}, 0, -80, 0, true, true, false};
    if (has("bullethell_attack") || n == "bulletrain_attack")
        return {name, n == "bulletrain_attack", 0.5f, {0, -10}, {0, -120}, {0, 120}, {}, {}, 0, 0, 0, false, true, false};
    if (n == "fly" || has("hover") || n == "liftoff" || n == "turn_air" || has("_air"))
        return {name, n == "fly", 0.6f, {0, 8}, {0, -50}, {0, 50}, {0, 30}, {0, -30}, 0, -30, 0, false, false, false};
    if (has("charge") || has("startup"))
        return {name, false, 1.0f, {0, 20}, {0, -150}, {0, -150}, {0, -25}, {0, 25}, -30, -30, 0, false, true, false};
    if (has("attack"))
        return {name, false, 0.6f, {0, -30}, {0, 130}, {0, 130}, {0, 30}, {0, -30}, 40, 0, 0, false, false, false};
    return {name, false, 0.8f, {-20, 20}, {100, -100}, {}, {}, {}, 0, 10, 0, false, false, false};
}

Json boss()
{
    constexpr float legL = 300, bodyW = 520, bodyH = 400, headW = 280, headH = 220, armW = 110, armL = 360;
    constexpr float hipY = legL - 10, shoulderX = 270, shoulderY = bodyH * 0.8f;
    Json j;
    j["skeleton"] = {{"hash", "sample"}, {"spine", "3.6"}, {"width", bodyW + 2 * armW}, {"height", hipY + bodyH + headH + 120}};
    j["bones"] = Json::array({
        bone("root", nullptr, 0, 0),
        bone("root_turn", "root", 0, hipY),
        bone("hip", "root_turn", 0, 0),
        bone("Spine1", "hip", 0, 10, 0, bodyH),
        bone("Head", "Spine1", 0, bodyH * 0.9f),
        bone(kEnemyWarningBone, "Head", 0, headH + 150),
        bone("VFX_origin", "Spine1", bodyW * 0.45f, bodyH * 0.55f),
        bone("L_Arm_Upper", "Spine1", -shoulderX, shoulderY),
        bone("L_Arm_Lower", "L_Arm_Upper", 0, -armL * 0.5f),
        bone("L_Hand", "L_Arm_Lower", 0, -armL * 0.5f),
        bone("R_Arm_Upper", "Spine1", shoulderX, shoulderY),
        bone("R_Arm_Lower", "R_Arm_Upper", 0, -armL * 0.5f),
        bone("R_Hand", "R_Arm_Lower", 0, -armL * 0.5f),
        bone("leg_back", "hip", -130, 0),
        bone("leg_front", "hip", 130, 0),
    });
    j["slots"] = Json::array({slot("leg_back", "leg_back", "boss_leg", "b0b0b0ff"),
                              slot("arm_back", "L_Arm_Upper", "boss_arm", "b0b0b0ff"),
                              slot("fist_back", "L_Hand", "boss_fist", "b0b0b0ff"),
                              slot("leg_front", "leg_front", "boss_leg"),
                              slot("body", "Spine1", "boss_body"),
                              slot("horn_back", "Head", "boss_horn"),
                              slot("horn_front", "Head", "boss_horn"),
                              slot("head", "Head", "boss_head"),
                              slot("arm_front", "R_Arm_Upper", "boss_arm"),
                              slot("fist_front", "R_Hand", "boss_fist")});
    Json skin;
    skin["leg_back"]["boss_leg"] = region(0, -legL / 2 + 10, 130, legL);
    skin["leg_front"]["boss_leg"] = region(0, -legL / 2 + 10, 130, legL);
    skin["arm_back"]["boss_arm"] = region(0, -armL / 2 + 10, armW, armL);
    skin["arm_front"]["boss_arm"] = region(0, -armL / 2 + 10, armW, armL);
    skin["fist_back"]["boss_fist"] = region(0, 0, 150, 150);
    skin["fist_front"]["boss_fist"] = region(0, 0, 150, 150);
    skin["body"]["boss_body"] = region(0, bodyH / 2, bodyW, bodyH);
    skin["head"]["boss_head"] = region(0, headH / 2, headW, headH);
    skin["head"]["boss_head_hurt"] = region(0, headH / 2, headW, headH);
    Json hornBack = region(-110, headH + 60, 70, 200), hornFront = region(110, headH + 60, 70, 200);
    hornBack["rotation"] = 25;
    hornFront["rotation"] = -25;
    skin["horn_back"]["boss_horn"] = hornBack;
    skin["horn_front"]["boss_horn"] = hornFront;
    j["skins"]["default"] = skin;
    for (int i = 1; i <= 4; ++i) {
        const std::string bodyRegion = "boss_body_" + std::to_string(i), headRegion = "boss_head_" + std::to_string(i);
        Json& s = j["skins"][kBossSkins[i - 1]];
        s["body"]["boss_body"] = region(0, bodyH / 2, bodyW, bodyH, bodyRegion.c_str());
        s["head"]["boss_head"] = region(0, headH / 2, headW, headH, headRegion.c_str());
    }
    j["events"] = {{kEnemySpawnLandEvent, Json::object()}, {kBossAttackEvent, Json::object()}};
    j["animations"] = Json::object();
    for (const char* a : kEnemyGenericAnims) {
        for (const Pose& p : kEnemyPoses)
            if (std::string(a) == p.name) j["animations"][a] = animation(kBossRig, p);
    }
    for (const char* a : kBossOwnAnims) j["animations"][a] = animation(kBossRig, bossPose(a));
    for (const char* a : {"spawn"}) {
        for (const Pose& p : kEnemyPoses)
            if (std::string(a) == p.name)
                j["animations"][a]["events"] =
                    Json::array({{{"time", p.seconds * 0.85f}, {"name", kEnemySpawnLandEvent}}});
    }
    // The stomp lands and the smash strikes two thirds of the way in.
    for (const char* a : {"stomp_attack", "smash_attack", "smash_attack_quick"})
        j["animations"][a]["events"] =
            Json::array({{{"time", bossPose(a).seconds * 0.66f}, {"name", kBossAttackEvent}}});
    return j;
}

// Every file this run wrote, so that rigs left over from an earlier generator
// (a rig whose row went away) are removed instead of hiding the loss.
std::set<fs::path> g_written;

bool write(const fs::path& path, const Json& json)
{
    g_written.insert(path);
    std::ofstream out(path, std::ios::binary);
    out << json.dump(1) << '\n';
    if (!out) {
        std::fprintf(stderr, "skelgen: could not write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: skelgen <data folder>\n");
        return 2;
    }
    const fs::path data = argv[1];
    std::error_code ec;
    fs::create_directories(data / "gfx" / "spine", ec);
    fs::create_directories(data / "gfx" / "cutscene", ec);
    bool ok = write(data / "gfx" / "spine" / "dodov.json", player());
    for (const EnemyRigNames& names : kEnemyRigs) {
        Json flyer;
        if (flyerRig(names, flyer)) {
            ok = write(data / "gfx" / "spine" / (std::string(names.skeleton) + ".json"), flyer) && ok;
            continue;
        }
        const EnemyLook* look = findLook(names.skeleton);
        if (!look) {
            std::fprintf(stderr, "skelgen: no look for the enemy rig \"%s\"\n", names.skeleton);
            ok = false;
            continue;
        }
        ok = write(data / "gfx" / "spine" / (std::string(names.skeleton) + ".json"), enemy(names, *look)) && ok;
    }
    ok = write(data / "gfx" / "spine" / (std::string(kTankSpikeRig) + ".json"), tankSpike()) && ok;
    ok = write(data / "gfx" / "spine" / (std::string(kBossRigName) + ".json"), boss()) && ok;
    ok = write(data / "gfx" / "spine" / "checkpoint.json", checkpoint()) && ok;
    for (const GadgetRig& rig : kGadgetRigs)
        ok = write(data / "gfx" / "spine" / (std::string(rig.name) + ".json"), gadget(rig)) && ok;
    ok = write(data / "gfx" / "cutscene" / "intro.json", intro()) && ok;
    for (const CutsceneRig& rig : kCutsceneRigs)
        ok = write(data / "gfx" / "cutscene" / (std::string(rig.name) + ".json"), cutscene(rig)) && ok;
    for (const char* folder : {"spine", "cutscene"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(data / "gfx" / folder, ec)) {
            if (entry.path().extension() != ".json" || g_written.count(entry.path())) continue;
            std::fprintf(stderr, "skelgen: removing %s, which no rig makes any more\n", entry.path().string().c_str());
            fs::remove(entry.path(), ec);
        }
    }
    return ok ? 0 : 1;
}
