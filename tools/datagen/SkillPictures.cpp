/*
 * Paints one scene per move name: a dark panel with a ground strip, then the player, robots,
 * shots, arrows and marks, placed by a chain of name tests. Positions are largely fractions of the
 * picture's width and of the figure's height above the ground line, while strokes and some marks
 * keep fixed pixel sizes. Later shapes cover earlier ones, so the order of calls is the depth
 * order. The outline is state held by the Sketch: the helpers leave it off when they return, so a
 * scene that wants a rim must set it again after calling one.
 */
#include "tools/datagen/SkillPictures.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "tools/datagen/Faces.h"

namespace datagen {
namespace {

constexpr Rgb   kSkin{255, 154, 60}; // the player's colour, as the portraits have it
constexpr Rgb   kCoat{60, 70, 110};
constexpr Rgb   kLegs{40, 44, 70};
constexpr Rgb   kScarf{214, 40, 48};
constexpr Rgb   kRobot{200, 60, 48};
constexpr Rgb   kEnemyShot{224, 64, 240};
constexpr Rgb   kBeam{120, 230, 255};
constexpr Rgb   kGold{255, 210, 60};
constexpr Rgb   kPanelTop{40, 48, 82};
constexpr Rgb   kPanelBottom{22, 26, 48};
constexpr Rgb   kGround{70, 84, 120};
constexpr float kGroundAt = 0.84f; // of the picture's height

// Must agree with the branches of drawSkillPicture: a name listed here without a branch would be
// accepted, then get a bare panel and a message.
constexpr const char* kMoves[] = {"move",  "jump",     "doublejump", "punch",  "shoot",    "lockon", "heat",
                                  "dodge", "bulleteater", "meter",   "meterfull", "drill", "uppercut", "airpop",
                                  "crush", "super",    "superhit",   "rage",   "style"};

// A pose in figure units: x forward (right), y up from the feet; the body
// leans by `lean` at the shoulders.
struct Pose {
    // One unit is the figure's height. Just the ends of the limbs are given; figure() draws each
    // limb as one straight capsule from a fixed joint, so there are no knees or elbows.
    Pt    backFoot, frontFoot, backHand, frontHand;
    float lean;
};
constexpr Pose kStand{{-0.1f, 0.0f}, {0.1f, 0.0f}, {-0.14f, 0.45f}, {0.14f, 0.45f}, 0.0f};
constexpr Pose kRun{{-0.26f, 0.06f}, {0.22f, 0.0f}, {-0.22f, 0.56f}, {0.24f, 0.6f}, 0.08f};
// Both feet are above zero, so the figure floats even when placed on the ground line, as the style
// scene does.
constexpr Pose kJump{{-0.12f, 0.14f}, {0.14f, 0.22f}, {-0.26f, 0.86f}, {0.26f, 0.88f}, 0.0f};
// The shooting scenes repeat the front hand's 0.46 and 0.68 to place the gun, and the super scenes
// repeat 0.68 for the beam's height, so a change here has to be carried into them.
constexpr Pose kPunch{{-0.22f, 0.0f}, {0.18f, 0.0f}, {-0.14f, 0.55f}, {0.46f, 0.68f}, 0.08f};
constexpr Pose kDash{{-0.42f, 0.22f}, {-0.12f, 0.14f}, {-0.36f, 0.56f}, {0.34f, 0.62f}, 0.22f};
constexpr Pose kUppercut{{-0.1f, 0.05f}, {0.12f, 0.12f}, {-0.12f, 0.5f}, {0.16f, 1.12f}, 0.04f};
constexpr Pose kSlam{{-0.18f, 0.26f}, {0.16f, 0.3f}, {-0.3f, 0.8f}, {0.12f, 0.02f}, 0.0f};

struct Scene {
    Sketch& s;
    float   w, h, ground;
    Pt      at(float u, float v) const { return {u * w, v * h}; }
};

// The player's figure standing at feet, height in pixels, turned by angle about its hips.
void figure(Scene& sc, Pt feet, float height, const Pose& pose, float angle = 0.0f, float opacity = 1.0f)
{
    Sketch&     s = sc.s;
    const Pt    hip{0.0f, 0.42f};
    const float ca = std::cos(angle), sa = std::sin(angle);
    // Turns a point about the hip, scales it and flips y, because the region's y runs down. At a
    // quarter turn, (0, 1.42), one unit above the hip, lands at (1, 0.42), to its right.
    auto        p = [&](Pt q) {
        const float x = q.x - hip.x, y = q.y - hip.y;
        const float rx = x * ca + y * sa, ry = -x * sa + y * ca; // y up, angle clockwise on screen
        return Pt{feet.x + (hip.x + rx) * height, feet.y - (hip.y + ry) * height};
    };
    // With a head radius of 0.14 the head circle ends at 0.99, so an upright figure is about as
    // tall as `height`.
    const Pt    shoulder{pose.lean, 0.68f}, head{pose.lean + 0.05f, 0.85f};
    const float limb = 0.055f * height;
    s.outline(kInk, std::max(1.0f, 0.02f * height));
    // Painted from back to front, far limbs, torso, near leg, scarf, near arm, then hands, so that
    // nearer parts hide the joints of farther ones.
    s.capsule(p(hip), p(pose.backFoot), limb, shade(kLegs, 0.2f), opacity);
    s.capsule(p({-0.0f, 0.6f}), p(pose.backHand), limb * 0.9f, shade(kCoat, 0.25f), opacity);
    s.capsule(p(hip), p(shoulder), 0.1f * height, kCoat, opacity);
    s.capsule(p(hip), p(pose.frontFoot), limb, kLegs, opacity);
    // The scarf trails behind the neck.
    s.capsule(p({shoulder.x, shoulder.y + 0.02f}), p({shoulder.x - 0.25f, shoulder.y - 0.04f}), 0.035f * height, kScarf,
              opacity);
    s.capsule(p(shoulder), p(pose.frontHand), limb * 0.9f, kCoat, opacity);
    s.disc(p(pose.frontHand), limb * 1.3f, kSkin, opacity);
    s.disc(p(pose.backHand), limb * 1.1f, kSkin, opacity);
    s.noOutline();
    // drawHead is passed neither the opacity nor the turn, so a faded figure gets a plain disc
    // that fades along with its body.
    if (opacity >= 1.0f) {
        drawHead(s, p(head), 0.14f * height, kSkin, "dodov", "tough", 0.6f);
    } else {
        s.disc(p(head), 0.14f * height, kSkin, opacity);
    }
}

// A red robot standing at feet.
void robot(Scene& sc, Pt feet, float height, float opacity = 1.0f, Rgb colour = kRobot)
{
    Sketch&     s = sc.s;
    // Parts are fractions of the height above the feet. The antenna reaches 1.12, so a robot
    // stands taller than its `height`. Legs and antenna come before the body box, which covers
    // their joints.
    const float u = height;
    s.outline(kInk, std::max(1.0f, 0.025f * u));
    s.capsule({feet.x - 0.15f * u, feet.y - 0.3f * u}, {feet.x - 0.18f * u, feet.y}, 0.06f * u, shade(colour, 0.35f), opacity);
    s.capsule({feet.x + 0.15f * u, feet.y - 0.3f * u}, {feet.x + 0.18f * u, feet.y}, 0.06f * u, shade(colour, 0.35f), opacity);
    s.capsule({feet.x, feet.y - 0.95f * u}, {feet.x + 0.1f * u, feet.y - 1.12f * u}, 0.025f * u, shade(colour, 0.4f), opacity);
    s.box(feet.x - 0.32f * u, feet.y - 0.95f * u, feet.x + 0.32f * u, feet.y - 0.25f * u, 0.1f * u, colour, opacity);
    s.noOutline();
    s.box(feet.x - 0.26f * u, feet.y - 0.82f * u, feet.x + 0.2f * u, feet.y - 0.62f * u, 0.06f * u, kInk, opacity);
    // The light sits at the left end of the visor, which makes the robot look left.
    s.capsule({feet.x - 0.2f * u, feet.y - 0.72f * u}, {feet.x - 0.05f * u, feet.y - 0.72f * u}, 0.04f * u,
              {255, 230, 120}, opacity);
}

void shot(Scene& sc, Pt from, Pt to, Rgb colour)
{
    sc.s.noOutline();
    // A faint trail over the whole length, then a thinner, brighter core from the midpoint to
    // `to`, so that end reads as the front. From x 30 to 56, the core starts at 43.
    sc.s.capsule(from, to, 3.5f, colour, 0.5f);
    sc.s.capsule({(from.x + to.x) / 2.0f, (from.y + to.y) / 2.0f}, to, 2.5f, tint(colour, 0.6f));
}

void move(Scene& sc, Pt a, Pt b) // a white motion arrow
{
    sc.s.outline(kInk, 2.0f);
    sc.s.arrow(a, b, 4.0f, kWhite);
    sc.s.noOutline();
}

void impact(Scene& sc, Pt c, float r)
{
    sc.s.outline(kInk, 1.5f);
    sc.s.star(c, r, r * 0.45f, 8, {255, 240, 140});
    sc.s.noOutline();
}

void meter(Scene& sc, float x0, float y0, int filled, bool glow)
{
    Sketch& s = sc.s;
    // Laid down first so the cells stay crisp on top. The bar does not scale: four cells 40 pixels
    // apart span 158, and x0 + 80 is about their middle.
    if (glow) s.glow({x0 + 80.0f, y0 + 10.0f}, 80.0f, {120, 220, 255}, 0.6f);
    for (int i = 0; i < 4; ++i) {
        const float x = x0 + float(i) * 40.0f;
        s.outline(kWhite, 2.0f);
        s.polygon({{x + 6.0f, y0}, {x + 38.0f, y0}, {x + 32.0f, y0 + 18.0f}, {x, y0 + 18.0f}},
                  i < filled ? Rgb{60, 180, 255} : Rgb{30, 36, 60});
        s.noOutline();
    }
}

void reticle(Scene& sc, Pt c, float r)
{
    sc.s.outline(kInk, 1.5f);
    for (int i = 0; i < 4; ++i) {
        // Brackets sit on the diagonals with their tips on the circle. An arm goes 8 back toward
        // the centre and 8 sideways, about 11.3 long. At 45 degrees, the lower right, the arms
        // start at (-11.3, 0) and (0, -11.3) from the tip: one level, one upright.
        const float a = kPi / 4.0f + float(i) * kPi / 2.0f, ca = std::cos(a), sa = std::sin(a);
        const Pt    tip{c.x + ca * r, c.y + sa * r};
        sc.s.capsule({tip.x - ca * 8.0f - sa * 8.0f, tip.y - sa * 8.0f + ca * 8.0f}, tip, 2.5f, {120, 255, 160});
        sc.s.capsule({tip.x - ca * 8.0f + sa * 8.0f, tip.y - sa * 8.0f - ca * 8.0f}, tip, 2.5f, {120, 255, 160});
    }
    sc.s.noOutline();
}

} // namespace

bool isSkillPicture(const std::string& move)
{
    // Comparing a std::string with a const char* compares the text, so a match is exact and
    // case-sensitive.
    return std::find(std::begin(kMoves), std::end(kMoves), move) != std::end(kMoves);
}

void drawSkillPicture(Sketch& s, const std::string& name)
{
    Scene       sc{s, s.w(), s.h(), s.h() * kGroundAt};
    // In a picture 200 high the ground is at 168 and the figure 100 tall, so a standing head ends
    // near y 69, leaving the space above for arrows and marks.
    const float g = sc.ground, fh = s.h() * 0.5f; // the figure's height
    s.outline({110, 130, 190}, 3.0f);
    // Inset by 2 with a rim of 3, so the rim runs to the region's edge and paint() clips what
    // passes it.
    s.box(2.0f, 2.0f, s.w() - 2.0f, s.h() - 2.0f, 14.0f, kPanelBottom);
    s.noOutline();
    s.box(5.0f, 5.0f, s.w() - 5.0f, g, 11.0f, kPanelTop, 0.7f);
    s.box(5.0f, g, s.w() - 5.0f, g + 4.0f, 0.0f, kGround);

    if (name == "move") {
        figure(sc, {sc.w * 0.5f, g}, fh, kRun);
        move(sc, {sc.w * 0.36f, g - fh * 0.5f}, {sc.w * 0.12f, g - fh * 0.5f});
        move(sc, {sc.w * 0.64f, g - fh * 0.5f}, {sc.w * 0.88f, g - fh * 0.5f});
    } else if (name == "jump") {
        s.ring({sc.w * 0.45f, g - 2.0f}, 14.0f, 3.0f, kWhite, 0.4f);
        figure(sc, {sc.w * 0.45f, g - fh * 0.6f}, fh, kJump);
        move(sc, {sc.w * 0.7f, g - 6.0f}, {sc.w * 0.7f, g - fh * 1.45f});
    } else if (name == "doublejump") {
        // Drawn at 0.8 size to leave headroom for the second jump. The stronger ring is the
        // push-off in the air, the fainter one the take-off from the ground.
        figure(sc, {sc.w * 0.4f, g - fh * 0.55f}, fh * 0.8f, kJump);
        s.ring({sc.w * 0.4f, g - fh * 0.5f}, 14.0f, 3.0f, kWhite, 0.6f);
        s.ring({sc.w * 0.3f, g - 2.0f}, 12.0f, 3.0f, kWhite, 0.35f);
        move(sc, {sc.w * 0.64f, g - 4.0f}, {sc.w * 0.64f, g - fh * 0.8f});
        move(sc, {sc.w * 0.74f, g - fh * 0.6f}, {sc.w * 0.74f, g - fh * 1.5f});
    } else if (name == "punch") {
        // The robot goes first so that the fist and the burst lie over it.
        robot(sc, {sc.w * 0.7f, g}, fh * 0.95f);
        figure(sc, {sc.w * 0.38f, g}, fh, kPunch);
        impact(sc, {sc.w * 0.57f, g - fh * 0.66f}, 16.0f);
    } else if (name == "shoot" || name == "heat" || name == "lockon") {
        robot(sc, {sc.w * 0.82f, g}, fh * 0.9f);
        figure(sc, {sc.w * 0.2f, g}, fh, kPunch);
        // The front hand of kPunch in pixels; it holds because this figure is not turned and
        // stands at 0.2 of the width with height fh.
        const Pt gun{sc.w * 0.2f + 0.46f * fh, g - 0.68f * fh};
        s.outline(kInk, 1.5f);
        s.box(gun.x - 4.0f, gun.y - 8.0f, gun.x + 16.0f, gun.y, 2.0f, {90, 96, 120});
        s.noOutline();
        const Rgb heat[3] = {{48, 224, 72}, {248, 224, 48}, {240, 56, 40}};
        for (int i = 0; i < 3; ++i) {
            // Shots are 26 long and 38 apart, so they cover 30 to 56, 68 to 94 and 106 to 132
            // pixels past the hand, whatever the picture's size.
            const float x = gun.x + 30.0f + 38.0f * float(i);
            const Rgb   c = name == "heat" ? heat[i] : heat[0];
            // For "lockon" the shots sink toward the target: they start 0, 3 and 6 pixels lower
            // and end 0, 4.5 and 9 lower.
            const float drop = name == "lockon" ? float(i) * 3.0f : 0.0f;
            shot(sc, {x, gun.y - 4.0f + drop}, {x + 26.0f, gun.y - 4.0f + drop * 1.5f}, c);
        }
        if (name == "lockon") reticle(sc, {sc.w * 0.82f, g - fh * 0.55f}, fh * 0.6f);
        if (name == "heat") {
            for (int i = 0; i < 3; ++i) {
                s.outline(kInk, 1.5f);
                // The bars share a bottom at 46 and their tops are at 34, 24 and 14, so they grow
                // 12, 22 and 32 high from green to red.
                s.box(sc.w * 0.05f + 12.0f * float(i), 14.0f + 10.0f * float(2 - i), sc.w * 0.05f + 12.0f * float(i) + 9.0f,
                      46.0f, 3.0f, heat[i]);
            }
            s.noOutline();
        }
    } else if (name == "dodge" || name == "bulleteater") {
        if (name == "dodge") robot(sc, {sc.w * 0.55f, g}, fh * 0.95f, 1.0f);
        // Afterimages strengthen toward the front: opacity 0.2, 0.35 and 0.5. Being below 1, they
        // take the plain head in figure().
        for (int i = 0; i < 3; ++i) figure(sc, {sc.w * (0.14f + 0.09f * float(i)), g}, fh, kDash, 0.0f, 0.2f + 0.15f * float(i));
        figure(sc, {sc.w * 0.78f, g}, fh, kDash);
        if (name == "bulleteater") {
            for (int i = 0; i < 3; ++i) {
                const Pt c{sc.w * (0.42f + 0.1f * float(i)), g - fh * (0.45f + 0.12f * float(i % 2))};
                s.glow(c, 16.0f, kEnemyShot, 0.8f);
                s.disc(c, 6.0f, tint(kEnemyShot, 0.6f));
                s.star(c, 12.0f, 4.0f, 4, {255, 255, 255}, 0.8f);
            }
        }
        move(sc, {sc.w * 0.3f, g - fh * 1.25f}, {sc.w * 0.75f, g - fh * 1.25f});
    } else if (name == "meter" || name == "meterfull") {
        figure(sc, {sc.w * 0.22f, g}, fh, kPunch);
        robot(sc, {sc.w * 0.42f, g}, fh * 0.8f);
        meter(sc, sc.w * 0.44f, sc.h * 0.26f, name == "meter" ? 2 : 4, name == "meterfull");
        if (name == "meter") {
            for (int i = 0; i < 3; ++i) {
                // The sparks climb from the robot toward the bar, at 0.5, 0.75 and 1.0 of the
                // figure's height.
                const Pt c{sc.w * (0.48f + 0.06f * float(i)), g - fh * (0.5f + 0.25f * float(i))};
                s.glow(c, 12.0f, {90, 200, 255});
                s.disc(c, 4.0f, {200, 240, 255});
            }
        } else {
            impact(sc, {sc.w * 0.92f, sc.h * 0.22f}, 16.0f);
        }
    } else if (name == "drill") {
        move(sc, {sc.w * 0.18f, sc.h * 0.18f}, {sc.w * 0.4f, sc.h * 0.5f});
        // A turn of 0.7 radians, about 40 degrees clockwise, tips the punch pose so that its front
        // arm points down to the right.
        figure(sc, {sc.w * 0.5f, g - fh * 0.55f}, fh, kPunch, 0.7f);
        const Pt tip{sc.w * 0.74f, g - 4.0f};
        s.outline(kInk, 1.5f);
        s.polygon({{sc.w * 0.6f, g - fh * 0.55f}, {sc.w * 0.66f, g - fh * 0.78f}, tip}, {232, 192, 80});
        s.noOutline();
        robot(sc, {sc.w * 0.86f, g}, fh * 0.8f);
    } else if (name == "uppercut") {
        robot(sc, {sc.w * 0.6f, g - fh * 0.7f}, fh * 0.8f);
        figure(sc, {sc.w * 0.42f, g - fh * 0.2f}, fh, kUppercut);
        s.outline(kInk, 2.0f);
        // With y down, the angles run from the lower left through the far left to the upper left,
        // so the sweep rises.
        s.arc({sc.w * 0.45f, g - fh * 0.8f}, fh * 0.55f, 5.0f, kPi * 0.6f, kPi * 1.4f, kWhite);
        // The arrowhead is placed by hand over the arc's end, about 0.17 fh left of its centre and
        // 1.32 fh above the ground, so it has to move with the arc.
        s.polygon({{sc.w * 0.45f - fh * 0.3f, g - fh * 1.38f}, {sc.w * 0.45f + fh * 0.05f, g - fh * 1.35f},
                   {sc.w * 0.45f - fh * 0.2f, g - fh * 1.12f}},
                  kWhite);
        s.noOutline();
        impact(sc, {sc.w * 0.52f, g - fh * 1.2f}, 14.0f);
    } else if (name == "airpop") {
        for (int i = 0; i < 3; ++i) robot(sc, {sc.w * (0.35f + 0.2f * float(i)), sc.h * (0.78f - 0.2f * float(i))}, fh * 0.6f);
        // The negative angle turns the dash anticlockwise, so it aims up along the stair of
        // robots.
        figure(sc, {sc.w * 0.14f, g - 4.0f}, fh * 0.9f, kDash, -0.5f);
        move(sc, {sc.w * 0.25f, sc.h * 0.6f}, {sc.w * 0.9f, sc.h * 0.12f});
    } else if (name == "crush") {
        figure(sc, {sc.w * 0.5f, g - fh * 0.65f}, fh, kSlam);
        s.outline(kInk, 1.5f);
        for (float side : {-1.0f, 1.0f}) {
            // The two arcs mirror each other. As angles must still run clockwise, the ends swap:
            // 1.05 and 1.3 pi on the left become 1.7 and 1.95 pi on the right.
            s.arc({sc.w * 0.5f, g}, fh * 0.45f, 4.0f, side < 0 ? kPi * 1.05f : kPi * 1.7f, side < 0 ? kPi * 1.3f : kPi * 1.95f,
                  kWhite);
            robot(sc, {sc.w * 0.5f + side * sc.w * 0.3f, g - 10.0f}, fh * 0.7f);
            // robot() has just switched the outline off; without this the second arc would have no
            // rim.
            s.outline(kInk, 1.5f);
        }
        s.noOutline();
        move(sc, {sc.w * 0.72f, sc.h * 0.1f}, {sc.w * 0.72f, sc.h * 0.5f});
    } else if (name == "super" || name == "superhit") {
        figure(sc, {sc.w * 0.14f, g}, fh, kPunch);
        const float y = g - 0.68f * fh;
        s.glow({sc.w * 0.2f + 0.46f * fh, y}, 40.0f, kBeam, 0.8f);
        // A wide translucent beam first, 28 pixels high, then a white core of 10 on top. Both stop
        // 6 short of the right edge to stay inside the panel.
        s.box(sc.w * 0.2f + 0.4f * fh, y - 14.0f, sc.w - 6.0f, y + 14.0f, 12.0f, kBeam, 0.85f);
        s.box(sc.w * 0.2f + 0.4f * fh, y - 5.0f, sc.w - 6.0f, y + 5.0f, 5.0f, kWhite);
        if (name == "superhit") {
            for (int i = 0; i < 3; ++i) {
                // Painted after the beam at 0.6 opacity, so the beam shows through the robots.
                robot(sc, {sc.w * (0.5f + 0.16f * float(i)), g}, fh * 0.7f, 0.6f);
                impact(sc, {sc.w * (0.5f + 0.16f * float(i)), y}, 12.0f);
            }
        } else {
            move(sc, {sc.w * 0.45f, sc.h * 0.14f}, {sc.w * 0.85f, sc.h * 0.14f});
        }
    } else if (name == "rage") {
        s.glow({sc.w * 0.66f, g - fh * 0.5f}, fh * 0.9f, {255, 40, 30}, 0.9f);
        s.outline({255, 80, 40}, 2.0f);
        s.star({sc.w * 0.66f, g - fh * 0.5f}, fh * 0.75f, fh * 0.5f, 12, {120, 20, 20}, 0.6f);
        s.noOutline();
        robot(sc, {sc.w * 0.66f, g}, fh, 1.0f, {230, 40, 40});
        figure(sc, {sc.w * 0.25f, g}, fh, kDash);
        s.outline(kInk, 1.5f);
        // A warning sign: the bar and dot after it are painted without an outline, in ink on the
        // gold.
        s.polygon({{sc.w * 0.88f, sc.h * 0.08f}, {sc.w * 0.96f, sc.h * 0.3f}, {sc.w * 0.8f, sc.h * 0.3f}}, kGold);
        s.noOutline();
        s.capsule({sc.w * 0.88f, sc.h * 0.14f}, {sc.w * 0.88f, sc.h * 0.22f}, 2.0f, kInk);
        s.disc({sc.w * 0.88f, sc.h * 0.26f}, 2.2f, kInk);
    } else if (name == "style") {
        figure(sc, {sc.w * 0.2f, g}, fh, kJump);
        s.outline(kInk, 2.0f);
        for (int i = 0; i < 3; ++i) {
            // Radii 14, 21 and 28, while the colour mix goes 0, 0.5, 1, so the stars grow and turn
            // to full gold as they rise.
            const float r = 14.0f + 7.0f * float(i);
            s.star({sc.w * (0.45f + 0.17f * float(i)), sc.h * (0.6f - 0.15f * float(i))}, r, r * 0.45f, 5,
                   mixRgb({255, 240, 160}, kGold, float(i) / 2.0f));
        }
        s.noOutline();
    } else {
        // An unknown name is reported but does not stop the run; the region keeps the empty panel.
        std::fprintf(stderr, "datagen: no skill picture \"%s\"\n", name.c_str());
    }
    s.noOutline();
}

} // namespace datagen
