#pragma once
// What every drawing of the generated art shares, the sketched icons, faces and
// menus (Sketch.h) and the robot parts (RobotPen.h) alike: the dark ink of
// outlines and edges, the white of glints, the colour mixes, and the points
// and polygons both pens measure distances to.

#include <vector>

#include "tools/datagen/Raster.h"

namespace datagen {

inline constexpr Rgb   kInk{26, 22, 36};
inline constexpr Rgb   kWhite{250, 250, 252};
inline constexpr float kPi = 3.14159265f;

// Colours towards black (shade) or white (tint) by t in 0..1, and between two.
Rgb shade(Rgb c, float t);
Rgb tint(Rgb c, float t);
Rgb mixRgb(Rgb a, Rgb b, float t);

// A point in a region's own pixels (x right, y down).
struct V2 {
    float x, y;
};

// The pixels a shape can reach.
struct Bounds {
    float x0, y0, x1, y1;
};

// Signed distance to any simple polygon, either winding: negative inside.
float polygonDistance(V2 p, const std::vector<V2>& points);
Bounds boundsOf(const std::vector<V2>& points);

} // namespace datagen
