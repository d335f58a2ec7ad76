// The robot parts by shape keyword: "rig_head_<style>[_hurt]",
// "rig_torso_<style>", "rig_arm_<style>" and "rig_leg_<style>" (RobotHeads.cpp
// and RobotBodies.cpp), and here the gear: guns, pads, fists and horns, the
// fliers' hulls, rotors, drills, eyes and darts, and the traps' poles, flags,
// mounts and emitters. Everything that points, points right.

#include "tools/datagen/RobotParts.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/datagen/RobotKit.h"

namespace datagen {

namespace robot {

Kit kitFor(Rgb fill, bool hurt)
{
    return {fill, mixRgb(fill, kInk, 0.72f), mixRgb(fill, kInk, 0.4f), tint(fill, 0.5f), hurt};
}

float rimFor(const RobotPen& pen)
{
    constexpr float kRimShare = 0.04f;            // of the region's mean side
    constexpr float kThinnest = 2.0f, kThickest = 6.0f; // pixels
    return std::clamp(kRimShare * std::sqrt(pen.w() * pen.h()), kThinnest, kThickest);
}

void cross(RobotPen& pen, V2 c, float r, Rgb colour)
{
    // The edge stays a third of the stroke, so a small X still shows its colour.
    const float    t = std::max(1.2f, r * 0.3f);
    const RimScope inked(pen, kInk, std::min(pen.rim(), t * 0.35f));
    pen.fill(capsule({c.x - r, c.y - r}, {c.x + r, c.y + r}, t), colour);
    pen.fill(capsule({c.x - r, c.y + r}, {c.x + r, c.y - r}, t), colour);
}

void eye(RobotPen& pen, V2 c, float r, Rgb colour, bool hurt)
{
    if (hurt) {
        cross(pen, c, r, colour);
        return;
    }
    const RimScope bare(pen, kInk, 0.0f);
    pen.glow(datagen::disc(c, r * 0.6f), colour, r * 1.2f, 0.6f);
    pen.fill(datagen::disc(c, r), colour);
    pen.fill(datagen::disc({c.x + r * 0.2f, c.y - r * 0.2f}, r * 0.42f), kWhite);
}

void crack(RobotPen& pen, const Frame& f, std::initializer_list<V2> points, Rgb colour)
{
    const RimScope bare(pen, kInk, 0.0f);
    const float    t = std::max(0.8f, 0.018f * f.s);
    const V2*      last = nullptr;
    for (const V2& p : points) {
        if (last) pen.fill(capsule(f.p(last->x, last->y), f.p(p.x, p.y), t), colour);
        last = &p;
    }
}

void barrel(RobotPen& pen, const Kit& kit, const Frame& f, float x0, float y0, float y1)
{
    constexpr float kMuzzle = 0.85f; // where the muzzle brake starts
    const float     flare = 0.25f * (y1 - y0), middle = 0.5f * (y0 + y1);
    pen.plate(f.box(x0, y0, 0.9f, y1, 0.2f), kit.fill);
    for (float t : {0.4f, 0.7f}) {
        const float x = x0 + (kMuzzle - x0) * t;
        pen.plate(f.box(x, y0 - flare * 0.5f, x + 0.05f, y1 + flare * 0.5f, 0.05f), kit.mid);
    }
    pen.plate(f.box(kMuzzle, y0 - flare, 1.0f, y1 + flare, 0.1f), kit.mid);
    pen.fill(f.box(0.95f, middle - 0.14f, 1.0f, middle + 0.14f), kGlass);
}

namespace {

constexpr Rgb kRedGlow{255, 64, 80};
constexpr Rgb kFlameCore{255, 244, 180};
constexpr Rgb kPoleTop{255, 255, 255};

// --- Weapons and armour -----------------------------------------------------

// The player's blaster: a body with a cyan cell, a barrel, a grip below.
void blasterGun(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.poly({{0.2f, 0.55f}, {0.44f, 0.55f}, {0.38f, 0.98f}, {0.12f, 0.98f}}), kit.mid);
    pen.plate(f.box(0.34f, 0.2f, 0.9f, 0.5f, 0.1f), kit.fill);
    pen.plate(f.box(0.84f, 0.14f, 0.99f, 0.56f, 0.08f), kit.mid);
    pen.plate(f.box(0.06f, 0.1f, 0.6f, 0.64f, 0.16f), kit.fill);
    pen.fill(f.box(0.16f, 0.24f, 0.5f, 0.42f, 0.08f), kHeroCyan);
    pen.glow(f.disc(0.97f, 0.35f, 0.06f), kHeroCyan, 0.16f * f.s, 0.7f);
}

// A barrel on a breech (the blaster's gun, the drone's, the turret's).
void barrelGun(RobotPen& pen, const Kit& kit, const Frame& f)
{
    barrel(pen, kit, f, 0.16f, 0.24f, 0.76f);
    pen.plate(f.box(0.0f, 0.06f, 0.22f, 0.94f, 0.16f), kit.mid);
}

// The flamethrower's: a hose into a cylinder that flares into a nozzle with a pilot light.
void nozzleGun(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.line(0.02f, 0.8f, 0.16f, 0.56f, 0.12f), kInk);
    pen.plate(f.box(0.1f, 0.22f, 0.72f, 0.78f, 0.2f), kit.fill);
    for (float x : {0.3f, 0.5f}) pen.fill(f.box(x, 0.22f, x + 0.04f, 0.78f), kit.mid);
    pen.plate(f.poly({{0.66f, 0.3f}, {0.95f, 0.06f}, {0.995f, 0.06f}, {0.995f, 0.94f}, {0.95f, 0.94f}, {0.66f, 0.7f}}),
              kit.mid);
    pen.glow(f.box(0.96f, 0.24f, 1.0f, 0.76f), kHazard, 0.18f * f.s, 0.7f);
    pen.fill(f.disc(0.84f, 0.86f, 0.1f), kHeroCyan);
}

// A shoulder pad: a dome with a riveted band and a boss in the middle.
void pad(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.disc(0.5f, 0.5f, 0.47f), kit.fill);
    pen.inlay(f.disc(0.5f, 0.5f, 0.47f), cut(f.disc(0.5f, 0.5f, 0.5f), f.disc(0.5f, 0.5f, 0.34f)), kit.mid);
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * 1.0471976f + 0.5f;
        pen.fill(f.disc(0.5f + 0.4f * std::cos(a), 0.5f + 0.4f * std::sin(a), 0.04f), kit.light);
    }
    pen.plate(f.disc(0.5f, 0.5f, 0.13f), kit.light);
}

