/*
 * Draws one small picture per kind name into a Sketch, in the given colour. Positions pass through
 * a Frame, which turns coordinates from -1 to 1 into pixels of the region's largest centred
 * square, so a picture keeps its proportions at any size. The sketch's outline setting is shared
 * state that lasts until it is changed: drawIcon switches it on first, the branches switch it off
 * for glows, highlights and inner marks and on again for solid shapes, and the fist, boot and
 * spinner helpers work with the same setting. Later shapes cover earlier ones, so the order of the
 * calls matters.
 */
#include "tools/datagen/Icons.h"

#include <cmath>
#include <cstdio>
#include <iterator>

namespace datagen {
namespace {

constexpr float kRimShare = 0.045f; // of the icon's side

// Has to name the same kinds as the branches of drawIcon: a branch without an entry here is denied
// by isIconKind, and an entry without a branch only reaches the message at drawIcon's end.
constexpr const char* kKinds[] = {"star",  "cross", "ring",  "question", "drill",   "spin",    "airdash",
                                  "crush", "beam",  "check", "warning",  "skull",   "lock",    "eye",
                                  "spinner", "chevron", "diagonal", "bracket", "pointer", "combo"};

// Icon space: u, v from -1 to 1 across the largest centred square.
struct Frame {
    // In pixels. A 64 x 32 region gives cx 32, cy 16 and half 15, so at(1, 0) is (47, 16) and
    // len(0.2) is 3.
    float cx, cy, half;
    Pt    at(float u, float v) const { return {cx + u * half, cy + v * half}; }
    float len(float k) const { return k * half; }
};

// The knuckles lie towards +u, which is right at angle 0. As y runs down, pi/2 turns them down
// (crush) and -pi/2 turns them up (spin). The caller's outline rims the block and the knuckles and
// is off on return, so a caller that goes on with rimmed shapes has to set it again.
void drawFist(Sketch& s, const Frame& f, Pt c, float size, Rgb skin, float angle)
{
    // A rounded block of four knuckles, the thumb across its bottom, turned by angle.
    const float ca = std::cos(angle), sa = std::sin(angle);
    auto        p = [&](float u, float v) { return Pt{c.x + f.len(size) * (u * ca - v * sa), c.y + f.len(size) * (u * sa + v * ca)}; };
    s.polygon({p(-0.8f, -0.7f), p(0.7f, -0.7f), p(0.9f, 0.6f), p(-0.8f, 0.7f)}, skin);
    // Centres 0.37 apart with a radius of 0.24 overlap, so the four knuckles join into one row.
    for (int i = 0; i < 4; ++i) s.disc(p(0.75f, -0.55f + 0.37f * float(i)), f.len(size * 0.24f), skin);
    s.noOutline();
    s.capsule(p(-0.5f, 0.35f), p(0.45f, 0.25f), f.len(size * 0.16f), shade(skin, 0.25f));
    // Three creases at v -0.35, 0.02 and 0.39, about midway between neighbouring knuckles. Their
    // width leaves out size, so a small fist has creases as thick as a large one.
    for (int i = 1; i < 4; ++i)
        s.capsule(p(0.35f, -0.72f + 0.37f * float(i)), p(0.8f, -0.72f + 0.37f * float(i)), f.len(0.015f), shade(skin, 0.5f));
}

// Relies on the outline the caller has set for its rim; the sole and the wing follow the boot
// because they lie over it.
void drawBoot(Sketch& s, const Frame& f, Rgb colour)
{
    s.polygon({f.at(-0.5f, -0.7f), f.at(0.05f, -0.7f), f.at(0.1f, 0.15f), f.at(0.75f, 0.35f), f.at(0.75f, 0.7f),
               f.at(-0.55f, 0.7f)},
              colour);
    // A box takes its left, top, right and bottom edges in pixels, so one coordinate of each at()
    // is used and the other argument has no effect. The icons below build their boxes the same
    // way.
    s.box(f.at(-0.6f, 0.55f).x, f.at(0, 0.55f).y, f.at(0.8f, 0).x, f.at(0, 0.78f).y, f.len(0.08f), shade(colour, 0.45f));
    // The wing on its heel.
    s.polygon({f.at(-0.5f, -0.35f), f.at(-0.98f, -0.75f), f.at(-0.9f, -0.45f), f.at(-1.0f, -0.3f), f.at(-0.85f, -0.1f),
               f.at(-0.5f, -0.05f)},
              kWhite);
}

// Dot 0 sits at the top and the others follow clockwise in steps of 45 degrees. k falls from 1 to
// 2/9, which takes the radius from 0.20 to 0.14 and the opacity from 1 to 0.42. An eighth of a
// turn puts each dot on its neighbour's place.
void drawSpinner(Sketch& s, const Frame& f, Rgb colour)
{
    s.noOutline();
    for (int i = 0; i < 8; ++i) {
        const float a = -kPi / 2.0f + float(i) * kPi / 4.0f;
        const float k = 1.0f - float(i) / 9.0f;
        s.outline(kInk, f.len(0.04f));
        s.disc(f.at(0.7f * std::cos(a), 0.7f * std::sin(a)), f.len(0.12f + 0.08f * k), colour, 0.25f + 0.75f * k);
    }
}

} // namespace

bool isIconKind(const std::string& kind) { return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds); }

