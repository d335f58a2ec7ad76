// The heads: each kind's own shell and face, looking right. The eyes glow in
// the kind's eye colour; a hurt head has them crossed out and a crack across
// its visor or shell (its region's colour is paler too, from the list).

#include <algorithm>
#include <iterator>
#include <string>

#include "tools/datagen/RobotKit.h"

namespace datagen::robot {
namespace {

constexpr Rgb kRedEye{255, 84, 56};
constexpr Rgb kHeroEyes{24, 40, 84};
constexpr Rgb kAmberGlass{255, 180, 64};

// The player: a round helmet with a big bright visor and two dark eyes
// (squeezed shut when hurt), an ear disc at the back.
void hero(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.line(0.36f, 0.16f, 0.24f, 0.03f, 0.05f), kit.mid);
    pen.fill(f.disc(0.24f, 0.04f, 0.06f), kHeroCyan);
    pen.plate(f.box(0.08f, 0.1f, 0.92f, 0.95f, 0.32f), kit.fill);
    pen.plate(f.disc(0.28f, 0.56f, 0.14f), kit.mid);
    pen.fill(f.disc(0.28f, 0.56f, 0.06f), kit.light);
    pen.fill(f.box(0.42f, 0.3f, 0.97f, 0.76f, 0.16f), kHeroCyan);
    const RimScope bare(pen, kit.dark, 0.0f);
    pen.fill(f.line(0.5f, 0.38f, 0.6f, 0.34f, 0.035f), kWhite, 0.8f);
    if (kit.hurt) {
        for (float x : {0.63f, 0.83f}) {
            const float d = x < 0.7f ? 0.06f : -0.06f; // "> <"
            pen.fill(f.line(x - d, 0.43f, x + d, 0.52f, 0.035f), kHeroEyes);
            pen.fill(f.line(x + d, 0.52f, x - d, 0.61f, 0.035f), kHeroEyes);
        }
        crack(pen, f, {{0.46f, 0.32f}, {0.56f, 0.46f}, {0.5f, 0.56f}, {0.62f, 0.74f}}, kWhite);
    } else {
        pen.fill(f.line(0.64f, 0.44f, 0.64f, 0.59f, 0.05f), kHeroEyes);
        pen.fill(f.line(0.84f, 0.44f, 0.84f, 0.59f, 0.05f), kHeroEyes);
        pen.fill(f.disc(0.65f, 0.46f, 0.02f), kWhite);
        pen.fill(f.disc(0.85f, 0.46f, 0.02f), kWhite);
    }
}

// The grunt: a brawler's helmet with a crest, a dark visor band with two eyes
// and a grille of a mouth.
void visor(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.poly({{0.28f, 0.2f}, {0.5f, 0.0f}, {0.7f, 0.0f}, {0.64f, 0.2f}}), kit.mid);
    pen.plate(f.box(0.08f, 0.12f, 0.92f, 0.97f, 0.2f), kit.fill);
    pen.plate(f.disc(0.26f, 0.56f, 0.09f), kit.mid);
    pen.fill(f.box(0.3f, 0.34f, 0.98f, 0.62f, 0.1f), kGlass);
    eye(pen, f.p(0.6f, 0.48f), 0.08f * f.s, kEyeYellow, kit.hurt);
    eye(pen, f.p(0.83f, 0.48f), 0.08f * f.s, kEyeYellow, kit.hurt);
    pen.fill(f.box(0.52f, 0.7f, 0.9f, 0.88f, 0.04f), kit.mid);
    for (float x : {0.6f, 0.71f, 0.82f}) pen.fill(f.line(x, 0.74f, x, 0.84f, 0.02f), kInk);
    if (kit.hurt) crack(pen, f, {{0.36f, 0.2f}, {0.46f, 0.34f}, {0.42f, 0.44f}, {0.54f, 0.6f}}, kit.light);
}

// The big grunt: a small domed head, one slit with one red eye, a jaw plate.
void slit(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(unite(f.box(0.1f, 0.32f, 0.9f, 0.96f, 0.12f), f.oval(0.5f, 0.4f, 0.4f, 0.32f)), kit.fill);
    pen.fill(f.box(0.32f, 0.42f, 0.97f, 0.58f, 0.06f), kGlass);
    eye(pen, f.p(0.78f, 0.5f), 0.08f * f.s, kRedEye, kit.hurt);
    pen.plate(f.box(0.3f, 0.68f, 0.88f, 0.92f, 0.06f), kit.mid);
    for (float x : {0.4f, 0.78f}) pen.fill(f.disc(x, 0.8f, 0.035f), kit.light);
    if (kit.hurt) crack(pen, f, {{0.3f, 0.14f}, {0.42f, 0.26f}, {0.38f, 0.36f}, {0.5f, 0.44f}}, kit.light);
}