// The boss's fist, knuckles forward: four curled fingers and a thumb on top.
void fist(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.box(0.04f, 0.14f, 0.8f, 0.94f, 0.24f), kit.fill);
    for (int i = 0; i < 4; ++i) {
        const float y = 0.18f + 0.19f * float(i);
        pen.plate(f.box(0.5f, y, 0.97f, y + 0.19f, 0.09f), kit.fill);
    }
    pen.plate(f.line(0.22f, 0.16f, 0.58f, 0.12f, 0.1f), kit.fill);
    pen.plate(f.box(0.0f, 0.3f, 0.14f, 0.78f, 0.06f), kit.mid);
}

// The boss's horn: a ringed cone, point up.
void horn(RobotPen& pen, const Kit& kit, const Frame& f)
{
    const auto cone = f.line(0.5f, 0.86f, 0.5f, 0.05f, 0.46f, 0.06f);
    pen.plate(cone, kit.fill);
    for (float y : {0.36f, 0.56f, 0.76f}) pen.inlay(cone, f.box(0.0f, y, 1.0f, y + 0.04f), kit.mid);
}

// The player's scarf: knotted at the neck (right) and trailing left, waving,
// striped and forked at its end.
void scarf(RobotPen& pen, const Kit& kit, const Frame& f)
{
    constexpr int   kSteps = 12;
    std::vector<V2> band;
    const auto      wave = [](float x) { return 0.3f + 0.1f * std::sin(x * 7.5f) * (1.0f - x); };
    for (int i = 0; i <= kSteps; ++i) {
        const float x = 0.84f * float(i) / kSteps;
        band.push_back(f.p(x, wave(x)));
    }
    for (int i = kSteps; i >= 0; --i) {
        const float x = 0.84f * float(i) / kSteps;
        band.push_back(f.p(x, wave(x) + 0.3f + 0.22f * x));
    }
    const auto tail = cut(polygon(band), f.poly({{0.0f, 0.36f}, {0.1f, 0.47f}, {0.0f, 0.58f}}));
    pen.plate(tail, kit.fill);
    for (float x : {0.28f, 0.52f}) pen.inlay(tail, f.box(x, 0.0f, x + 0.07f, 1.0f), kWhite);
    pen.plate(f.oval(0.88f, 0.56f, 0.11f, 0.4f), kit.fill);
}