void drawIcon(Sketch& s, Rgb fill, const std::string& kind)
{
    // The pixel taken off half the shorter side keeps a margin between coordinates of 1 and the
    // region's border.
    const Frame f{s.w() / 2.0f, s.h() / 2.0f, std::min(s.w(), s.h()) / 2.0f - 1.0f};
    const Rgb   dark = shade(fill, 0.7f);
    s.outline(kInk, std::max(1.0f, kRimShare * 2.0f * f.half));
    if (kind == "star") {
        s.glow(f.at(0, 0), f.len(1.0f), tint(fill, 0.6f), 0.6f);
        s.star(f.at(0, 0.05f), f.len(0.92f), f.len(0.4f), 5, fill);
        s.noOutline();
        s.star(f.at(-0.05f, 0.0f), f.len(0.5f), f.len(0.2f), 5, tint(fill, 0.55f), 0.8f);
    } else if (kind == "cross") {
        s.capsule(f.at(-0.62f, -0.62f), f.at(0.62f, 0.62f), f.len(0.2f), fill);
        s.capsule(f.at(-0.62f, 0.62f), f.at(0.62f, -0.62f), f.len(0.2f), fill);
        s.noOutline();
        s.capsule(f.at(-0.55f, -0.6f), f.at(0.55f, 0.5f), f.len(0.06f), tint(fill, 0.4f), 0.7f);
    } else if (kind == "ring") {
        s.ring(f.at(0, 0), f.len(0.68f), f.len(0.2f), fill);
    } else if (kind == "question") {
        s.disc(f.at(0, 0), f.len(0.95f), fill);
        s.noOutline();
        // Angles run clockwise from +x because y points down: from the left (pi) over the top to
        // 2.35 pi, which ends at about (0.15, 0.04), where the stem below takes over.
        s.arc(f.at(0, -0.25f), f.len(0.32f), f.len(0.16f), kPi * 1.0f, kPi * 2.35f, kWhite);
        s.capsule(f.at(0.1f, 0.02f), f.at(0.0f, 0.22f), f.len(0.08f), kWhite);
        s.disc(f.at(0.0f, 0.52f), f.len(0.11f), kWhite);
    } else if (kind == "drill") {
        s.box(f.at(-0.9f, 0).x, f.at(0, -0.9f).y, f.at(-0.3f, 0).x, f.at(0, -0.3f).y, f.len(0.1f), shade(fill, 0.4f));
        s.polygon({f.at(-0.55f, -0.15f), f.at(-0.15f, -0.55f), f.at(0.9f, 0.9f)}, fill);
        s.noOutline();
        // Grooves across the bit, narrowing towards its tip.
        for (float t : {0.22f, 0.44f, 0.66f}) {
            // The bit's axis runs from the middle of its base (-0.35, -0.35) to the tip (0.9,
            // 0.9), and t is the share of that way. At t = 0.22 the groove is centred on -0.075
            // with hw 0.20, at t = 0.66 on 0.475 with hw 0.09. The factor 0.7 splits hw over both
            // axes, and the 0.06 tilts the groove against the base.
            const float mx = -0.35f + 1.25f * t, hw = 0.28f * (1.0f - t) * 0.9f;
            s.capsule(f.at(mx - hw * 0.7f, mx + hw * 0.7f + 0.06f), f.at(mx + hw * 0.7f, mx - hw * 0.7f - 0.06f),
                      f.len(0.035f), dark);
        }
    } else if (kind == "spin") {
        // Leaves a gap at the top between the upper left (1.25 pi) and the upper right (-0.3 pi),
        // where the arrow head sits on the arc's start.
        s.arc(f.at(0, 0), f.len(0.72f), f.len(0.16f), kPi * -0.3f, kPi * 1.25f, fill);
        s.polygon({f.at(0.55f, -0.7f), f.at(0.95f, -0.2f), f.at(0.3f, -0.2f)}, fill);
        drawFist(s, f, f.at(0.0f, 0.05f), 0.32f, {255, 200, 150}, -kPi / 2.0f);
    } else if (kind == "airdash") {
        s.noOutline();
        for (int i = 0; i < 3; ++i)
            s.capsule(f.at(-0.95f, 0.1f + 0.25f * float(i)), f.at(-0.55f, -0.05f + 0.25f * float(i)), f.len(0.05f),
                      tint(fill, 0.5f), 0.8f);
        // The streaks were drawn without a rim; the boot needs it back.
        s.outline(kInk, std::max(1.0f, kRimShare * 2.0f * f.half));
        drawBoot(s, f, fill);
    } else if (kind == "crush") {
        s.noOutline();
        s.box(f.at(-0.95f, 0).x, f.at(0, 0.72f).y, f.at(0.95f, 0).x, f.at(0, 0.95f).y, 0.0f, shade(fill, 0.5f));
        for (float side : {-1.0f, 1.0f}) {
            s.capsule(f.at(side * 0.45f, 0.62f), f.at(side * 0.85f, 0.3f), f.len(0.05f), kWhite);
            s.capsule(f.at(side * 0.3f, 0.55f), f.at(side * 0.45f, 0.15f), f.len(0.05f), kWhite);
        }
        s.outline(kInk, std::max(1.0f, kRimShare * 2.0f * f.half));
        // The arm comes before the fist so that the fist covers its lower end. The knuckles reach
        // down to about v 0.57, short of the ground at 0.72.
        s.capsule(f.at(0.0f, -0.95f), f.at(0.0f, -0.3f), f.len(0.22f), fill);
        drawFist(s, f, f.at(0.0f, 0.12f), 0.45f, fill, kPi / 2.0f);
    } else if (kind == "beam") {
        s.noOutline();
        s.glow(f.at(0.35f, 0.05f), f.len(0.9f), fill, 0.7f);
        // The coloured beam and its white core share the axis v = 0.05. Both start at u = -0.2, so
        // the gun drawn afterwards, which reaches to -0.15, overlaps their left end.
        s.box(f.at(-0.2f, 0).x, f.at(0, -0.22f).y, f.at(1.0f, 0).x, f.at(0, 0.32f).y, f.len(0.2f), fill);
        s.box(f.at(-0.2f, 0).x, f.at(0, -0.08f).y, f.at(1.0f, 0).x, f.at(0, 0.18f).y, f.len(0.1f), kWhite);
        s.outline(kInk, std::max(1.0f, kRimShare * 2.0f * f.half));
        // The gun it comes from.
        s.box(f.at(-0.95f, 0).x, f.at(0, -0.3f).y, f.at(-0.15f, 0).x, f.at(0, 0.1f).y, f.len(0.1f), {90, 96, 120});
        s.box(f.at(-0.85f, 0).x, f.at(0, 0.0f).y, f.at(-0.55f, 0).x, f.at(0, 0.6f).y, f.len(0.08f), {70, 74, 96});
    } else if (kind == "check") {
        s.capsule(f.at(-0.7f, 0.05f), f.at(-0.2f, 0.6f), f.len(0.17f), fill);
        s.capsule(f.at(-0.2f, 0.6f), f.at(0.75f, -0.6f), f.len(0.17f), fill);
    } else if (kind == "warning") {
        s.polygon({f.at(0.0f, -0.92f), f.at(0.98f, 0.82f), f.at(-0.98f, 0.82f)}, fill);
        s.noOutline();
        s.capsule(f.at(0.0f, -0.4f), f.at(0.0f, 0.25f), f.len(0.1f), kInk);
        s.disc(f.at(0.0f, 0.55f), f.len(0.11f), kInk);
    } else if (kind == "skull") {
        // The jaw goes first: the round head reaches down to v 0.6 and covers its upper part,
        // leaving the lower part for the gaps between the teeth.
        s.box(f.at(-0.45f, 0).x, f.at(0, 0.2f).y, f.at(0.45f, 0).x, f.at(0, 0.9f).y, f.len(0.15f), fill);
        s.disc(f.at(0, -0.15f), f.len(0.75f), fill);
        s.noOutline();
        for (float side : {-1.0f, 1.0f}) s.disc(f.at(side * 0.32f, -0.1f), f.len(0.22f), kInk);
        s.polygon({f.at(0.0f, 0.15f), f.at(0.1f, 0.35f), f.at(-0.1f, 0.35f)}, kInk);
        for (float t : {-0.25f, 0.0f, 0.25f}) s.capsule(f.at(t, 0.55f), f.at(t, 0.85f), f.len(0.035f), kInk);
    } else if (kind == "lock") {
        // The half circle over the top ends at u -0.42 and 0.42, where the two legs continue it
        // down to v 0. The body starts at -0.05 and is drawn later, so it hides the feet.
        s.arc(f.at(0, -0.25f), f.len(0.42f), f.len(0.16f), kPi, 2.0f * kPi, shade(fill, 0.25f));
        s.capsule(f.at(-0.42f, -0.25f), f.at(-0.42f, 0.0f), f.len(0.08f), shade(fill, 0.25f));
        s.capsule(f.at(0.42f, -0.25f), f.at(0.42f, 0.0f), f.len(0.08f), shade(fill, 0.25f));
        s.box(f.at(-0.7f, 0).x, f.at(0, -0.05f).y, f.at(0.7f, 0).x, f.at(0, 0.9f).y, f.len(0.12f), fill);
        s.noOutline();
        s.disc(f.at(0, 0.3f), f.len(0.13f), kInk);
        s.polygon({f.at(0.0f, 0.3f), f.at(0.09f, 0.62f), f.at(-0.09f, 0.62f)}, kInk);
    } else if (kind == "eye") {
        s.noOutline();
        s.glow(f.at(0, 0), f.len(1.0f), fill, 0.8f);
        s.disc(f.at(0, 0), f.len(0.45f), fill);
        s.ring(f.at(0, 0), f.len(0.3f), f.len(0.1f), shade(fill, 0.3f), 0.8f);
        s.disc(f.at(-0.12f, -0.12f), f.len(0.1f), kWhite);
    } else if (kind == "spinner") {
        drawSpinner(s, f, fill);
    } else if (kind == "chevron") {
        s.polygon({f.at(-0.55f, -0.9f), f.at(0.6f, 0.0f), f.at(-0.55f, 0.9f), f.at(-0.2f, 0.0f)}, fill);
    } else if (kind == "diagonal") {
        s.arrow(f.at(-0.75f, 0.75f), f.at(0.85f, -0.85f), f.len(0.14f), fill);
    } else if (kind == "bracket") {
        s.capsule(f.at(-0.2f, -0.75f), f.at(0.6f, 0.0f), f.len(0.12f), fill);
        s.capsule(f.at(-0.2f, 0.75f), f.at(0.6f, 0.0f), f.len(0.12f), fill);
    } else if (kind == "combo") {
        // A medal: a fist punching right with three hit sparks chained after it.
        s.disc(f.at(0, 0), f.len(0.95f), dark);
        // The smaller disc leaves the dark one showing as a band from 0.8 to 0.95 round the medal.
        s.disc(f.at(0, 0), f.len(0.8f), fill);
        s.noOutline();
        for (int i = 0; i < 3; ++i)
            s.capsule(f.at(-0.72f, -0.12f + 0.22f * float(i)), f.at(-0.5f, -0.12f + 0.22f * float(i)), f.len(0.045f),
                      tint(fill, 0.7f));
        s.outline(kInk, std::max(1.0f, kRimShare * 2.0f * f.half));
        drawFist(s, f, f.at(-0.18f, 0.18f), 0.4f, tint(fill, 0.6f), 0.0f);
        // Half the usual rim, because the sparks are small: with a half-side of 31 their inner
        // radius is only 2.2 pixels, and the full rim of 2.8 would be wider than that.
        s.outline(kInk, std::max(1.0f, kRimShare * f.half));
        const Pt sparks[3] = {f.at(0.42f, 0.12f), f.at(0.5f, -0.26f), f.at(0.22f, -0.52f)};
        for (const Pt& spark : sparks) s.star(spark, f.len(0.2f), f.len(0.07f), 4, kWhite);
    } else if (kind == "pointer") {
        s.polygon({f.at(0.7f, -0.55f), f.at(-0.7f, 0.0f), f.at(0.7f, 0.55f)}, fill);
    } else {
        // An unknown kind is reported and nothing is drawn for it.
        std::fprintf(stderr, "datagen: no icon \"%s\"\n", kind.c_str());
    }
    // Leaves the sketch without an outline whichever branch ran, so the rim does not carry over
    // into later drawing.
    s.noOutline();
}

} // namespace datagen
