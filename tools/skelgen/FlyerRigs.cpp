// The fliers' rigs are small: a "body" bone on the root that every animation
// moves as a whole (bob, sway, spin, pulse, shake, lunge, squash), the kind's
// parts hung on it, the alert icons' bone above it. The driller's eye hangs on
// "LookDir", which the game mirrors to where it flies; the blaster drone's gun
// and eye on "Head", which the game turns to its aim. The dash drone and the
// rocket point along +x: the game turns the whole drawing to their heading.
// Nothing here keys those bones, so the game's turn is never fought.

#include "tools/skelgen/FlyerRigs.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace skelgen {

namespace {

constexpr float kLandEventAt = 0.85f;  // of the spawn's length: the spin has ended
constexpr float kStrikeEventAt = 0.05f; // seconds into the strike

struct Part {
    const char* slot;
    const char* bone;
    const char* region;
    float       x, y, w, h;
    float       rotation; // degrees
};

struct Flyer {
    const char* name;
    const char* turnBone;  // child of "body"; null when none
    float       top;       // file units above the centre where the alert icons sit
    const Part* parts;     // in drawing order
    size_t      partCount;
};

// How an animation moves the body; zero fields leave it alone.
struct Motion {
    const char* name;
    bool        loop;
    float       seconds;
    float       bob;    // up and back, file units
    float       sway;   // degrees either way
    float       spin;   // a whole turn's degrees (one-shots)
    float       pulse;  // scale reached, then back (1: none)
    float       shake;  // side to side, file units, four times
    float       lunge;  // forward along +x and back
    float       squash; // y scale reached, then back (1: none)
    bool        flash;  // the body glows yellow and back
    bool        grow;   // from nothing to full size (the spawn)
    bool        shrink; // to a third (the deaths)
};

constexpr Motion kMotions[] = {
    {"idle", true, 1.0f, 10, 0, 0, 1, 0, 0, 1, false, false, false},
    {"walking", true, 0.8f, 10, 6, 0, 1, 0, 0, 1, false, false, false},
    {"walking_back", true, 0.9f, 10, -6, 0, 1, 0, 0, 1, false, false, false},
    {"turn", false, 0.3f, 0, 0, 0, 1, 0, 0, 0.6f, false, false, false},
    {"jump", false, 0.4f, 30, 0, 0, 1, 0, 0, 1, false, false, false},
    {"fallthru", false, 0.4f, -30, 0, 0, 1, 0, 0, 1, false, false, false},
    {"land", false, 0.3f, 0, 0, 0, 1, 0, 0, 0.75f, false, false, false},
    {"spawn", false, 0.6f, 0, 0, 360, 1, 0, 0, 1, false, true, false},
    {"stun_basic", false, 0.5f, 0, 30, 0, 1, 0, 0, 1, false, false, false},
    {"stun_float", true, 1.0f, 6, 24, 0, 1, 0, 0, 1, false, false, false},
    {"death0", false, 0.8f, 0, 0, -360, 1, 0, 0, 1, false, false, true},
    {"death1", false, 0.8f, 0, 0, 360, 1, 0, 0, 1, false, false, true},
    // The kinds' own.
    {"charge", false, 0.5f, 0, 0, 0, 1.1f, 8, 0, 1, true, false, false},
    {"attack", false, 0.4f, 0, 0, 0, 1, 0, 40, 1, false, false, false},
    {"drill", true, 0.2f, 0, 0, 0, 1, 6, 0, 1, false, false, false},
    {"impact", false, 0.75f, 0, 0, 0, 1, 0, 0, 0.7f, false, false, false},
    {"bounce", false, 0.33f, 0, 0, 0, 1.2f, 0, 0, 0.7f, false, false, false},
    {"recovery", false, 0.5f, 0, 15, 0, 1, 0, 0, 1, false, false, false},
    {"follow", true, 0.3f, 4, 0, 0, 1.05f, 0, 0, 1, true, false, false},
    {"alert", false, 0.75f, 0, 0, 0, 1.3f, 0, 0, 1, true, false, false},
};
// The rocket's flight is a loop: its flame flickers on.
constexpr Motion kRocketAttack = {"attack", true, 0.2f, 0, 0, 0, 1.06f, 0, 0, 1, false, false, false};

constexpr Part kDrillerParts[] = {
    {"rotor", "body", "driller_rotor", 0, 120, 240, 36, 0},
    {"body", "body", "driller_body", 0, 40, 200, 130, 0},
    {"bit", "body", "driller_bit", 0, -85, 130, 120, -90},
    {"eye", "LookDir", "driller_eye", 55, 45, 60, 60, 0},
};
constexpr Part kBlasterDroneParts[] = {
    {"body", "body", "blasterdrone_body", 0, 0, 200, 200, 0},
    {"gun", "Head", "blasterdrone_gun", 95, 0, 110, 44, 0},
    {"eye", "Head", "blasterdrone_eye", 20, 0, 80, 80, 0},
};
constexpr Part kDashDroneParts[] = {
    {"body", "body", "dashdrone_body", 0, 0, 210, 170, 0},
    {"core", "body", "dashdrone_core", -25, 0, 70, 70, 0},
};
constexpr Part kFollowDroneParts[] = {
    {"wing_back", "body", "follow_drone_wing", -80, 30, 70, 34, 20},
    {"wing_front", "body", "follow_drone_wing", 80, 30, 70, 34, -20},
    {"body", "body", "follow_drone_body", 0, 0, 150, 150, 0},
    {"eye", "body", "follow_drone_eye", 25, 10, 56, 56, 0},
};
constexpr Part kRocketParts[] = {
    {"flame", "body", "rocket_flame", -90, 0, 60, 48, 0},
    {"body", "body", "rocket_body", -5, 0, 120, 64, 0},
    {"nose", "body", "rocket_nose", 75, 0, 60, 64, 0},
};

constexpr Flyer kFlyers[] = {
    {"driller", "LookDir", 150, kDrillerParts, std::size(kDrillerParts)},
    {"blasterdrone", "Head", 110, kBlasterDroneParts, std::size(kBlasterDroneParts)},
    {"dashdrone", nullptr, 95, kDashDroneParts, std::size(kDashDroneParts)},
    {"follow_drone", nullptr, 85, kFollowDroneParts, std::size(kFollowDroneParts)},
    {"rocket", nullptr, 40, kRocketParts, std::size(kRocketParts)},
};

const Flyer* findFlyer(const char* name)
{
    for (const Flyer& f : kFlyers)
        if (std::strcmp(f.name, name) == 0) return &f;
    return nullptr;
}

const Motion* findMotion(const Flyer& flyer, const std::string& name)
{
    if (name == "attack" && std::strcmp(flyer.name, "rocket") == 0) return &kRocketAttack;
    for (const Motion& m : kMotions)
        if (name == m.name) return &m;
    return nullptr;
}

// Rest -> peak -> rest for loops; rest -> peak and back by the end for one-shots.
Json there(float s, Json rest, Json peak)
{
    rest["time"] = 0.0f;
    rest["curve"] = kEase;
    peak["time"] = s * 0.5f;
    peak["curve"] = kEase;
    Json end = rest;
    end["time"] = s;
    end.erase("curve");
    return Json::array({rest, peak, end});
}

Json animation(const Motion& m)
{
    const float s = m.seconds;
    Json        body = Json::object();
    if (m.bob != 0.0f) body["translate"] = there(s, {{"x", 0}, {"y", 0}}, {{"x", 0}, {"y", m.bob}});
    if (m.lunge != 0.0f) body["translate"] = there(s, {{"x", 0}, {"y", 0}}, {{"x", m.lunge}, {"y", 0}});
    if (m.shake != 0.0f) {
        Json keys = Json::array();
        for (int i = 0; i <= 8; ++i)
            keys.push_back({{"time", s * float(i) / 8.0f}, {"x", i % 2 == 0 ? 0.0f : (i % 4 == 1 ? m.shake : -m.shake)},
                            {"y", 0}});
        body["translate"] = keys;
    }
    if (m.sway != 0.0f) {
        body["rotate"] = Json::array({{{"time", 0.0f}, {"angle", 0.0f}, {"curve", kEase}},
                                      {{"time", s * 0.25f}, {"angle", m.sway}, {"curve", kEase}},
                                      {{"time", s * 0.75f}, {"angle", -m.sway}, {"curve", kEase}},
                                      {{"time", s}, {"angle", 0.0f}}});
    }
    if (m.spin != 0.0f) {
        body["rotate"] = Json::array({{{"time", 0.0f}, {"angle", 0.0f}},
                                      {{"time", s * 0.5f}, {"angle", m.spin * 0.5f}},
                                      {{"time", s}, {"angle", m.spin}}});
    }
    if (m.grow) {
        body["scale"] = Json::array({{{"time", 0.0f}, {"x", 0.05f}, {"y", 0.05f}, {"curve", kEase}},
                                     {{"time", s * kLandEventAt}, {"x", 1.0f}, {"y", 1.0f}}});
    } else if (m.shrink) {
        body["scale"] = Json::array({{{"time", 0.0f}, {"x", 1.0f}, {"y", 1.0f}, {"curve", kEase}},
                                     {{"time", s}, {"x", 0.33f}, {"y", 0.33f}}});
    } else if (m.pulse != 1.0f || m.squash != 1.0f) {
        body["scale"] = there(s, {{"x", 1.0f}, {"y", 1.0f}}, {{"x", m.pulse}, {"y", m.pulse * m.squash}});
    }
    // Every animation keys the body, so none of them is empty.
    if (body.empty()) body["rotate"] = Json::array({{{"time", 0.0f}, {"angle", 0.0f}}, {{"time", s}, {"angle", 0.0f}}});
    Json anim = {{"bones", {{"body", body}}}};
    if (m.flash) {
        anim["slots"]["body"]["color"] = Json::array({{{"time", 0.0f}, {"color", "ffffffff"}, {"curve", "stepped"}},
                                                      {{"time", s * 0.25f}, {"color", "fff060ff"}},
                                                      {{"time", s}, {"color", "ffffffff"}}});
    }
    return anim;
}

} // namespace