// --- The fliers -------------------------------------------------------------

// The driller's hull: a riveted capsule with a dark socket for its eye.
void hull(RobotPen& pen, const Kit& kit, const Frame& f)
{
    const auto body = f.box(0.02f, 0.12f, 0.98f, 0.9f, 0.4f);
    pen.plate(body, kit.fill);
    pen.inlay(body, f.box(0.0f, 0.74f, 1.0f, 1.0f), kit.mid);
    for (float x : {0.16f, 0.3f, 0.44f}) pen.fill(f.disc(x, 0.3f, 0.05f), kit.light);
    pen.fill(f.disc(0.775f, 0.46f, 0.25f), kGlass);
    pen.plate(f.box(0.0f, 0.36f, 0.08f, 0.62f, 0.04f), kInk);
}

// The driller's rotor: a blade blurred at its tips, on a hub.
void rotor(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.fill(f.line(0.03f, 0.5f, 0.97f, 0.5f, 0.3f), kit.light, 0.45f);
    pen.plate(f.line(0.16f, 0.5f, 0.84f, 0.5f, 0.26f), kit.fill);
    pen.plate(f.box(0.42f, 0.0f, 0.58f, 1.0f, 0.2f), kit.mid);
}

// The driller's bit: a cone with spiral grooves, point right (the rig turns it down).
void drill(RobotPen& pen, const Kit& kit, const Frame& f)
{
    const auto cone = f.poly({{0.16f, 0.04f}, {0.16f, 0.96f}, {0.99f, 0.5f}});
    pen.plate(cone, kit.fill);
    for (float x : {0.26f, 0.46f, 0.66f}) pen.inlay(cone, f.line(x, 0.06f, x + 0.16f, 0.94f, 0.04f), kit.mid);
    pen.plate(f.box(0.0f, 0.1f, 0.22f, 0.9f, 0.1f), kit.mid);
}

// A camera eye in the region's colour, its pupil looking right.
void lens(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.disc(0.5f, 0.5f, 0.47f), kGlass);
    pen.fill(f.disc(0.52f, 0.5f, 0.3f), kit.fill);
    pen.fill(f.disc(0.58f, 0.5f, 0.13f), kInk);
    pen.fill(f.disc(0.42f, 0.36f, 0.09f), kWhite);
}

// A drone's body: a ball with a vented band round its middle and a hatch on top.
void orb(RobotPen& pen, const Kit& kit, const Frame& f)
{
    const auto ball = f.disc(0.5f, 0.5f, 0.47f);
    pen.plate(f.box(0.38f, 0.0f, 0.62f, 0.14f, 0.06f), kit.mid);
    pen.plate(ball, kit.fill);
    pen.inlay(ball, f.box(0.0f, 0.48f, 1.0f, 0.58f), kit.mid);
    for (float x : {0.3f, 0.5f, 0.7f}) pen.fill(f.disc(x, 0.53f, 0.025f), kit.dark);
}

// The dash drone: a dart, nose right, swept fins behind, a slit of a cockpit.
void dart(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.poly({{0.02f, 0.06f}, {0.34f, 0.3f}, {0.99f, 0.5f}, {0.34f, 0.7f}, {0.02f, 0.94f}, {0.16f, 0.5f}}),
              kit.fill);
    pen.fill(f.poly({{0.56f, 0.43f}, {0.86f, 0.5f}, {0.56f, 0.57f}}), kGlass);
    pen.fill(f.line(0.12f, 0.2f, 0.3f, 0.36f, 0.025f), kit.light);
    pen.fill(f.line(0.12f, 0.8f, 0.3f, 0.64f, 0.025f), kit.light);
}

// A glowing core in a dark ring.
void core(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.disc(0.5f, 0.5f, 0.4f), kit.dark);
    pen.glow(f.disc(0.5f, 0.5f, 0.2f), kit.fill, 0.1f * f.s);
    pen.fill(f.disc(0.5f, 0.5f, 0.28f), kit.fill);
    pen.fill(f.disc(0.5f, 0.5f, 0.12f), kWhite);
}

