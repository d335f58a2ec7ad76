// The torsos and limbs. A torso stands as its rig sets it: the hips at the
// bottom edge, the neck at the top (the head covers the top fifth), the front
// at the right. A limb hangs from its joint at the top edge; the rigs turn the
// whole limb about that joint, so the hand or foot is drawn at the bottom edge,
// feet with their toes to the right.

#include <cmath>
#include <string>

#include "tools/datagen/RobotKit.h"

namespace datagen::robot {
namespace {

constexpr Rgb kHeroCream{255, 240, 214};
constexpr Rgb kHeroNavy{42, 52, 96};
constexpr Rgb kGold{255, 208, 64};
constexpr Rgb kFuel{236, 184, 48};
constexpr Rgb kBossCore{255, 196, 64};
constexpr Rgb kBone{244, 228, 192};

// Diagonal warning stripes over the shape.
template <class S>
void hazard(RobotPen& pen, const Frame& f, const S& shape)
{
    pen.inlay(shape, shape, kInk);
    const float  period = 0.22f * f.s;
    const Bounds b = shape.bounds;
    for (float x = b.x0 - (b.y1 - b.y0); x < b.x1; x += period)
        pen.inlay(shape, capsule({x, b.y1}, {x + (b.y1 - b.y0), b.y0}, period * 0.25f), kHazard);
}

// --- Torsos -----------------------------------------------------------------

// The player: an orange suit with a cream chest plate, a cyan core, a belt.
void heroTorso(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.box(0.14f, 0.72f, 0.86f, 1.0f, 0.12f), kHeroNavy);
    pen.plate(f.box(0.08f, 0.04f, 0.92f, 0.84f, 0.28f), kit.fill);
    pen.plate(f.box(0.3f, 0.16f, 0.86f, 0.56f, 0.14f), kHeroCream);
    pen.glow(f.disc(0.6f, 0.36f, 0.06f), kHeroCyan, 0.1f * f.s, 0.7f);
    pen.fill(f.disc(0.6f, 0.36f, 0.1f), kHeroCyan);
    pen.fill(f.disc(0.6f, 0.36f, 0.04f), kWhite);
    pen.fill(f.box(0.1f, 0.72f, 0.9f, 0.84f, 0.04f), kHeroNavy);
    pen.plate(f.box(0.6f, 0.7f, 0.8f, 0.86f, 0.04f), kGold);
}

// The grunt: a chest wider at the shoulders, a vented belly plate, a light.
void boxTorso(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.box(0.26f, 0.78f, 0.74f, 1.0f, 0.06f), kit.mid);
    const auto chest = f.box(0.03f, 0.05f, 0.97f, 0.62f, 0.12f);
    pen.plate(unite(chest, f.poly({{0.08f, 0.5f}, {0.92f, 0.5f}, {0.82f, 0.88f}, {0.18f, 0.88f}})), kit.fill);
    pen.plate(f.box(0.32f, 0.5f, 0.8f, 0.8f, 0.06f), kit.mid);
    for (float y : {0.58f, 0.65f, 0.72f}) pen.fill(f.line(0.4f, y, 0.72f, y, 0.022f), kInk);
    pen.glow(f.disc(0.76f, 0.3f, 0.03f), kHazard, 0.06f * f.s, 0.6f);
    pen.fill(f.disc(0.76f, 0.3f, 0.05f), kHazard);
    for (float x : {0.14f, 0.86f}) pen.fill(f.disc(x, 0.16f, 0.035f), kit.light);
}

// The big grunt: a barrel chest with a riveted belly plate.
void broadTorso(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.box(0.3f, 0.8f, 0.7f, 1.0f, 0.06f), kit.mid);
    pen.plate(f.box(0.02f, 0.04f, 0.98f, 0.88f, 0.24f), kit.fill);
    pen.plate(f.box(0.26f, 0.42f, 0.82f, 0.82f, 0.1f), kit.mid);
    for (float x : {0.34f, 0.74f})
        for (float y : {0.5f, 0.74f}) pen.fill(f.disc(x, y, 0.03f), kit.light);
    for (float x : {0.48f, 0.6f}) pen.fill(f.line(x, 0.54f, x, 0.7f, 0.025f), kInk);
}