// The blaster, the rolly and the pokey: a round head, an antenna and one big
// camera eye.
void mono(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.line(0.34f, 0.22f, 0.2f, 0.06f, 0.04f), kit.mid);
    pen.fill(f.disc(0.2f, 0.07f, 0.07f), kEyeYellow);
    pen.plate(f.oval(0.48f, 0.56f, 0.44f, 0.42f), kit.fill);
    pen.plate(f.disc(0.64f, 0.54f, 0.25f), kGlass);
    if (kit.hurt) {
        cross(pen, f.p(0.64f, 0.54f), 0.13f * f.s, kEyeYellow);
        crack(pen, f, {{0.12f, 0.44f}, {0.26f, 0.5f}, {0.24f, 0.62f}, {0.4f, 0.7f}}, kit.light);
        return;
    }
    pen.glow(f.disc(0.66f, 0.54f, 0.1f), kEyeYellow, 0.1f * f.s, 0.6f);
    pen.fill(f.disc(0.66f, 0.54f, 0.14f), kEyeYellow);
    pen.fill(f.disc(0.7f, 0.54f, 0.06f), kGlass);
    pen.fill(f.disc(0.6f, 0.46f, 0.045f), kWhite);
}

// The charger: a wedge that points where it rams, with one slanted angry eye.
void wedge(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.poly({{0.04f, 0.22f}, {0.62f, 0.08f}, {0.98f, 0.48f}, {0.98f, 0.64f}, {0.66f, 0.95f}, {0.04f, 0.9f}}),
              kit.fill);
    pen.fill(f.poly({{0.5f, 0.34f}, {0.9f, 0.5f}, {0.88f, 0.62f}, {0.48f, 0.48f}}), kGlass);
    eye(pen, f.p(0.74f, 0.5f), 0.09f * f.s, kEyeYellow, kit.hurt);
    for (float y : {0.5f, 0.62f, 0.74f}) pen.fill(f.line(0.14f, y, 0.3f, y, 0.025f), kit.dark);
    pen.fill(f.line(0.52f, 0.8f, 0.84f, 0.72f, 0.03f), kit.dark);
    if (kit.hurt) crack(pen, f, {{0.3f, 0.16f}, {0.38f, 0.3f}, {0.32f, 0.42f}, {0.42f, 0.56f}}, kit.light);
}

// The turrethead: its head is a gun, a vented breech at the back, the barrel
// and muzzle forward, and its eye at the front of a sight along the barrel.
void cannon(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.box(0.46f, 0.04f, 0.78f, 0.34f, 0.12f), kit.mid);
    pen.fill(f.box(0.56f, 0.08f, 0.78f, 0.3f, 0.1f), kGlass);
    eye(pen, f.p(0.7f, 0.19f), 0.12f * f.s, kEyeYellow, kit.hurt);
    barrel(pen, kit, f, 0.36f, 0.34f, 0.74f);
    pen.plate(f.box(0.02f, 0.1f, 0.42f, 0.96f, 0.2f), kit.fill);
    for (float y : {0.4f, 0.53f, 0.66f}) pen.fill(f.line(0.1f, y, 0.32f, y, 0.035f), kit.dark);
    if (kit.hurt) crack(pen, f, {{0.46f, 0.4f}, {0.56f, 0.58f}, {0.64f, 0.46f}, {0.74f, 0.68f}}, kit.light);
}

// The tank: a turret with a hatch on top and a visor slit with two eyes.
void hatch(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.oval(0.4f, 0.3f, 0.2f, 0.2f), kit.mid);
    pen.plate(f.poly({{0.1f, 0.28f}, {0.84f, 0.28f}, {0.98f, 0.96f}, {0.02f, 0.96f}}), kit.fill);
    pen.fill(f.box(0.48f, 0.46f, 0.95f, 0.7f, 0.06f), kGlass);
    eye(pen, f.p(0.64f, 0.58f), 0.1f * f.s, kEyeYellow, kit.hurt);
    eye(pen, f.p(0.84f, 0.58f), 0.1f * f.s, kEyeYellow, kit.hurt);
    for (float x : {0.14f, 0.28f, 0.42f}) pen.fill(f.disc(x, 0.84f, 0.045f), kit.light);
    if (kit.hurt) crack(pen, f, {{0.22f, 0.34f}, {0.3f, 0.5f}, {0.24f, 0.6f}, {0.34f, 0.76f}}, kit.light);
}