// The follow drone's wing: a ribbed blade.
void wing(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.oval(0.5f, 0.5f, 0.48f, 0.4f), kit.fill);
    for (float x : {0.36f, 0.64f}) pen.fill(f.line(x, 0.3f, x, 0.7f, 0.06f), kit.mid);
}

// The rocket: a tube with fins at the tail, the nose a cone, the flame a
// bright teardrop trailing left.
void rocket(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.poly({{0.0f, 0.0f}, {0.34f, 0.28f}, {0.34f, 0.72f}, {0.0f, 1.0f}}), kit.mid);
    pen.plate(f.box(0.1f, 0.2f, 1.0f, 0.8f, 0.3f), kit.fill);
    pen.fill(f.box(0.66f, 0.2f, 0.76f, 0.8f), kit.light);
}

void nose(RobotPen& pen, const Kit& kit, const Frame& f)
{
    const auto cone =
        f.poly({{0.0f, 0.16f}, {0.42f, 0.16f}, {0.94f, 0.46f}, {0.94f, 0.54f}, {0.42f, 0.84f}, {0.0f, 0.84f}});
    pen.plate(unite(cone, f.disc(0.9f, 0.5f, 0.08f)), kit.fill);
    pen.fill(f.box(0.0f, 0.16f, 0.14f, 0.84f), kit.mid);
}

void exhaust(RobotPen& pen, const Kit& kit, const Frame& f)
{
    const RimScope bare(pen, kInk, 0.0f);
    pen.glow(f.line(0.82f, 0.5f, 0.2f, 0.5f, 0.28f, 0.04f), kit.fill, 0.14f * f.s, 0.6f);
    pen.fill(f.line(0.86f, 0.5f, 0.12f, 0.5f, 0.42f, 0.05f), kit.fill);
    pen.fill(f.line(0.88f, 0.5f, 0.38f, 0.5f, 0.24f, 0.04f), kFlameCore);
}

// --- The traps --------------------------------------------------------------

// The checkpoint's pole: banded, with a foot and a white knob on top.
void pole(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.box(0.28f, 0.0f, 0.72f, 1.0f, 0.2f), kit.fill);
    for (float y = 0.12f; y < 0.9f; y += 0.16f) pen.fill(f.box(0.28f, y, 0.72f, y + 0.02f), kit.mid);
    pen.plate(f.box(0.04f, 0.94f, 0.96f, 1.0f, 0.1f), kit.mid);
    pen.fill(f.disc(0.5f, 0.01f, 0.2f), kPoleTop);
}

// The checkpoint's flag: a waving banner with a star, held at its left edge.
void flag(RobotPen& pen, const Kit& kit, const Frame& f)
{
    std::vector<V2> edge;
    constexpr int   kSteps = 12;
    for (int i = 0; i <= kSteps; ++i) {
        const float x = float(i) / kSteps;
        edge.push_back(f.p(x, 0.06f + 0.06f * std::sin(x * 6.2831853f) * x));
    }
    for (int i = kSteps; i >= 0; --i) {
        const float x = float(i) / kSteps;
        edge.push_back(f.p(x, 0.94f - 0.16f * x + 0.06f * std::sin(x * 6.2831853f) * x));
    }
    pen.plate(polygon(edge), kit.fill);
    std::vector<V2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = float(i) * 0.6283185f - 1.5707963f, r = i % 2 ? 0.1f : 0.24f;
        star.push_back(f.p(0.46f + r * std::cos(a) * f.s / f.w, 0.48f + r * std::sin(a) * f.s / f.h));
    }
    pen.fill(polygon(star), kWhite);
    pen.plate(f.box(0.0f, 0.0f, 0.08f, 1.0f, 0.04f), kit.mid);
}

// A round mount seen from the side it turns about (a turret's base, a dome):
// a plate with a ring of bolts round a hub.
void mount(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.disc(0.5f, 0.5f, 0.47f), kit.fill);
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 0.7853982f;
        pen.fill(f.disc(0.5f + 0.37f * std::cos(a), 0.5f + 0.37f * std::sin(a), 0.045f), kit.light);
    }
    pen.plate(f.disc(0.5f, 0.5f, 0.24f), kit.mid);
    pen.fill(f.disc(0.5f, 0.5f, 0.1f), kGlass);
}