// The blaster: a ball with a vented band round its middle and a gauge.
void roundTorso(RobotPen& pen, const Kit& kit, const Frame& f)
{
    const auto ball = f.disc(0.5f, 0.5f, 0.47f);
    pen.plate(ball, kit.fill);
    pen.inlay(ball, f.box(0.0f, 0.48f, 1.0f, 0.62f), kit.mid);
    for (float x : {0.3f, 0.44f, 0.58f, 0.72f}) pen.fill(f.line(x, 0.52f, x, 0.58f, 0.018f), kInk);
    pen.plate(f.disc(0.72f, 0.3f, 0.1f), kGlass);
    pen.fill(f.disc(0.72f, 0.3f, 0.05f), kHazard);
}

// The rolly: an armoured ball of curved plates, like a pill bug's.
void shellTorso(RobotPen& pen, const Kit& kit, const Frame& f)
{
    const auto ball = f.disc(0.5f, 0.5f, 0.47f);
    pen.plate(ball, kit.fill);
    const V2 centre = f.p(-0.3f, 0.5f); // the seams curve round a point behind the ball
    for (float r : {0.62f, 0.84f, 1.06f})
        pen.inlay(ball, cut(disc(centre, (r + 0.025f) * f.s), disc(centre, (r - 0.025f) * f.s)), kit.dark);
    pen.fill(clip(inset(ball, pen.rim()), f.disc(0.78f, 0.5f, 0.12f)), kit.light);
}

// The pokey: a core with spikes all round, long and short by turns.
void spikyTorso(RobotPen& pen, const Kit& kit, const Frame& f)
{
    constexpr int   kSpikes = 10;
    constexpr float kBase = 0.2f, kHalfWidth = 0.3f; // the spikes' root radius and half-angle
    for (int i = 0; i < kSpikes; ++i) {
        const float a = (float(i) + 0.5f) / float(kSpikes) * 2.0f * 3.14159265f;
        const float reach = i % 2 ? 0.43f : 0.495f;
        const auto  around = [](float angle, float r) {
            return V2{0.5f + std::cos(angle) * r, 0.5f + std::sin(angle) * r};
        };
        pen.plate(f.poly({around(a - kHalfWidth, kBase), around(a, reach), around(a + kHalfWidth, kBase)}), kit.fill);
        const V2 tip = around(a, reach - 0.06f);
        pen.fill(f.disc(tip.x, tip.y, 0.025f), kit.light);
    }
    pen.plate(f.disc(0.5f, 0.5f, 0.25f), kit.fill);
    pen.plate(f.disc(0.5f, 0.5f, 0.13f), kit.mid);
    pen.fill(f.disc(0.55f, 0.5f, 0.05f), kHazard);
}

// The charger: a low hull sloping to a striped ram at the front, exhausts behind.
void wedgeTorso(RobotPen& pen, const Kit& kit, const Frame& f)
{
    for (float x : {0.1f, 0.2f}) pen.plate(f.line(x + 0.02f, 0.24f, x, 0.04f, 0.05f), kit.mid);
    pen.plate(f.poly({{0.02f, 0.18f}, {0.64f, 0.08f}, {0.96f, 0.4f}, {0.96f, 0.84f}, {0.86f, 0.96f}, {0.02f, 0.96f}}),
              kit.fill);
    const auto ram = f.poly({{0.8f, 0.34f}, {0.99f, 0.48f}, {0.99f, 0.88f}, {0.8f, 0.94f}});
    pen.fill(ram, kit.dark);
    hazard(pen, f, ram);
    pen.fill(f.line(0.12f, 0.58f, 0.7f, 0.58f, 0.03f), kit.dark);
    for (float x : {0.2f, 0.4f, 0.6f}) pen.fill(f.disc(x, 0.78f, 0.04f), kit.light);
}

// The tank: a broad armoured hull with a sloped front, a skirt over its wheels.
void hullTorso(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.poly({{0.02f, 0.1f}, {0.84f, 0.1f}, {0.99f, 0.42f}, {0.99f, 0.8f}, {0.02f, 0.8f}}), kit.fill);
    pen.plate(f.box(0.0f, 0.6f, 1.0f, 0.98f, 0.1f), kit.mid);
    for (float x = 0.08f; x < 0.96f; x += 0.14f) {
        pen.plate(f.disc(x, 0.79f, 0.14f), kit.dark);
        pen.fill(f.disc(x, 0.79f, 0.05f), kSteel);
    }
    for (float x = 0.08f; x < 0.8f; x += 0.1f) pen.fill(f.disc(x, 0.22f, 0.04f), kit.light);
    hazard(pen, f, f.poly({{0.86f, 0.16f}, {0.96f, 0.38f}, {0.96f, 0.56f}, {0.86f, 0.56f}}));
}

