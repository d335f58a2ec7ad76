#pragma once
// What the robot part drawings share (RobotHeads.cpp, RobotBodies.cpp,
// RobotParts.cpp): the colours derived from a kind's colour, the frame that
// places shapes by fractions of the region, and the marks of a hurt head.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/datagen/RobotPen.h"

namespace datagen::robot {

inline constexpr Rgb kGlass{34, 30, 50};     // visors, slits and lenses
inline constexpr Rgb kSteel{176, 182, 198};  // blades, teeth and bolts
inline constexpr Rgb kHazard{255, 204, 48};  // warning stripes
// The lights: enemies' eyes, the player's visor and cells, the moonwalker's
// pale glow, the hbeam's beam.
inline constexpr Rgb kEyeYellow{255, 226, 90};
inline constexpr Rgb kHeroCyan{110, 232, 255};
inline constexpr Rgb kMoonGlow{176, 255, 236};
inline constexpr Rgb kBeamPink{255, 90, 140};

// A part's colours: its kind's fill, a dark edge of the same hue, a middle
// shade for joints and under-plates and a light one for trim.
struct Kit {
    Rgb  fill, dark, mid, light;
    bool hurt = false;
};

Kit kitFor(Rgb fill, bool hurt);

// Shapes by fractions of the region: x of its width, y of its height, radii
// and thicknesses of its smaller side.
struct Frame {
    float w, h, s;

    explicit Frame(const RobotPen& pen) : w(pen.w()), h(pen.h()), s(std::min(pen.w(), pen.h())) {}
    V2   p(float fx, float fy) const { return {fx * w, fy * h}; }
    auto box(float x0, float y0, float x1, float y1, float r = 0.0f) const
    {
        return roundBox(x0 * w, y0 * h, x1 * w, y1 * h, std::min({r * s, (x1 - x0) * w * 0.5f, (y1 - y0) * h * 0.5f}));
    }
    auto disc(float x, float y, float r) const { return datagen::disc(p(x, y), r * s); }
    auto oval(float x, float y, float rx, float ry) const { return ellipse(p(x, y), rx * w, ry * h); }
    auto line(float x0, float y0, float x1, float y1, float r, float rb = -1.0f) const
    {
        return capsule(p(x0, y0), p(x1, y1), r * s, rb < 0.0f ? -1.0f : rb * s);
    }
    auto poly(std::initializer_list<V2> fractions) const
    {
        std::vector<V2> points;
        for (V2 f : fractions) points.push_back(p(f.x, f.y));
        return polygon(std::move(points));
    }
};

// The pen's edge for a part of this size: thicker on larger regions, so that
// it shows about as wide on screen whatever the region's pixel density.
float rimFor(const RobotPen& pen);

// A glowing eye, or on a hurt head an X in the eye's place.
void eye(RobotPen& pen, V2 centre, float radius, Rgb colour, bool hurt);
// An X of two strokes.
void cross(RobotPen& pen, V2 centre, float radius, Rgb colour);
// A zigzag crack through the points (fractions of the region).
void crack(RobotPen& pen, const Frame& f, std::initializer_list<V2> points, Rgb colour);

// A banded barrel from x0 to the region's right edge, y0 to y1 thick, with a
// muzzle brake and its bore (fractions of the region): the guns' and the
// turrethead's head.
void barrel(RobotPen& pen, const Kit& kit, const Frame& f, float x0, float y0, float y1);

// One drawing of a part, by the style word of its keyword.
struct PartDrawing {
    const char* name;
    void (*draw)(RobotPen&, const Kit&, const Frame&);
};

template <size_t N>
const PartDrawing* findDrawing(const PartDrawing (&drawings)[N], const std::string& name)
{
    for (const PartDrawing& d : drawings)
        if (name == d.name) return &d;
    return nullptr;
}

// The drawings of each part by style (null: no such style).
const PartDrawing* findHead(const std::string& style);
const PartDrawing* findTorso(const std::string& style);
const PartDrawing* findArm(const std::string& style);
const PartDrawing* findLeg(const std::string& style);

} // namespace datagen::robot