// The wall beam's body: a bolted housing with its port on the right.
void housing(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.box(0.04f, 0.04f, 0.96f, 0.96f, 0.16f), kit.fill);
    pen.plate(f.box(0.2f, 0.22f, 0.72f, 0.78f, 0.08f), kit.mid);
    for (float y : {0.36f, 0.5f, 0.64f}) pen.fill(f.line(0.28f, y, 0.64f, y, 0.025f), kInk);
    for (float x : {0.12f, 0.88f})
        for (float y : {0.12f, 0.88f}) pen.fill(f.disc(x, y, 0.04f), kit.light);
    pen.fill(f.box(0.8f, 0.3f, 0.98f, 0.7f, 0.06f), kGlass);
}

// The wall beam's emitter: a housing with its lens glowing at the right.
void emitter(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.box(0.0f, 0.14f, 0.74f, 0.86f, 0.16f), kit.mid);
    pen.glow(f.oval(0.8f, 0.5f, 0.12f, 0.24f), kit.fill, 0.2f * f.s, 0.7f);
    pen.plate(f.oval(0.78f, 0.5f, 0.2f, 0.36f), kit.fill);
    pen.fill(f.oval(0.8f, 0.5f, 0.08f, 0.16f), kWhite);
}

// The homing turret's prong: a pointed rail with a glowing tip.
void prong(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.poly({{0.0f, 0.16f}, {0.72f, 0.16f}, {0.995f, 0.5f}, {0.72f, 0.84f}, {0.0f, 0.84f}}), kit.fill);
    pen.fill(f.box(0.0f, 0.16f, 0.12f, 0.84f), kit.mid);
    pen.glow(f.disc(0.9f, 0.5f, 0.1f), kRedGlow, 0.3f * f.s, 0.5f);
}

constexpr PartDrawing kGear[] = {
    {"gun_blaster", blasterGun}, {"gun_barrel", barrelGun}, {"gun_nozzle", nozzleGun}, {"pad", pad},
    {"fist", fist},              {"horn", horn},            {"hull", hull},             {"rotor", rotor},
    {"drill", drill},            {"lens", lens},            {"orb", orb},               {"dart", dart},
    {"core", core},              {"wing", wing},            {"rocket", rocket},         {"nose", nose},
    {"exhaust", exhaust},        {"pole", pole},            {"flag", flag},             {"mount", mount},
    {"housing", housing},        {"emitter", emitter},      {"prong", prong},           {"scarf", scarf},
};

bool endsWith(const std::string& s, const std::string& end)
{
    return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The drawing a keyword names and whether it is a hurt head; null when the
// keyword is no robot part.
const PartDrawing* parse(const std::string& shape, bool& hurt)
{
    const std::string prefix = "rig_", hurtEnd = "_hurt";
    hurt = false;
    if (shape.rfind(prefix, 0) != 0) return nullptr;
    const std::string rest = shape.substr(prefix.size());
    if (const PartDrawing* gear = findDrawing(kGear, rest)) return gear;
    const size_t split = rest.find('_');
    if (split == std::string::npos) return nullptr;
    const std::string part = rest.substr(0, split);
    std::string       style = rest.substr(split + 1);
    if (part == "head") {
        if (endsWith(style, hurtEnd)) {
            style.resize(style.size() - hurtEnd.size());
            hurt = true;
        }
        return findHead(style);
    }
    if (part == "torso") return findTorso(style);
    if (part == "arm") return findArm(style);
    if (part == "leg") return findLeg(style);
    return nullptr;
}

} // namespace
} // namespace robot

bool isRobotPart(const std::string& shape)
{
    bool hurt = false;
    return robot::parse(shape, hurt) != nullptr;
}

void drawRobotPart(Image& image, int x0, int y0, int w, int h, Rgb fill, const std::string& shape)
{
    using namespace robot;
    bool                     hurt = false;
    const PartDrawing* const drawing = parse(shape, hurt);
    if (!drawing) return;
    RobotPen  pen(image, x0, y0, w, h);
    const Kit kit = kitFor(fill, hurt);
    pen.setRim(kit.dark, rimFor(pen));
    drawing->draw(pen, kit, Frame(pen));
}

} // namespace datagen