// The dasher: a lean V of a chest with a racing stripe.
void leanTorso(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.box(0.3f, 0.76f, 0.7f, 1.0f, 0.08f), kit.mid);
    const auto chest = f.poly({{0.04f, 0.05f}, {0.96f, 0.05f}, {0.72f, 0.86f}, {0.28f, 0.86f}});
    pen.plate(chest, kit.fill);
    pen.inlay(chest, f.poly({{0.52f, 0.0f}, {0.7f, 0.0f}, {0.56f, 0.9f}, {0.44f, 0.9f}}), kWhite);
    pen.fill(f.disc(0.78f, 0.2f, 0.05f), kHazard);
}

// The flamethrower: a fuel tank on its back feeding a hose, a vented chest.
void tankpackTorso(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.line(0.16f, 0.16f, 0.16f, 0.74f, 0.14f), kFuel);
    hazard(pen, f, f.box(0.04f, 0.4f, 0.28f, 0.5f));
    pen.plate(f.box(0.22f, 0.06f, 0.96f, 0.9f, 0.16f), kit.fill);
    pen.plate(f.line(0.22f, 0.82f, 0.92f, 0.7f, 0.05f), kit.dark);
    pen.plate(f.box(0.5f, 0.24f, 0.86f, 0.54f, 0.06f), kit.mid);
    for (float y : {0.32f, 0.39f, 0.46f}) pen.fill(f.line(0.56f, y, 0.8f, y, 0.02f), kInk);
}

// The moonwalker: a round-shouldered bell with a crescent on its chest.
void bellTorso(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(unite(f.oval(0.5f, 0.42f, 0.47f, 0.38f), f.box(0.1f, 0.42f, 0.9f, 0.92f, 0.1f)), kit.fill);
    pen.fill(f.box(0.1f, 0.78f, 0.9f, 0.9f, 0.04f), kit.mid);
    const auto moon = cut(f.disc(0.62f, 0.46f, 0.15f), f.disc(0.69f, 0.41f, 0.13f));
    pen.glow(moon, kMoonGlow, 0.06f * f.s, 0.6f);
    pen.fill(moon, kMoonGlow);
}

// The hbeam: a chest built round a glowing reactor, heat fins at the back.
void reactorTorso(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.box(0.3f, 0.8f, 0.72f, 1.0f, 0.06f), kit.mid);
    pen.plate(f.box(0.04f, 0.06f, 0.96f, 0.86f, 0.16f), kit.fill);
    for (float x : {0.12f, 0.2f, 0.28f}) pen.fill(f.line(x, 0.26f, x, 0.68f, 0.025f), kit.dark);
    pen.plate(f.disc(0.62f, 0.44f, 0.2f), kGlass);
    pen.glow(f.disc(0.62f, 0.44f, 0.08f), kBeamPink, 0.1f * f.s, 0.8f);
    pen.fill(f.disc(0.62f, 0.44f, 0.12f), kBeamPink);
    pen.fill(f.disc(0.62f, 0.44f, 0.05f), kWhite);
}

// The turrethead: a frame with an ammunition drum behind and a belt across.
void ammoTorso(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.box(0.28f, 0.8f, 0.72f, 1.0f, 0.06f), kit.mid);
    pen.plate(f.disc(0.14f, 0.5f, 0.2f), kit.mid);
    pen.plate(f.box(0.12f, 0.06f, 0.96f, 0.86f, 0.14f), kit.fill);
    pen.fill(f.line(0.2f, 0.16f, 0.86f, 0.76f, 0.08f), kit.dark);
    for (float t = 0.1f; t < 0.95f; t += 0.14f)
        pen.fill(f.disc(0.2f + 0.66f * t, 0.16f + 0.6f * t, 0.045f), kGold);
}

// The smasher: a heavy block with a grille and a striped belly.
void blockTorso(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.box(0.02f, 0.1f, 0.98f, 0.92f, 0.12f), kit.fill);
    pen.plate(f.box(0.54f, 0.28f, 0.9f, 0.6f, 0.06f), kit.dark);
    for (float y : {0.36f, 0.44f, 0.52f}) pen.fill(f.line(0.6f, y, 0.84f, y, 0.022f), kit.light);
    hazard(pen, f, f.box(0.08f, 0.7f, 0.92f, 0.84f, 0.04f));
}