// The smasher: a huge skull over a toothed jaw, two big eyes under a brow.
void jaw(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.box(0.16f, 0.52f, 0.98f, 0.98f, 0.1f), kit.mid);
    pen.plate(f.box(0.02f, 0.04f, 0.96f, 0.62f, 0.2f), kit.fill);
    pen.fill(f.box(0.3f, 0.6f, 0.97f, 0.74f, 0.04f), kGlass);
    for (float x = 0.33f; x < 0.92f; x += 0.09f) {
        pen.fill(f.poly({{x, 0.6f}, {x + 0.07f, 0.6f}, {x + 0.035f, 0.68f}}), kSteel);
        pen.fill(f.poly({{x + 0.04f, 0.74f}, {x + 0.11f, 0.74f}, {x + 0.075f, 0.67f}}), kSteel);
    }
    pen.fill(f.poly({{0.38f, 0.16f}, {0.97f, 0.26f}, {0.97f, 0.36f}, {0.38f, 0.26f}}), kit.dark);
    eye(pen, f.p(0.58f, 0.4f), 0.1f * f.s, kEyeYellow, kit.hurt);
    eye(pen, f.p(0.84f, 0.43f), 0.09f * f.s, kEyeYellow, kit.hurt);
    pen.plate(f.disc(0.16f, 0.36f, 0.08f), kit.mid);
    if (kit.hurt) crack(pen, f, {{0.2f, 0.06f}, {0.28f, 0.2f}, {0.24f, 0.3f}, {0.34f, 0.44f}}, kit.light);
}

// The dasher: a sleek head with a fin swept back and a narrow visor.
void fin(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.poly({{0.5f, 0.24f}, {0.02f, 0.02f}, {0.26f, 0.4f}}), kit.mid);
    pen.plate(f.oval(0.52f, 0.58f, 0.46f, 0.38f), kit.fill);
    pen.fill(f.line(0.42f, 0.52f, 0.93f, 0.52f, 0.11f), kGlass);
    if (kit.hurt) {
        cross(pen, f.p(0.74f, 0.52f), 0.09f * f.s, kEyeYellow);
        crack(pen, f, {{0.24f, 0.44f}, {0.3f, 0.6f}, {0.24f, 0.7f}, {0.34f, 0.86f}}, kit.light);
        return;
    }
    pen.glow(f.line(0.6f, 0.52f, 0.88f, 0.52f, 0.03f), kEyeYellow, 0.08f * f.s, 0.6f);
    pen.fill(f.line(0.6f, 0.52f, 0.88f, 0.52f, 0.045f), kEyeYellow);
}

// The flamethrower: a gas mask, two round goggles and a snout with a hose.
void mask(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.box(0.06f, 0.08f, 0.88f, 0.92f, 0.34f), kit.fill);
    pen.plate(f.line(0.62f, 0.84f, 0.28f, 0.98f, 0.06f), kit.dark);
    pen.plate(f.box(0.56f, 0.6f, 0.98f, 0.92f, 0.12f), kit.mid);
    for (float x : {0.7f, 0.8f, 0.9f}) pen.fill(f.line(x, 0.68f, x, 0.84f, 0.02f), kInk);
    for (auto [x, r] : {std::pair{0.5f, 0.15f}, {0.78f, 0.13f}}) {
        pen.plate(f.disc(x, 0.38f, r), kit.dark);
        pen.fill(f.disc(x, 0.38f, r * 0.68f), kit.hurt ? shade(kAmberGlass, 0.4f) : kAmberGlass);
        if (kit.hurt)
            cross(pen, f.p(x, 0.38f), r * 0.55f * f.s, kAmberGlass);
        else
            pen.fill(f.disc(x - r * 0.3f, 0.32f, r * 0.25f), kWhite);
    }
}