bool flyerRig(const EnemyRigNames& names, Json& out)
{
    const Flyer* flyer = findFlyer(names.skeleton);
    if (!flyer) return false;
    Json j;
    j["skeleton"] = {{"hash", "sample"}, {"spine", "3.6"}, {"width", 2 * flyer->top}, {"height", 2 * flyer->top}};
    j["bones"] = Json::array({bone("root", nullptr, 0, 0), bone("body", "root", 0, 0)});
    if (flyer->turnBone) j["bones"].push_back(bone(flyer->turnBone, "body", 0, 0));
    j["bones"].push_back(bone(kEnemyWarningBone, "root", 0, flyer->top + 40.0f));

    j["slots"] = Json::array();
    Json skin = Json::object();
    for (size_t i = 0; i < flyer->partCount; ++i) {
        const Part& p = flyer->parts[i];
        j["slots"].push_back(slot(p.slot, p.bone, p.region));
        Json r = region(p.x, p.y, p.w, p.h);
        if (p.rotation != 0.0f) r["rotation"] = p.rotation;
        skin[p.slot][p.region] = r;
    }
    j["skins"]["default"] = skin;

    j["events"] = {{kEnemySpawnLandEvent, Json::object()}};
    if (names.attackEvent) j["events"][names.attackEvent] = Json::object();

    j["animations"] = Json::object();
    std::vector<std::string> anims(std::begin(kEnemyGenericAnims), std::end(kEnemyGenericAnims));
    anims.insert(anims.end(), names.ownAnims.begin(), names.ownAnims.end());
    for (const std::string& a : anims) {
        const Motion* m = findMotion(*flyer, a);
        if (!m) {
            std::fprintf(stderr, "skelgen: no motion \"%s\" for the flier \"%s\"\n", a.c_str(), flyer->name);
            continue;
        }
        j["animations"][a] = animation(*m);
    }
    const Motion* spawn = findMotion(*flyer, "spawn");
    j["animations"]["spawn"]["events"] =
        Json::array({{{"time", spawn->seconds * kLandEventAt}, {"name", kEnemySpawnLandEvent}}});
    // The kind's own event goes on the strike.
    if (names.attackEvent && names.attackEventAnim)
        j["animations"][names.attackEventAnim]["events"] =
            Json::array({{{"time", kStrikeEventAt}, {"name", names.attackEvent}}});
    out = j;
    return true;
}

} // namespace skelgen