// The boss: a massive chest with shoulder domes and a glowing core.
void coreTorso(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.box(0.28f, 0.8f, 0.72f, 1.0f, 0.06f), kit.mid);
    const auto shoulders = f.box(0.02f, 0.08f, 0.98f, 0.5f, 0.14f);
    pen.plate(unite(shoulders, f.poly({{0.06f, 0.4f}, {0.94f, 0.4f}, {0.82f, 0.88f}, {0.18f, 0.88f}})), kit.fill);
    for (float x : {0.12f, 0.88f}) pen.plate(f.oval(x, 0.18f, 0.11f, 0.14f), kit.mid);
    for (float y : {0.62f, 0.74f}) pen.plate(f.box(0.36f, y, 0.76f, y + 0.09f, 0.04f), kit.mid);
    pen.plate(f.disc(0.56f, 0.36f, 0.15f), kGlass);
    pen.glow(f.disc(0.56f, 0.36f, 0.06f), kBossCore, 0.1f * f.s, 0.8f);
    pen.fill(f.disc(0.56f, 0.36f, 0.09f), kBossCore);
    pen.fill(f.disc(0.56f, 0.36f, 0.04f), kWhite);
}

// --- Limbs ------------------------------------------------------------------

// The upper arm and elbow every arm shares, down to `wrist` (fraction of the height).
void upperArm(RobotPen& pen, const Kit& kit, const Frame& f, float wrist, float forearm)
{
    const float top = 0.5f * f.w / f.h; // the shoulder's centre, half a width down
    pen.plate(f.line(0.5f, top, 0.5f, 0.5f, 0.3f), kit.fill);
    pen.plate(f.line(0.5f, 0.5f, 0.5f, wrist, 0.3f, forearm), kit.fill);
    pen.plate(f.disc(0.5f, 0.5f, 0.24f), kit.mid);
    pen.plate(f.disc(0.5f, top, 0.42f), kit.mid);
}

void fistArm(RobotPen& pen, const Kit& kit, const Frame& f)
{
    upperArm(pen, kit, f, 0.8f, 0.4f);
    pen.plate(f.box(0.06f, 0.78f, 0.94f, 0.995f, 0.24f), kit.mid);
    pen.fill(f.line(0.2f, 0.9f, 0.62f, 0.9f, 0.04f), kit.dark);
    pen.plate(f.disc(0.8f, 0.82f, 0.16f), kit.mid);
}

// The dasher's: a forearm ending in a steel blade.
void bladeArm(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.poly({{0.1f, 0.52f}, {0.9f, 0.52f}, {0.8f, 0.8f}, {0.5f, 1.0f}, {0.3f, 0.8f}}), kSteel);
    pen.fill(f.line(0.66f, 0.6f, 0.56f, 0.92f, 0.05f), kWhite);
    upperArm(pen, kit, f, 0.5f, 0.38f);
    pen.plate(f.box(0.04f, 0.46f, 0.96f, 0.56f, 0.1f), kit.mid);
}

// The charger's: a horn, the kind's colour at the root and bone at the point.
void hornArm(RobotPen& pen, const Kit& kit, const Frame& f)
{
    const auto horn = f.line(0.5f, 0.22f, 0.5f, 0.98f, 0.46f, 0.04f);
    pen.plate(horn, kBone);
    pen.plate(clip(horn, f.box(0.0f, 0.0f, 1.0f, 0.46f)), kit.fill);
    for (float y : {0.56f, 0.68f}) pen.inlay(horn, f.box(0.0f, y, 1.0f, y + 0.025f), kit.mid);
}

// The smasher's: a forearm ending in a hammer of a fist.
void hammerArm(RobotPen& pen, const Kit& kit, const Frame& f)
{
    upperArm(pen, kit, f, 0.64f, 0.36f);
    pen.plate(f.box(0.0f, 0.6f, 1.0f, 0.995f, 0.18f), kit.mid);
    hazard(pen, f, f.box(0.06f, 0.76f, 0.94f, 0.84f));
}

// The boss's: the fist is its own part on the hand bone; a cuff at the wrist.
void bareArm(RobotPen& pen, const Kit& kit, const Frame& f)
{
    upperArm(pen, kit, f, 0.88f, 0.4f);
    pen.plate(f.box(0.04f, 0.82f, 0.96f, 0.99f, 0.14f), kit.mid);
}

// The rolly's and the pokey's: a stub with a round mitt.
void stubArm(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.line(0.5f, 0.3f, 0.5f, 0.7f, 0.3f), kit.fill);
    pen.plate(f.disc(0.5f, 0.26f, 0.42f), kit.mid);
    pen.plate(f.disc(0.5f, 0.8f, 0.46f), kit.mid);
}