// The moonwalker: a glass dome with one pale eye inside, on a collar, an antenna.
void dome(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.line(0.42f, 0.2f, 0.32f, 0.04f, 0.035f), kit.mid);
    pen.fill(f.disc(0.32f, 0.05f, 0.06f), kMoonGlow);
    pen.plate(clip(f.oval(0.5f, 0.56f, 0.42f, 0.48f), f.box(0.0f, 0.0f, 1.0f, 0.72f)), tint(kit.fill, 0.3f));
    pen.plate(f.box(0.06f, 0.62f, 0.94f, 0.96f, 0.1f), kit.fill);
    for (float x : {0.22f, 0.5f, 0.78f}) pen.fill(f.disc(x, 0.79f, 0.045f), kit.light);
    eye(pen, f.p(0.66f, 0.42f), 0.11f * f.s, kMoonGlow, kit.hurt);
    {
        const RimScope bare(pen, kit.dark, 0.0f);
        pen.fill(f.line(0.24f, 0.34f, 0.34f, 0.2f, 0.035f), kWhite, 0.7f);
    }
    if (kit.hurt) crack(pen, f, {{0.3f, 0.14f}, {0.4f, 0.3f}, {0.34f, 0.4f}, {0.46f, 0.58f}}, kWhite);
}

// The hbeam: a wide visor of a head with a glowing band and the beam's lens.
void beam(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.poly({{0.0f, 0.26f}, {0.16f, 0.36f}, {0.16f, 0.7f}, {0.0f, 0.8f}}), kit.mid);
    pen.plate(f.box(0.06f, 0.08f, 0.92f, 0.94f, 0.22f), kit.fill);
    pen.fill(f.box(0.2f, 0.28f, 0.99f, 0.72f, 0.2f), kGlass);
    if (kit.hurt) {
        for (float x : {0.26f, 0.46f, 0.62f}) pen.fill(f.box(x, 0.44f, x + 0.1f, 0.56f, 0.04f), shade(kBeamPink, 0.3f));
        cross(pen, f.p(0.85f, 0.5f), 0.14f * f.s, kBeamPink);
        crack(pen, f, {{0.3f, 0.1f}, {0.36f, 0.3f}, {0.3f, 0.46f}, {0.4f, 0.7f}}, kit.light);
        return;
    }
    pen.glow(f.box(0.26f, 0.44f, 0.94f, 0.56f, 0.06f), kBeamPink, 0.12f * f.s, 0.7f);
    pen.fill(f.box(0.24f, 0.42f, 0.94f, 0.58f, 0.08f), kBeamPink);
    pen.fill(f.disc(0.85f, 0.5f, 0.16f), kBeamPink);
    pen.fill(f.disc(0.85f, 0.5f, 0.08f), kWhite);
}

// The boss: a brute's skull under a heavy brow, two gold eyes, a vented jaw.
void brute(RobotPen& pen, const Kit& kit, const Frame& f)
{
    pen.plate(f.box(0.2f, 0.54f, 0.96f, 0.98f, 0.12f), kit.mid);
    for (float x : {0.46f, 0.58f, 0.7f, 0.82f}) pen.fill(f.line(x, 0.74f, x, 0.9f, 0.03f), kInk);
    pen.plate(f.box(0.04f, 0.04f, 0.94f, 0.66f, 0.22f), kit.fill);
    pen.fill(f.poly({{0.34f, 0.2f}, {0.97f, 0.3f}, {0.97f, 0.42f}, {0.34f, 0.32f}}), kit.dark);
    eye(pen, f.p(0.6f, 0.47f), 0.09f * f.s, kEyeYellow, kit.hurt);
    eye(pen, f.p(0.84f, 0.5f), 0.085f * f.s, kEyeYellow, kit.hurt);
    pen.plate(f.disc(0.2f, 0.4f, 0.1f), kit.mid);
    pen.fill(f.disc(0.2f, 0.4f, 0.04f), kit.light);
    if (kit.hurt) crack(pen, f, {{0.3f, 0.04f}, {0.36f, 0.16f}, {0.3f, 0.26f}, {0.42f, 0.4f}}, kit.light);
}

constexpr PartDrawing kHeads[] = {
    {"hero", hero},     {"visor", visor}, {"slit", slit}, {"mono", mono}, {"wedge", wedge},
    {"cannon", cannon}, {"hatch", hatch}, {"jaw", jaw},   {"fin", fin},   {"mask", mask},
    {"dome", dome},     {"beam", beam},   {"brute", brute},
};

} // namespace

const PartDrawing* findHead(const std::string& style) { return findDrawing(kHeads, style); }

} // namespace datagen::robot