// The thigh, knee and shin every leg shares, down to the ankle; the leg runs
// a little left of the middle so that the toes have room on the right.
void upperLeg(RobotPen& pen, const Kit& kit, const Frame& f, float ankle, float thick)
{
    const float top = 0.4f * f.w / f.h;
    pen.plate(f.line(0.42f, top, 0.42f, 0.48f, thick), kit.fill);
    pen.plate(f.line(0.42f, 0.48f, 0.42f, ankle, thick * 0.9f, thick * 1.05f), kit.fill);
    pen.plate(f.disc(0.42f, 0.48f, thick * 0.8f), kit.mid);
    pen.plate(f.disc(0.42f, top, thick * 1.1f), kit.mid);
}

void boot(RobotPen& pen, const Kit& kit, const Frame& f, float top)
{
    const float toe = top + (1.0f - top) * 0.55f; // where the toe cap starts to slope
    pen.plate(f.poly({{0.04f, top}, {0.66f, top}, {0.99f, toe}, {0.99f, 0.995f}, {0.04f, 0.995f}}), kit.mid);
    pen.fill(f.line(0.1f, 0.97f, 0.92f, 0.97f, 0.05f), kit.dark);
}

void bootLeg(RobotPen& pen, const Kit& kit, const Frame& f)
{
    upperLeg(pen, kit, f, 0.82f, 0.32f);
    boot(pen, kit, f, 0.8f);
}

void heavyLeg(RobotPen& pen, const Kit& kit, const Frame& f)
{
    upperLeg(pen, kit, f, 0.76f, 0.4f);
    boot(pen, kit, f, 0.74f);
}

// The dasher's: a long thin shin over a spring and a pointed foot.
void springLeg(RobotPen& pen, const Kit& kit, const Frame& f)
{
    upperLeg(pen, kit, f, 0.58f, 0.3f);
    for (float y = 0.62f; y < 0.84f; y += 0.05f) pen.fill(f.line(0.2f, y, 0.66f, y + 0.025f, 0.07f), kSteel);
    pen.plate(f.poly({{0.1f, 0.86f}, {0.6f, 0.86f}, {0.99f, 0.97f}, {0.1f, 0.995f}}), kit.mid);
}

// The rolly's and the pokey's: a short stub on a round foot.
void stubLeg(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.line(0.42f, 0.2f, 0.42f, 0.7f, 0.3f), kit.fill);
    pen.plate(f.disc(0.42f, 0.22f, 0.34f), kit.mid);
    pen.plate(f.box(0.04f, 0.7f, 0.98f, 0.99f, 0.3f), kit.mid);
}

// The tank's: a strut down to a tread with its wheels.
void trackLeg(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.line(0.5f, 0.05f, 0.5f, 0.4f, 0.18f), kit.fill);
    pen.plate(f.box(0.02f, 0.34f, 0.98f, 0.99f, 0.3f), kit.dark);
    for (float x : {0.24f, 0.5f, 0.76f}) {
        pen.plate(f.disc(x, 0.67f, 0.17f), kit.mid);
        pen.fill(f.disc(x, 0.67f, 0.06f), kSteel);
    }
}

constexpr PartDrawing kTorsos[] = {
    {"hero", heroTorso},   {"box", boxTorso},           {"broad", broadTorso}, {"round", roundTorso},
    {"shell", shellTorso}, {"spiky", spikyTorso},       {"wedge", wedgeTorso}, {"hull", hullTorso},
    {"lean", leanTorso},   {"tankpack", tankpackTorso}, {"bell", bellTorso},   {"reactor", reactorTorso},
    {"ammo", ammoTorso},   {"block", blockTorso},       {"core", coreTorso},
};
constexpr PartDrawing kArms[] = {
    {"fist", fistArm},     {"blade", bladeArm}, {"horn", hornArm},
    {"hammer", hammerArm}, {"bare", bareArm},   {"stub", stubArm},
};
constexpr PartDrawing kLegs[] = {
    {"boot", bootLeg}, {"heavy", heavyLeg}, {"spring", springLeg}, {"stub", stubLeg}, {"track", trackLeg},
};

} // namespace

const PartDrawing* findTorso(const std::string& style) { return findDrawing(kTorsos, style); }
const PartDrawing* findArm(const std::string& style) { return findDrawing(kArms, style); }
const PartDrawing* findLeg(const std::string& style) { return findDrawing(kLegs, style); }

} // namespace datagen::robot
